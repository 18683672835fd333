// YDemoEditor: the small editor of the test copy of the library, made of the framework's widgets.
#include "demolib/YDemoEditor.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlMessage.h"
#include "gui/files/YFileDialog.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "values/YValueList.h"
#include "values/YValueUnits.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// "id left top width height" and a line end.
std::string GeometryLine(const char* id, int32_t left, int32_t top, int32_t width, int32_t height)
{
    char line[160];
    std::snprintf(line, sizeof line, "%s %d %d %d %d\n", id, int(left), int(top), int(width), int(height));
    return line;
}

// Writes the lines to a temporary name and renames it to `path`.
void WriteGeometry(const std::string& path, const std::string& lines)
{
    const std::string temporary = path + ".tmp";
    if (FILE* file = std::fopen(temporary.c_str(), "w"))
    {
        const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
        if (std::fclose(file) == 0 && written)
            std::rename(temporary.c_str(), path.c_str());
    }
}

// The key line: a default control of its window, so the characters nobody else takes reach it.
class KeyLine : public YStatic
{
public:
    explicit KeyLine(YControl* parent)
        : YStatic(parent, YString("keys"), YContent::FromText(YString("Keys: ")), true)
    {
        RegisterDefaultControl();
    }

    int32_t ProcessUnhandledMessage(YControlMessage* message) override
    {
        if (message->type != YControlMessageType::Character || message->character < 32)
            return YStatic::ProcessUnhandledMessage(message);
        YContent content = GetContent();
        YString text = content.GetText();
        text += YString(char16_t(message->character));
        SetContent(YContent::FromText(text));
        Invalidate();
        return 1;
    }

    // With YQ_DEMO_GEOMETRY set, every paint writes "id left top width height" (window pixels) of each
    // control of the editor into that file, so a test host can aim its clicks as a person aims by eye.
    void Paint(YDrawer& drawer) override
    {
        YStatic::Paint(drawer);
        const char* path = std::getenv("YQ_DEMO_GEOMETRY");
        if (path == nullptr || Parent == nullptr)
            return;
        std::string lines;
        for (YControl* control : Parent->Children)
            lines += GeometryLine(control->Id.ToUTF8(true).GetData(), control->WindowOrigin.x,
                                  control->WindowOrigin.y, control->Size.x, control->Size.y);
        WriteGeometry(path, lines);
    }
};

const char* const kWaveNames[] = {"Sine", "Triangle", "Saw", "Square"};

YControl* MakeCheckBox(YControl* parent)
{
    return new YCheckBox(parent, YString("check"), YContent::FromText(YString("Checked")));
}

YControl* MakeKnob(YControl* parent)
{
    auto* knob =
        new YKnob(parent, YString("knob"), new YValuePercents(YValueRef<double>(0.25), 0.0, 1.0), OwnsValue);
    knob->SetLabel(YContent::FromText(YString("Depth")));
    return knob;
}

YControl* MakeSwitcher(YControl* parent)
{
    using YWaveValue = YValueList<const char*, const char* const*, int>;
    return new YSwitcher(parent, YString("switcher"), new YWaveValue(kWaveNames, YValueRef<int32_t>(0), 4),
                         OwnsValue, true);
}

YControl* MakeEdit(YControl* parent)
{
    return new YEdit(parent, YString("edit"), YString("Text: "));
}

YControl* MakeTabSet(YControl* parent)
{
    auto* tabs = new YTabSet(parent, YString("tabs"));
    for (const char* name : {"First", "Second", "Third"})
        tabs->AddTab(YContent::FromText(YString::Borrow(name)), nullptr);
    return tabs;
}

YControl* MakeColorButton(YControl* parent)
{
    auto* button =
        new YColorSelectButton(parent, YString("color"), YValueRef<YColor>(YColor(255, 255, 255, 255)));
    button->MinimalClientSize = {48, 20};
    return button;
}
// Sits in the file dialog's container for the caller's controls; with YQ_DEMO_GEOMETRY set, every paint
// writes the first file row's rectangle ("filerow left top width height", window pixels) into that path
// with ".file-dialog" appended, so a test host can double-click it.
class FileRowMark : public YStatic
{
public:
    FileRowMark(YControl* parent, YFileDialog& dialog)
        : YStatic(parent, YString("filerowmark"), YContent::FromText(YString("Double-click a file")), true)
        , m_dialog(dialog)
    {
    }

    void Paint(YDrawer& drawer) override
    {
        YStatic::Paint(drawer);
        const char* path = std::getenv("YQ_DEMO_GEOMETRY");
        YFileListBox* list = m_dialog.GetSelector()->GetList();
        if (path == nullptr || list == nullptr)
            return;
        const YRectT<int> row = list->GetItemRect(0);
        if (row.right < row.left)
            return;
        WriteGeometry(std::string(path) + ".file-dialog",
                      GeometryLine("filerow", list->WindowOrigin.x + row.left, list->WindowOrigin.y + row.top,
                                   row.right - row.left + 1, row.bottom - row.top + 1));
    }

private:
    YFileDialog& m_dialog;
};

// Opens a file dialog on the "demo-files" folder of the user data folder (made with one file, "take.wav",
// when missing) and shows the chosen file's name.
class FileButton : public YButton
{
public:
    explicit FileButton(YControl* parent)
        : YButton(parent, YString("file"), YContent::FromText(YString("Choose...")))
    {
    }

    void Click(int32_t x, int32_t y) override
    {
        YButton::Click(x, y);
        const YString root = YFile::CombinePath(YFile::GetSystemFolder(1), YString("demo-files"));
        const std::filesystem::path folder(root.ToUTF8(true).GetData());
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        if (!std::filesystem::exists(folder / "take.wav"))
            std::ofstream(folder / "take.wav") << "RIFF";
        YFileDialog dialog(YString("demo"), false, YString("Choose a file"), nullptr, root,
                           YFileSelector::kDefaultFlags);
        new FileRowMark(dialog.GetCustom(), dialog);
        if (dialog.ShowModal(this) != 1)
            return;
        SetContent(YContent::FromText(dialog.GetFileName()));
        Invalidate();
    }
};

YControl* MakeFileButton(YControl* parent)
{
    return new FileButton(parent);
}
} // namespace

const std::vector<YDemoEditor::Row>& YDemoEditor::Rows()
{
    static const std::vector<Row> rows = {
        {"Check box", &MakeCheckBox}, {"Knob", &MakeKnob},   {"Switcher", &MakeSwitcher},
        {"Edit", &MakeEdit},          {"Tabs", &MakeTabSet}, {"Colour", &MakeColorButton},
        {"File", &MakeFileButton},
    };
    return rows;
}

YDemoEditor::YDemoEditor(YControl* window)
{
    YControlLocker locker(window, YERWLock::ModeWrite);
    auto* right = new YLayoutRight(window);
    right->AddControl(new YScrollBar(window, YString("scroll"), 0, 0, 99, 0, 10, 1));
    auto* bottom = new YLayoutBottom(window);
    bottom->AddControl(new KeyLine(window));
    auto* grid = new YLayoutGrid(window, 2, 0);
    for (const Row& row : Rows())
    {
        auto* label =
            new YLabel(window, YString::Borrow(row.label), YContent::FromText(YString::Borrow(row.label)));
        grid->AddControl(label);
        YControl* control = row.make(window);
        control->LayoutRatio.x = 100;
        control->Label = label;
        grid->AddControl(control);
    }
    auto* middle = new YLayoutVertical(window);
    m_button = new YButton(window, YString("click"), YContent::FromText(YString("Clicks: 0")), this,
                           &YDemoEditor::Clicked);
    m_button->LayoutRatio = {100, 100};
    middle->AddControl(m_button);
}

void YDemoEditor::Clicked(YOnClickParams*)
{
    ++m_clicks;
    m_button->SetContent(YContent::FromText(YString::FromPrintf("Clicks: %d", int(m_clicks))));
    m_button->Invalidate();
}

// YDemoEditor: the small editor of the test copy of the library, made of the framework's widgets.
#include "demolib/YDemoEditor.h"

#include "core/module/YStartup.h"
#include "core/sync/YERWLock.h"
#include "gui/YWindowsModule.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlMessage.h"
#include "gui/controls/YStyle.h"
#include "gui/files/YFileDialog.h"
#include "gui/files/YFileListBox.h"
#include "gui/files/YFileSelector.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/styles/YStyleWizard.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/tabs/YTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/values/YKnob.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/windows/YWindows.h"
#include "text/xml/YXmlItem.h"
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
        {
            lines += GeometryLine(control->Id.ToUTF8(true).GetData(), control->WindowOrigin.x,
                                  control->WindowOrigin.y, control->Size.x, control->Size.y);
            // The "Styles" row's buttons sit one level down.
            if (control->Id == YString("styles"))
                for (YControl* button : control->Children)
                    lines += GeometryLine(button->Id.ToUTF8(true).GetData(), button->WindowOrigin.x,
                                          button->WindowOrigin.y, button->Size.x, button->Size.y);
        }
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

// While it lives and YQ_DEMO_GEOMETRY is set, every module tick writes the "Next" button of the running
// style wizard ("next left top width height", window pixels) into that path with ".wizard" appended, so a
// test host can step through the pages.
class WizardMark : public YEventTarget
{
public:
    WizardMark()
    {
        if (auto* module = dynamic_cast<YWindowsModule*>(YGetModuleInstance()))
            module->OnTimerEvent.AddHandler(this, &WizardMark::OnTick);
    }

    void OnTick(YOnNotifyParams*)
    {
        const char* path = std::getenv("YQ_DEMO_GEOMETRY");
        if (path == nullptr || YWindowsInstance == nullptr)
            return;
        for (YControl* window : YWindowsInstance->GetWindows())
            if (auto* wizard = dynamic_cast<YStyleWizard*>(window))
                if (YButton* next = wizard->GetNextButton(); next != nullptr && wizard->Flags.Get(Shown))
                    WriteGeometry(std::string(path) + ".wizard",
                                  GeometryLine("next", next->WindowOrigin.x, next->WindowOrigin.y,
                                               next->Size.x, next->Size.y));
    }
};

// What a button of the "Styles" row does with the editor's style.
enum class StyleAction
{
    Wizard,
    Configuration,
    GPU,
    Switch,
};

// Opens the style wizard, the style configuration window or the GPU page modally over the editor, or
// switches the editor's style to "Minimalistic" (its default colours).
class StyleButton : public YButton
{
public:
    StyleButton(YControl* parent, const char* id, const char* text, StyleAction action)
        : YButton(parent, YString(id), YContent::FromText(YString(text)))
        , m_action(action)
    {
    }

    void Click(int32_t x, int32_t y) override
    {
        YButton::Click(x, y);
        YStyle* style = GetEffectiveStyle();
        if (style == nullptr)
            return;
        YWindowsStyles* owner = style->GetOwner();
        switch (m_action)
        {
        case StyleAction::Wizard:
            if (owner != nullptr)
            {
                WizardMark mark;
                owner->RunStyleWizard(Window, 1);
            }
            break;
        case StyleAction::Configuration:
            style->ShowConfiguration(Window);
            break;
        case StyleAction::GPU:
            if (YWindowsInstance != nullptr)
                YWindowsInstance->ShowGPUSettings(Window);
            break;
        case StyleAction::Switch:
            SwitchStyle(*style, owner);
            break;
        }
    }

private:
    static void SwitchStyle(YStyle& style, YWindowsStyles* owner)
    {
        YXmlItem settings("StyleConfiguration");
        style.StoreSettings(settings);
        settings.SetAttribute("Style", "Minimalistic");
        settings.SetAttribute("SetDefaultColors", "1");
        // The editor's windows are the window system's; the style's own owner may not know them.
        if (YWindowsInstance != nullptr)
            YWindowsInstance->PrepareStyleChange(&style);
        style.LoadSettings(settings);
        style.Initialize(owner);
        if (YWindowsInstance != nullptr)
            YWindowsInstance->RecomputeWindowSizes(&style);
    }

    StyleAction m_action;
};

// The "Styles" row: the wizard, the configuration window, the GPU page and the switch to "Minimalistic"
// side by side.
class StyleRow : public YControl
{
public:
    explicit StyleRow(YControl* parent)
        : YControl(parent, YString("styles"))
    {
        auto* row = new YLayoutHorizontal(this);
        const struct
        {
            const char* id;
            const char* text;
            StyleAction action;
        } buttons[] = {{"wizard", "Wizard", StyleAction::Wizard},
                       {"styleconfig", "Setup", StyleAction::Configuration},
                       {"gpu", "GPU", StyleAction::GPU},
                       {"styleswitch", "Minimal", StyleAction::Switch}};
        for (const auto& b : buttons)
            row->AddControl(new StyleButton(this, b.id, b.text, b.action));
    }
};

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
    // Below the middle, so the editor's centre stays on the click button.
    (new YLayoutBottom(window))->AddControl(new StyleRow(window));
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

// YDemoEditor: the small editor of the test copy of the library, made of the framework's widgets.
#include "demolib/YDemoEditor.h"

#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlMessage.h"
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
#include <string>

namespace
{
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
            char line[160];
            std::snprintf(line, sizeof line, "%s %d %d %d %d\n", control->Id.ToUTF8(true).GetData(),
                          int(control->WindowOrigin.x), int(control->WindowOrigin.y), int(control->Size.x),
                          int(control->Size.y));
            lines += line;
        }
        const std::string temporary = std::string(path) + ".tmp";
        if (FILE* file = std::fopen(temporary.c_str(), "w"))
        {
            const bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
            if (std::fclose(file) == 0 && written)
                std::rename(temporary.c_str(), path);
        }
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
} // namespace

const std::vector<YDemoEditor::Row>& YDemoEditor::Rows()
{
    static const std::vector<Row> rows = {
        {"Check box", &MakeCheckBox}, {"Knob", &MakeKnob},   {"Switcher", &MakeSwitcher},
        {"Edit", &MakeEdit},          {"Tabs", &MakeTabSet}, {"Colour", &MakeColorButton},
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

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
};

YControl* MakeCheckBox(YControl* parent)
{
    return new YCheckBox(parent, YString("check"), YContent::FromText(YString("Checked")));
}
} // namespace

const std::vector<YDemoEditor::Row>& YDemoEditor::Rows()
{
    static const std::vector<Row> rows = {
        {"Check box", &MakeCheckBox},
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

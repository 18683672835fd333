// The dialog rows: YDialogButtons::Create, YControl::AddStandardButtons and YControl::AddLabeledControl.
#include "gui/widgets/YDialogHelpers.h"

#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

#include <algorithm>

namespace
{
// A content showing only a standard icon.
YContent IconOnly(YStdIcon icon)
{
    YContent content;
    content.Edit().SetIcon(int32_t(icon));
    return content;
}
} // namespace

// Takes no lock itself. The order of the AddControl calls puts OK before Cancel in the row.
void YDialogButtons::Create(YDialogButtons& buttons, YControl* window, bool withCancel)
{
    buttons.layout = new YLayoutBottom(window);
    buttons.ok = new YButton(window, YString("okbutton"), int32_t(YButton::CaptionOk));
    buttons.ok->MinimalClientSize.y = 24;
    buttons.ok->SetAsDefault();
    buttons.layout->AddControl(buttons.ok);
    if (withCancel)
    {
        buttons.cancel = new YButton(window, YString("cancelbutton"), int32_t(YButton::CaptionCancel));
        buttons.layout->AddControl(buttons.cancel);
    }
}

void YControl::AddStandardButtons(int32_t noDefault)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The rotation below relies on the new layout being the last entry of Layouts: A, B, row
    // becomes row, A, B. Existing layouts keep their order, so Layouts.back(), which
    // AddLabeledControl uses, is still B.
    auto* row = new YLayoutBottom(this);
    // The row takes its band before every other layout of the control.
    std::rotate(Layouts.begin(), Layouts.end() - 1, Layouts.end());
    auto* ok = new YButton(this, YString("buttonok"), IconOnly(YStdIcon::Ok));
    ok->MinimalClientSize.y = 24;
    ok->SetModalValue(int32_t(YModalValue::Ok));
    // A non-zero `noDefault` skips SetAsDefault for both buttons; their modal values are set
    // either way.
    if (noDefault == 0)
        ok->SetAsDefault();
    row->AddControl(ok);
    auto* cancel = new YButton(this, YString("buttoncancel"), IconOnly(YStdIcon::Cancel));
    cancel->SetModalValue(int32_t(YModalValue::Cancel));
    if (noDefault == 0)
        cancel->SetAsDefault();
    row->AddControl(cancel);
}

// `control` must not be null. The pair goes into the last layout, and a grid is made only when the
// control has no layout yet. The label is added before its control, and the label is what the
// caller gets back.
YControl* YControl::AddLabeledControl(const YContent& label, YControl* control)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YLayout* layout = Layouts.empty() ? new YLayoutGrid(this, 2, 0) : Layouts.back().get();
    // The label's identifier derives from the control's: "name" gives "nameLabel".
    YString id = control->Id;
    id += "Label";
    auto* made = new YLabel(this, id, label);
    layout->AddControl(made);
    control->LayoutRatio.x = 100;
    control->Label = made;
    layout->AddControl(control);
    return made;
}

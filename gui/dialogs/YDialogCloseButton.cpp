// YDialogCloseButton: the close bar.
#include "gui/dialogs/YDialogCloseButton.h"

#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"

// Makes a bottom layout and a default button on `window`, joins them and leaves both pointers in
// `record`, which deletes neither.
void YDialogCloseButton::Create(YDialogCloseButton& record, YControl* window)
{
    record.layout = new YLayoutBottom(window);
    record.button = new YButton(window, YString("closebutton"), int32_t(YButton::CaptionClose));
    record.button->SetAsDefault();
    record.layout->AddControl(record.button);
}

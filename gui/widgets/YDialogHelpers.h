// YDialogButtons: the OK and Cancel row of a dialog; the labelled rows are YControl::AddLabeledControl.
#pragma once

class YButton;
class YControl;
class YLayoutBottom;

// What Create made: the bottom layout and the buttons, all owned by the window.
struct YDialogButtons
{
    YLayoutBottom* layout = nullptr;
    YButton* ok = nullptr;
    YButton* cancel = nullptr;

    // A bottom layout on `window` with the default button "okbutton" ("Ok") and, when asked for,
    // "cancelbutton" ("Cancel") after it; without Cancel `cancel` is left as it was.
    static void Create(YDialogButtons& buttons, YControl* window, bool withCancel);
};

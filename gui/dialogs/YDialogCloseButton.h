// YDialogCloseButton: the bottom bar with a single "Close" button that tool windows put at their foot.
#pragma once

class YButton;
class YControl;
class YLayoutBottom;

// What Create made; both belong to the window (the layout is in its layouts, the button is its child).
struct YDialogCloseButton
{
    YLayoutBottom* layout = nullptr;
    YButton* button = nullptr;

    // A bottom layout on `window` with the default button "closebutton" ("Close", icon "cancel"), which
    // closes the window with cancel (2).
    static void Create(YDialogCloseButton& record, YControl* window);
};

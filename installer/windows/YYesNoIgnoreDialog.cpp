// YYesNoIgnoreDialog: the installer's question about a file it cannot write, as a message box.
#include "installer/windows/YYesNoIgnoreDialog.h"

#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWaitCursor.h"
#include "text/locale/YTranslationDictionary.h"

// Turns a three-button message box into the question by giving buttons 0, 1 and 2 their icon,
// translated caption and modal value from one table, whose order is the button order. A click on
// the second button returns 4, which YYesNoIgnoreFromModalValue converts into the answer.
YYesNoIgnore YAskYesNoIgnoreDialog(const YString& message, const YString& title)
{
    YWaitCursorPause pause;
    YMessageDialogWindow box(nullptr, title, YContent::FromText(message),
                             YStdBitmapContent(YStdBitmap::Question), 3, 0);
    const struct
    {
        const char* text;
        YStdIcon icon;
        int32_t value;
    } faces[] = {{"Yes", YStdIcon::Ok, 3}, {"No", YStdIcon::Cancel, 4}, {"Ignore", YStdIcon::Cancel, 1}};
    for (int32_t i = 0; i < 3; ++i)
    {
        box.GetButton(i)->SetContent(YIconContent(faces[i].icon, YTranslate(YString(faces[i].text))));
        box.GetButton(i)->SetModalValue(faces[i].value);
    }
    return YYesNoIgnoreFromModalValue(box.ShowModal(nullptr));
}

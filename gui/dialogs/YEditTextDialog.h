// YEditTextDialog and the text entry functions: one line, several lines, a line with a description, and
// the modeless multi-line editor window.
#pragma once

#include "core/events/YEvent.h"
#include "gui/controls/YControl.h"
#include "text/YContent.h"

#include <cstdint>

class YButton;
class YContainer;
class YEdit;
class YKeyboardControl;
class YStatic;

namespace YCharFilter
{
class Interface;
}

// The record of OnTextEntered: the dialog and the confirmed text.
struct YOnStringParams
{
    YEventProcessor* processor = nullptr;
    void* sender = nullptr;
    YString text;
};

// A top-level window asking for text: mode 0 one line ("EditDialog"), 1 several lines, 2 a line over a
// multi-line description (both "EditDialogMultiLine"). A plain-text prompt becomes the field's small
// caption, a styled or image prompt an "Info" label above; an empty title leaves the window without
// caption bar, and no dragging moves it. The field starts with its whole text selected and the focus;
// the on-screen keyboard and an empty "Container" (for an owner's extension) sit below it, the Ok (and
// Cancel) buttons at the bottom. Built hidden; main thread. Closing with Ok calls OnTextEntered with the
// first field's text.
class YEditTextDialog : public YControl
{
public:
    YEditTextDialog(YControl* parent, const YContent& prompt, const YString& text, bool withCancel,
                    const YString& title, const YCharFilter::Interface* filter, bool password, int32_t mode);
    ~YEditTextDialog() override;

    // Posts OnClose; after an Ok (modal result 1) calls OnTextEntered at once with the first field's text.
    void PostOnClose() override;

    // The prompt label "Info" (null for a plain-text or empty prompt).
    YStatic* Info = nullptr;
    YButton* OkButton = nullptr;
    // Null without Cancel.
    YButton* CancelButton = nullptr;
    // An empty row under the keyboard where an owner adds its own controls.
    YContainer* Container = nullptr;
    YEvent<YOnStringParams, YHandlerNoAdditionals> OnTextEntered;
    // The first field (a multi-line edit in mode 1) and, in mode 2, the multi-line second field.
    YEdit* Editor = nullptr;
    YEdit* SecondEditor = nullptr;
    YKeyboardControl* Keyboard = nullptr;
};

// Installs the frequency strip (YValueFrequencyTextEditorPiano, beside the piano) as the frequency
// values' typed-entry extension (YSetFrequencyEntryHook); the first typed-entry dialog calls it.
void YInstallFrequencyEntryPiano();

// Asks for one line; true after Ok, and `text` then holds the entry, else `text` is untouched. `filter`
// (may be null) restricts typing; `password` hides the characters. Exceptions of building and running
// pass to the caller.
bool YAskText(const YContent& prompt, YString& text, bool withCancel, YControl* parent,
              const YString& title = YString(), const YCharFilter::Interface* filter = nullptr,
              bool password = false);
// The same in a multi-line field.
bool YAskMultiLineText(const YContent& prompt, YString& text, bool withCancel, YControl* parent,
                       const YString& title = YString(), const YCharFilter::Interface* filter = nullptr,
                       bool password = false);
// A line and a multi-line description (its small caption `hint`); true after Ok, both texts updated.
bool YAskTextWithDescription(const YContent& prompt, YString& text, const YString& hint, YString& secondText,
                             bool withCancel, YControl* parent, const YString& title = YString(),
                             const YCharFilter::Interface* filter = nullptr, bool password = false);
// Opens the multi-line window without a modal loop; `handler` receives the text when the user confirms.
// The caller owns the returned window and deletes it.
YEditTextDialog* YOpenTextEditorWindow(const YContent& prompt, const YString& text, bool withCancel,
                                       YControl* parent, const YString& title,
                                       const YCharFilter::Interface* filter,
                                       const YHandler<YOnStringParams>& handler, bool password = false);

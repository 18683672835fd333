// YMessageDialogWindow and the standard boxes on it: messages, errors, yes/no and yes/no/cancel questions.
#pragma once

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "text/YContent.h"
#include "text/YControlVocabulary.h"

#include <memory>

class YButton;

// A modal box: a standard bitmap at the left, the message in the middle (wrapping, centred) and a row of
// 1 to 8 buttons "Button0" ... at the bottom. Built hidden, not resizable, centred on the screen, without
// state file; Escape closes it with cancel (2) unless the caller switches CloseOnEscape off. Every button
// starts with an empty text and the modal value ok (1); the caller gives them their faces and values and
// runs ShowModal. Main thread; the window's lock guards it as every control.
class YMessageDialogWindow : public YControl
{
public:
    static constexpr int32_t kMaxButtons = 8;

    // `parent` (may be null) gives the owner; `buttonCount` is clamped to 1 ... 8; the button at
    // `defaultButton` (when in range) is the default button and has the focus. `message` is copied: the
    // caller's content is not changed.
    YMessageDialogWindow(YControl* parent, const YString& title, const YContent& message,
                         const YContent& image, int32_t buttonCount, int32_t defaultButton);
    ~YMessageDialogWindow() override;

    int32_t GetButtonCount() const { return m_buttonCount; }
    // Button `index` (0 ... count - 1), else null.
    YButton* GetButton(int32_t index) const;
    YControl* GetInfoLabel() const { return m_info; }
    YControl* GetImageLabel() const { return m_image; }

private:
    YControl* m_info = nullptr;
    YControl* m_image = nullptr;
    YButton* m_buttons[kMaxButtons] = {};
    int32_t m_buttonCount = 0;
};

// A content showing only the style's standard bitmap.
YContent YStdBitmapContent(YStdBitmap bitmap);
// A button face: `text` (empty: none) with the standard icon left of it.
YContent YIconContent(YStdIcon icon, const YString& text = YString());

// Tells the user something and waits until the box is closed: the bitmap "notice" and one button with
// the icon "ok". An empty title shows the translated "Information". Main thread; exceptions of building
// or running the box pass to the caller.
void YShowMessage(const YContent& message, YControl* parent = nullptr, const YString& title = YString());

// Asks with "Yes", "No" and "Cancel" (bitmap "question"); the answer as a YModalValue: 3 yes, 4 no,
// 2 cancel (also Escape or closing the box). `defaultButton` 0 makes "No" the default, 1 "Yes",
// 2 "Cancel", anything else none. An empty title shows the translated "Question". Main thread.
int32_t YAskQuestionWithCancel(const YContent& message, YControl* parent = nullptr, int32_t defaultButton = 0,
                               const YString& title = YString());

// The error box: the bitmap "exclamation" and one button "Close". An empty title shows the translated
// "Error". The framework's YShowErrorMessage of plain texts (core/YException.h) reaches it once the window
// system started.
// Main thread.
void YShowErrorMessage(const YContent& message, YControl* parent, const YString& title = YString());

// The yes/no question: true only when the user chose "Yes"; Escape does nothing, closing the box
// answers no. `yesIsDefault` makes "Yes" the default button, else "No". An empty title shows the
// translated "Question". Main thread.
bool YAskQuestion(const YContent& message, YControl* parent = nullptr, bool yesIsDefault = true,
                  const YString& title = YString());

// The box YAskQuestion runs, built hidden for a caller that shows it itself (without a modal run): "Yes"
// ends it with YModalValue::Yes, "No" with No; Escape does nothing.
std::unique_ptr<YMessageDialogWindow> YMakeQuestionBox(const YContent& message, YControl* parent = nullptr,
                                                       bool yesIsDefault = true,
                                                       const YString& title = YString());

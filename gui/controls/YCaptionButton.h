// YCaptionButton: a button of a control's caption bar, described by the control and shown by the style.
#pragma once

#include "core/containers/YFlagSet.h"
#include "core/containers/YTagBase.h"
#include "core/events/YEventTarget.h"
#include "gui/controls/YControlEvents.h"
#include "text/YContent.h"
#include "text/strings/YString.h"
#include "values/YValueRef.h"

#include <cstdint>

class YControl;
class YDocumentationContext;
class YXmlItem;

// A caption button is a light description a control owns in its `CaptionButtons`: the style builds a
// real button control for each one, and the control layer routes that button's clicks back here
// (Click). A checkable button is bound to a bool (an outside variable, or its own copy when the value
// reference carries its value itself) and keeps its state in the window's state. Main thread.
class YCaptionButton : public YEventTarget
{
public:
    // Flag bits.
    enum Flag : int
    {
        Visible = 0,            // the style shows a button for it; help lists only visible buttons
        Checkable = 1,          // switchable, bound to the value, kept in the window's state
        SecondSwitch = 2,       // copied into the shown button's second switch flag when checkable
        UseSwitchedContent = 3, // the switched content shows the on state
        StyleOption = 4,        // handed to the style when it builds the shown button
        Enabled = 5,            // the shown button is enabled
        DocumentedButton = 6,   // the documentation lists buttons with this bit and Visible
        StyleOption7 = 7,
        StyleOption8 = 8,
    };

    // Shares `content`; flags Visible, SecondSwitch, Enabled and bits 6 to 8, plus Checkable when asked.
    YCaptionButton(const YString& id, const YContent& content, bool checkable,
                   const YValueRef<bool>& value = YValueRef<bool>());
    YCaptionButton(const YCaptionButton&) = delete;
    YCaptionButton& operator=(const YCaptionButton&) = delete;
    // Deletes the owned tag objects; the events detach their handlers.
    ~YCaptionButton() override;

    // The bound bool.
    bool GetValue() const { return *m_value.variable; }
    // Marks the value present and writes the bound bool when it differs.
    void SetValue(bool on);
    // A click of the shown button: a checkable button takes the shown button's switched state, then
    // OnClick is called at once with `sender` (the clicked control) and this button as the item.
    void Click(YControl* sender, bool switched);
    // Whether the button keeps its state in the window's state (checkable buttons do).
    bool KeepsState() const { return flags.Get(Checkable); }
    // Writes "1" or "0" under the button's id when it keeps its state.
    void SaveState(YXmlItem& item) const;
    // Reads the attribute of the button's id (base 10; the current value when absent) when it keeps its
    // state, marks the button restored and stores the value.
    void LoadState(YXmlItem& item);
    bool WasRestored() const { return m_restored; }

    YFlagSet<16> flags;
    YContent content;
    YContent switchedContent;
    YString id;
    YString help;
    int32_t words[2] = {0, 0};
    // The style keeps its record of the shown button here.
    YTagSet<8> tags;
    // The control whose caption shows the button (set by AddCaptionButton).
    YControl* owner = nullptr;
    // The button control the style built for it; null while none exists.
    YControl* shownButton = nullptr;
    YEvent<YOnItemParams<YCaptionButton*>, YHandlerNoAdditionals> OnClick;
    YEvent<YOnItemParams<YDocumentationContext*>, YHandlerNoAdditionals> OnGenerateDoc;

private:
    YValueBinding<bool> m_value;
    bool m_restored = false;
};

// The checkable caption button "Enable": its bool switches a target control, either enabled (children
// only false) or its content (children only true: the target's ContentEnabled, so the target stays
// usable and only its children follow).
class YCaptionButtonEnable : public YCaptionButton
{
public:
    // Applies the current value to the target once and handles its own clicks.
    YCaptionButtonEnable(const YValueRef<bool>& value, YControl* target, bool childrenOnly,
                         const YContent& content);
    // Copies the bound bool into the target (nothing without a target).
    void Update();

    YControl* target;
    bool childrenOnly;

private:
    void OnClicked(YOnItemParams<YCaptionButton*>* params);
};

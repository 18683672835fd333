// YKeyboardControl: the on-screen keyboard whose key buttons type into a target edit.
#pragma once

#include "graphics/YAlphaMask.h"
#include "gui/controls/YControl.h"
#include "gui/widgets/YCheckBox.h"

#include <cstdint>

class YButton;
class YCollapsableContainer;
class YContainer;
class YLayoutBottom;
class YLayoutTop;

namespace YCharFilter
{
class Interface;
}

// Rows of key buttons (letters, digits, signs, Backspace, Delete, Tab, Enter) built for the kinds of
// characters a filter allows; keys whose character the filter refuses are disabled. A key click sends
// the target the character message (letters in the case the capitals mode decides) or the key-down and
// key-up messages a real keyboard would, straight to its ProcessMessage: the target needs no focus.
// Main thread; the target must outlive the keyboard or be cleared first.
class YKeyboardControl : public YControl
{
public:
    // `filter` null allows every kind; without `withTabAndEnter` the Tab and Enter keys are left out.
    YKeyboardControl(YControl* parent, const YString& id, const YCharFilter::Interface* filter,
                     bool withTabAndEnter);
    ~YKeyboardControl() override;

    // A line "ButtonLine" of one key per character in `parent`'s current layout, indented by the
    // borders; keys the filter refuses are disabled.
    void AddButtonLine(YControl* parent, const YString& characters, const YCharFilter::Interface* filter,
                       int32_t leftBorder, int32_t rightBorder);
    // A letter, digit, sign or space key: the character message to the target.
    void OnCharacterKey(YOnClickParams* params);
    // Backspace, Delete, Tab (with Command) and Enter: key down, then key up, to the target.
    void OnSpecialKey(YOnClickParams* params);
    // Folds or unfolds the right panel with the capitals options and the signs (as its "Collapse" button
    // does); nothing without a right panel.
    void ToggleRightPanel(YOnClickParams* params);
    // The right panel's OnChange: a keyboard window grows to show the unfolded panel.
    void OnRightPanelChange(YOnNotifyParams* params);
    // The case a letter key types now: upper when automatic capitals sees a sentence start before the
    // target's insertion point, else as caps lock says.
    bool IsUpperCaseNext();

    // Capitals mode: automatic capitals at a sentence start, or caps lock; both 0 types lower case.
    char AutoCapitals = 1;
    char CapsLock = 0;
    YRadioGroup CapitalsOptions;
    YAlphaMask EnterSymbol;
    YAlphaMask BackspaceSymbol;
    // Side layouts the owner places its own controls with, above and below the keys.
    YLayoutTop* TopLayout = nullptr;
    YLayoutBottom* BottomLayout = nullptr;
    // The control the keys type into (normally an edit); null sends nothing.
    YControl* TargetEdit = nullptr;
    // The right panel, folded until its button opens it, and its content; null without a right panel.
    YCollapsableContainer* RightPanel = nullptr;
    YContainer* RightPanelContent = nullptr;

private:
    // The message's common part: the mouse position in the window and the modifiers held.
    void FillMessage(YControlMessage& message);
    YButton* AddSpecialKey(YControl* parent, const char* id, const char* text, YAlphaMask* symbol,
                           int32_t code);
};

// YControlValue: the base of the controls that show and edit a value (or an interval of two values).
#pragma once

#include "gui/controls/YControlContent.h"

#include <cstdint>
#include <memory>
#include <vector>

class YEditTextDialog;
class YMenu;
struct YOnStringParams;
class YValue;

// The value-control flags: eight bits kept in the control's flag set from bit kValueFlagsBit on.
enum YControlValueFlags : uint32_t
{
    // The control deletes the value.
    OwnsValue = 0x01,
    // The control deletes the maximum value.
    OwnsMaximumValue = 0x02,
    // Clicks may open the value menu (set by the constructor).
    ValueMenuAllowed = 0x04,
    // Shift-click, a click in the text area and a double-click open typed entry or the menu (set by the
    // constructor).
    TextEntryAllowed = 0x08,
    // A drag is in progress (state).
    Dragging = 0x10,
    // A left click (no drag) opens the value menu.
    ClickOpensMenu = 0x20,
    // A left click steps forward, a right click steps back (cyclically).
    ClickSteps = 0x40,
    // Kept from the constructor argument; no effect.
    ReservedValueFlag = 0x80,
};

// Shows a value's content (or "low .. high" for an interval of a value and a maximum value), keeps it in
// step with the values (Actualise), offers a value menu for values with discrete items, typed entry, an
// optional value bar behind the content, and keeps the values in the window state. Every operation that
// reads or changes the values takes the window's lock (read for queries, write for changes); the values
// are never touched without it. Main thread. Exceptions of the values, the drawer or the dialogs pass to
// the caller.
class YControlValue : public YControlContent
{
public:
    // The first bit of the value-control flags in YControl::Flags (bits 96 to 103).
    static constexpr int kValueFlagsBit = 96;

    // Binds `value` (may be null) and `maximum` (may be null). Of `flags` bit 0 and bits 4 to 7 are kept,
    // ValueMenuAllowed and TextEntryAllowed are set and OwnsMaximumValue follows `ownsMaximum`. An owned
    // value is deleted with the control.
    YControlValue(YControl* parent, const YString& id, YValue* value = nullptr, uint32_t flags = 0,
                  YValue* maximum = nullptr, bool ownsMaximum = false);
    ~YControlValue() override;

    // The eight value-control flags.
    uint8_t GetValueFlags() const;
    bool HasValueFlag(uint32_t flag) const { return (GetValueFlags() & flag) != 0; }
    void SetValueFlag(uint32_t flag, bool on);

    YValue* GetValue() const { return m_value; }
    YValue* GetMaximumValue() const { return m_maximum; }
    // The opacity (1..255) of the bar painted behind the content in proportion to the value; 0 none.
    void SetValueBarOpacity(uint8_t opacity) { m_valueBarOpacity = opacity; }
    uint8_t GetValueBarOpacity() const { return m_valueBarOpacity; }
    // A counter (not owned; null: none) raised by one while the control tells of a change the user made
    // (OnChange) and lowered afterwards, so its owner can tell the user's edits from others.
    void SetEditCounter(int32_t* counter) { m_editCounter = counter; }
    // The last value menu opened (owned; null before the first).
    YMenu* GetValueMenu() const { return m_valueMenu.get(); }

    // Binds another value (write lock): the previous one is deleted when owned, OwnsValue follows
    // `owns`, then Actualise.
    virtual void SetValue(YValue* value, bool owns);
    // The control's label: here an empty content with text style 24.
    virtual YContent GetLabel();

    // --- Editing operations (write lock); `which` 0 is the value, 1 the maximum value ---------------

    // Steps the value by `steps` (MoveBy); Actualise on a change, then OnChange at once in any case.
    // Nothing for 0 steps or an absent value.
    void StepValue(int32_t steps, int which);
    // Sets the 0..1 position (clamped); Actualise on a change, then OnChange at once.
    void SetNormalizedValue(int which, double position);
    // Both values to their defaults, OnChange at once, Actualise when either changed.
    void ResetValuesToDefault();
    // A value, no maximum value and at least one item (read lock).
    bool HasValueMenu();
    // With a value menu: moves `delta` items cyclically from the nearest item, OnChange, new layout.
    void CycleValue(int32_t delta);
    // The value menu: a pop-up list, or for 20 items or more with a run of five equal first words the
    // column window at the mouse; either shows the current item bold and red. Nothing without a value
    // menu or without ValueMenuAllowed.
    void ShowValueMenu();
    // Typed entry of the value (0) or the maximum value (1); nothing when that value is absent.
    void EditAsText(int which);
    // Takes typed text for the value (0) or the maximum value (1): SetText, OnChange at once, Actualise.
    void ApplyEnteredText(int which, const YString& text);

    // The last typed-entry dialog opened (owned; null before the first).
    YEditTextDialog* GetTextEntryDialog() const { return m_textEntryDialog.get(); }

    // --- Virtual operations -------------------------------------------------------------------------

    // The content from the values: empty (text style 24) without a value; an interval swapped into
    // order (announced with OnChange) and shown as "low .. high"; else the value's content; text style 25.
    // Repaints the control (write lock).
    void Actualise() override;
    // The core's Initialize, then Actualise.
    void Initialize() override;
    // The core's OnChange with the edit counter raised.
    void ExecuteOnChange() override;
    // The value bar (with a value and a non-zero opacity), then the content.
    void Paint(YDrawer& drawer) override;
    // The core's state, the value under its name and the maximum value in the sub-item "MaxValue" (read
    // lock); true when anything was stored.
    bool SaveState(YXmlItem& item) override;
    // The core's state; "selected" selects an item, else both values are restored; Actualise; OnApply
    // at once (write lock).
    void LoadState(YXmlItem& item) override;
    // The core's and the content's attributes; the sub-elements "value" and "maxvalue" become owned
    // values (write lock); then Actualise.
    void LoadXml(YXmlItem& item) override;
    // Both values to their defaults, Actualise, OnApply at once (write lock).
    void ApplyValue() override;

protected:
    // Steps of a wheel delta: whole notches of 120, and the delta's sign for a smaller movement.
    static int32_t WheelSteps(int32_t delta);
    // Home, End and the four arrow keys: the keys every value control edits with.
    static bool IsEditingKey(int32_t key);
    // A key-down of an editing key on the value `which`: Home and End set the ends, Left and Down step
    // by -10 (-1 with Ctrl), Right and Up by +10 (+1). False for other keys.
    bool HandleEditingKey(int32_t key, bool command, int which);
    // The window's native modifier keys include Shift.
    bool IsShiftHeldNow() const;
    // The message's point in control coordinates.
    YVector2DT<int> PointOf(const YControlMessage* message) const;
    // The value a `which` selects (may be null).
    YValue* ValueOf(int which) const { return which == 0 ? m_value : m_maximum; }

private:
    // The pop-up list of the items' contents (the current one already marked), shown modelessly.
    void ShowValuePopupList(const std::vector<YContent>& contents);
    // The column window of the items' contents grouped by their first words, run modally at the mouse.
    void ShowValueColumnWindow(const std::vector<YContent>& contents, const std::vector<YString>& words);
    // The menu's OnClose: selects the chosen item.
    void OnValueMenuClosed(YOnNotifyParams* params);
    // Selects item `index` (write lock), OnChange, new layout.
    void SelectItem(int32_t index);
    // The dialog's OnTextEntered for the value and for the maximum value.
    void OnValueTextEntered(YOnStringParams* params);
    void OnMaximumTextEntered(YOnStringParams* params);

    YValue* m_value = nullptr;
    YValue* m_maximum = nullptr;
    std::unique_ptr<YValue> m_ownedValue;
    std::unique_ptr<YValue> m_ownedMaximum;
    std::unique_ptr<YMenu> m_valueMenu;
    uint8_t m_valueBarOpacity = 0;
    int32_t* m_editCounter = nullptr;
    std::unique_ptr<YEditTextDialog> m_textEntryDialog;
};

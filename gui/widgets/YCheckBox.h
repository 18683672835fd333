// YCheckBox, YRadioGroup and YCheckBoxWithInfo: two- and three-state boxes and radio groups.
#pragma once

#include "gui/controls/YControlContent.h"
#include "values/YValueRef.h"

#include <vector>

class YRadioGroup;

// The flag bits of a check box.
enum YCheckBoxFlag : int
{
    CheckBoxThreeState = 88,
    CheckBoxRadioButton = 89,
};

// A caption with a box the style paints beside it. The state (0 off, 1 on, 2 third state) lives in the
// box's own byte or in an outside byte of the owner; every way in clamps it to 0..2. A left press or
// Return toggles it and executes OnChange at once. Setters take the window lock.
class YCheckBox : public YControlContent
{
public:
    YCheckBox(YControl* parent, const YString& id, const YContent& content = YContent(),
              const YValueRef<char>& state = YValueRef<char>(char(0)));
    ~YCheckBox() override;

    // Binds an outside byte, stores a plain value (clamped), or (no value) returns to the own byte.
    // On a change: repaint and the radio group's selection.
    void SetStateValue(const YValueRef<char>& state);
    char GetStateValue();
    // 0 -> 1 -> 0 (three-state: 0 -> 1 -> 2 -> 0), then ExecuteOnChange.
    void Toggle();
    // The image the style paints for `state` in place of its own box, or null. A state outside 0..2
    // throws "Invalid checkbox state to get image to.".
    const YContent* GetStateImage(int32_t state);
    // The image for a state (null: none).
    void SetStateImage(int32_t state, const YContent* image);
    // The state the style paints: a byte outside 0..2 counts as the third state.
    int32_t GetPaintState();
    YRadioGroup* GetRadioGroup() const { return m_group; }
    int8_t GetDefaultState() const { return m_default; }

    void LoadXml(YXmlItem& item) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;
    void ApplyValue() override;

private:
    friend class YRadioGroup;
    void Repaint();

    int8_t m_default = 0;
    char m_own = 0;
    char* m_state = &m_own;
    bool m_given = false;
    YRadioGroup* m_group = nullptr;
    YContent m_images[3];
    bool m_hasImage[3] = {false, false, false};
};

// Check boxes of which exactly the selected one is on. Does not own its boxes; no lock of its own
// (used under the boxes' window lock).
class YRadioGroup
{
public:
    // Appends the box; it is unchecked quietly when the group has a selection, else selected when on.
    void Add(YCheckBox* box);
    // Checks `box`, unchecks every other member; changed members are repainted.
    void Select(YCheckBox* box);
    YCheckBox* GetSelected() const { return m_selected; }
    const std::vector<YCheckBox*>& GetMembers() const { return m_members; }

private:
    std::vector<YCheckBox*> m_members;
    YCheckBox* m_selected = nullptr;
};

// A check box whose caption is a bold title with an explanation paragraph below it.
class YCheckBoxWithInfo : public YCheckBox
{
public:
    YCheckBoxWithInfo(YControl* parent, const YString& id, const YString& title, const YString& info,
                      const YValueRef<char>& state);
};

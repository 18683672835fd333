// YButton and YRepeaterButton: push buttons, switches, group members, modal-result buttons and
// buttons that repeat while held.
#pragma once

#include "core/threads/YTimer.h"
#include "gui/controls/YControlContent.h"
#include "values/YValueRef.h"

// The flag bits of a button (the derived class's range 88 to 95).
enum YButtonFlag : int
{
    ButtonSwitchable = 88,
    ButtonUnswitchable = 89,
    ButtonHasSwitchedContent = 90,
    ButtonDefault = 91,
    ButtonPressedByMouse = 92,
    ButtonPressedByReturn = 93,
    ButtonFaintBackground = 94,
    ButtonNoHighlight = 95,
};

// A content control pressed by the left button or Return. A click (release inside, Return up) toggles
// a switchable button, posts the button's own OnClick to the process event processor and, with a
// modal value, closes the window with it. A grouped button is on while the shared integer holds its
// switched value. Setters take the window lock and repaint only on a change. Main thread.
class YButton : public YControlWithForwardGenerateDocCallback<YControlContent>
{
public:
    // The standard captions of the caption-index constructor.
    enum Caption : int32_t
    {
        CaptionOk = 0,
        CaptionCancel = 1,
        CaptionClose = 2,
        CaptionYes = 3,
        CaptionNo = 4,
        CaptionProcess = 5,
    };

    // A button showing `content` (centred); with a handler, `onClick` gets it.
    YButton(YControl* parent, const YString& id, const YContent& content = YContent());
    template <typename TTarget, typename TMethod>
    YButton(YControl* parent, const YString& id, const YContent& content, TTarget* target, TMethod method)
        : YButton(parent, id, content)
    {
        OnClick.AddHandler(target, method);
    }
    // A standard caption (translated text, icon, modal value); another index gives an empty content.
    // The least client height is 24.
    YButton(YControl* parent, const YString& id, int32_t captionIndex);
    ~YButton() override;

    void SetSwitched(bool on);
    bool IsSwitched();
    // Binds an outside bool, stores a plain value, or (no value) returns to the button's own bool.
    void SetSwitchedValue(const YValueRef<bool>& value);
    void SetGroupValue(int32_t value);
    void SetGroupUnswitchedValue(int32_t value);
    // Joins the group sharing `group` (null leaves it).
    void SetGroup(int32_t* group);
    int32_t* GetGroup() const { return m_group; }
    int32_t GetModalValue() const { return m_modalValue; }
    void SetModalValue(int32_t value) { m_modalValue = value; }
    // What the button shows while switched on (centred).
    void SetSwitchedContent(const YContent& content);
    void ClearSwitchedContent();
    // "button" with a background, else "nobackground"; then the standard size.
    void SetBackground(bool on);
    bool IsDown();

    // Performs one click at a point in window coordinates.
    virtual void Click(int32_t x, int32_t y);
    virtual void OnMousePressed(int32_t x, int32_t y);
    virtual void OnMouseReleased(int32_t x, int32_t y);
    virtual void OnKeyPressed(int32_t x, int32_t y);
    virtual void OnKeyReleased(int32_t x, int32_t y);

    void LoadXml(YXmlItem& item) override;
    uint8_t GetState() override;
    bool PaintBackground(YDrawer& drawer) override;
    void Paint(YDrawer& drawer) override;
    int32_t ProcessUnhandledMessage(YControlMessage* message) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;
    void OnContentChanged(const YContent& content) override;
    YContent GetContent() override;

    // The button's own click event (beside the core's): posted by every click, with the button as sender.
    YOnClickEvent OnClick;

private:
    void Init();
    // The Return rows of the message table; true when handled.
    bool ProcessReturn(YControlMessage* message);
    void Repaint();

    YContent m_switchedContent;
    int32_t m_modalValue = 0;
    bool m_ownSwitched = false;
    bool* m_switched = &m_ownSwitched;
    int32_t* m_group = nullptr;
    int32_t m_switchedValue = 0;
    int32_t m_unswitchedValue = -1;
};

// A button that clicks at the press and then, while held by the mouse or Return, after 200 ms and after
// intervals shrinking by 0.9 down to 40 ms. It does not click on release.
class YRepeaterButton : public YButton, public YTimer
{
public:
    YRepeaterButton(YControl* parent, const YString& id, const YContent& content = YContent());
    ~YRepeaterButton() override;

    void OnMousePressed(int32_t x, int32_t y) override;
    void OnMouseReleased(int32_t x, int32_t y) override;
    void OnKeyPressed(int32_t x, int32_t y) override;
    void OnKeyReleased(int32_t x, int32_t y) override;
    void OnTimer() override;

    int32_t GetCurrentInterval() const { return m_interval; }

private:
    void Pressed(int32_t x, int32_t y);
    void Released();

    int32_t m_interval = 200;
    int32_t m_minimumInterval = 40;
    int32_t m_firstDelay = 200;
};

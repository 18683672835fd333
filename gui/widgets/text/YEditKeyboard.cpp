// YEdit: the on-screen keyboard, as a window of its own or embedded by a dialog.
#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/widgets/text/YKeyboardControl.h"

#include <algorithm>

// Unlike ShowKeyboard, the keys here act directly on this edit, with no intermediate copy. Filter
// and multi-line mode are read once for building the keys, so changing them later does not alter
// an existing keyboard.
YKeyboardControl* YEdit::CreateKeyboardControl(YControl* parent)
{
    auto* keyboard = new YKeyboardControl(parent, YString("Keyboard"), m_filter, IsMultiLine());
    keyboard->TargetEdit = this;
    return keyboard;
}

YRectT<int> YEdit::KeepOnScreen(YRectT<int> rect, const YRectT<int>& area)
{
    auto shift = [](int32_t& low, int32_t& high, int32_t by)
    {
        low += by;
        high += by;
    };
    // Right is handled before left, and bottom before top, so a rectangle too large for the area
    // ends up aligned to its left and top edges. With an area of 0 to 99, 90 to 119 moves by -20
    // to 70 to 99; 0 to 119 moves to -20 and then back to 0.
    if (rect.right > area.right)
        shift(rect.left, rect.right, area.right - rect.right);
    if (rect.left < area.left)
        shift(rect.left, rect.right, area.left - rect.left);
    if (rect.bottom > area.bottom)
        shift(rect.top, rect.bottom, area.bottom - rect.bottom);
    if (rect.top < area.top)
        shift(rect.top, rect.bottom, area.top - rect.top);
    return rect;
}

void YEdit::OnKeyButton(YOnClickParams* /*params*/)
{
    ShowKeyboard();
}

void YEdit::ShowKeyboard()
{
    // This edit belongs to the old window. It is cleared before that window is destroyed, so that
    // OnKeyboardClose returns early if it is called meanwhile.
    m_keyboardEdit = nullptr;
    m_keyboardWindow.reset();
    m_keyboardWindow =
        std::make_unique<YKeyboardControl>(nullptr, YString("Keyboard"), m_filter, IsMultiLine());
    YKeyboardControl* keyboard = m_keyboardWindow.get();
    keyboard->ControlType = int32_t(YControlType::Window);

    // Typing goes into this second edit, and the text of the opening edit changes only when
    // OnKeyboardClose copies it back.
    auto* edit = new YEdit(keyboard, YString("Edit"), GetText(), false);
    CopySettingsFrom(this, edit);
    keyboard->TopLayout->AddControl(edit);
    keyboard->TargetEdit = edit;
    m_keyboardEdit = edit;
    auto* close = new YButton(keyboard, YString("Close"), YButton::CaptionClose);
    close->Flags.Clear(TabStop);
    keyboard->BottomLayout->AddControl(close);

    keyboard->InitWindow(this, YString("Keyboard"), 1, {0, 0}, {1, 1}, false);
    keyboard->CaptionType = int32_t(YCaptionType::None);
    keyboard->Flags.Clear(MoveToScreenCenter);
    keyboard->Flags.Clear(AutoSaveState);
    // Set only around this one size computation and cleared again right after it.
    keyboard->Flags.Set(AutoDetectMinimalSize);
    keyboard->ComputeMinimalSizes();
    keyboard->Flags.Clear(AutoDetectMinimalSize);

    // Under the edit's top edge, centred on it, then moved back inside the usable screen area.
    const YVector2DT<int> size{std::max(keyboard->MinimalSize.x, keyboard->Size.x),
                               std::max(keyboard->MinimalSize.y, keyboard->Size.y)};
    const YVector2DT<int> origin = Window != nullptr ? YVector2DT<int>{Window->Position.x + WindowOrigin.x,
                                                                       Window->Position.y + WindowOrigin.y}
                                                     : YVector2DT<int>{0, 0};
    // A 500 wide keyboard over a 200 wide edit starts 150 to the left of it. The -1 below makes
    // the edges inclusive, as KeepOnScreen expects.
    const int32_t left = origin.x + (GetEffectiveSize().x - size.x) / 2;
    const YRectT<int> placed = KeepOnScreen({left, origin.y, left + size.x - 1, origin.y + size.y - 1},
                                            YControl::GetScreenArea(this));
    keyboard->Size = size;
    keyboard->SetWindowRect(placed);

    keyboard->OnClose.AddHandler(this, &YEdit::OnKeyboardClose);
    edit->SetFocus();
    keyboard->ShowModeless(this);
}

void YEdit::OnKeyboardClose(YOnNotifyParams* /*params*/)
{
    if (m_keyboardEdit == nullptr)
        return;
    // The same copy as on opening, in the other direction. Nothing compares the texts, so OnChange
    // is posted even when nothing was typed.
    CopySettingsFrom(m_keyboardEdit, this);
    PostOnChange();
}

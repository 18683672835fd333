// YControlValue: binding, content, editing operations, value menu, typed entry, value bar and state.
#include "gui/widgets/values/YControlValue.h"

#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/controls/YWindowsCore.h"
#include "gui/controls/YXmlLoader.h"
#include "gui/dialogs/YEditTextDialog.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/menus/YMenu.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWaitCursor.h"
#include "gui/widgets/YWindowMenu.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The text style of a value's text (centred both ways, one line) and of the empty content.
constexpr uint8_t kValueTextStyle = 25;
constexpr uint8_t kEmptyTextStyle = 24;
// Item counts from which the menu groups by first words, and from which the pop-up list gets columns.
constexpr int32_t kGroupingItems = 20;
constexpr int32_t kItemsPerColumn = 32;
// Equal first words in a row that make the column window.
constexpr int32_t kGroupRun = 5;
// The modal result of the first item's button in the column window.
constexpr int32_t kFirstItemResult = 100;

// A plain range test, so accented and other non-ASCII letters do not count, whatever the locale.
bool IsAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The text up to its first blank (all of it without one); empty unless it begins with a letter A-Z, a-z.
YString FirstWord(const YString& text)
{
    // Testing for empty first keeps text[0] in range. Numeric items such as "12 dB" give an empty
    // word here, which keeps lists of numbers out of the grouping.
    if (text.IsEmpty() || !IsAsciiLetter(text[0]))
        return YString();
    // "Grand Piano" gives "Grand", while "Organ" has no blank and is returned whole.
    const int blank = text.Find(u' ');
    return blank < 0 ? text : text.Left(blank);
}

bool SameWord(const YString& a, const YString& b)
{
    // Without the empty test, a run of items that have no first word would count as equal and set
    // off the column window.
    return !a.IsEmpty() && a.EqualsNoCase(b);
}
} // namespace

// The unique_ptr members are filled only for values the control owns. m_value and m_maximum are
// the pointers the rest of the class works with, owned or not.
YControlValue::YControlValue(YControl* parent, const YString& id, YValue* value, uint32_t flags,
                             YValue* maximum, bool ownsMaximum)
    : YControlContent(parent, id)
    , m_value(value)
    , m_maximum(maximum)
{
    // The mask 0xF1 drops bits 1 to 3 of the argument, as they are decided here. With ownsMaximum
    // false, 0x42 becomes 0x4C: 0x40 is kept, 0x02 is dropped, and 0x04 and 0x08 are added.
    const uint32_t kept = (flags & 0xF1u) | ValueMenuAllowed | TextEntryAllowed |
                          (ownsMaximum ? uint32_t(OwnsMaximumValue) : 0u);
    for (int bit = 0; bit < 8; ++bit)
        Flags.Set(kValueFlagsBit + bit, (kept >> bit & 1u) != 0);
    if (HasValueFlag(OwnsValue))
        m_ownedValue.reset(value);
    if (ownsMaximum)
        m_ownedMaximum.reset(maximum);
    // During construction this virtual call reaches this class's Actualise, not an override in a
    // derived class. Initialize calls it again, and by then the override applies.
    if (value != nullptr)
        Actualise();
}

// Defined here because the unique_ptr members need the complete types of the value, menu and
// dialog. Members go in reverse order of declaration, so the dialog, which was given the value's
// character filter, is destroyed before an owned value.
YControlValue::~YControlValue() = default;

uint8_t YControlValue::GetValueFlags() const
{
    // Puts the byte together from eight separate bits of the control's flag set, the reverse of
    // SetValueFlag.
    uint8_t flags = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (Flags.Get(kValueFlagsBit + bit))
            flags |= uint8_t(1u << bit);
    return flags;
}

// `flag` may combine several flags, which then all get the same state. Bits above 7 are ignored.
// Changes the flag only: ownership also needs the matching unique_ptr to be set or emptied.
void YControlValue::SetValueFlag(uint32_t flag, bool on)
{
    for (int bit = 0; bit < 8; ++bit)
        if ((flag >> bit & 1u) != 0)
            Flags.Set(kValueFlagsBit + bit, on);
}

void YControlValue::SetValue(YValue* value, bool owns)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The previous value goes only after the new one is bound, in case they are the same object.
    std::unique_ptr<YValue> previous = std::move(m_ownedValue);
    // Rebinding the same object must not delete it, so the old ownership is let go here and taken
    // up again below only if `owns` is set.
    if (previous.get() == value)
        previous.release();
    m_value = value;
    if (owns)
        m_ownedValue.reset(value);
    SetValueFlag(OwnsValue, owns);
    // Runs while the write lock is still held and takes it again inside, so the lock has to admit
    // the thread that already holds it. The other methods that call Actualise from within their
    // lock rely on this too.
    Actualise();
}

YContent YControlValue::GetLabel()
{
    return YContent(YString(), kEmptyTextStyle);
}

// --- Editing operations ----------------------------------------------------------------------------------

void YControlValue::StepValue(int32_t steps, int which)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YValue* value = ValueOf(which);
    if (steps == 0 || value == nullptr)
        return;
    if (value->MoveBy(steps))
        Actualise();
    // The write lock lasts to the end of the method, so OnChange handlers run under it here.
    // CycleValue and SelectItem release theirs first.
    ExecuteOnChange();
}

void YControlValue::SetNormalizedValue(int which, double position)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YValue* value = ValueOf(which);
    if (value == nullptr)
        return;
    // NaN stays out of the value: it reads as the low end.
    position = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 1.0);
    // std::clamp would pass a NaN through, since its comparisons with NaN are false; hence the
    // separate test above. A position of 1.3 arrives here as 1.0.
    if (value->SetValue01(position))
        Actualise();
    ExecuteOnChange();
}

void YControlValue::ResetValuesToDefault()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    bool changed = false;
    if (m_value != nullptr)
        changed = m_value->SetToDefault();
    if (m_maximum != nullptr)
        changed = m_maximum->SetToDefault() || changed;
    // Handlers already see the new values here, but the control's content is still the old one
    // until Actualise runs.
    ExecuteOnChange();
    if (changed)
        Actualise();
}

bool YControlValue::HasValueMenu()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    return m_value != nullptr && m_maximum == nullptr && m_value->GetItemCount() > 0;
}

void YControlValue::CycleValue(int32_t delta)
{
    // Besides requiring a menu, this ensures at least one item, so the modulo below does not
    // divide by zero.
    if (!HasValueMenu())
        return;
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        const int32_t n = m_value->GetItemCount();
        const int32_t current = m_value->GetStepIndex();
        // n x 100 keeps the sum positive for any delta a click gives.
        const int32_t index = int32_t((int64_t(n) * 100 + delta + current) % n);
        // Stepping back from item 0 of 5 gives (500 - 1 + 0) % 5 = 4, the last item. Stepping
        // forward from item 4 gives 505 % 5 = 0, the first.
        m_value->SetItem(index);
    }
    // The block above has ended, so this method's own write lock is released before handlers run
    // and the layout is computed.
    ExecuteOnChange();
    RecomputeLayout();
}

void YControlValue::SelectItem(int32_t index)
{
    {
        // The value is tested again under the lock because the choice can arrive long after the
        // menu opened, when another value or none may be bound.
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (m_value == nullptr)
            return;
        m_value->SetItem(index);
    }
    ExecuteOnChange();
    RecomputeLayout();
}

// --- Value menu ------------------------------------------------------------------------------------------

void YControlValue::ShowValueMenu()
{
    if (!HasValueMenu() || !HasValueFlag(ValueMenuAllowed))
        return;
    std::vector<YContent> contents;
    std::vector<YString> words;
    bool grouped = false;
    {
        // The lock covers only the copying of contents and first words. Both menu forms work from
        // these copies, so no lock is held here while the user chooses.
        YControlLocker locker(this, YERWLock::ModeRead);
        const int32_t count = m_value->GetItemCount();
        const int32_t current = m_value->GetStepIndex();
        contents.reserve(size_t(count));
        words.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
        {
            YContent content = m_value->GetItemContent(i);
            // Both forms of the menu show the current step the same way.
            if (i == current)
            {
                content.SetFont(uint32_t(YStdFont::Bold));
                content.Edit().colorId = int32_t(YStdColor::Red);
            }
            words.push_back(FirstWord(content.GetText()));
            contents.push_back(content);
        }
        // Counts equal first words in a row: five items starting with "Organ" bring run to 5 at
        // the fifth, which sets grouped and ends the loop. A different or empty word restarts the
        // count at 1. Lists under 20 items skip the loop.
        int32_t run = 1;
        for (int32_t i = 1; count >= kGroupingItems && i < count && !grouped; ++i)
        {
            run = SameWord(words[size_t(i)], words[size_t(i - 1)]) ? run + 1 : 1;
            grouped = run >= kGroupRun;
        }
    }
    if (grouped)
        ShowValueColumnWindow(contents, words);
    else
        ShowValuePopupList(contents);
}

void YControlValue::ShowValuePopupList(const std::vector<YContent>& contents)
{
    auto menu = std::make_unique<YMenu>(nullptr, YString());
    const int32_t count = int32_t(contents.size());
    for (int32_t i = 0; i < count; ++i)
    {
        // The item's index serves as its menu id, so OnValueMenuClosed can turn ChosenId straight
        // back into an index.
        auto* item = new YMenuItem(YString(), -1, uint64_t(i));
        item->Content = contents[size_t(i)];
        menu->AddItem(item);
    }
    // Integer division: 33 to 63 items still give one column, 64 give two and 100 give three.
    if (count > kItemsPerColumn)
        menu->SetColumnCount(count / kItemsPerColumn);
    menu->OnClose.AddHandler(this, &YControlValue::OnValueMenuClosed);
    // Replaces, and so deletes, the previous menu. The member keeps the new one alive after this
    // method returns, because a modeless menu reports its choice later through OnClose.
    m_valueMenu = std::move(menu);
    m_valueMenu->ShowModeless(this);
}

void YControlValue::OnValueMenuClosed(YOnNotifyParams* params)
{
    // A menu replaced since it was closed no longer speaks for this control.
    if (m_valueMenu == nullptr || params->sender != static_cast<YControl*>(m_valueMenu.get()))
        return;
    // The menu was closed without a choice, so the value stays as it is and no OnChange is raised.
    if (m_valueMenu->ChosenId == YMenuItem::kNoId)
        return;
    SelectItem(int32_t(m_valueMenu->ChosenId));
}

// Each run of items with the same first word gets its own layout headed by that word; neighbouring
// items outside a run share one with a blank heading. For Organ 1, Organ 2, Flute, Harp the first
// layout, "Organ", holds two buttons and the second holds Flute and Harp.
void YControlValue::ShowValueColumnWindow(const std::vector<YContent>& contents,
                                          const std::vector<YString>& words)
{
    YString id("Menu");
    id += Id;
    YWindowMenu window(id);
    const int32_t count = int32_t(contents.size());
    YLayout* group = nullptr;
    YString w;
    int32_t extra = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const bool likePrevious = i > 0 && SameWord(words[i], words[i - 1]);
        const bool likeNext = i + 1 < count && SameWord(words[i], words[i + 1]);
        if (likePrevious && group != nullptr)
        {
            // Counts the items added to a run after its first. Above zero, it makes the next item
            // with a different word open a new layout instead of joining the run's.
            ++extra;
            w = words[i];
        }
        else if (group == nullptr || extra > 0 || likeNext)
        {
            group = new YLayoutLeft(&window);
            auto* header = new YStatic(&window, YString(),
                                       YContent(likeNext ? words[i] : YString(" "), kEmptyTextStyle));
            header->LayoutPlacement = 0;
            header->LayoutBorder.x = 4;
            header->SetFont(int32_t(YStdFont::Large1));
            header->LayoutRatio = {0, 0};
            group->AddControl(header);
            w = likeNext ? words[i] : YString();
            extra = 0;
        }
        else
            w = YString();
        YContent content = contents[i];
        const YString text = content.GetText();
        // Skips the word and the blank after it. With the heading "Organ" cut is 6, so "Organ 1"
        // is shortened to "1". An item that is just "Organ" is not longer than cut and keeps its
        // text.
        const int cut = w.GetLength() + 1;
        if (!w.IsEmpty() && content.HasText() && text.GetLength() > cut)
        {
            const char16_t after = text[cut];
            // The rest must begin with a capital A-Z or a digit to stand alone on a button; "Organ
            // soft" stays whole.
            if ((after >= u'A' && after <= u'Z') || (after >= u'0' && after <= u'9'))
                content.SetText(text.Mid(cut));
        }
        auto* button = new YButton(&window, YString::FromInteger(i), content);
        // The offset of 100 keeps item results apart from lower modal results, which select
        // nothing below. Item 3 returns 103 and is turned back into 3.
        button->SetModalValue(kFirstItemResult + i);
        group->AddControl(button);
    }
    const int32_t result = YControl::ShowModalAtMouse(&window, this);
    if (result >= kFirstItemResult)
        SelectItem(result - kFirstItemResult);
}

// --- Typed entry -----------------------------------------------------------------------------------------

void YControlValue::EditAsText(int which)
{
    YWaitCursorPause pause;
    std::unique_ptr<YEditTextDialog> dialog;
    {
        // The lock is needed while the dialog takes its text and filter from the value, and it is
        // released before the dialog is shown.
        YControlLocker locker(this, YERWLock::ModeRead);
        YValue* value = ValueOf(which);
        if (value == nullptr)
            return;
        const YContent prompt(YTranslate(YString(which == 0 ? "Enter new value" : "Enter new maximum value")),
                              kEmptyTextStyle);
        dialog = std::make_unique<YEditTextDialog>(this, prompt, value->GetText(), true, YString(),
                                                   &value->GetCharacterFilter(), false, 0);
        if (which == 0)
            value->AddTextEditorExtension(dialog.get());
    }
    // The event passes only the text, so the choice between value and maximum is made by which
    // handler is attached.
    if (which == 0)
        dialog->OnTextEntered.AddHandler(this, &YControlValue::OnValueTextEntered);
    else
        dialog->OnTextEntered.AddHandler(this, &YControlValue::OnMaximumTextEntered);
    // Deletes any earlier entry dialog and keeps the new one alive while it is open, since
    // ShowModeless does not wait for the text.
    m_textEntryDialog = std::move(dialog);
    m_textEntryDialog->ShowModeless(this);
}

void YControlValue::OnValueTextEntered(YOnStringParams* params)
{
    ApplyEnteredText(0, params->text);
}

void YControlValue::OnMaximumTextEntered(YOnStringParams* params)
{
    ApplyEnteredText(1, params->text);
}

void YControlValue::ApplyEnteredText(int which, const YString& text)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The value is looked up again because it may have been replaced or removed while the dialog
    // was open.
    YValue* value = ValueOf(which);
    if (value == nullptr)
        return;
    value->SetText(text);
    // OnChange is raised whatever SetText made of the text. Actualise follows, so the control
    // shows the text the value now gives, not the characters typed.
    ExecuteOnChange();
    Actualise();
}

// --- Content, painting, state and description ---------------------------------------------------------

void YControlValue::Actualise()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YContent content;
    if (m_value == nullptr)
        content = YContent(YString(), kEmptyTextStyle);
    else
    {
        if (m_maximum != nullptr)
        {
            // Both positions are read before either is written, or the swap would lose one. With
            // low 0.7 and high 0.3 the value becomes 0.3 and the maximum 0.7.
            const double low = m_value->GetValue01();
            const double high = m_maximum->GetValue01();
            if (low > high)
            {
                m_value->SetValue01(high);
                m_maximum->SetValue01(low);
                ExecuteOnChange();
            }
            YString text = m_value->GetText();
            text += " .. ";
            text += m_maximum->GetText();
            content = YContent(text, kValueTextStyle);
        }
        else
            content = m_value->GetContent();
        // Applied last so that a value's own content gets the same text style as the interval
        // text.
        content.SetTextFlags(kValueTextStyle);
    }
    SetContentQuiet(content);
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

void YControlValue::Initialize()
{
    YControlContent::Initialize();
    Actualise();
}

void YControlValue::ExecuteOnChange()
{
    // The local copy ensures that the counter raised is the one lowered, even if a handler calls
    // SetEditCounter meanwhile.
    int32_t* counter = m_editCounter;
    if (counter != nullptr)
        ++*counter;
    YControlContent::ExecuteOnChange();
    if (counter != nullptr)
        --*counter;
}

void YControlValue::Paint(YDrawer& drawer)
{
    {
        YControlLocker locker(this, YERWLock::ModeRead);
        if (m_valueBarOpacity != 0 && m_value != nullptr)
        {
            const YRectT<int>& r = ClientRect;
            // Adding 0.5 before floor rounds to the nearest pixel: a width of 200 at position 0.25
            // gives 50. The clamp below keeps the bar inside the client area.
            const int32_t x = int32_t(std::floor(double(r.right - r.left) * m_value->GetValue01() + 0.5));
            const int32_t right = std::clamp(r.left + x, r.left, r.right);
            YColor colour = drawer.GetColor(1);
            // Scales the opacity by the colour's own alpha. With opacity 128, an alpha of 255
            // gives 128 * 256 / 256 = 128, and an alpha of 127 gives 64.
            colour.alpha = uint8_t(m_valueBarOpacity * (colour.alpha + 1) / 256);
            drawer.FillRectangle({r.left, r.top, right, r.bottom}, colour, YColorOp::Alphablend);
        }
    }
    // Painted after the bar so that the text lies on top of it.
    YControlContent::Paint(drawer);
}

bool YControlValue::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    bool stored = YControlContent::SaveState(item);
    if (m_value != nullptr)
        stored = m_value->Store(item) || stored;
    if (m_maximum != nullptr)
        stored = m_maximum->Store(*item.GetOrAddSubItem(YString("MaxValue"))) || stored;
    // Each Store call above stands to the left of ||, so it runs even when something was stored
    // before it.
    return stored;
}

void YControlValue::LoadState(YXmlItem& item)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YControlContent::LoadState(item);
        // A "selected" attribute takes precedence: the item index is applied to the value, and the
        // maximum is left untouched.
        if (item.HasAttribute(YString("selected")))
        {
            if (m_value != nullptr)
                m_value->SetItem(item.GetAttribute().ToInt32());
        }
        else
        {
            if (m_value != nullptr)
                m_value->Restore(item);
            if (m_maximum != nullptr)
                m_maximum->Restore(*item.GetOrAddSubItem(YString("MaxValue")));
        }
        Actualise();
    }
    // Raised after the block so that this method's write lock is released and the content is up to
    // date when handlers run.
    OnApply.Call(YOnNotifyParams{nullptr, static_cast<YControl*>(this)});
}

void YControlValue::LoadXml(YXmlItem& item)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YControlContent::LoadXml(item);
        // Owned values are dropped even if the XML brings no replacement. Values bound without
        // ownership stay bound unless a sub-element replaces them.
        if (HasValueFlag(OwnsValue))
        {
            m_value = nullptr;
            m_ownedValue.reset();
            SetValueFlag(OwnsValue, false);
        }
        if (HasValueFlag(OwnsMaximumValue))
        {
            m_maximum = nullptr;
            m_ownedMaximum.reset();
            SetValueFlag(OwnsMaximumValue, false);
        }
        YXmlLoader& loader = YXmlLoader::Get();
        if (YXmlItem* sub = item.FindSubItem(YString("value")))
        {
            m_ownedValue = loader.CreateValue(*sub);
            m_value = m_ownedValue.get();
            // Ownership follows the result, so a null from CreateValue leaves the flag clear and
            // the control without a value.
            SetValueFlag(OwnsValue, m_value != nullptr);
        }
        if (YXmlItem* sub = item.FindSubItem(YString("maxvalue")))
        {
            m_ownedMaximum = loader.CreateValue(*sub);
            m_maximum = m_ownedMaximum.get();
            SetValueFlag(OwnsMaximumValue, m_maximum != nullptr);
        }
    }
    Actualise();
}

void YControlValue::ApplyValue()
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (m_value != nullptr)
            m_value->SetToDefault();
        if (m_maximum != nullptr)
            m_maximum->SetToDefault();
        Actualise();
    }
    OnApply.Call(YOnNotifyParams{nullptr, static_cast<YControl*>(this)});
}

// --- Helpers for the derived controls --------------------------------------------------------------------

int32_t YControlValue::WheelSteps(int32_t delta)
{
    // Division truncates toward zero: 240 gives 2, 180 gives 1 and -180 gives -1. Smaller
    // movements still count as one step, so 30 gives 1, -30 gives -1 and 0 gives 0.
    if (delta >= 120 || delta <= -120)
        return delta / 120;
    return (delta > 0) - (delta < 0);
}

bool YControlValue::IsEditingKey(int32_t key)
{
    return key == YKeyHome || key == YKeyEnd || key == YKeyLeft || key == YKeyRight || key == YKeyUp ||
           key == YKeyDown;
}

// The keys accepted here must match IsEditingKey. A true result means the key was recognised, even
// if the value was absent or already at its end.
bool YControlValue::HandleEditingKey(int32_t key, bool command, int which)
{
    switch (key)
    {
    case YKeyHome:
    case YKeyEnd:
        SetNormalizedValue(which, key == YKeyHome ? 0.0 : 1.0);
        return true;
    case YKeyLeft:
    case YKeyDown:
        StepValue(command ? -1 : -10, which);
        return true;
    case YKeyRight:
    case YKeyUp:
        StepValue(command ? 1 : 10, which);
        return true;
    default:
        return false;
    }
}

bool YControlValue::IsShiftHeldNow() const
{
    YWindowSystem* system = YGetWindowSystem();
    // The order of the tests matters: Window and system are checked for null before they are used.
    return Window != nullptr && Window->Flags.Get(HasNativeWindow) && system != nullptr &&
           (system->GetModifierKeys() & YModifierShift) != 0;
}

YVector2DT<int> YControlValue::PointOf(const YControlMessage* message) const
{
    // The message holds window coordinates, so with the control's corner at (40, 10) the point
    // (50, 25) becomes (10, 15).
    const YRectT<int> r = GetWindowRect();
    return {message->x - r.left, message->y - r.top};
}

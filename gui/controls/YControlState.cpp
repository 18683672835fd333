// YControl: change events, caption buttons, the rich caption, the kept state and placement helpers.
#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A name as YString::CompareNoCase sees it: up to its first zero unit, each unit without its accent and
// ASCII letters in lower case. Two names compare equal exactly when their keys are equal, and the keys
// order as the names do.
std::u16string FoldedKey(const YString& name)
{
    std::u16string key;
    key.reserve(size_t(name.GetLength()));
    for (int i = 0; i < name.GetLength(); ++i)
    {
        const char16_t c = YString::FoldNoCase(name.GetAt(i));
        if (c == 0)
            break;
        key.push_back(c);
    }
    return key;
}

// The sub-items of an item by name, case ignored, found as FindSubItem finds them (the first of equal
// names) with each name folded once and a binary search over the positions sorted by the folded names
// (equal names by position). The state of a window with many children is read and written with it instead
// of a linear search per child. It follows the additions and deletions made through it.
class SubItemIndex
{
public:
    explicit SubItemIndex(YXmlItem& item)
        : m_item(item)
    {
        const int count = item.GetSubItemCount();
        m_keys.reserve(size_t(count));
        m_order.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
        {
            m_keys.push_back(FoldedKey(item.GetSubItemAt(i)->GetName()));
            m_order.push_back(i);
        }
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return m_keys[a] < m_keys[b]; });
    }

    // The first sub-item of that name; null when there is none.
    YXmlItem* Find(const YString& name)
    {
        const std::u16string key = FoldedKey(name);
        const auto at = LowerBound(key);
        return at != m_order.end() && m_keys[*at] == key ? m_item.GetSubItemAt(*at) : nullptr;
    }

    // The first sub-item of that name, added at the end when there is none.
    YXmlItem* FindOrAdd(const YString& name)
    {
        std::u16string key = FoldedKey(name);
        const auto at = LowerBound(key);
        if (at != m_order.end() && m_keys[*at] == key)
            return m_item.GetSubItemAt(*at);
        YXmlItem* added = m_item.AddSubItem(name);
        m_order.insert(at, int(m_keys.size()));
        m_keys.push_back(std::move(key));
        return added;
    }

    // Deletes a sub-item of the item.
    void Delete(YXmlItem* sub)
    {
        int index = -1;
        for (int i = m_item.GetSubItemCount() - 1; i >= 0 && index < 0; --i)
            if (m_item.GetSubItemAt(i) == sub)
                index = i;
        YXmlItem::Delete(sub);
        if (index < 0)
            return;
        m_keys.erase(m_keys.begin() + index);
        m_order.erase(std::find(m_order.begin(), m_order.end(), index));
        for (int& position : m_order)
            if (position > index)
                --position;
    }

private:
    std::vector<int>::iterator LowerBound(const std::u16string& key)
    {
        return std::lower_bound(m_order.begin(), m_order.end(), key,
                                [&](int index, const std::u16string& wanted)
                                { return m_keys[index] < wanted; });
    }

    YXmlItem& m_item;
    // The folded name of each sub-item, by position, and the positions in the order of those names.
    std::vector<std::u16string> m_keys;
    std::vector<int> m_order;
};
} // namespace

void YControl::ExecuteOnChange()
{
    try
    {
        OnChange.Call(YOnNotifyParams{nullptr, this});
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException("ExecuteOnChange");
    }
}

void YControl::PostOnChange()
{
    OnChange.Post(YOnNotifyParams{nullptr, this});
}

bool YControl::AcceptFiles(const YStringList& names)
{
    return Parent != nullptr && Parent->AcceptFiles(names);
}

void YControl::GenerateHelp(YXmlItem& item)
{
    if (!Help.IsEmpty())
        item.SetAttribute(YString("info"), Help);
}

void YControl::ShowHelp(int32_t mode, YControl* control)
{
    if (!IsWindow() && Window != nullptr)
        Window->ShowHelp(mode, control);
    else
        YGetControlSeams().ShowHelpWindow(this, mode, control);
}

void YControl::ResetToDefault()
{
    SetCollapsed(false);
    SetEnabled(true);
    SetStateFlag(ContentEnabled);
    Flags.Clear(AutoSaveState);
    Flags.Clear(CloseOnDeactivate);
    for (YControl* child : Children)
        if (child->IsVisibleOnScreen())
            child->ResetToDefault();
}

// --- Caption buttons and the rich caption ----------------------------------------------------------

void YControl::AddCaptionButton(YCaptionButton* button)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    CaptionButtons.emplace_back(button);
    button->owner = this;
}

void YControl::InsertCaptionButton(int index, YCaptionButton* button)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const int at = std::clamp(index, 0, int(CaptionButtons.size()));
    CaptionButtons.emplace(CaptionButtons.begin() + at, button);
}

void YControl::ClearCaptionButtons()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    CaptionButtons.clear();
}

YContent YControl::GetCaptionContent() const
{
    YControlLocker locker(this, YERWLock::ModeRead);
    if (CaptionContent)
        return *CaptionContent;
    return YContent(Caption, 24);
}

void YControl::SetCaptionContent(const YContent& content)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    auto shared = std::make_unique<YContent>(content);
    // Copy on write holds: the single-line flag reaches this control's caption only, never the
    // caller's content.
    shared->SetTextFlags(uint8_t(shared->GetTextFlags() | 16));
    CaptionContent = std::move(shared);
}

// --- Placement helpers ---------------------------------------------------------------------------------

YRectT<int> YControl::GetWindowRect() const
{
    const YVector2DT<int> size = GetEffectiveSize();
    return {WindowOrigin.x, WindowOrigin.y, WindowOrigin.x + size.x - 1, WindowOrigin.y + size.y - 1};
}

int32_t YControl::ShowModalAtMouse(YControl* window, YControl* owner)
{
    YControlSeams& seams = YGetControlSeams();
    window->ComputeMinimalSizes();
    // The popup is owned by the owner's window, as a modal run for that owner would have it.
    YControl* const ownerWindow = owner != nullptr ? owner->Window : nullptr;
    if (ownerWindow != window->Owner)
        window->SetOwnerWindow(ownerWindow);
    // At the mouse, kept inside the usable area of its screen.
    const YVector2DT<int> mouse = seams.GetMousePosition();
    const YRectT<int> area = seams.GetScreenArea(window);
    const YVector2DT<int> size = window->GetEffectiveSize();
    auto keep = [](int32_t at, int32_t length, int32_t low, int32_t high)
    {
        if (at + length - 1 > high)
            at = high + 1 - length;
        return std::max(at, low);
    };
    window->Position = {keep(mouse.x, size.x, area.left, area.right),
                        keep(mouse.y, size.y, area.top, area.bottom)};
    return seams.ShowModalAtMouse(window);
}

// --- Kept state -----------------------------------------------------------------------------------------

bool YControl::SaveState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    bool stored = false;
    if (Flags.Get(Collapsable))
    {
        item.SetAttributeInt(YString("collapsed"), IsCollapsed() ? 1 : 0);
        stored = true;
    }
    for (const auto& button : CaptionButtons)
        button->SaveState(item);
    if (IsWindow() && SaveWindowGeometry(item))
        stored = true;
    if (!Flags.Get(SaveSubcontrolState))
        return stored;
    SubItemIndex subItems(item);
    for (YControl* child : Children)
    {
        if (!child->Flags.Get(EnableSaveState))
            continue;
        YXmlItem* sub = subItems.FindOrAdd(child->Id);
        if (child->SaveState(*sub))
            stored = true;
        else
            subItems.Delete(sub);
    }
    return stored;
}

void YControl::LoadState(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (Flags.Get(Collapsable))
    {
        const bool collapsed =
            item.HasAttribute(YString("collapsed")) && item.GetAttribute().ToInteger() != 0;
        SetCollapsed(collapsed);
    }
    if (Flags.Get(SaveSubcontrolState))
        for (const auto& button : CaptionButtons)
            button->LoadState(item);
    if (IsWindow())
        LoadWindowGeometry(item);
    if (!Flags.Get(SaveSubcontrolState))
        return;
    SubItemIndex subItems(item);
    for (YControl* child : Children)
    {
        if (!child->Flags.Get(EnableSaveState))
            continue;
        if (YXmlItem* sub = subItems.Find(child->Id))
            child->LoadState(*sub);
        else
            child->ApplyValue();
    }
}

// YControl: change events, caption buttons, the rich caption, the kept state and placement helpers.
#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>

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
    Flags.Set(ContentEnabled);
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
    if (owner != nullptr && window->Owner == nullptr)
    {
        window->Owner = owner;
        owner->OwnedWindows.push_back(window);
    }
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
    for (YControl* child : Children)
    {
        if (!child->Flags.Get(EnableSaveState))
            continue;
        YXmlItem* sub = item.GetOrAddSubItem(child->Id);
        if (child->SaveState(*sub))
            stored = true;
        else
            YXmlItem::Delete(sub);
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
    for (YControl* child : Children)
    {
        if (!child->Flags.Get(EnableSaveState))
            continue;
        if (YXmlItem* sub = item.FindSubItem(child->Id))
            child->LoadState(*sub);
        else
            child->ApplyValue();
    }
}

// YQuandelAudioEffectPlugin: the state beyond the parameters and the extras of a filter preset.
#include "product/YQuandelAudioEffectPlugin.h"
#include "text/xml/YXmlItem.h"

namespace
{
// Runs `store` on the sub-item `name`: made when storing, an empty item when a load finds none (the
// settings then take their defaults).
template <class F>
void StoreSubItem(YStoreContext& context, const YString& name, F store)
{
    YXmlItem* child =
        context.IsStoring() ? context.item->GetOrAddSubItem(name) : context.item->FindSubItem(name);
    YXmlItem empty(name);
    YStoreContext childContext{context.direction, child != nullptr ? child : &empty};
    store(childContext);
}
} // namespace

void YQuandelAudioEffectPlugin::Store(YStoreContext& context)
{
    YModulationPluginBaseSyncSimple::Store(context);
    if (context.item == nullptr)
        return;
    for (int32_t filter = 0; filter < FilterCount; ++filter)
        StoreSubItem(context, YString("MIDIFollow") + YString::FromInteger(filter + 1),
                     [&](YStoreContext& child) { m_follow[filter].Store(child); });
    YXmlItem& item = *context.item;
    if (context.IsStoring())
        item.SetAttributeInt("FollowerEqEnabled", m_followerEqEnabled ? 1 : 0);
    else if (item.HasAttribute("FollowerEqEnabled"))
        m_followerEqEnabled = item.GetAttribute().ToInteger(10) != 0;
    StoreSubItem(context, "FollowerEq", [&](YStoreContext& child) { m_followerEq.StoreSettings(child); });
    if (context.IsLoading())
        m_followerEq.UpdateFilters();
}

void YQuandelAudioEffectPlugin::StoreGroupExtras(int32_t index, YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    for (int32_t filter = 0; filter < FilterCount; ++filter)
        if (index == FilterParameter(filter, FilterEnabled))
            StoreSubItem(context, "MIDIFollow", [&](YStoreContext& child) { m_follow[filter].Store(child); });
}

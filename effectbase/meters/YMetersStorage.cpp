// YMeters: the panel's settings in the plug-in state, kept pending while the controls do not exist.
#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeters.h"
#include "gui/graphs/YAxisRenderer.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <iterator>

namespace
{

// The sub-item of a meter or time graph: the prefix and the name's ASCII letters and digits.
YString PartItemName(const char* prefix, const YString& name)
{
    YString letters = name;
    letters.RemoveNonAlphanumeric();
    return YString(prefix) + letters;
}

// Stores a part into its sub-item, or loads it from the sub-item when there is one.
void StorePart(YStoreContext& context, const YString& itemName, YMeters::YMeterBase& part)
{
    YXmlItem* item =
        context.IsStoring() ? context.item->GetOrAddSubItem(itemName) : context.item->FindSubItem(itemName);
    if (item == nullptr)
        return;
    YStoreContext partContext{context.direction, item};
    part.Store(partContext);
}
} // namespace

const char* YMeters::AxisTypeName(int32_t type)
{
    return YAxisRendererLevelGeneralizedTypeName(type);
}

int32_t YMeters::ParseAxisType(const YString& name)
{
    return int32_t(YParseAxisRendererLevelGeneralizedType(name));
}

void YMeters::SetAxisType(int side, int32_t type)
{
    axisTypes[side == 0 ? 0 : 1] =
        std::clamp(type, 0, YEnumNames<YAxisRendererLevelGeneralizedType>::kCount - 1);
}

void YMeters::Store(YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (!controlsCreated)
    {
        // Without controls the settings wait as they came, so a state passes through unchanged.
        if (context.IsLoading())
        {
            pendingSettings = item;
            settingsPending = true;
        }
        else if (settingsPending)
        {
            const YString name = item.GetName();
            item = pendingSettings;
            item.SetName(name);
        }
        return;
    }

    double seconds = secondsPerPixel;
    YStoreNumber(context, "SecondsPerPixel", seconds, DefaultSecondsPerPixel, 1e-6, 1.0);
    if (context.IsLoading())
        SetSecondsPerPixel(seconds);
    if (detectionAvailable)
    {
        bool detect = detectSecondsPerPixel;
        YStoreFlag(context, "DetectSecondsPerPixel", detect, false);
        detectSecondsPerPixel = detect;
    }
    bool flag = timeGraphViewSelected;
    // The view is the panel's: kept only while the panel has a parent to show it in.
    if (parentPanel != nullptr)
    {
        YStoreFlag(context, "Mode", flag, false);
        timeGraphViewSelected = flag;
    }
    flag = meteringEnabled;
    YStoreFlag(context, "Enabled", flag, true);
    meteringEnabled = flag;
    flag = staticMode;
    YStoreFlag(context, "TimeGraphStatic", flag, true);
    if (context.IsLoading())
        SetStaticMode(flag);
    flag = processHiddenGraphs;
    YStoreFlag(context, "ProcessHiddenGraphs", flag, false);
    if (context.IsLoading())
        SetProcessHiddenGraphs(flag);
    const char* const axisKeys[2] = {"Axis1", "Axis2"};
    for (int side = 0; side < 2; ++side)
    {
        const YString key = YString::Borrow(axisKeys[side]);
        if (context.IsStoring())
            item.SetAttribute(key, YString::Borrow(AxisTypeName(axisTypes[side])));
        else if (item.HasAttribute(key))
            SetAxisType(side, ParseAxisType(item.GetAttribute()));
    }

    for (YMeter* meter : meters)
        StorePart(context, PartItemName("M", meter->GetName()), *meter);
    for (YTimeGraph* graph : timeGraphs)
        StorePart(context, PartItemName("T", graph->GetName()), *graph);
}

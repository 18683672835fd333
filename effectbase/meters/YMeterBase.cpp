// Meters and time graphs as data: reset, settings and the sizing and copying of the histories.
#include "effectbase/meters/YMeterBase.h"

#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterSourceInterval.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <cmath>

YMeters::YMeterBase::YMeterBase(YSource* shownSource, const YString& meterName)
    : source(shownSource)
    , name(meterName)
{
}

YMeters::YMeterBase::~YMeterBase() = default;

void YMeters::YMeterBase::Prepare(int channels, double)
{
    channelCount = channels;
}

void YMeters::YMeterBase::Update()
{
}

void YMeters::YMeterBase::SetVisible(bool on)
{
    visible = on;
}

YString YMeters::YMeterBase::GetValueText(double value) const
{
    return source != nullptr ? source->FormatValue(value) : YString();
}

void YMeters::YMeter::Reset()
{
    if (source != nullptr)
    {
        source->Reset();
    }
}

void YMeters::YMeter::Store(YStoreContext& context)
{
    if (source == nullptr || context.item == nullptr || !source->HasSettings())
    {
        return;
    }
    YXmlItem* item = nullptr;
    if (context.IsStoring())
    {
        item = context.item->GetOrAddSubItem("Source");
    }
    else if (context.item->HasSubItem("Source"))
    {
        item = context.item->GetSubItem();
    }
    if (item != nullptr)
    {
        YStoreContext sourceContext{context.direction, item};
        source->StoreSettings(sourceContext);
    }
}

YString YMeters::YMeterClassic::GetReadoutText() const
{
    return source != nullptr ? source->FormatValue(source->GetMaxValue()) : YString();
}

void YMeters::YTimeGraph::Reset()
{
    if (source != nullptr)
    {
        source->ResetHistory();
    }
}

void YMeters::YTimeGraph::Store(YStoreContext& context)
{
    if (context.item == nullptr)
    {
        return;
    }
    bool on = visible;
    YStoreFlag(context, "Visible", on, true);
    if (context.IsLoading())
    {
        SetVisible(on);
    }
    YXmlItem& item = *context.item;
    const YString alphaKey = YString::Borrow("Alpha");
    if (context.IsStoring())
    {
        // The opacity is a float: its default is the float nearest 0.8.
        if (std::fabs(Alpha - float(DefaultAlpha)) < 1e-20f)
        {
            item.RemoveAttribute(alphaKey);
        }
        else
        {
            item.SetAttributeFloat(alphaKey, Alpha);
        }
        return;
    }
    double alpha = DefaultAlpha;
    if (item.HasAttribute(alphaKey))
    {
        alpha = item.GetAttribute().ToDouble();
    }
    // Stored settings are outside input: an opacity outside 0 .. 1 never reaches the graph.
    Alpha = std::isfinite(alpha) ? float(std::clamp(alpha, 0.0, 1.0)) : float(DefaultAlpha);
}

void YMeters::YTimeGraphSingle::SetLength(int pixels)
{
    if (source == nullptr)
    {
        return;
    }
    source->SetHistoryLength(pixels);
    historyPosition = source->GetHistory(historyCopy);
}

YMeters::YTimeGraphInterval::YTimeGraphInterval(YSourceSingleValueInterval* intervalSource,
                                                const YString& graphName)
    : YTimeGraph(intervalSource, graphName)
    , interval(intervalSource)
{
}

void YMeters::YTimeGraphInterval::SetLength(int pixels)
{
    if (interval == nullptr)
    {
        return;
    }
    interval->SetHistoryLength(pixels);
    interval->GetHistoryOf(0, lowerCopy);
    interval->GetHistoryOf(1, upperCopy);
}

// Meters and time graphs as data: reset, settings and the sizing and copying of the histories.
#include "effectbase/meters/YMeterBase.h"

#include "core/YStoreContext.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterSourceInterval.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/graphs/YGraphEditor.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>
#include <cmath>

// Holds the shared state of meters and time graphs, and moves settings and histories between a
// source, the stored XML and a graph layer. A time graph's SetLength resizes the source's history,
// copies it into lists the graph owns and points the layer at them; Update then hands over
// visibility and look. The source is optional for most of this code, and its absence gives empty
// text or no action.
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
    // Stays null when loading finds no "Source" sub-item, and the source then keeps the settings
    // it has.
    YXmlItem* item = nullptr;
    if (context.IsStoring())
    {
        item = context.item->GetOrAddSubItem("Source");
    }
    else if (context.item->HasSubItem("Source"))
    {
        // GetSubItem takes no name here, so it relies on the HasSubItem call just before it.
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

void YMeters::YTimeGraph::StoreVisibilityAndAlpha(YStoreContext& context)
{
    if (context.item == nullptr)
    {
        return;
    }
    // The flag passes through a local so that a loaded value is applied by the virtual SetVisible,
    // where a derived kind can react.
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
            // Without the attribute, loading starts from DefaultAlpha, so nothing is lost by
            // removing it.
            item.RemoveAttribute(alphaKey);
        }
        else
        {
            item.SetAttributeFloat(alphaKey, Alpha);
        }
        return;
    }
    // A missing attribute resets the opacity to the default, whereas a missing "Color" below
    // leaves the current colour.
    double alpha = DefaultAlpha;
    if (item.HasAttribute(alphaKey))
    {
        alpha = item.GetAttribute().ToDouble();
    }
    // Stored settings are outside input: an opacity outside 0 .. 1 never reaches the graph.
    Alpha = std::isfinite(alpha) ? float(std::clamp(alpha, 0.0, 1.0)) : float(DefaultAlpha);
}

void YMeters::YTimeGraph::Store(YStoreContext& context)
{
    StoreVisibilityAndAlpha(context);
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    const YString colorKey = YString::Borrow("Color");
    if (context.IsStoring())
    {
        item.SetAttribute(colorKey, Color.ToText());
        return;
    }
    if (!item.HasAttribute(colorKey))
        return;
    const YString text = item.GetAttribute();
    // The length is checked first, then each digit up to the first bad one: "12345G" has six
    // characters but fails at the G.
    bool hex = text.GetLength() == 6 || text.GetLength() == 8;
    for (int i = 0; hex && i < text.GetLength(); ++i)
    {
        const int c = text[i];
        hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    if (hex)
        Color.FromText(text);
}

void YMeters::YTimeGraph::AttachToEditor(YGraphEditor* editor)
{
    // Returning early keeps the same layer from being added twice; otherwise it leaves its old
    // editor before it joins the new one.
    if (layer.GetEditor() == editor)
        return;
    if (layer.GetEditor() != nullptr)
        layer.GetEditor()->RemoveGraph(&layer);
    if (editor != nullptr)
        editor->AddGraph(&layer, false);
}

void YMeters::YTimeGraph::Update()
{
    // A graph without an owner counts as enabled. When metering is off, only the visible flag is
    // updated, and the other layer settings wait for the next enabled Update.
    const bool enabled = owner == nullptr || owner->IsMeteringEnabled();
    layer.GraphFlags.Set(GraphVisible, enabled && IsVisible() && IsShown());
    if (!enabled)
        return;
    layer.Opacity = Alpha;
    layer.OwnColor = Color;
    layer.DrawMode = DrawMode;
    layer.Floor = source != nullptr ? source->GetFloorValue() : 0.0f;
}

YMeters::TimeGraphPosGraphType::TimeGraphPosGraphType()
{
    // The marker starts hidden and is painted only once this flag is set.
    GraphFlags.Set(GraphVisible, false);
}

void YMeters::TimeGraphPosGraphType::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    if (editor == nullptr)
        return;
    const YRectT<int>& graph = editor->GetGraphRect();
    YColor colour = GetColor(editor, drawer);
    YColor faint = colour;
    faint.alpha = 0;
    // Scales the opacity to nearly half: 255 gives (30600 + 120) >> 8 = 120, and 0 stays 0.
    colour.alpha = uint8_t((int32_t(colour.alpha) * 120 + 120) >> 8);
    const int32_t w = drawer.ScaleX(5);
    const int32_t x = Position + graph.left;
    drawer.FillRectangleGradient({x - w, graph.top, x, graph.bottom}, faint, colour, 1, YColorOp::Alphablend);
}

void YMeters::YTimeGraphSingle::SetLength(int pixels)
{
    if (source == nullptr)
    {
        return;
    }
    // Resize first, so that the copy has the new length. The layer receives the address of
    // `historyCopy`, a member of this graph, and CopyHistory comes last because it needs the
    // sources set.
    source->SetHistoryLength(pixels);
    historyPosition = source->GetHistory(historyCopy);
    layer.SetSources(&historyCopy, historyPosition);
    layer.CopyHistory();
}

YMeters::YTimeGraphInterval::YTimeGraphInterval(YSourceSingleValueInterval* intervalSource,
                                                const YString& graphName)
    : YTimeGraph(intervalSource, graphName)
    , interval(intervalSource)
{
    layer.Interval = true;
}

void YMeters::YTimeGraphInterval::SetLength(int pixels)
{
    if (interval == nullptr)
    {
        return;
    }
    interval->SetHistoryLength(pixels);
    // The position returned for the lower history serves both lines; the one from the second call
    // is not used.
    const int position = interval->GetHistoryOf(0, lowerCopy);
    interval->GetHistoryOf(1, upperCopy);
    layer.SetSources(&lowerCopy, position, &upperCopy, position);
    layer.CopyHistory();
}

// YEqualizerBase::StoreSettings: the equalizer's bands, auto-listen switch and cut stages in an XML item.
#include "core/YStoreContext.h"
#include "dsp/equalizer/YEqualizerBase.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace
{
// The names of the harmonic switches, "Item0" ... "Item15": static arrays, so that the names borrow them.
constexpr char kHarmonicNames[][7] = {"Item0",  "Item1",  "Item2",  "Item3", "Item4",  "Item5",
                                      "Item6",  "Item7",  "Item8",  "Item9", "Item10", "Item11",
                                      "Item12", "Item13", "Item14", "Item15"};
// Both directions of StoreBand index the names by switch number, so a missing name would be read
// past the end of the table.
static_assert(std::size(kHarmonicNames) == YEqualizerBandPoint::HarmonicSwitchCount);

// An optional attribute's text when present; absent leaves `text` alone and answers false.
bool ReadAttribute(YXmlItem& item, const YString& name, YString& text)
{
    if (!item.HasAttribute(name))
    {
        return false;
    }
    // This call takes no name and so relies on the HasAttribute test just above it; keep the two
    // together.
    text = item.GetAttribute();
    return true;
}

// A missing attribute keeps the value already there, which for a load through StoreSettings is the
// default from ResetBands.
void ReadDouble(YXmlItem& item, const YString& name, double& value)
{
    YString text;
    if (ReadAttribute(item, name, text))
    {
        value = text.ToDouble();
    }
}
} // namespace

void YEqualizerBase::StoreBand(YEqualizerBandPoint& band, YStoreContext& context)
{
    YXmlItem& item = *context.item;
    // Attributes at their default are left out when storing, and loading fills in the same
    // default. The two halves must therefore change together: a new default for, say, the 12
    // semitones in one half alone would alter bands on reload.
    if (context.IsStoring())
    {
        item.SetAttribute("X", band.x);
        item.SetAttribute("Y", band.y);
        if (!band.enabled)
        {
            item.SetAttribute("Enabled", YString("0"));
        }
        // The item holds the real Q, not the 0..1 position: the default position 0.8746 is written
        // as about 0.7071. Loading inverts it with PositionFromQ, so the position may return
        // slightly rounded.
        item.SetAttribute("q", YString::FromDouble(YEqualizerBandPoint::QFromPosition(band.q), 6));
        item.SetAttribute("type", YAudioFilters::GetFilterTypeName(band.type));
        if (band.order != 0)
        {
            item.SetAttributeInt("Order", band.order);
        }
        if (std::fabs(band.harmonicsDepth) >= 1e-20)
        {
            item.SetAttribute("Harmonics.Depth", band.harmonicsDepth);
        }
        if (band.harmonicsMaxCount != 16)
        {
            item.SetAttributeInt("Harmonics.MaxCount", band.harmonicsMaxCount);
        }
        if (std::fabs(band.harmonicsSemitones - 12.0) >= 1e-20)
        {
            item.SetAttribute("Harmonics.Semitones", band.harmonicsSemitones);
        }
        if (band.harmonicsLinear)
        {
            item.SetAttributeInt("Harmonics.Linear", 1);
        }
        if (!band.left)
        {
            item.SetAttribute("L", YString("0"));
        }
        if (!band.right)
        {
            item.SetAttribute("R", YString("0"));
        }
        YXmlItem* harmonics = item.GetOrAddSubItem("Harmonics");
        for (int i = 0; i < YEqualizerBandPoint::HarmonicSwitchCount; ++i)
        {
            const YString name(kHarmonicNames[i]);
            // Only switches that are off are written. Removing the attribute for the others clears
            // a "0" left from an earlier store into the same item.
            if (band.harmonicOn[i])
            {
                harmonics->RemoveAttribute(name);
            }
            else
            {
                harmonics->SetAttribute(name, YString("0"));
            }
        }
        return;
    }

    YString text;
    ReadDouble(item, "X", band.x);
    ReadDouble(item, "Y", band.y);
    band.enabled = item.GetAttribute("Enabled", "1").ToInteger() != 0;
    band.q = YEqualizerBandPoint::PositionFromQ(item.GetAttribute("q", "").ToDouble());
    if (ReadAttribute(item, "type", text))
    {
        band.type = YAudioFilters::ParseFilterTypeName(text);
    }
    band.order = int32_t(item.GetAttribute("Order", "0").ToInteger());
    band.harmonicsDepth = item.GetAttribute("Harmonics.Depth", "0").ToDouble();
    band.harmonicsMaxCount = int32_t(item.GetAttribute("Harmonics.MaxCount", "16").ToInteger());
    band.harmonicsSemitones = item.GetAttribute("Harmonics.Semitones", "12").ToDouble();
    band.harmonicsLinear = item.GetAttribute("Harmonics.Linear", "0").ToInteger() != 0;
    band.left = item.GetAttribute("L", "1").ToInteger() != 0;
    band.right = item.GetAttribute("R", "1").ToInteger() != 0;
    // Without this element the switches keep their current values, which StoreSettings has just
    // reset to on.
    YXmlItem* harmonics = item.FindSubItem("Harmonics");
    if (harmonics != nullptr && harmonics->GetSubItemCount() == 0 && harmonics->GetAttributeCount() == 0)
    {
        // An empty element (what a band with every harmonic on stores): each switch reads as on, without
        // looking each name up.
        std::fill(std::begin(band.harmonicOn), std::end(band.harmonicOn), true);
    }
    else if (harmonics != nullptr)
    {
        for (int i = 0; i < YEqualizerBandPoint::HarmonicSwitchCount; ++i)
        {
            const YString name(kHarmonicNames[i]);
            // A switch may come as a sub-item with a "value" attribute or as a plain attribute;
            // the sub-item wins, and a switch found in neither form is on. Item3 set to 0 mutes
            // the fourth harmonic, the section at 5 f0 in linear octave mode.
            if (YXmlItem* sub = harmonics->FindSubItem(name))
            {
                band.harmonicOn[i] = sub->GetRequiredAttribute("value").ToInteger() != 0;
            }
            else
            {
                band.harmonicOn[i] = harmonics->GetAttribute(name, "1").ToInteger() != 0;
            }
        }
    }
}

void YEqualizerBase::StoreSettings(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    if (!storing)
    {
        // The reset must precede the loading, because StoreBand leaves some fields alone when
        // their attributes are missing and never touches dynamicGain.
        ResetBands(true);
        for (YEqualizerBandPoint& band : bands)
        {
            band.enabled = false; // bands missing from the item end up off
        }
    }

    YXmlItem* graph = item.GetOrAddSubItem("Graph");
    if (storing)
    {
        // The points are rebuilt from nothing, so repeated storing does not pile up bands, and an
        // attribute left out as a default cannot survive from an older point.
        graph->RemoveAllSubItems();
        for (YEqualizerBandPoint& band : bands)
        {
            YStoreContext point{context.direction, graph->AddSubItem("point")};
            StoreBand(band, point);
        }
    }
    else
    {
        int index = 0;
        // index counts only the points, so other elements are skipped without using up a band, and
        // points beyond the sixth are ignored. With four points, bands 0 to 3 are loaded and bands
        // 4 and 5 stay at their defaults, switched off.
        for (int i = 0; i < graph->GetSubItemCount() && index < BandCount; ++i)
        {
            YStoreContext point{context.direction, graph->GetSubItemAt(i)};
            if (point.item->GetName().EqualsNoCase("point"))
            {
                StoreBand(bands[index++], point);
            }
        }
        // Everything loaded is brought into range before it can reach a filter design, the order and
        // harmonic count included, so the band cascade can never outgrow its fixed storage.
        for (YEqualizerBandPoint& band : bands)
        {
            band.Clamp();
        }
    }

    YXmlItem* areas = item.GetOrAddSubItem("Areas");
    if (storing)
    {
        // With no areas held, the item is left as it is rather than emptied.
        if (m_areas)
        {
            *areas = *m_areas;
        }
    }
    else
    {
        // GetOrAddSubItem supplies an item even when none was loaded, so one without sub-items and
        // attributes counts as none. Otherwise a copy is kept, which does not depend on the loaded
        // tree staying alive.
        m_areas = areas->GetSubItemCount() > 0 || areas->GetAttributeCount() > 0
                      ? std::make_unique<YXmlItem>(*areas)
                      : nullptr;
    }

    if (storing)
    {
        if (autoListenEnabled)
        {
            item.SetAttributeInt("AutoListenEnabled", 1);
        }
    }
    else
    {
        autoListenEnabled = item.GetAttribute("AutoListenEnabled", "0").ToInteger() != 0;
    }

    auto storeCut = [&](double* frequency, const char* frequencyName, const char* typeName, double fallback,
                        int32_t& slope, bool high)
    {
        // The frequency belongs to whoever attached it. Without one, the slope is neither stored
        // nor loaded, and slope keeps its value.
        if (frequency == nullptr)
        {
            return;
        }
        if (storing)
        {
            // A frequency at its fallback is left out, while the slope name is written every time,
            // so a chosen slope survives even when the stage is off.
            if (std::fabs(*frequency - fallback) >= 1e-20)
            {
                item.SetAttribute(frequencyName, *frequency);
            }
            item.SetAttribute(typeName, high ? YAudioFilters::GetHighPassSlopeName(slope)
                                             : YAudioFilters::GetLowPassSlopeName(slope));
            return;
        }
        const double f = item.GetAttribute(frequencyName, "").IsEmpty()
                             ? fallback
                             : item.GetAttribute(frequencyName, "").ToDouble();
        *frequency = std::isfinite(f) ? std::clamp(f, MinX, MaxX) : fallback;
        YString text;
        if (ReadAttribute(item, typeName, text))
        {
            // The design takes the slope as a section count, so the parsed value is bounded here.
            // A missing attribute keeps the present slope.
            slope = std::clamp(high ? YAudioFilters::ParseHighPassSlopeName(text)
                                    : YAudioFilters::ParseLowPassSlopeName(text),
                               0, 10);
        }
    };
    // The fallbacks are the outer ends of the range, 20 Hz and 20000 Hz, at which BeginRebuild
    // leaves the stages off. Settings without these attributes therefore load with both cuts
    // inactive.
    storeCut(highPassFrequency, "HighPassF", "HighPassType", MinX, highPassType, true);
    storeCut(lowPassFrequency, "LowPassF", "LowPassType", MaxX, lowPassType, false);
}

void YEqualizerBase::SetAreasItem(std::unique_ptr<YXmlItem> areas)
{
    // The item held before is destroyed here, so a pointer taken earlier from GetAreasItem must
    // not be used afterwards.
    m_areas = std::move(areas);
}

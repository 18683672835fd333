// YADSR: the settings in XML.
#include "core/YStoreContext.h"
#include "dsp/YTempoSyncNames.h"
#include "dsp/envelopes/YADSR.h"
#include "dsp/generator/YSignalGenerator.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Longest stage the loader accepts, in seconds.
constexpr double kMaxSeconds = 1e6;

// Stores a number, or loads it clamped into lo..hi; a missing or non-finite stored value leaves it.
void StoreNumber(YXmlItem& item, bool storing, const YString& name, double& value, double lo, double hi)
{
    if (storing)
    {
        item.SetAttribute(name, value);
        return;
    }
    if (!item.HasAttribute(name))
        return;
    const double loaded = item.GetAttribute().ToDouble();
    if (std::isfinite(loaded))
        value = std::clamp(loaded, lo, hi);
}

// Stores a number that is written only when it differs from its default (by 1e-20 or more) and removed
// otherwise; loading gives the default when it is missing.
void StoreOptional(YXmlItem& item, bool storing, const YString& name, double& value, double fallback,
                   double lo, double hi)
{
    if (storing)
    {
        if (std::fabs(value - fallback) >= 1e-20)
            item.SetAttribute(name, value);
        else
            item.RemoveAttribute(name);
        return;
    }
    value = fallback;
    StoreNumber(item, false, name, value, lo, hi);
}

// Stores a switch written as `written` when it differs from `fallback` and removed otherwise; loading
// gives the fallback when it is missing.
void StoreSwitch(YXmlItem& item, bool storing, const YString& name, bool& value, bool fallback)
{
    if (storing)
    {
        if (value != fallback)
            item.SetAttributeInt(name, value ? 1 : 0);
        else
            item.RemoveAttribute(name);
        return;
    }
    value = item.HasAttribute(name) ? item.GetAttribute().ToInteger() != 0 : fallback;
}

// Stores an object into the named sub-item (emptied first, so nothing of an earlier store remains) or
// loads it from that sub-item when there is one; `store` takes the sub-item's context.
template <class TStore>
void StoreSubItem(YStoreContext& context, const YString& name, TStore&& store)
{
    YXmlItem* sub = nullptr;
    if (context.IsStoring())
    {
        sub = context.item->GetOrAddSubItem(name);
        sub->Clear();
    }
    else
        sub = context.item->FindSubItem(name);
    if (sub == nullptr)
        return;
    YStoreContext subContext{context.direction, sub};
    store(subContext);
}
} // namespace

int32_t YADSR::ParseTempoSync(const YString& text)
{
    return YParseTempoSync(text);
}

YString YADSR::GetTempoSyncName(int32_t index)
{
    return YTempoSyncName(index);
}

void YADSR::Store(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    StoreNumber(item, storing, "Attack", attack, 0, kMaxSeconds);
    StoreNumber(item, storing, "Release", release, 0, kMaxSeconds);
    StoreSwitch(item, storing, "CustomShape", customShape, false);
    StoreSwitch(item, storing, "ImmediateRelease", immediateRelease, true);
    if (customShape)
    {
        StoreSubItem(context, "EnvelopeAttack", [&](YStoreContext& sub) { customAttack.Store(sub); });
        StoreSubItem(context, "EnvelopeRelease", [&](YStoreContext& sub) { customRelease.Store(sub); });
    }
    else
    {
        StoreNumber(item, storing, "Delay", delay, 0, kMaxSeconds);
        StoreNumber(item, storing, "Hold", hold, 0, kMaxSeconds);
        StoreOptional(item, storing, "HoldLevel", holdLevel, 1, 0, 1);
        StoreNumber(item, storing, "Decay", decay, 0, kMaxSeconds);
        StoreNumber(item, storing, "AttackShape", attackShape, -1, 1);
        StoreNumber(item, storing, "DecayShape", decayShape, -1, 1);
        StoreNumber(item, storing, "ReleaseShape", releaseShape, -1, 1);
        StoreNumber(item, storing, "Sustain", sustain, 0, 1);
        StoreNumber(item, storing, "Smoothing", smoothing, 0, 1);
    }
    StoreOptional(item, storing, "Tremolo", tremoloDepth, 0, 0, 1);
    StoreOptional(item, storing, "TremoloFadeIn", tremoloFadeIn, 0, 0, kMaxSeconds);
    StoreOptional(item, storing, "TremoloRate", tremoloRate, std::log10(6.0), -4, 4);
    StoreSwitch(item, storing, "TremoloInDecayStage", tremoloInDecayStage, false);
    StoreSwitch(item, storing, "TremoloInReleaseStage", tremoloInReleaseStage, false);
    StoreSwitch(item, storing, "TremoloRandomPhase", tremoloRandomPhase, false);
    if (storing)
        item.SetAttribute("TempoSync", GetTempoSyncName(tempoSync));
    else
        tempoSync = item.HasAttribute("TempoSync") ? ParseTempoSync(item.GetAttribute()) : 0;
    // Saving reads the default shape's settings while none was made (saving changes nothing in it);
    // loading makes the envelope's own.
    StoreSubItem(context, "TremoloShape",
                 [&](YStoreContext& sub)
                 {
                     if (storing && m_tremoloShape == nullptr)
                         DefaultTremoloShape().Store(sub);
                     else
                         GetTremoloShape().Store(sub);
                 });
    YStoreCurrentPreset(currentPreset, context);
    if (!storing)
        Update();
}

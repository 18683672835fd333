// YAudioPluginHostSync: length tables, factors, rate and phase of the tempo synchronisers.
#include "plugin/YAudioPluginHostSync.h"

#include "plugin/parameters/YParameterTextCallbacks.h"
#include "text/xml/YXmlItem.h"

#include <cmath>

namespace
{
// Turns a note length and type into one factor, cycles per whole note, and derives a modulator's
// rate and phase from it and the host's transport. Parameter changes and loaded states pass
// through UpdateFactor, which leaves its result in the shared factor field for ComputeSync to
// read. One variant owns its parameter descriptions and stores itself as XML; the other uses
// records lent to it through RegisterParameters.
const char* const kLengthNames[15] = {"128",   "64",    "32",    "16",     "8",      "4",      "2",      "1",
                                      "1 / 2", "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128"};
const char* const kShorterLengthNames[15] = {"64",     "32",     "16",     "8",       "4",
                                             "2",      "1",      "1 / 2",  "1 / 4",   "1 / 8",
                                             "1 / 16", "1 / 32", "1 / 64", "1 / 128", "1 / 256"};
const char* const kTypeNames[4] = {"Straight", "Triplets", "Dotted", "Tuplets"};

void SetLength(YPluginParameterDescriptor& record, const char* const* names, int32_t count,
               int32_t defaultIndex)
{
    record.SetEnum("Length", "synclength__", "<name>Length</name> defines note length, therefore speed.",
                   names, count, defaultIndex, nullptr);
}
} // namespace

// Four names per length, so in the combined list index / 4 is the length and index % 4 the
// variant.
#define Y_SYNC_LENGTH(n) n, n " tuplets", n " dotted", n " triplets"
const char* const YAudioPluginHostSyncSimple::kLengthNames[60] = {
    Y_SYNC_LENGTH("128"),    Y_SYNC_LENGTH("64"),     Y_SYNC_LENGTH("32"),     Y_SYNC_LENGTH("16"),
    Y_SYNC_LENGTH("8"),      Y_SYNC_LENGTH("4"),      Y_SYNC_LENGTH("2"),      Y_SYNC_LENGTH("1"),
    Y_SYNC_LENGTH("1 / 2"),  Y_SYNC_LENGTH("1 / 4"),  Y_SYNC_LENGTH("1 / 8"),  Y_SYNC_LENGTH("1 / 16"),
    Y_SYNC_LENGTH("1 / 32"), Y_SYNC_LENGTH("1 / 64"), Y_SYNC_LENGTH("1 / 128")};
#undef Y_SYNC_LENGTH

const double YAudioPluginHostSyncBase::kLengthFactors[15] = {1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8,
                                                             1.0 / 4,   1.0 / 2,  1.0,      2.0,      4.0,
                                                             8.0,       16.0,     32.0,     64.0,     128.0};

const double YAudioPluginHostSync::kTypeMultipliers[4] = {1.0, 1.5, 4.0 / 3.0, 1.25};

double YAudioPluginHostSyncBase::GetPhaseOffset()
{
    return 0.0;
}

void YAudioPluginHostSyncBase::OnParameterChanged(YOnNotifyParams* params)
{
    // Runs first, so handlers of the event already see the new factor.
    UpdateFactor();
    changeEvent.Call(params != nullptr ? *params : YOnNotifyParams());
}

bool YAudioPluginHostSyncBase::ComputeSync(const YSyncTransport& transport, double& phase, double& rate,
                                           double sampleRate) const
{
    // The negated comparisons also turn away NaN; on false neither output is touched.
    if (!enabled || !(transport.tempo >= 0.0) || !(sampleRate > 0.0))
        return false;
    // With four beats to a whole note, 120 bpm at 48000 Hz and factor 4 give 2 cycles per second,
    // about 0.0000417 per sample.
    rate = transport.tempo / (sampleRate * 240.0) * factor;
    // An unknown position leaves phase as the caller had it, though rate is already written.
    if (transport.position >= 0.0)
        phase = const_cast<YAudioPluginHostSyncBase*>(this)->GetPhaseOffset() +
                transport.position * factor * 0.25;
    return true;
}

void YAudioPluginHostSyncBase::SetPanel(YPluginParameterDescriptor& record, bool* state)
{
    record.SetSwitch("Synchronization",
                     "<name>Synchronization panel</name> contains parameters for to-host synchronization.",
                     false, kPanelId, state);
}

void YAudioPluginHostSyncBase::SetPhase(YPluginParameterDescriptor& record)
{
    // Store omits the attribute at 0.25 and restores 0.25 when it is absent, so this default and
    // the constants there must change together.
    record.SetNumber("Phase", "syncphase",
                     "<name>Phase</name> defines phase offset of the to-host synchronization.", "",
                     &YPhaseTextCallback, 0.0, 1.0, 0.25);
}

YAudioPluginHostSync::YAudioPluginHostSync(bool shorterList, bool withPhase)
    : hasPhase(withPhase)
    , shorter(shorterList)
{
    SetPanel(panel, &enabled);
    // Both defaults name "1 / 4": index 8 in the shorter list, 9 in the full one, factor 4 either
    // way.
    SetLength(length, shorterList ? kShorterLengthNames : kLengthNames, 15, shorterList ? 8 : 9);
    type.SetEnum("Type", "synctype",
                 "<name>Type</name> defines note type, such as straight notes or triplets.", kTypeNames, 4, 0,
                 nullptr);
    if (withPhase)
        SetPhase(phase);
    UpdateFactor();
}

int32_t YAudioPluginHostSync::UpdateFactor()
{
    // Both values index fixed tables below, so they are clamped first.
    length.ClampValue();
    type.ClampValue();
    // The shorter list starts one step further ("64" ... "1 / 256"): each index stands for twice the factor.
    const double lengthFactor =
        shorter ? std::ldexp(1.0, length.enumeration.value - 6) : kLengthFactors[length.enumeration.value];
    factor = lengthFactor * kTypeMultipliers[type.enumeration.value];
    return type.enumeration.value;
}

int32_t YAudioPluginHostSync::LengthOne() const
{
    return shorter ? 6 : 7;
}

double YAudioPluginHostSync::GetPhaseOffset()
{
    return hasPhase ? phase.number.value : 0.0;
}

void YAudioPluginHostSync::Store(YStoreContext& context)
{
    YXmlItem* item = context.item;
    if (item == nullptr)
        return;
    if (context.IsStoring())
    {
        if (enabled)
            item->SetAttributeInt("Enabled", 1);
        else
            item->RemoveAttribute("Enabled");
        // Counting from "1" gives a length the same number in either list: "1 / 4" is 9 - 7 or 8 -
        // 6, both 2.
        item->SetAttributeInt("Length", length.enumeration.value - LengthOne());
        if (type.enumeration.value != 0)
            item->SetAttributeInt("Type", type.enumeration.value);
        else
            item->RemoveAttribute("Type");
        if (hasPhase)
        {
            if (std::fabs(phase.number.value - 0.25) >= 1e-20)
                item->SetAttribute("Phase", phase.number.value);
            else
                item->RemoveAttribute("Phase");
        }
        return;
    }
    enabled = item->GetAttribute("Enabled", "0").ToInteger() != 0;
    panel.panel.defaultState = enabled;
    const int64_t stored = item->GetAttribute("Length", "0").ToInteger() + LengthOne();
    // Limited before the cast to 32 bits. A stored -7 ("128" in the full list) read into the
    // shorter one gives -1 and becomes index 0, "64".
    length.enumeration.value = stored < 0 ? 0 : (stored > 14 ? 14 : int32_t(stored));
    length.ClampValue();
    type.enumeration.value = int32_t(item->GetAttribute("Type", "0").ToInteger());
    type.ClampValue();
    if (hasPhase)
    {
        phase.number.value = item->HasAttribute("Phase") ? item->GetAttribute().ToDouble() : 0.25;
        phase.ClampValue();
        phase.number.previous = phase.number.value;
    }
    // Called directly, not through OnParameterChanged, so loading does not fire changeEvent.
    UpdateFactor();
}

void YAudioPluginHostSyncSimple::RegisterParameters(YPluginParameterDescriptor* records)
{
    SetPanel(records[0], &enabled);
    // Here kLengthNames is the class's table of 60 names, not the file's table of 15.
    SetLength(records[1], kLengthNames, 60, 36);
    SetPhase(records[2]);
    // Must be set before UpdateFactor, which returns early without it and leaves factor unchanged.
    length = &records[1];
    phase = &records[2];
    UpdateFactor();
}

int32_t YAudioPluginHostSyncSimple::UpdateFactor()
{
    // Follows the order of the combined names, not of kTypeMultipliers: type 1 is tuplets here,
    // triplets in YAudioPluginHostSync.
    static const double multipliers[4] = {1.0, 1.25, 4.0 / 3.0, 1.5};
    if (length == nullptr)
        return 0;
    length->ClampValue();
    const int32_t index = length->enumeration.value;
    const int32_t t = index % 4;
    // Index 39, "1 / 4 triplets": 39 / 4 = 9 gives 4.0 and 39 % 4 = 3 gives 1.5, so the factor is
    // 6.
    factor = kLengthFactors[index / 4] * multipliers[t];
    return t;
}

double YAudioPluginHostSyncSimple::GetPhaseOffset()
{
    return phase != nullptr ? phase->number.value : 0.0;
}

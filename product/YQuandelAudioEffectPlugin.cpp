// YQuandelAudioEffectPlugin: construction, the 58 parameter descriptions and the update after changes.
#include "product/YQuandelAudioEffectPlugin.h"

#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "effectbase/editors/equalizer/YEqualizerEditor.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "gui/controls/YControl.h"
#include "plugin/parameters/YParameterTextCallbacks.h"
#include "product/YParameterPanelFlags.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

namespace
{
// Item order is tied to GetUpdateInterval: items 0 to 4 mean 64, 16, 8, 4 and 1 samples between
// coefficient updates. Reordering the names would change what a chosen item does.
const char* const kQualityNames[5] = {"Lowest", "Low", "Normal", "High", "Ultra"};

using D = YPluginParameterDescriptor;

// The engine's 118 type names as the static item table an enumeration takes.
const char* const* FilterTypeNames()
{
    // Function-local static, so the returned pointer stays valid for the whole run and both
    // filters' Type parameters share one table.
    static const char* names[YGeneralizedFilter::FilterTypeCount];
    // The initialiser of a static runs once, even when two threads arrive together, so the table
    // is complete before the first caller gets it.
    static const bool filled = []
    {
        for (int32_t i = 0; i < YGeneralizedFilter::FilterTypeCount; ++i)
            names[i] = YGeneralizedFilter::GetFilterTypeName(i);
        return true;
    }();
    (void)filled;
    return names;
}

// A module documentation text; empty without a module (tests, or before the host loaded one).
YString Documentation(const char* name)
{
    YModule* module = YGetModuleInstance();
    return module != nullptr ? module->LoadDocumentation(name) : YString();
}

// How a number departs from a fresh description's flags.
enum : uint32_t
{
    // These bits are private to the tables below and differ from the descriptor's own flags
    // (DisplayBit1 is bit 2 here, YFlagDisplayBit1 is bit 1), so they must go through SetNumber
    // and not be combined into a descriptor. The two No... bits are negative: a row with 0 needs
    // Update and is randomised.
    NoUpdate = 1u << 0,     // a change does not need Update (the processing reads it directly)
    NoRandom = 1u << 1,     // not randomised
    DisplayBit1 = 1u << 2,  // display flag bit 1
    Interpolated = 1u << 3, // interpolated between sub-blocks
    Hidden = 1u << 4,       // not shown by the generic panel
    FourthPower = 1u << 5,  // host position and randomisation on a fourth-power curve
    // Inside the plug-in's member functions the bare name OutputGain means parameter index 9,
    // which hides this bit. SetNumber, which tests it, is a free function.
    OutputGain = 1u << 6,   // adjusted by automatic gain compensation
};

// One number parameter. A filter's id gets the filter number appended; a help text that starts with
// "D_" is the module documentation text of that name.
struct NumberRow
{
    // For a filter row this is the filter 1 index; the caller passes a descriptor pointer already
    // moved on by the filter's stride.
    int32_t index;
    const char* name;
    const char* id;
    const char* help;
    const char* format;
    YParameterTextCallback text;
    // In the unit the parameter stores, not necessarily the one it displays. Frequency holds log10
    // of Hz: 1.301 is 20 Hz, 4.301 is 20 kHz and the default 2.903 is 800 Hz.
    double minimum, maximum, defaultValue;
    uint32_t departures;
};

// Rows are placed by their index, so their order here is free. The LFO rate and the sync
// parameters have no row, as the constructor hands them to SetupModulationParameters.
const NumberRow kNumbers[] = {
    {YQuandelAudioEffectPlugin::DryWet, "Dry/wet", "Depth",
     "<name>Dry/wet</name> mixes the unprocessed input into the output (100% gives only the processed "
     "signal).",
     "", &YPercentTextCallback, 0.0, 1.0, 1.0, NoUpdate | DisplayBit1},
    {YQuandelAudioEffectPlugin::Saturation, "Saturation", "Saturation",
     "<name>Saturation</name> defines the amount of saturation of the output.", "", &YPercentTextCallback,
     0.0, 1.0, 0.0, NoUpdate | NoRandom},
    {YQuandelAudioEffectPlugin::Gain, "Gain", "Gain", "<name>Gain</name> defines the output gain.",
     "{+0.2} dB", nullptr, -24.0, 24.0, 0.0, NoRandom | OutputGain},
    {YQuandelAudioEffectPlugin::FollowerDepth, "Depth", "FollowerDepth",
     "<name>Depth</name> defines how much the follower takes over from the LFO.", "", &YPercentTextCallback,
     0.0, 1.0, 0.0, NoUpdate | DisplayBit1},
    {YQuandelAudioEffectPlugin::FollowerAttack, "Attack", "FollowerAttack", "D_Attack", "",
     &YTimeTextCallback, 0.0, 10.0, 0.01, FourthPower},
    {YQuandelAudioEffectPlugin::FollowerRelease, "Release", "FollowerRelease", "D_Release", "",
     &YTimeTextCallback, 0.0, 10.0, 0.01, FourthPower},
    {YQuandelAudioEffectPlugin::FollowerRMS, "RMS length", "FollowerRMS", "D_RMSLength", "",
     &YTimeTextCallback, 0.0, 0.1, 0.001, FourthPower},
    {YQuandelAudioEffectPlugin::FollowerMax, "Max level", "FollowerMax",
     "<name>Max level</name> defines the level at which the follower reaches its maximum.", "",
     &YGainSquaredTextCallback, 0.0, 1.0, 1.0, NoUpdate},
    {YQuandelAudioEffectPlugin::LFOPhaseDifference, "Phase difference", "LFOPhaseDiff",
     "<name>Phase difference</name> defines the phase shift of the LFO from one channel to the next.", "",
     &YPhaseTextCallback, -1.0, 1.0, 0.0, Interpolated},
};

// Applied once per filter. Ids such as "Saturation" and "Gain" also occur in kNumbers and stay
// distinct only through the appended filter number.
const NumberRow kFilterNumbers[] = {
    {YQuandelAudioEffectPlugin::Drive, "Drive", "Drive",
     "<name>Drive</name> amplifies and saturates the signal before the filter.", "", &YPercentTextCallback,
     0.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::DriveMode, "Drive mode", "DriveMode",
     "<name>Drive mode</name> moves the drive from even towards odd harmonics.", "", &YPercentTextCallback,
     0.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::FilterSaturation, "Saturation", "Saturation",
     "<name>Saturation</name> saturates the signal after the filter.", "", &YPercentTextCallback, 0.0, 1.0,
     0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::OutputGain, "Output gain", "GainOut",
     "<name>Output gain</name> defines the gain after the filter.", "{+0.2} dB", nullptr, -48.0, 48.0, 0.0,
     NoRandom},
    {YQuandelAudioEffectPlugin::Frequency, "Frequency", "F",
     "<name>Frequency</name> defines the centre frequency of the filter.", "", &YFrequencyLogTextCallback,
     1.3010299956639813, 4.301029995663981, 2.9030899869919438, NoUpdate},
    {YQuandelAudioEffectPlugin::FrequencyRange, "Frequency range", "FRange",
     "<name>Frequency range</name> defines how far the modulation moves the frequency (negative values move "
     "it "
     "down).",
     "", &YPercentTextCallback, -1.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::Resonance, "Resonance", "Q",
     "<name>Resonance</name> defines the filter's resonance.", "", &YPercentTextCallback, 0.0, 1.0, 0.4,
     NoUpdate},
    {YQuandelAudioEffectPlugin::ResonanceRange, "Resonance range", "QRange",
     "<name>Resonance range</name> defines how far the modulation moves the resonance.", "",
     &YPercentTextCallback, -1.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::FilterGain, "Gain", "Gain", "<name>Gain</name> defines the filter's gain.",
     "{+0.2} dB", nullptr, -48.0, 48.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::GainRange, "Gain range", "GainRange",
     "<name>Gain range</name> defines how far the modulation moves the gain.", "", &YPercentTextCallback,
     -1.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::Character, "Character", "Character",
     "<name>Character</name> shapes the filter in a way particular to its type.", "", &YPercentTextCallback,
     0.0, 1.0, 0.5, NoUpdate},
    {YQuandelAudioEffectPlugin::CharacterRange, "Character range", "CharacterRange",
     "<name>Character range</name> defines how far the modulation moves the character.", "",
     &YPercentTextCallback, -1.0, 1.0, 0.0, NoUpdate},
    {YQuandelAudioEffectPlugin::Trim, "Trim", "Trim",
     "<name>Trim</name> cuts the modulation below this level and stretches the rest to the full range.", "",
     &YPercentTextCallback, 0.0, 1.0, 0.0, NoUpdate | NoRandom},
    {YQuandelAudioEffectPlugin::FollowMIDIOffset, "Follow MIDI offset", "FMOffset", "", "{+0.2}", nullptr,
     -84.0, 84.0, 0.0, Hidden},
};

// Fills the description first, then writes each flag below on or off explicitly, so the result
// does not depend on what the fill left in them. The Gain row (NoRandom | OutputGain) ends up
// needing Update, not randomised and gain-compensated.
void SetNumber(D& d, const NumberRow& row, const YString& idSuffix)
{
    // An empty help text is fine: its terminator fails the first test, so the second character is
    // not read.
    const bool documented = row.help[0] == 'D' && row.help[1] == '_';
    // Only the id takes the suffix: filter 2's frequency has the id "F2" but is still displayed as
    // "Frequency".
    d.SetNumber(row.name, YString(row.id) + idSuffix,
                documented ? Documentation(row.help) : YString(row.help), row.format, row.text, row.minimum,
                row.maximum, row.defaultValue);
    const uint32_t x = row.departures;
    d.SetFlag(D::FlagNeedsUpdate, (x & NoUpdate) == 0);
    d.SetFlag(D::FlagRandomize, (x & NoRandom) == 0);
    d.SetFlag(YFlagDisplayBit1, (x & DisplayBit1) != 0);
    d.SetFlag(D::FlagInterpolated, (x & Interpolated) != 0);
    d.SetFlag(YFlagHidden, (x & Hidden) != 0);
    d.SetFlag(D::FlagOutputGain, (x & OutputGain) != 0);
    if ((x & FourthPower) != 0)
    {
        // Both fields are set together so that the host position and the random draws keep to the
        // same curve.
        d.number.scale = D::CurveFourth;
        d.curve = D::CurveFourth;
    }
}
} // namespace

// The descriptors are filled in stages and later stages write over earlier ones: SetupParameters
// first, then the modulation base's setup, then the adjustments to LFORate and Sync, and last the
// panel layout.
YQuandelAudioEffectPlugin::YQuandelAudioEffectPlugin()
{
    m_drive.curve.Prepare(6, 0.0);
    m_filterSaturation.curve.Prepare(6, 0.0);
    m_outputSaturation.curve.Prepare(5, 0.0);
    // Matches the last dimension of the high-pass state arrays, which hold two sections per
    // channel; raising it means enlarging those arrays too.
    m_highPass.sectionCount = 2;

    // The info record, the switches and the sub-objects point into this object's own members, so
    // the plug-in must stay at one address for its lifetime.
    info.descriptors = m_parameters;
    info.descriptorCount = ParameterCount;
    info.subObjects = m_subObjects;
    info.subObjectCount = 2;
    SetupParameters();
    info.flags |= 1u << 2;
    // Main and side-chain input buses; Update counts the side-chain in use.
    info.inputBusCount = 2;
    info.counters[0] = 2;

    SetupModulationParameters(LFORate, Sync, &m_parameters[LFOOverride], 0.01, 100.0, 4.0);

    // The plug-in's randomiser draws the LFO shape one time in four.
    m_subObjects[0].randomizeWeight = 4;
    // The second sub-object presents the follower's equalizer: the object is the processor itself,
    // and the adapter gives access to its parameters.
    YPluginSubObject& bands = m_subObjects[1];
    bands.kind = YPluginSubObject::Kind::ParameterObject;
    bands.name = "Bands";
    bands.displayNameFirst = "Follower Eq";
    bands.object = &m_followerEq;
    // The order key of the follower equalizer's host parameters.
    bands.code = 780;
    bands.parameter = &m_followerEqAdapter;
    // The adapter is a member and dies with the plug-in; it was not made with new, so nothing may
    // delete it.
    m_followerEqAdapter.owned = false;
    m_followerEqEnabled = false;

    // Set after SetupModulationParameters, so this id is the one that stands.
    m_parameters[LFORate].id = "LFORate";
    m_parameters[Sync].SetFlag(YPluginParameterDescriptor::FlagLinkMode0 |
                                   YPluginParameterDescriptor::FlagLinkMode1 |
                                   YPluginParameterDescriptor::FlagLinkMode2,
                               true);
    SetupPanelLayout();
}

void YQuandelAudioEffectPlugin::SetupPanelLayout()
{
    // Per value-control kind (sliders, knobs, buttons): where the parameter panel starts a grid of how
    // many parameter columns, how wide rows are and how the LFO panel shares its row.
    struct Columns
    {
        // The descriptor index that a row applies to. Filter 2's rows go through FilterParameter,
        // so Drive 6 becomes 25 and Trim 19 becomes 38.
        int32_t index;
        int32_t columns[3];
    };
    // Each triple is in the order sliders, knobs, buttons. Trim, for example, gives a column count
    // for knobs only.
    const Columns grids[] = {
        {DryWet, {2, 4, 4}},
        {Drive, {2, 4, 2}},
        {FilterParameter(1, Drive), {2, 4, 2}},
        {Trim, {0, 3, 0}},
        {FilterParameter(1, Trim), {0, 3, 0}},
        {FollowerDepth, {2, 3, 2}},
        {LFOPanel, {1, 3, 2}},
        {Sync, {1, 1, 2}},
    };
    for (const Columns& grid : grids)
        std::copy(grid.columns, grid.columns + 3, m_parameters[grid.index].layout.columns);
    const int32_t lfoRatios[3] = {100, 0, 100};
    std::copy(lfoRatios, lfoRatios + 3, m_parameters[LFOPanel].layout.ratio);
    // Type gets a span of 2 for all three control kinds, at index 21 for filter 1 and 40 for
    // filter 2.
    for (int32_t filter = 0; filter < FilterCount; ++filter)
        std::fill_n(m_parameters[FilterParameter(filter, Type)].layout.span, 3, 2);
}

// Defined here because the header only forward-declares YControl and YEqualizerEditor, and their
// unique_ptr members need the complete types to delete them. Members go in reverse order of
// declaration: the windows first, then the equalizer's screen part, then the equalizer it shows.
YQuandelAudioEffectPlugin::~YQuandelAudioEffectPlugin() = default;

void YQuandelAudioEffectPlugin::SetupParameters()
{
    YPluginParameterDescriptor* p = m_parameters;
    for (const NumberRow& row : kNumbers)
        SetNumber(p[row.index], row, YString());
    p[Clipping].SetBool("Clipping", "Clipping",
                        "<name>Clipping</name> limits the output to 0 dB before the dry/wet mix.", false);
    // A random draw leaves the output clipper as it was set, as it does the output Saturation and
    // Gain.
    p[Clipping].SetFlag(D::FlagRandomize, false);

    for (int32_t filter = 0; filter < FilterCount; ++filter)
        SetupFilterParameters(filter);

    p[FollowerGroup].SetPanelMarker("Follower & LFO");
    p[FollowerEnabled].SetSwitch("Follower",
                                 "<name>Follower panel</name> contains settings of the level follower, which "
                                 "modulates the filters by the level of the input or of the side-chain.",
                                 false, "FollowerEnabled", &m_followerEnabled);
    // The update flag is not cleared here, unlike for Invert below: Update must run to copy this
    // value into m_followerSideChain and the bus count.
    p[FollowerSideChain].SetBool("Side-chain", "FollowerSideChain",
                                 "<name>Side-chain</name> makes the follower listen to the side-chain input "
                                 "instead of the main input.",
                                 false, true);
    // No variable and no id are given, so unlike the follower and filter panels this one has no
    // on/off state in the plug-in.
    p[LFOPanel].SetSwitch("LFO", "<name>LFO panel</name> contains settings of the low frequency oscillator.",
                          false, "", nullptr);
    p[LFOInvert].SetBool("Invert", "LFOInvert",
                         "<name>Invert</name> turns the modulation signal upside down.", false, true);
    p[LFOInvert].SetFlag(D::FlagNeedsUpdate, false);
}

// Meant to run once per filter, from the constructor: it creates a preset manager and adds a MIDI
// sub-processor, so a second call would add both again.
void YQuandelAudioEffectPlugin::SetupFilterParameters(int32_t filter)
{
    // With this shifted base the filter 1 indexes serve either filter: p[Type] is 21 or 40. Only
    // FilterGroup to FollowMIDIOffset may be used with it; for filter 2, p[DryWet] would be filter
    // 1's Trim.
    YPluginParameterDescriptor* p = m_parameters + FilterStride * filter;
    const YString n = YString::FromInteger(filter + 1);
    const YString name = YTranslate("Filter ") + n;
    m_filterEnabled[filter] = filter == 0;

    p[FilterGroup].SetPanelMarker(name);
    p[FilterEnabled].SetSwitch(
        name, YTranslate("<name>Filter panel</name> contains settings for the particular filter."),
        filter > 0, YString("FilterEnabled") + n, &m_filterEnabled[filter]);
    // The index passed is 5 or 24, the same ones StoreGroupExtras answers to, which is how a
    // filter preset carries the MIDI follow settings.
    p[FilterEnabled].SetPresetManager(
        new YPresetManagerPluginGroup(this, FilterParameter(filter, FilterEnabled), "YQuandelFilter", true));
    for (const NumberRow& row : kFilterNumbers)
        SetNumber(p[row.index], row, n);
    p[Clip].SetBool("Clip", YString("Clip") + n, "<name>Clip</name> limits the filter's output to 0 dB.",
                    false, true);
    // The default item 2, "Normal", updates the coefficients every 8 samples.
    p[Quality].SetEnum("Quality", YString("Quality") + n,
                       "<name>Quality</name> defines how often the filter follows the modulation.",
                       kQualityNames, 5, 2, nullptr);
    p[Quality].SetFlag(D::FlagRandomize, false);
    // The item number is used directly as the engine's filter type and is compared with fixed type
    // numbers in UsesResonance, UsesGain and UpdateEnabledByType.
    p[Type].SetEnum("Type", YString("Type") + n, "<name>Type</name> selects the filter.", FilterTypeNames(),
                    YGeneralizedFilter::FilterTypeCount, 1, nullptr);

    // Needed before notes arrive: the processor ignores a note while it has no owner.
    m_follow[filter].product = this;
    m_follow[filter].filterIndex = filter;
    m_midiReset.AddSubProcessor(&m_follow[filter]);
}

void YQuandelAudioEffectPlugin::SetupHostSyncParameters()
{
    // Passes the address of the first descriptor only; Sync, SyncLength and SyncPhase must
    // therefore stay adjacent and in this order.
    m_hostSync.RegisterParameters(&m_parameters[m_syncIndex]);
}

// Type 0 turns all six controls off; type 50 turns on resonance and character with their ranges;
// type 115 turns on resonance, gain and character, but not the character range.
bool YQuandelAudioEffectPlugin::UpdateEnabledByType()
{
    bool changed = false;
    auto enable = [&changed](YPluginParameterDescriptor& d, bool on)
    {
        // The old flag has to be compared before it is overwritten. The short circuit skips only
        // the comparison; the flag is written on every call.
        changed = changed || d.HasFlag(YFlagEnabled) != on;
        d.SetFlag(YFlagEnabled, on);
    };
    for (int32_t filter = 0; filter < FilterCount; ++filter)
    {
        YPluginParameterDescriptor* p = m_parameters + FilterStride * filter;
        const int32_t t = p[Type].enumeration.value;
        enable(p[Resonance], UsesResonance(t));
        enable(p[ResonanceRange], UsesResonance(t));
        enable(p[FilterGain], UsesGain(t));
        enable(p[GainRange], UsesGain(t));
        enable(p[Character], t > 44);
        enable(p[CharacterRange], t >= 45 && t <= 113);
    }
    return changed;
}

void YQuandelAudioEffectPlugin::Update()
{
    // Written as a negation so that a NaN rate is turned away as well as the 0 that stands until
    // Prepare.
    if (!(sampleRate > 0.0))
        return;
    bool changed;
    {
        YTryLocker lock(synchronizer);
        changed = UpdateRateAndSync();
        const bool sideChain = m_parameters[FollowerSideChain].boolean.value;
        // Relaxed order is enough, as the reader takes only this one flag and no other data is
        // published through it.
        m_followerSideChain.store(sideChain, std::memory_order_relaxed);
        info.counters[1] = sideChain ? 2 : 1;
        // The call stands left of the || on purpose: the other way round, a rate or sync change
        // would skip it and leave the enabled flags stale.
        changed = UpdateEnabledByType() || changed;

        const double difference = EffectiveValue(m_parameters[LFOPhaseDifference]);
        double sum = 0.0;
        m_phaseOffsets[0] = 0.0;
        // Offsets accumulate from channel to channel. A difference of -0.25 gives 0, 0.75, 0.5,
        // 0.25; one added cycle is enough, as the difference is at least -1. Positive sums are not
        // wrapped: 0.5 over four channels gives 0, 0.5, 1, 1.5.
        for (int32_t c = 1; c < channelCount && c < MaxChannels; ++c)
        {
            sum += difference;
            if (sum < 0.0)
                sum += 1.0;
            m_phaseOffsets[c] = sum;
        }

        // The order matters: the settings are filled in first, Prepare turns them into the
        // processor, and PrepareState then reads that processor to set up the state.
        m_follower.SampleRate = sampleRate;
        m_follower.Attack = EffectiveValue(m_parameters[FollowerAttack]);
        m_follower.Release = EffectiveValue(m_parameters[FollowerRelease]);
        m_follower.RMSLength = EffectiveValue(m_parameters[FollowerRMS]);
        YDynamicsProcessorFollower::Prepare(m_followerProcessor, m_follower);
        YDynamicsProcessorFollower::PrepareState(m_followerProcessor, m_followerState);
    }
    // Done after the block above has ended, so that the description change is not raised while the
    // lock is held.
    if (changed)
        MarkDescriptionsChanged();
}

int32_t YQuandelAudioEffectPlugin::Query102()
{
    return 0;
}

int32_t YQuandelAudioEffectPlugin::GetTailSamples()
{
    return 16384;
}

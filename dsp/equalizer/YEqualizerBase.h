// YEqualizerBase: the six-band equalizer's band model, its published filter sets and its block filter.
#pragma once

#include "core/containers/YFirstUseArray.h"
#include "dsp/filters/YFilter.h"
#include "dsp/filters/YFilterCascade.h"
#include "dsp/filters/YFilterType.h"
#include "dsp/filters/YIIRState.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YSynchronizer;
class YXmlItem;
struct YStoreContext;

// One band of the equalizer. Frequencies are log10 Hz, gains dB.
struct YEqualizerBandPoint
{
    static constexpr int HarmonicSwitchCount = 16;
    double x = 3.0;                // log10 of the band frequency, log10(20) .. log10(20000)
    double y = 0.0;                // gain in dB, -24 .. +24
    bool enabled = true;           // the band takes part in the filter
    double q = 0.8746168546108518; // 0 .. 1; Q = 20 - 19.95 q^0.25 (the default gives 0.7071)
    YAudioFilters::FilterType type = YAudioFilters::Peak; // 0 .. 8
    int32_t order = 0;              // 0 .. 9 extra identical sections of the pass, band-pass and notch types
    bool left = true, right = true; // channel flags, stored only
    double harmonicsDepth = 0.0;    // -1 .. 1, gain factor from one harmonic to the next
    int32_t harmonicsMaxCount = 16; // 0 .. 16
    double harmonicsSemitones = 12; // 1 .. 48
    bool harmonicOn[HarmonicSwitchCount] = {true, true, true, true, true, true, true, true,
                                            true, true, true, true, true, true, true, true};
    bool harmonicsLinear = false; // multiples of the frequency instead of a constant interval
    double dynamicGain = 0.0;     // dB; the band's dynamic gain, not stored (the tooltip of its handle)

    // Q of a bandwidth position (20 at 0, 0.05 at 1).
    static double QFromPosition(double q);
    // The position of a Q, the Q first kept in 0.05 .. 20 (NaN gives 1). The one inverse used for parsed
    // and loaded Q.
    static double PositionFromQ(double Q);
    // Brings every field into its range (NaN and infinities included): x, y, q, type 0..8, order 0..9,
    // maximum count 0..16, semitones 1..48, depth -1..1.
    void Clamp();
};

// What Prepare takes. The integers are carried without use.
struct YEqualizerPrepareSettings
{
    double sampleRate = 0.0; // Hz
    int32_t reserved1 = 0;
    double gainScale = 1.0; // factor on every band gain
    int32_t reserved2 = 0;
    int32_t reserved3 = 0;
};

// One complete set of designed filters. The audio thread reads one set while the next is built into
// another, and the response curve copies one as its snapshot.
struct YEqualizerFilters
{
    static constexpr int MaxBandSections = 104;
    YAudioFilters::Filter<double> bandSections[MaxBandSections];
    int32_t bandSectionCount = 0;
    bool highCutActive = false; // the low-cut (high-pass) stage runs
    bool lowCutActive = false;  // the high-cut (low-pass) stage runs
    YAudioFilters::FilterCascade highCut, lowCut;

    // The total response in dB at the log10 frequency x (0 dB with nothing built). Throws YException
    // "Complex division by zero." when a section's denominator vanishes there.
    double Response(double x, double sampleRate) const;
};

// One audio channel's filter histories. No heap memory.
struct YEqualizerChannelState
{
    YAudioFilters::IIRState bandStates[YEqualizerFilters::MaxBandSections];
    YAudioFilters::IIRState highCutStates[YAudioFilters::FilterCascade::MaxSections];
    YAudioFilters::IIRState lowCutStates[YAudioFilters::FilterCascade::MaxSections];
};

// The six-band equalizer: band model, listening state, cut stages, the designed filter sets and the
// block filter. UpdateFilters (any thread but the audio thread) designs a new filter set into a set the
// audio thread is not reading and publishes it atomically, so Process never sees a half-built cascade;
// when `lock` is set the rebuild also holds it. Graphs and windows are not part of this object.
class YEqualizerBase
{
public:
    static constexpr int BandCount = 6;
    static constexpr double MinX = 1.3010299956639813; // log10(20)
    static constexpr double MaxX = 4.3010299956639813; // log10(20000)

    YEqualizerBandPoint bands[BandCount];

    bool autoListenEnabled = false;      // stored
    int32_t listenedBand = -1;           // band being listened to, -1 none
    bool listenAtPointer = false;        // a band-pass under the pointer is listened to
    double listenFrequency = 1000;       // Hz
    double listenQ = 0.5;                // 0 .. 1, same law as a band's q
    YSynchronizer* lock = nullptr;       // held by UpdateFilters when set; not owned
    int32_t highPassType = 1;            // low-cut slope 0 .. 10
    int32_t lowPassType = 1;             // high-cut slope 0 .. 10
    double* highPassFrequency = nullptr; // attached low-cut frequency (log10 Hz), none by default
    double* lowPassFrequency = nullptr;  // attached high-cut frequency (log10 Hz), none by default
    double sampleRate = 0.0;
    float gainScale = 0.0f;

    // Six bands with their defaults (ResetBands), no filters built.
    YEqualizerBase();
    virtual ~YEqualizerBase();
    YEqualizerBase(const YEqualizerBase&) = delete;
    YEqualizerBase& operator=(const YEqualizerBase&) = delete;

    // Takes the sample rate and gain scale, then UpdateFilters. Not for the audio thread.
    void Prepare(const YEqualizerPrepareSettings& settings);
    // Rebuilds the filters from the model and publishes them. This version builds the cut stages only.
    virtual void UpdateFilters();
    // Resets every band to its default (six bands always exist here, so `force` only documents intent).
    void ResetBands(bool force);

    // Filters n samples of one channel (src may equal dst) through the published set: the band
    // sections, then the cut stages; copies src when nothing runs. A history left non-finite by the
    // block is zeroed after it, so a NaN or an infinity in the input spoils that block only. Audio
    // thread; no allocation.
    void Process(YEqualizerChannelState& state, const float* src, float* dst, int n) const;
    // Frees the band histories of one channel (the cut stages' are kept).
    static void ResetChannelState(YEqualizerChannelState& state);

    // Stores or loads the settings (see the storage source). Loading does not rebuild the filters. The
    // frequency areas belong to the editor's graphs; their item is kept as loaded and written back.
    void StoreSettings(YStoreContext& context);
    // One band's "point" item, both directions (see the storage source). Loading does not clamp: callers
    // that load a band from outside clamp it (YEqualizerBandPoint::Clamp) before UpdateFilters.
    static void StoreBand(YEqualizerBandPoint& band, YStoreContext& context);
    // The "Areas" item last loaded (null when none); the editor's areas graph reads it and, after an
    // edit, gives back its new form (null: none), which the next StoreSettings writes.
    const YXmlItem* GetAreasItem() const { return m_areas.get(); }
    void SetAreasItem(std::unique_ptr<YXmlItem> areas);

    // A copy of the published filter set (the response curve's snapshot), taken under `lock` when set;
    // without a lock, call it only from the thread that rebuilds.
    void Snapshot(YEqualizerFilters& filters) const;
    // The published set itself (an empty set before the first UpdateFilters); valid until the second
    // UpdateFilters after this call. For tests.
    const YEqualizerFilters& GetFilters() const { return SetAt(m_published.load()); }

    // Appends the sections of one band (harmonics, order, listening) at sampleRate to `filters`; never
    // past MaxBandSections. Band frequencies are kept below half the rate.
    void BuildBandSections(const YEqualizerBandPoint& band, YEqualizerFilters& filters, double scale) const;
    // The highest frequency a band, cut or listening section is designed at: 0.49 x the rate.
    double GetFrequencyLimit() const { return sampleRate * 0.49; }

protected:
    // Begins a rebuild: the set to write (neither published nor being read), cut stages filled in.
    YEqualizerFilters& BeginRebuild();
    // Publishes the set returned by BeginRebuild, giving every section a change count of its own so
    // the channel states take the new taps even where the previous set had the same count.
    void Publish(YEqualizerFilters& filters);
    // Whether a band or the pointer is being listened to.
    bool IsListening() const { return (autoListenEnabled && listenedBand >= 0) || listenAtPointer; }

private:
    // Set `index`, or the shared empty set for -1 (nothing published yet).
    const YEqualizerFilters& SetAt(int index) const;

    int m_rebuilding = 0;                   // set BeginRebuild returned last
    std::atomic<int> m_published{-1};       // -1 until the first Publish: the empty set
    mutable std::atomic<int> m_reading{-1}; // set the audio thread is reading, -1 none
    int32_t m_designCount = 0;
    std::unique_ptr<YXmlItem> m_areas; // the "Areas" item last loaded, null when none
    // The filter sets, each made by the first rebuild that writes it: an equalizer prepared once writes
    // one set, and one never prepared none. Last, so that the members a fresh equalizer writes lie
    // together before the sets' pages, which stay untouched until used.
    static constexpr int SetCount = 3;
    YFirstUseArray<YEqualizerFilters, SetCount> m_sets;
};

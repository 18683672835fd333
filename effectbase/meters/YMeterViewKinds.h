// The concrete meter views of the plug-in: loudness, loudness range, waveform, crest, stereo, reductions.
#pragma once

#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeterSourceCrest.h"
#include "effectbase/meters/YMeterSourceInterval.h"
#include "effectbase/meters/YMeterSourceLoudness.h"
#include "effectbase/meters/YMeterSourceMultiChannel.h"
#include "effectbase/meters/YMeterSourcePeak.h"
#include "effectbase/meters/YMeterSourceStereo.h"
#include "effectbase/meters/YMeterSourceTransforms.h"
#include "effectbase/meters/YMeterView.h"
#include "effectbase/meters/YMeters.h"

class YMenu;

// Command ids of the views' pop-up menus.
enum class YMeterMenuCommand : int
{
    Momentary = 100,     // loudness: 0.4 s window
    ShortTerm = 101,     // loudness: 3 s window
    Integrated = 102,    // loudness: gated integration
    Prefiltering = 110,  // loudness, crest, stereo: toggles K-weighting
    DetectMaximum = 111, // loudness: toggles the maximum readout
};
// The crest view's RMS windows: id 100 + k chooses 10^k ms (the menu offers k = 0 .. 3).
inline constexpr int YMeterFirstWindowCommand = 100;
inline constexpr int YMeterLastWindowCommand = 109;

// A loudness view: a bar in three colours whose middle band marks -1 .. +1 LU.
template <class TBase>
class YMeters::YViewLoudnessEBUMT : public TBase
{
public:
    // The base's parts, three-colour mode on (two-colour off), then SetRangeMarks.
    void Create(const YString& shortName, const YString& longName) override
    {
        TBase::Create(shortName, longName);
        auto* bar = this->GetMeter();
        bar->TwoColorMode = false;
        bar->ThreeColorMode = true;
        SetRangeMarks();
    }
    // Colour boundaries at -1 LU and +1 LU of the source's range (35/54 and 37/54 by default).
    virtual void SetRangeMarks()
    {
        auto* bar = this->GetMeter();
        auto* loudness = this->GetSource();
        if (bar == nullptr || loudness == nullptr)
        {
            return;
        }
        bar->LowerBoundary = loudness->BoundaryOf(-1.0);
        bar->UpperBoundary = loudness->BoundaryOf(1.0);
    }
};

// Appends a menu row with a title, a help text (both translated) and the in-force icon (100, else 99).
void YAddMeterMenuItem(YMenu& menu, int id, const char* title, const char* help, bool inForce);
// Appends a separator row.
void YAddMeterMenuSeparator(YMenu& menu);

// The loudness menu's commands: 100 .. 102 choose the mode, 110 toggles prefiltering, 111 the maximum.
template <class TBase>
class YMeters::YViewLoudnessMenu : public TBase
{
public:
    // The three modes (when selectable) and a separator, then prefiltering and the maximum.
    void AddMenuItems(YMenu& menu) override
    {
        auto* loudness = this->GetSource();
        if (loudness == nullptr)
            return;
        if (loudness->AreModesSelectable())
        {
            const YLoudnessMode mode = loudness->GetMode();
            YAddMeterMenuItem(menu, 100, "Momentary loudness", "Uses 0.4 seconds integration window",
                              mode == YLoudnessMode::Momentary);
            YAddMeterMenuItem(menu, 101, "Short-term loudness", "Uses 3 seconds integration window",
                              mode == YLoudnessMode::ShortTerm);
            YAddMeterMenuItem(menu, 102, "Integrated loudness", "Infinite integration with gating",
                              mode == YLoudnessMode::Integrated);
            YAddMeterMenuSeparator(menu);
        }
        YAddMeterMenuItem(menu, 110, "Loudness prefiltering",
                          "EBU standard prefiltering simulating human loudness perception",
                          loudness->IsPrefiltering());
        YAddMeterMenuItem(menu, 111, "Detect maximum", "Displays maximum instead of current loudness value",
                          loudness->IsDetectingMaximum());
    }

    // True for the ids above (while registered); the mode changes nothing else.
    bool ProcessMenuCommand(int id) override
    {
        auto* loudness = this->GetSource();
        if (!this->IsRegistered() || loudness == nullptr)
        {
            return false;
        }
        switch (static_cast<YMeterMenuCommand>(id))
        {
        case YMeterMenuCommand::DetectMaximum:
            loudness->SetDetectMaximum(!loudness->IsDetectingMaximum());
            return true;
        case YMeterMenuCommand::Prefiltering:
            loudness->SetPrefiltering(!loudness->IsPrefiltering());
            return true;
        case YMeterMenuCommand::Momentary:
        case YMeterMenuCommand::ShortTerm:
        case YMeterMenuCommand::Integrated:
            loudness->SetMode(static_cast<YLoudnessMode>(id - 100));
            return true;
        default:
            return false;
        }
    }
};

// The loudness range view: an interval bar and a two-line time graph on the loudness scale.
class YMeters::YViewLoudnessRangeEBU
    : public YViewLoudnessEBUMT<YViewMT<YSourceLoudnessRangeEBU, YMeterInterval, YTimeGraphInterval>>
{
};

// The waveform envelope: a two-line time graph only, drawn as a filled band (draw mode 33).
class YMeters::YViewWaveform : public YViewT<YSourceWaveform, YTimeGraphInterval>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
};

// The crest factor: bars from the top over 40 dB, boundaries 0.75 and 0.85, a one-pixel line graph; the
// menu chooses the RMS window and prefiltering.
class YMeters::YViewCrest : public YViewMT<YSourceTransformLog2<YSourceCrest>, YMeterCrest, YTimeGraphSingle>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
    // The four RMS windows (1, 10, 100, 1000 ms), a separator and prefiltering.
    void AddMenuItems(YMenu& menu) override;
    // 110 toggles prefiltering; 100 .. 109 set an RMS window of 10^(id - 100) ms (limited to 1 s) and
    // prepare the source again under the history lock. True for these ids while registered.
    bool ProcessMenuCommand(int id) override;
};

// The stereo width: a bar with boundaries at 50 % and 100 % width; the menu toggles prefiltering.
class YMeters::YViewStereo : public YViewMT<YSourceStereo, YMeterStereo, YTimeGraphSingle>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
    // One row: prefiltering.
    void AddMenuItems(YMenu& menu) override;
    // 110 toggles prefiltering; true for it while registered.
    bool ProcessMenuCommand(int id) override;
};

// Gain reduction: bars from the top over 40 dB, boundaries 0.25 and 0.5, a one-pixel line graph.
class YMeters::YViewGainReduction
    : public YViewMT<YSourceTransformLog2<YSourceGainReduction>, YMeterFromTop, YTimeGraphSingle>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
};

// Excess over full scale: bars from the top over 40 dB, boundaries 0.25 and 0.5.
class YMeters::YViewExcess
    : public YViewMT<YSourceTransformLog2<YSourceExcessOver1>, YMeterFromTop, YTimeGraphSingle>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
};

// Per-channel levels on a decibel range (-48 .. +48 dB until SetRange), bars growing from a zero position.
class YMeters::YViewRangedLevel
    : public YViewMT<YSourceTransformLogSpecifiedRange<YSourceSingleValueMultiChannelMaximize>,
                     YMeterFromZero, YTimeGraphSingle>
{
public:
    void Create(const YString& shortName, const YString& longName) override;
    // The source's range in dB (low below high); the source's floor value and the bar's zero position
    // become the place of 0 dB within it.
    void SetRange(double low, double high);
};

// YMeterViewSet: the plug-in object's meter views, their creation for the meters panel and their feeding.
#pragma once

#include "core/containers/YList.h"
#include "effectbase/meters/YMeterViewKinds.h"
#include "effectbase/meters/YMeters.h"

// Which meters the plug-in shows (the plug-in object's meter options).
struct YMeterViewOptions
{
    bool InputMeter = true;        // input peak and waveform (and side-chain ones with a side-chain)
    bool TruePeakOnOutput = true;  // output peak and waveform; the true-peak view measures the output
    bool TruePeakMeter = false;    // true-peak meter
    bool MidSideMeters = false;    // mid and side peak meters
    bool StereoWidthMeter = false; // stereo width meter
    bool StereoWidthGraphVisible = false;
    bool LoudnessMeter = false;
    bool LoudnessRangeMeter = false;
    bool CrestMeter = false;
    bool GainReductionMeter = false;
    bool GainMeter = false;
    bool LevelDetectorMeter = false;
    bool SaturationMeter = false;
    int GainMeterMin = -48; // dB
    int GainMeterMax = 48;  // dB
    int GainMeterStep = 12; // dB between the gain axis' labels; below 1: a quarter of the range

    // Every meter on.
    static YMeterViewOptions Everything();
};

// The sixteen views a plug-in object holds for its whole life. Create attaches the ones the options ask for
// to a YMeters (each editor build does it again after YMeters::DestroyAll and Forget); the feeding calls
// pass blocks to the views on the audio thread, where views that were not created and registered, or that
// are inactive, cost their tests and nothing else.
//
// The plug-in calls, in this order: YMeters::SetHistoryLock (its processing lock) and SetChannels (the
// smaller of its metering channel count and its channel count, the rate, the maximum block size), then
// Create. Per block, while its editor is open: ProcessInputs (and ProcessSideChain) before the DSP runs,
// ProcessOutputs, ProcessGains and ProcessLoudness after it, and ProcessStereo once per host block.
// A block that holds a NaN or an infinity reaches the views with those samples as 0 (and no longer than
// the meters' block capacity), so no reading, ballistics or history keeps them.
class YMeterViewSet
{
public:
    YMeters::YViewPeak InputPeak;
    YMeters::YViewPeak SideChainPeak;
    YMeters::YViewPeak OutputPeak;
    YMeters::YViewWaveform InputWaveform;
    YMeters::YViewWaveform SideChainWaveform;
    YMeters::YViewWaveform OutputWaveform;
    YMeters::YViewTruePeak TruePeak;
    YMeters::YViewLoudness Loudness;
    YMeters::YViewLoudnessRangeEBU LoudnessRange;
    YMeters::YViewCrest Crest;
    YMeters::YViewStereo Stereo;
    YMeters::YViewMidSide MidSide;
    YMeters::YViewGainReduction GainReduction;
    YMeters::YViewRangedLevel Gain;
    YMeters::YViewLevelDetector LevelDetector;
    YMeters::YViewExcess Saturation;

    // Main thread: creates and registers the views the options ask for (side-chain views only with a
    // side-chain input), with their names, groups, graph orders, draw modes, colours and graph visibility,
    // then YMeters::Initialize. When the meters have a panel (YMeters::CreateControls), each meter's
    // control goes into it and the axes stand before the meters they serve: the peak axis before the
    // peak meters and again before mid and side, the stereo axis before the width, the loudness axis
    // (-36 .. 18 LU) before loudness or else loudness range, the crest axis (-40 .. 0 dB) before crest and
    // again before gain reduction, and the gain axis before the gain. Allocates.
    void Create(YMeters& meters, const YMeterViewOptions& options, bool hasSideChain);
    // Forgets every view (after YMeters::DestroyAll deleted what they registered).
    void Forget();

    // Audio thread, before the DSP: input peak and waveform (and the true peak unless it measures the
    // output).
    void ProcessInputs(const float* const* inputs, int count, int channels);
    // Audio thread, before the DSP: side-chain peak and waveform.
    void ProcessSideChain(const float* const* sideChain, int count, int channels);
    // Audio thread, after the DSP: output peak; with the true peak on the output also the true-peak and the
    // output waveform views and the period detection of the first channel.
    void ProcessOutputs(YMeters& meters, const float* const* outputs, int count, int channels);
    // Audio thread, after the DSP: the gain factors the DSP reported, to gain reduction and gain.
    void ProcessGains(const float* const* gains, int count, int channels);
    // Audio thread, after the DSP: loudness, loudness range and crest.
    void ProcessLoudness(const float* const* outputs, int count, int channels);
    // Audio thread, once per host block: stereo width, then mid and side when shown.
    void ProcessStereo(const float* const* outputs, int count, int channels);
    // Audio thread: the level the DSP's detector reports.
    void ProcessLevel(const float* const* levels, int count, int channels);

    // The label step of the gain axis: the option's, or a quarter of the range (halves up) below 1.
    static int GainAxisStep(const YMeterViewOptions& options);

private:
    // The channels themselves when all their samples are finite; else copies (in this set's buffers)
    // with every NaN and infinity as 0, `count` cut to the buffers' length.
    const float* const* Finite(const float* const* channels, int& count, int& channelCount);

    bool truePeakOnOutput = true;
    bool midSide = false;
    YList<float> finiteCopies[YMeters::MaxChannels];
    const float* finiteTable[YMeters::MaxChannels] = {};
    int finiteCapacity = 0;
};

// The plug-in's meter views: which exist, how they are named and grouped, and where each block goes.
#include "effectbase/meters/YMeterViewSet.h"

#include "dsp/vector/YVector.h"
#include "effectbase/meters/YMeterAxis.h"

#include <algorithm>
#include <cmath>

namespace
{
// Creates and registers one view, names its groups, and gives its time graph (when it has one) an order,
// a draw mode (0 keeps the view's own) and its visibility.
void Attach(YMeters& meters, YMeters::YView& view, const YString& shortName, const YString& longName,
            const YString& groups, int order, int drawMode, bool graphVisible)
{
    // Create comes first because the groups and the graph settings below need the parts it makes.
    view.Create(shortName, longName);
    view.SetGroups(groups);
    // Null for a view without a time graph, and for a compound view, whose graphs belong to its
    // sub-views.
    if (YMeters::YTimeGraph* graph = view.GetTimeGraphBase())
    {
        graph->SetOrder(order);
        if (drawMode != 0)
        {
            graph->DrawMode = drawMode;
        }
        // Set on the graph itself, because the view's SetVisible ignores calls until the view is
        // registered. The bar's visibility is not touched.
        graph->SetVisible(graphVisible);
    }
    // Ownership passes to the meters here, but the view keeps its raw pointers, so callers can
    // still set colour, alpha or range afterwards.
    view.Register(meters);
}
// A level axis in the meters' panel, when there is one.
void AddLevelAxis(YMeters& meters, int step, double minimum, double maximum, const char* unit)
{
    // Without a parent control no axis is made, while the views are still created and registered.
    if (YControl* parent = meters.GetParentControl())
        meters.AddControl(
            new YMeters::YAxisdBLog(parent, YString("Axis"), step, minimum, maximum, YString(unit)));
}

void AddStereoAxis(YMeters& meters)
{
    if (YControl* parent = meters.GetParentControl())
        meters.AddControl(new YMeters::YAxisStereo(parent, YString("Axis")));
}

// The time graph's own colour (opaque).
void SetGraphColor(YMeters::YView& view, uint8_t red, uint8_t green, uint8_t blue)
{
    if (YMeters::YTimeGraph* graph = view.GetTimeGraphBase())
        graph->Color = YColor(red, green, blue, 255);
}
} // namespace

int YMeterViewSet::GainAxisStep(const YMeterViewOptions& options)
{
    if (options.GainMeterStep >= 1)
        return options.GainMeterStep;
    // A quarter of the range, rounded to the nearest whole number with halves going up: -48 to 48
    // gives 24, and -10 to 0 gives 2.5, which becomes 3.
    return int(std::floor((options.GainMeterMax - options.GainMeterMin) / 4.0 + 0.5));
}

// Switches on the meters listed here; other options, such as InputMeter and TruePeakOnOutput, keep
// their default values.
YMeterViewOptions YMeterViewOptions::Everything()
{
    YMeterViewOptions options;
    options.TruePeakMeter = true;
    options.MidSideMeters = true;
    options.StereoWidthMeter = true;
    options.LoudnessMeter = true;
    options.LoudnessRangeMeter = true;
    options.CrestMeter = true;
    options.GainReductionMeter = true;
    options.GainMeter = true;
    options.LevelDetectorMeter = true;
    options.SaturationMeter = true;
    return options;
}

void YMeterViewSet::Create(YMeters& meters, const YMeterViewOptions& options, bool hasSideChain)
{
    // Both flags are kept because the Process methods receive no options and must route blocks the
    // way the views were set up here.
    truePeakOnOutput = options.TruePeakOnOutput;
    midSide = options.MidSideMeters;
    const YString peakGroup = "Global,Peak meter";
    const YString waveformGroup = "Global,Waveform";
    const YString loudnessGroup = "Global,Loudness";
    const YString stereoGroup = "Global,Stereo";
    AddLevelAxis(meters, 10, -80, 0, "dB");
    if (options.InputMeter)
    {
        Attach(meters, InputPeak, "In", "Input", peakGroup, -10, 18, false);
        SetGraphColor(InputPeak, 255, 100, 0);
        // The empty long name makes the graph take the short one through TimeGraphName, and draw
        // mode 0 keeps the view's own.
        Attach(meters, InputWaveform, "Input waveform", YString(), waveformGroup, -10, 0, true);
        InputWaveform.GetTimeGraph()->Alpha = 0.5f;
        SetGraphColor(InputWaveform, 255, 100, 0);
        // The side-chain views depend on InputMeter too; without it they stay unregistered and
        // ignore the blocks of ProcessSideChain.
        if (hasSideChain)
        {
            Attach(meters, SideChainPeak, "Side", "Side-chain", peakGroup, -10, 18, false);
            SetGraphColor(SideChainPeak, 255, 0, 100);
            Attach(meters, SideChainWaveform, "Side-chain waveform", YString(), waveformGroup, -10, 0, true);
            SideChainWaveform.GetTimeGraph()->Alpha = 0.5f;
            SetGraphColor(SideChainWaveform, 255, 0, 100);
        }
    }
    // If this option is off, the output peak and waveform are not registered, and their Process
    // calls do nothing.
    if (options.TruePeakOnOutput)
    {
        Attach(meters, OutputPeak, "Out", "Output", peakGroup, -10, 18, false);
        Attach(meters, OutputWaveform, "Output waveform", YString(), waveformGroup, -10, 0, true);
        OutputWaveform.GetTimeGraph()->Alpha = 0.5f;
    }
    if (options.TruePeakMeter)
    {
        // Not passed through Attach, so this view gets no groups, order or draw mode from here.
        TruePeak.Create("True", "True peak");
        TruePeak.Register(meters);
    }
    if (options.MidSideMeters)
    {
        AddLevelAxis(meters, 10, -80, 0, "dB");
        MidSide.Create("M", "Output Mid", "S", "Output Side");
        MidSide.SetGroups(stereoGroup);
        // The compound has no graph of its own, so both sub-views are set directly. The casts give
        // their addresses one common type, which the braced list needs.
        for (YMeters::YView* view :
             {static_cast<YMeters::YView*>(&MidSide.First), static_cast<YMeters::YView*>(&MidSide.Second)})
        {
            view->GetTimeGraphBase()->SetOrder(-15);
            view->GetTimeGraphBase()->DrawMode = 2;
        }
        SetGraphColor(MidSide.First, 0, 0, 172);
        SetGraphColor(MidSide.Second, 172, 0, 0);
        MidSide.Register(meters);
    }
    if (options.StereoWidthMeter)
    {
        AddStereoAxis(meters);
        Attach(meters, Stereo, "Width", "Output width", stereoGroup, -15, 4, options.StereoWidthGraphVisible);
        SetGraphColor(Stereo, 255, 255, 0);
    }
    if (options.LoudnessMeter)
    {
        // The axis spans the loudness scale whose boundaries the view takes by default: -1 LU lies
        // at (-1 + 36) / 54 = 35/54.
        AddLevelAxis(meters, 6, -36, 18, "LU");
        Attach(meters, Loudness, "LU", "Output loudness", loudnessGroup, -12, 4, false);
    }
    if (options.LoudnessRangeMeter)
    {
        // Both loudness meters share one axis, so it is added here only if the loudness meter has
        // not already brought it.
        if (!options.LoudnessMeter)
            AddLevelAxis(meters, 6, -36, 18, "LU");
        Attach(meters, LoudnessRange, "LU-R", "Output loudness range", loudnessGroup, -12, 16, false);
    }
    if (options.CrestMeter)
    {
        // These limits match the 40 dB bar scale, where -40 dB is position 0 and 0 dB is position
        // 1.
        AddLevelAxis(meters, 10, -40, 0, "dB");
        Attach(meters, Crest, "Crest", "Output crest", loudnessGroup, -12, 4, false);
    }
    if (options.GainReductionMeter)
    {
        AddLevelAxis(meters, 10, -40, 0, "dB");
        Attach(meters, GainReduction, "R", "Gain reduction", "Global,Gain reduction", -20, 20, true);
    }
    if (options.GainMeter)
    {
        AddLevelAxis(meters, GainAxisStep(options), options.GainMeterMin, options.GainMeterMax, "dB");
        Attach(meters, Gain, "G", "Gain", "Global,Gain", -20, 20, true);
        // Must follow Attach: SetRange needs the source that Create makes, and Create sets its own
        // default range. The limits are those of the axis above, so bar and axis agree.
        Gain.SetRange(options.GainMeterMin, options.GainMeterMax);
    }
    if (options.LevelDetectorMeter)
    {
        Attach(meters, LevelDetector, "Level detector ", YString(), "Global,Level detector", -20, 9, true);
    }
    if (options.SaturationMeter)
    {
        Attach(meters, Saturation, "S", "Saturation", "Global", -20, 20, false);
        SetGraphColor(Saturation, 0, 0, 255);
    }
    // Runs once all chosen views have handed over their sources, meters and graphs.
    meters.Initialize();
    finiteCapacity = std::max(1, meters.GetBlockCapacity());
    for (YList<float>& copy : finiteCopies)
    {
        // The copies get their room here so that Finite can fill them during processing without
        // allocating.
        copy.GrowTo(finiteCapacity);
    }
}

// Returns the caller's own table if the samples are finite, and otherwise a table of cleaned
// copies. Count and channelCount are references and may shrink, so callers must pass on the
// changed values with the returned table.
const float* const* YMeterViewSet::Finite(const float* const* channels, int& count, int& channelCount)
{
    if (channels == nullptr || count <= 0)
    {
        return channels;
    }
    bool finite = true;
    for (int c = 0; c < channelCount && finite; ++c)
    {
        // Null channels and those past MaxChannels pass as finite; the order of the tests keeps
        // both from being read. The loop ends at the first channel with a bad sample.
        finite =
            c >= YMeters::MaxChannels || channels[c] == nullptr || YVector::AllFinite(channels[c], count);
    }
    if (finite)
    {
        return channels;
    }
    channelCount = std::min(channelCount, int(YMeters::MaxChannels));
    // Limited to the room reserved in Create: with a capacity of 512, a block of 600 samples comes
    // out as 512.
    count = std::min(count, std::min(finiteCapacity, int(finiteCopies[0].GetCount())));
    for (int c = 0; c < channelCount; ++c)
    {
        // Every remaining channel is copied, even a finite one, so that all have the same length;
        // a null channel stays null.
        finiteTable[c] = channels[c];
        if (channels[c] != nullptr)
        {
            YVector::CopyFinite(channels[c], finiteCopies[c].GetItems(), count);
            finiteTable[c] = finiteCopies[c].GetItems();
        }
    }
    // The table and its copies are members that the next call may overwrite, so the result must be
    // used up before then.
    return finiteTable;
}

void YMeterViewSet::Forget()
{
    // MidSide is reached through its base pointer, and its override clears both sub-views. Views
    // that were never created can be forgotten too, since their pointers are already null.
    YMeters::YView* views[] = {&InputPeak,         &SideChainPeak,  &OutputPeak,    &InputWaveform,
                               &SideChainWaveform, &OutputWaveform, &TruePeak,      &Loudness,
                               &LoudnessRange,     &Crest,          &Stereo,        &MidSide,
                               &GainReduction,     &Gain,           &LevelDetector, &Saturation};
    for (YMeters::YView* view : views)
    {
        view->Forget();
    }
}

void YMeterViewSet::ProcessInputs(const float* const* inputs, int count, int channels)
{
    // Has to come before the views, since it may replace the table and reduce this method's own
    // count and channels.
    inputs = Finite(inputs, count, channels);
    InputPeak.Process(inputs, count, channels);
    InputWaveform.Process(inputs, count, channels);
    // The true peak view is fed either here or in ProcessOutputs, never in both, so one source
    // does not mix input and output.
    if (!truePeakOnOutput)
    {
        TruePeak.Process(inputs, count, channels);
    }
}

void YMeterViewSet::ProcessSideChain(const float* const* sideChain, int count, int channels)
{
    sideChain = Finite(sideChain, count, channels);
    SideChainPeak.Process(sideChain, count, channels);
    SideChainWaveform.Process(sideChain, count, channels);
}

void YMeterViewSet::ProcessOutputs(YMeters& meters, const float* const* outputs, int count, int channels)
{
    outputs = Finite(outputs, count, channels);
    OutputPeak.Process(outputs, count, channels);
    if (truePeakOnOutput)
    {
        TruePeak.Process(outputs, count, channels);
        OutputWaveform.Process(outputs, count, channels);
        // Period detection reads the first channel directly, so the table and at least one channel
        // must exist. It gets the cleaned samples and the reduced count.
        if (outputs != nullptr && channels >= 1)
        {
            meters.DetectPeriod(outputs[0], count);
        }
    }
}

void YMeterViewSet::ProcessGains(const float* const* gains, int count, int channels)
{
    gains = Finite(gains, count, channels);
    // Both views take the same gains and show them on their own scales; one whose option was off
    // returns at its registered test.
    GainReduction.Process(gains, count, channels);
    Gain.Process(gains, count, channels);
}

void YMeterViewSet::ProcessLoudness(const float* const* outputs, int count, int channels)
{
    outputs = Finite(outputs, count, channels);
    Loudness.Process(outputs, count, channels);
    LoudnessRange.Process(outputs, count, channels);
    Crest.Process(outputs, count, channels);
}

void YMeterViewSet::ProcessStereo(const float* const* outputs, int count, int channels)
{
    outputs = Finite(outputs, count, channels);
    Stereo.Process(outputs, count, channels);
    // The sub-views test their own registration, because the compound itself is never marked
    // registered; the flag merely saves the calls.
    if (midSide)
    {
        MidSide.Process(outputs, count, channels);
    }
}

void YMeterViewSet::ProcessLevel(const float* const* levels, int count, int channels)
{
    // The scan runs even if the level detector view was not chosen; its Process then returns at
    // once.
    levels = Finite(levels, count, channels);
    LevelDetector.Process(levels, count, channels);
}

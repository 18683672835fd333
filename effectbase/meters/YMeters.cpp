// YMeters: registration, time base, activity, history alignment and period detection.
#include "effectbase/meters/YMeters.h"

#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/controls/YSpacer.h"

#include <algorithm>
#include <cmath>

namespace
{
// The lowest detected frequency one pixel is sized for: DetectPeriod never needs more samples per pixel
// than rate / 20 (20 Hz across one pixel), so that much is reserved while detection is available.
constexpr double kLowestDetectedFrequency = 20.0;

// The negated test also catches NaN, so zero, negative and NaN inputs all give 1. Large values are
// limited before the cast, because converting an out-of-range double to an integer is undefined.
// At 44100 Hz and 0.005 s per pixel, 220.5 samples become 221.
int32_t RoundedSamples(double samples)
{
    const double rounded = std::floor(samples + 0.5);
    if (!(rounded >= 1.0))
    {
        return 1;
    }
    return rounded < 2147483647.0 ? static_cast<int32_t>(rounded) : 2147483647;
}
} // namespace

YMeters::YMeters()
    : periodDetector(std::make_unique<YPitchDetectorFFT>())
{
    UpdateTimeBase();
}

YMeters::~YMeters()
{
    settingsWindow.reset();
    popupWindow.reset();
    positionLayer.reset();
    timeGraphs.Clear();
    meters.Clear();
    sources.Clear();
}

// --- Registration ----------------------------------------------------------------------------------------

void YMeters::AddSource(std::unique_ptr<YSource> source)
{
    if (source == nullptr)
    {
        return;
    }
    source->SetOwner(this);
    // Unlike AddMeter, this does not prepare the source; that waits for PrepareAll, which
    // Initialize and SetSampleRate call.
    sources.Add(source.release());
}

void YMeters::AddMeter(std::unique_ptr<YMeter> meter)
{
    if (meter == nullptr)
    {
        return;
    }
    meter->SetOwner(this);
    YMeter* added = meter.release();
    meters.Add(added);
    // Preparing comes before the control is made, so CreateControl works on a meter that already
    // has its channels and rate. Without a parent panel the meter is registered but gets no
    // control and no spacer.
    added->Prepare(meteredChannels, sampleRate);
    if (YControl* parent = GetParentControl())
    {
        if (YControl* control = added->CreateControl(parent))
        {
            AddControl(control);
            AddControl(new YSpacer(parent, YString("spacer"), 4, 0));
        }
    }
}

void YMeters::AddTimeGraph(std::unique_ptr<YTimeGraph> timeGraph)
{
    if (timeGraph == nullptr)
    {
        return;
    }
    timeGraph->SetOwner(this);
    timeGraphs.Add(timeGraph.release());
}

// --- Set-up ----------------------------------------------------------------------------------------------

void YMeters::SetChannels(int channels, double rate, int newMaximumBlockSize)
{
    // With 12 channels the total stays 12 while 8 are metered. The block size must be stored
    // before SetSampleRate, which sizes the buffers from it.
    totalChannels = std::max(channels, 0);
    meteredChannels = std::clamp(channels, 0, MaxChannels);
    if (newMaximumBlockSize > 0)
    {
        maximumBlockSize = newMaximumBlockSize;
    }
    SetSampleRate(rate);
}

void YMeters::SetSampleRate(double rate)
{
    if (rate > 0.0 && std::isfinite(rate))
    {
        sampleRate = rate;
    }
    UpdateTimeBase();
    // UpdateTimeBase reserves only when the pixel capacity grows, so a longer maximum block alone
    // would leave the zero buffer short without this call.
    GetChannelBuffers(GetBlockCapacity());
    PrepareAll();
    if (detectionAvailable)
    {
        PrepareDetector();
    }
}

void YMeters::PrepareDetector()
{
    YPitchDetectorFFT& detector = *periodDetector;
    detector.StabilityTime = 0.001;
    // UpdateSettings runs only when the overlap or the frame size really changes; a mere change of
    // rate skips it.
    if (detector.OverlapRatio != 0.8 || detector.FrameSize != YPitchDetectorFFT::DetectorFrameSize)
    {
        detector.OverlapRatio = 0.8;
        detector.FrameSize = YPitchDetectorFFT::DetectorFrameSize;
        detector.UpdateSettings();
    }
    detector.Smoothness = 0.75;
    detector.UpdateSmoothing();
    detector.MinimumFrequency = kLowestDetectedFrequency;
    // Recomputes the stability count and the smoothing from the fields above for the rate.
    detector.SetSampleRate(sampleRate);
    // Restarts the count towards the next reading, so samples counted at the old rate do not bring
    // it forward.
    detectorSamples = 0;
}

void YMeters::PrepareAll()
{
    for (YSource* source : sources)
    {
        source->Prepare(meteredChannels, sampleRate);
    }
    for (YMeter* meter : meters)
    {
        meter->Prepare(meteredChannels, sampleRate);
    }
    for (YTimeGraph* graph : timeGraphs)
    {
        graph->Prepare(meteredChannels, sampleRate);
    }
}

void YMeters::ResetAll()
{
    YLocker locker(historyLock);
    for (YSource* source : sources)
    {
        source->Reset();
    }
    for (YMeter* meter : meters)
    {
        meter->Reset();
    }
}

void YMeters::ResetHistories()
{
    YLocker locker(historyLock);
    for (YSource* source : sources)
    {
        source->AlignHistory(0);
    }
    for (YTimeGraph* graph : timeGraphs)
    {
        graph->Reset();
    }
}

void YMeters::Initialize()
{
    PrepareAll();
    // Must be set before the pending settings are applied: while this flag is off, Store only puts
    // a loaded item aside again.
    controlsCreated = true;
    SortTimeGraphs();
    if (timeGraphEditor != nullptr)
    {
        if (positionLayer == nullptr)
            positionLayer = std::make_unique<TimeGraphPosGraphType>();
        if (positionLayer->GetEditor() == nullptr)
            timeGraphEditor->AddGraph(positionLayer.get(), false);
        // Runs after the sort, so the graphs reach the editor in ascending order, behind the
        // position marker.
        for (YTimeGraph* graph : timeGraphs)
            graph->AttachToEditor(timeGraphEditor);
    }
    if (settingsPending)
    {
        // Loading takes the settings over; the copy goes once they are applied.
        YXmlItem settings(pendingSettings);
        settingsPending = false;
        pendingSettings.Clear();
        YStoreContext context{0, &settings};
        Store(context);
        Rebuild();
    }
    UpdateAll();
}

void YMeters::DestroyAll()
{
    if (controlsCreated)
    {
        // Has to run before the lists are cleared, since the settings are read from the live
        // meters and graphs. A second call finds the flag off and leaves the settings kept earlier
        // untouched. The 1 stores; the 0 in Initialize loads.
        YStoreContext context{1, &pendingSettings};
        Store(context);
        settingsPending = true;
    }
    YLocker locker(historyLock);
    // Cleared under the lock before anything is deleted, so IsMeterActive and IsTimeGraphActive
    // already answer false when the objects go.
    controlsCreated = false;
    timeGraphs.Clear();
    meters.Clear();
    sources.Clear();
}

void YMeters::SortTimeGraphs()
{
    // Bidirectional bubble passes: stable, and the lists are a handful of graphs.
    const int count = timeGraphs.GetCount();
    bool swapped = true;
    while (swapped)
    {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i)
        {
            // Only a strictly greater order swaps, which keeps equal orders in registration order
            // and lets the loop end. Orders 2, 3, 1 become 2, 1, 3 going forward and 1, 2, 3 going
            // back; the next round swaps nothing.
            if (timeGraphs[i]->GetOrder() > timeGraphs[i + 1]->GetOrder())
            {
                timeGraphs.Swap(i, i + 1);
                swapped = true;
            }
        }
        for (int i = count - 2; i >= 0; --i)
        {
            if (timeGraphs[i]->GetOrder() > timeGraphs[i + 1]->GetOrder())
            {
                timeGraphs.Swap(i, i + 1);
                swapped = true;
            }
        }
    }
}

const float* const* YMeters::GetChannelBuffers(int n)
{
    if (n > 0 && zeroBuffer.size() < size_t(n))
    {
        zeroBuffer.Assign(size_t(n));
    }
    // Refilled on each call because growing the buffer may move its storage. An n of 0 or less
    // never grows it.
    std::fill(std::begin(zeroPointers), std::end(zeroPointers), zeroBuffer.data());
    return zeroPointers;
}

// --- Time base -------------------------------------------------------------------------------------------

int YMeters::GetBlockCapacity() const
{
    // The type is spelled out because one argument is a plain integer and the other an atomic
    // wrapper, from which std::max could not deduce a common type.
    return std::max<int>(maximumBlockSize, pixelCapacity);
}

void YMeters::UpdateTimeBase()
{
    samplesPerPixel = RoundedSamples(sampleRate * secondsPerPixel);
    int32_t needed = samplesPerPixel;
    if (detectionAvailable)
    {
        needed = std::max(needed, RoundedSamples(std::ceil(sampleRate / kLowestDetectedFrequency)));
    }
    // The capacity only grows, so zooming in or switching detection off never shrinks the buffers.
    // With detection at 44100 Hz it is at least 2205 samples, even when a pixel takes only 221.
    if (needed > pixelCapacity)
    {
        pixelCapacity = needed;
        ReserveAll();
    }
}

void YMeters::ReserveAll()
{
    GetChannelBuffers(GetBlockCapacity());
    for (YSource* source : sources)
    {
        source->ReserveBuffers();
    }
}

void YMeters::SetSecondsPerPixel(double seconds)
{
    // std::clamp would let NaN through, as its comparisons are all false. Infinities are limited
    // to the range's ends.
    if (std::isnan(seconds))
    {
        return;
    }
    YLocker locker(historyLock);
    secondsPerPixel = std::clamp(seconds, 1e-6, 1.0);
    UpdateTimeBase();
}

void YMeters::ZoomTime(int step)
{
    // From 0.005 s, step 1 gives 0.00375 s and step -1 about 0.00667 s.
    SetSecondsPerPixel(secondsPerPixel * std::pow(0.75, step));
}

void YMeters::SetTimeGraphFloor(int decibels)
{
    timeGraphFloor = std::min(decibels, -1);
}

void YMeters::SetTimeGraphScale(int32_t scale)
{
    timeGraphScale = scale == 3 ? 3 : 2;
    SetTimeGraphFloor(timeGraphScale == 3 ? -40 : -80);
}

void YMeters::SetStaticMode(bool on)
{
    // Setting the current mode again must not reset the histories.
    if (staticMode == on)
    {
        return;
    }
    staticMode = on;
    ResetHistories();
}

void YMeters::SetProcessHiddenGraphs(bool on)
{
    if (processHiddenGraphs == on)
    {
        return;
    }
    processHiddenGraphs = on;
    if (on)
    {
        AlignHistories(GetStaticColumn());
    }
}

void YMeters::SetDetectionAvailable(bool available)
{
    if (detectionAvailable == available)
    {
        return;
    }
    // Set before UpdateTimeBase, which reads it to decide whether to reserve the detector's bound.
    detectionAvailable = available;
    if (available)
    {
        YLocker locker(historyLock);
        UpdateTimeBase();
        PrepareDetector();
    }
}

void YMeters::SetGraphWidth(int width)
{
    YLocker locker(historyLock);
    panelVisible = true;
    graphWidth = std::max(width, 0);
    historyLength = periodLength > 0 ? periodLength.Load() : graphWidth.Load();
    // Forgotten before the loop, so the marker below shows only a position reported while the
    // graphs are being resized.
    staticWritePosition = -1;
    for (YTimeGraph* graph : timeGraphs)
    {
        graph->Update();
        if (meteringEnabled && (processHiddenGraphs || graph->IsVisible()) && graph->IsShown())
        {
            graph->SetLength(historyLength);
        }
    }
    if (positionLayer != nullptr)
    {
        positionLayer->GraphFlags.Set(GraphVisible, meteringEnabled && staticMode &&
                                                        staticWritePosition >= 0 && secondsPerPixel >= 0.001);
        positionLayer->Position = staticWritePosition;
    }
}

void YMeters::DetectPeriod(const float* samples, int n)
{
    const int width = graphWidth;
    if (!detectionAvailable || !detectSecondsPerPixel || !panelVisible || width < 1)
    {
        // The next SetGraphWidth then falls back to the graph width as history length.
        periodLength = 0;
        return;
    }
    if (samples == nullptr || n < 1)
    {
        return;
    }
    periodDetector->Process(samples, n);
    // The counter stops at 2000000000 instead of overflowing.
    detectorSamples = detectorSamples < 2000000000 - n ? detectorSamples + n : 2000000000;
    // A new reading every 0.2 s.
    if (!(detectorSamples * 5.0 > sampleRate))
    {
        return;
    }
    // Restarts from zero without carrying the excess: at 44100 Hz with blocks of 512, a reading
    // comes every 18 blocks, or 9216 samples.
    detectorSamples = 0;
    const double frequency = periodDetector->Pitch;
    // Without a detected pitch the last fit stays in force.
    if (!(frequency > 0.0))
    {
        return;
    }
    // q is the samples per pixel that spread one period over the width. Below 1 a pixel would need
    // less than a sample, so whole periods are added until q reaches 1. At 44100 Hz, 800 pixels
    // and 100 Hz, q is 0.55125; two periods make it 1.1025.
    double q = sampleRate / (width * frequency);
    double periods = 1.0;
    if (q < 1.0)
    {
        periods = std::ceil(1.0 / q);
        q *= periods;
    }
    // Limited to the capacity because the pixel buffers are sized for no more. In the example
    // 1.1025 is cut to 1, so two periods take 882 pixels rather than 800, which is why the period
    // length is computed from this integer.
    const int32_t spp = std::clamp(static_cast<int32_t>(std::min(q, 2147483647.0)), 1, pixelCapacity.Load());
    samplesPerPixel = spp;
    // Pixels that the whole periods take at the chosen samples per pixel.
    const double pixels = periods * sampleRate / (frequency * spp);
    periodLength = pixels < 2147483647.0 ? static_cast<int32_t>(pixels) : 2147483647;
    secondsPerPixel = q / sampleRate;
}

// --- Activity --------------------------------------------------------------------------------------------

bool YMeters::IsMeterActive(const YMeter& meter) const
{
    // A panel hidden on screen still counts while its pop-up is shown. The meter itself is asked
    // last, after the shared switches.
    if (!controlsCreated || freeze || !meteringEnabled || !(panelVisible || popupShown) ||
        timeGraphViewSelected)
    {
        return false;
    }
    return meter.IsShown();
}

bool YMeters::IsTimeGraphActive(const YTimeGraph& graph) const
{
    if (!controlsCreated || freeze || !meteringEnabled || !(panelVisible || popupShown))
    {
        return false;
    }
    // Bypasses the view selection and the graph's own flags, but not freeze or disabled metering,
    // which were tested above.
    if (processHiddenGraphs)
    {
        return true;
    }
    if (!timeGraphViewSelected || !graph.IsVisible())
    {
        return false;
    }
    return graph.IsShown();
}

// YMeters: the meters of one plug-in object: owned sources, meters and time graphs, time base and activity.
#pragma once

#include "core/YMeterAtomic.h"
#include "core/containers/YList.h"
#include "core/containers/YZeroedArray.h"
#include "core/events/YEventTarget.h"
#include "dsp/analysis/YPitchDetectorFFT.h"
#include "gui/graphs/YAxisRenderer.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>

class YButton;
class YControl;
class YControlInvalidator;
class YDocumentationContext;
class YGraphEditor;
class YLayout;
class YLayoutSwitch;
class YSynchronizer;
class YWindow;
struct YOnClickParams;
struct YOnNotifyParams;
template <typename T>
struct YOnItemParams;
struct YStoreContext;

// The container of every meter of a plug-in object. A source turns audio into readings with ballistics
// and a history of one value per time-graph pixel; a meter shows the readings; a time graph shows the
// history; a view binds one source to its meter and time graph and feeds it. YMeters owns every
// registered source, meter and time graph (three owning lists, registration order), keeps the time base
// (sample rate, metered channels, samples per pixel, the graph width) and decides whether a view needs
// audio at all.
//
// Threads: the set-up (registration, SetChannels, Initialize, DestroyAll) runs while processing is
// stopped or under the plug-in's initialisation lock. The audio thread feeds the views and may call
// DetectPeriod; it allocates nothing as long as blocks are not longer than the maximum block size given
// to SetChannels (longer ones are cut into pieces). Main-thread operations that resize, rotate, clear or
// copy histories, or change samples per pixel, take the history lock (the plug-in's processing lock)
// without a time limit. The switches below and the readings are relaxed atomics: the main thread writes
// the switches and reads the readings without a lock.
class YMeters : public YEventTarget
{
public:
    // Nested classes, defined in the YMeter* headers.
    class YChannel;
    struct YPeakHold;
    class YSource;
    class YSourceSingleValue;
    class YSourceSingleValueMaximize;
    class YSourcePeakSingleChannel;
    class YSourcePeakMid;
    class YSourcePeakSide;
    class YSourceSingleValueMultiChannel;
    class YSourceSingleValueMultiChannelMaximize;
    class YSourceSingleValueMultiChannelMinimize;
    class YSourcePeak;
    class YSourceTruePeak;
    class YSourceExcessOver1;
    class YSourceGainReduction;
    class YSourceCrest;
    class YSourceStereo;
    class YSourceSingleValueInterval;
    class YSourceWaveform;
    template <class TBase>
    class YSourceLoudnessEBUBaseT;
    class YSourceLoudnessEBU;
    class YSourceLoudnessRangeEBU;
    template <class TSource>
    class YSourceTransformMLog1;
    template <class TSource>
    class YSourceTransformMLog2;
    template <class TSource>
    class YSourceTransformTLogByMeter;
    template <class TSource>
    class YSourceTransformLog1;
    template <class TSource>
    class YSourceTransformLog2;
    template <class TSource>
    class YSourceTransformLogSpecifiedRange;
    class YMeterBase;
    class YMeter;
    class YMeterClassic;
    class YMeterFromTop;
    class YMeterFromZero;
    class YMeterStereo;
    class YMeterInterval;
    class YMeterCrest;
    class YTimeGraph;
    class TimeGraphPosGraphType;
    class YAxisBase;
    class YAxisdBLog;
    class YAxisStereo;
    class YTimeGraphSingle;
    class YTimeGraphInterval;
    class YView;
    template <class TSource, class TMeter>
    class YViewM;
    template <class TSource, class TTimeGraph>
    class YViewT;
    template <class TSource, class TMeter, class TTimeGraph>
    class YViewMT;
    template <class TFirst, class TSecond>
    class YViewCompound;
    template <class TBase>
    class YViewLoudnessEBUMT;
    template <class TBase>
    class YViewLoudnessMenu;
    class YViewLoudnessRangeEBU;
    class YViewWaveform;
    class YViewCrest;
    class YViewStereo;
    class YViewGainReduction;
    class YViewExcess;
    class YViewRangedLevel;

    // The other views the plug-in object holds (complete with YMeterViewKinds.h).
    using YViewPeak = YViewMT<YSourceTransformLog1<YSourcePeak>, YMeterClassic, YTimeGraphSingle>;
    using YViewTruePeak = YViewM<YSourceTransformLog1<YSourceTruePeak>, YMeterClassic>;
    using YViewLoudness =
        YViewLoudnessMenu<YViewLoudnessEBUMT<YViewMT<YSourceLoudnessEBU, YMeterClassic, YTimeGraphSingle>>>;
    using YViewPeakMid = YViewMT<YSourceTransformLog1<YSourcePeakMid>, YMeterClassic, YTimeGraphSingle>;
    using YViewPeakSide = YViewMT<YSourceTransformLog1<YSourcePeakSide>, YMeterClassic, YTimeGraphSingle>;
    using YViewMidSide = YViewCompound<YViewPeakMid, YViewPeakSide>;
    using YViewLevelDetector = YViewT<YSourceTransformLog2<YSourceSingleValueMaximize>, YTimeGraphSingle>;

    // The three modes of the loudness meter.
    enum class YLoudnessMode : int32_t
    {
        Momentary = 0,  // 0.4 s window
        ShortTerm = 1,  // 3 s window
        Integrated = 2, // gated average since the last reset
    };

    static constexpr int MaxChannels = 8;                // most channels metered
    static constexpr int DefaultMaximumBlockSize = 4096; // until SetChannels gives the host's
    static constexpr double DefaultSecondsPerPixel = 0.005;

    // Empty lists, metering enabled, panel visible, meters view selected, 0.005 s per pixel, static mode,
    // rate 44100 Hz, no channels. Allocates (the period detector).
    YMeters();
    // Deletes the time graphs, the meters and the sources, in this order.
    ~YMeters() override;

    YMeters(const YMeters&) = delete;
    YMeters& operator=(const YMeters&) = delete;

    // --- Registration (set-up only) ---------------------------------------------------------------------

    // Takes ownership of a source and makes this object its owner.
    void AddSource(std::unique_ptr<YSource> source);
    // Takes ownership of a meter, makes this object its owner and prepares it with the metered channels and
    // the rate.
    void AddMeter(std::unique_ptr<YMeter> meter);
    // Takes ownership of a time graph and makes this object its owner.
    void AddTimeGraph(std::unique_ptr<YTimeGraph> timeGraph);

    int GetSourceCount() const { return sources.GetCount(); }
    YSource* GetSource(int index) const { return sources.GetAt(index); }
    int GetMeterCount() const { return meters.GetCount(); }
    YMeter* GetMeter(int index) const { return meters.GetAt(index); }
    int GetTimeGraphCount() const { return timeGraphs.GetCount(); }
    YTimeGraph* GetTimeGraph(int index) const { return timeGraphs.GetAt(index); }

    // The lock that guards the histories (the plug-in's processing lock); null takes no lock. Not owned.
    void SetHistoryLock(YSynchronizer* lock) { historyLock = lock; }
    YSynchronizer* GetHistoryLock() const { return historyLock; }

    // --- Set-up and time base ------------------------------------------------------------------------------

    // Total channels = channels; metered channels = channels limited to 0 .. 8. A maximumBlockSize above 0
    // replaces the longest block the audio thread will hand over (buffers are sized for it). Then
    // SetSampleRate.
    void SetChannels(int channels, double sampleRate, int maximumBlockSize = 0);
    // Records the rate (a rate that is not above 0 keeps the old one), recomputes samples per pixel, sizes
    // the shared buffers, prepares every source, meter and time graph and, when detection is available, the
    // period detector. Allocates.
    void SetSampleRate(double sampleRate);
    // Every source's, meter's and time graph's Prepare with the metered channels and the rate.
    void PrepareAll();
    // Under the history lock: every source's and every meter's Reset.
    void ResetAll();
    // Under the history lock: every source's AlignHistory(0), then every time graph's Reset.
    void ResetHistories();
    // PrepareAll, marks the controls created, sorts the time graphs, attaches them to the time-graph
    // editor (with a panel), applies the settings that a load kept pending while the controls did not
    // exist (then Rebuild), and UpdateAll.
    void Initialize();
    // Keeps the settings aside (as Store writes them, when the controls exist), then under the history
    // lock clears the controls-created mark and deletes every time graph, meter and source; views must then
    // Forget their pointers. The next Initialize applies the kept settings.
    void DestroyAll();
    // Sorts the time graphs by ascending order, keeping registration order among equal orders.
    void SortTimeGraphs();

    // Eight pointers to one zero buffer of at least n values (grown when shorter: the sources never ask for
    // more than GetBlockCapacity, which is reserved beforehand, so the audio thread never grows it).
    const float* const* GetChannelBuffers(int n);

    double GetSampleRate() const { return sampleRate; }
    int GetMeteredChannels() const { return meteredChannels; }
    int GetTotalChannels() const { return totalChannels; }
    int GetMaximumBlockSize() const { return maximumBlockSize; }
    // Samples of one history pixel, at least 1 (audio-thread safe).
    int GetSamplesPerPixel() const { return samplesPerPixel; }
    // Samples per pixel the pixel buffers are sized for; samples per pixel never exceeds it.
    int GetPixelCapacity() const { return pixelCapacity; }
    // Longest block a source's ProcessBlock is handed: max(maximum block size, pixel capacity).
    int GetBlockCapacity() const;

    double GetSecondsPerPixel() const { return secondsPerPixel; }
    // The resolution: seconds per pixel clamped to 1e-6 .. 1 (NaN keeps the old value), samples per pixel
    // recomputed and the pixel buffers grown, under the history lock.
    void SetSecondsPerPixel(double seconds);
    // Zoom button: seconds per pixel x 0.75^step (+1 "TimePlus", -1 "TimeMinus"), as SetSecondsPerPixel.
    void ZoomTime(int step);

    // Bottom of every time graph in dB (default -40; at most -1).
    int GetTimeGraphFloor() const { return timeGraphFloor; }
    void SetTimeGraphFloor(int decibels);
    // The time graphs' vertical scale: 2 maps -80 ... 0 dB, 3 (the default) -40 ... 0 dB; any other value
    // counts as 2. Setting it moves the floor of every time graph, so it is set where no block reads the
    // sources (under the plug-in's processing lock).
    int32_t GetTimeGraphScale() const { return timeGraphScale; }
    void SetTimeGraphScale(int32_t scale);
    // Shows the scale on the time-graph editor: its left level axis takes the scale's range ("-80dB" or
    // "-40dB"), and the panel is laid out again. Main thread, after CreateControls; stored axis types that
    // wait for the controls still take over when they are applied.
    void ApplyTimeGraphScale();

    // Static mode: histories keep their pixel columns (an oscilloscope) instead of scrolling. Switching it
    // aligns every history (ResetHistories).
    bool IsStaticMode() const { return staticMode; }
    void SetStaticMode(bool on);
    // The write position the last GetHistory reported in static mode; -1 when none is known.
    int GetStaticWritePosition() const { return staticWritePosition; }
    void SetStaticWritePosition(int position) { staticWritePosition = position; }

    // Main thread, under the history lock: records the graph width and a visible panel, then sizes the
    // history of every time graph that is processed (the period length when one is detected, else the
    // width) and copies it into the graph.
    void SetGraphWidth(int width);
    int GetGraphWidth() const { return graphWidth; }
    // History length of the last SetGraphWidth.
    int GetHistoryLength() const { return historyLength; }

    // Period detection (the plug-in marks it available when its extended meters are on). Making it
    // available prepares the detector and reserves the pixel bound of rate / 20 samples under the history
    // lock; SetSampleRate prepares it again while available. Allocates.
    void SetDetectionAvailable(bool available);
    bool IsDetectionAvailable() const { return detectionAvailable; }
    // Whether the time base follows the detected period.
    void SetDetectSecondsPerPixel(bool on) { detectSecondsPerPixel = on; }
    bool IsDetectingSecondsPerPixel() const { return detectSecondsPerPixel; }
    // Audio thread: feeds n samples of the first output channel to the period detector and every 0.2 s
    // fits one or k whole periods of the detected frequency across the graph width (samples per pixel,
    // seconds per pixel, period length). Nothing unless detection is available and on, the panel visible
    // and the graph at least 1 pixel wide (the period length then becomes 0). Allocates nothing.
    void DetectPeriod(const float* samples, int n);
    // History length in pixels for the detected periods; 0 when none.
    int GetPeriodLength() const { return periodLength; }
    const YPitchDetectorFFT& GetPeriodDetector() const { return *periodDetector; }

    // --- Settings (main thread) --------------------------------------------------------------------------

    // Stores or loads the panel's settings through the context's item (the plug-in passes its settings
    // sub-item "Meters"): the attributes "SecondsPerPixel", "DetectSecondsPerPixel" (with detection),
    // "Mode" (with a parent panel), "Enabled", "TimeGraphStatic", "ProcessHiddenGraphs", "Axis1" and "Axis2",
    // then a sub-item per
    // meter ("M" and its name's letters and digits) with its source's settings and one per time graph
    // ("T" likewise) with "Visible" and "Alpha". A value at its default is removed rather than written; a
    // missing attribute loads the default, a missing sub-item leaves its meter as it is. While the
    // controls do not exist, loading keeps a copy of the whole item pending and storing writes that copy
    // back unchanged (nothing when none was loaded). Loaded numbers are clamped. Throws what the XML item
    // throws (allocation).
    void Store(YStoreContext& context);
    // Whether a loaded item waits for the controls.
    bool HasPendingSettings() const { return settingsPending; }

    // The label types of the left (side 0) and right (side 1) level axes: 0 "None", 1 "dB", 2 "-80dB",
    // 3 "-40dB", 4 "EBU +9", 5 "EBU +18", 6 "EBU +27"; set values are clamped to 0 .. 6. Left "dB" and
    // right "None" at first.
    int32_t GetAxisType(int side) const { return axisTypes[side == 0 ? 0 : 1]; }
    void SetAxisType(int side, int32_t type);
    // The name of an axis type (clamped), and the type of a name (ignoring case; unknown or empty: 0).
    static const char* AxisTypeName(int32_t type);
    static int32_t ParseAxisType(const YString& name);

    // --- Activity
    // -------------------------------------------------------------------------------------------

    // True only when the controls exist, freeze is off, metering is enabled, the panel is visible on screen
    // or in its pop-up window and the time-graph view is not selected; then the meter's shown flag.
    bool IsMeterActive(const YMeter& meter) const;
    // False unless the controls exist, freeze is off, metering is enabled and the panel is visible on
    // screen or in its pop-up window; then true when hidden graphs are processed; otherwise the graph's
    // shown flag when the time-graph view is selected and the graph is visible.
    bool IsTimeGraphActive(const YTimeGraph& graph) const;

    // The panel's switches (main thread; the audio thread reads them).
    bool AreControlsCreated() const { return controlsCreated; }
    void SetControlsCreated(bool created) { controlsCreated = created; }
    bool IsMeteringEnabled() const { return meteringEnabled; }
    void SetMeteringEnabled(bool enabled) { meteringEnabled = enabled; }
    bool IsPanelVisible() const { return panelVisible; }
    void SetPanelVisible(bool visible) { panelVisible = visible; }
    bool IsPopupShown() const { return popupShown; }
    void SetPopupShown(bool shown) { popupShown = shown; }
    bool IsTimeGraphViewSelected() const { return timeGraphViewSelected; }
    void SetTimeGraphViewSelected(bool selected) { timeGraphViewSelected = selected; }
    bool IsFrozen() const { return freeze; }
    void SetFreeze(bool frozen) { freeze = frozen; }
    bool AreHiddenGraphsProcessed() const { return processHiddenGraphs; }
    // Turning it on aligns every history to the static column (AlignHistories(GetStaticColumn())), so the
    // graphs that start running continue where the shown ones stand; no history is cleared, and turning it
    // off changes none.
    void SetProcessHiddenGraphs(bool on);

    // --- Panel (main thread) ------------------------------------------------------------------------------

    // The panel's entry: builds it in `parent` (the editor's meters area): the container "Controls" with
    // the button row ("TimeGraphSwitch", "TimePlus", "TimeMinus", "StaticMode", "TimeGraphSettings",
    // "Freeze", "MetersPopup", "Enable", "Help"), and beside it the containers "Meters" and "Disabled" and
    // the time-graph editor "TimeGraphEditor", of which one shows (ApplyMode). Layout kind below 2: the
    // buttons in a row above the views; 2 or more: in a column at their left. Then the caller adds the
    // meters (AddMeter makes their controls in "Meters") and the axes (AddControl), and calls Initialize.
    // Earlier controls are destroyed first. The parent must outlive the panel until DestroyControls.
    void CreateControls(YControl* parent, int32_t layoutKind = 0);
    // Keeps the settings aside (as Store writes them), forgets every panel control, deletes the pop-up
    // window and, under the history lock, every source, meter and time graph (their controls are detached
    // from the bars first); views must then Forget their pointers. Call it before the parent goes.
    void DestroyControls();
    // The "Meters" container (null without controls): where meters and axes go.
    YControl* GetParentControl() const;
    // Adds `control` to the last layout of the "Meters" container.
    void AddControl(YControl* control);
    // Shows the view the flags select (disabled, meters, time graphs), the buttons that fit, and aligns
    // the histories when the time-graph view opens (unless hidden graphs run anyway).
    void ApplyMode();
    // Hands the left and right axis types to the time-graph editor's two value axes and repaints it.
    void UpdateAxes();
    // Every meter's and time graph's Update, the meters' on-screen flags, then a repaint of "Meters".
    void UpdateAll();
    // ApplyMode, UpdateAxes, the time base recomputed, UpdateAll.
    void Rebuild();
    // The editor's periodic update: while the controls exist, freeze is off, metering is on and the panel
    // shows: in the meters view every meter's Refresh, then a repaint of the view shown.
    void OnTimer();
    // Moves the panel's controls to another parent (not while the pop-up window holds them).
    void SetParent(YControl* parent);
    // Opens the pop-up window "MetersPopup" with the whole panel in its container "GraphView", or closes
    // it (ClosePopup).
    void TogglePopup();
    // Moves the panel back to its parent and deletes the pop-up window.
    void ClosePopup();
    // Replaces the modeless time graph settings window by a new one over the "Meters" container and shows
    // it without blocking; it lives until the next one or until this object goes. Nothing without
    // controls.
    void ShowTimeGraphSettings();
    // The settings window built, shown, documented into `context` and destroyed (the help generator's).
    void DocumentTimeGraphSettings(YDocumentationContext* context);
    // Aligns every source's history to `position` (-1: no rotation; the partial pixels go in any case), under
    // the history lock.
    void AlignHistories(int position);
    // The column the graphs continue at after a change of the processed graphs: the static write position
    // in static mode (-1 while none is known), -1 when the histories scroll.
    int GetStaticColumn() const { return staticMode ? staticWritePosition.Load() : -1; }
    // The time-graph editor's paint: SetGraphWidth with its graph area's width.
    void OnEditorPaint(YOnNotifyParams* params);

    YGraphEditor* GetTimeGraphEditor() const { return timeGraphEditor; }
    YWindow* GetPopupWindow() const { return popupWindow.get(); }
    YWindow* GetSettingsWindow() const { return settingsWindow.get(); }
    // A panel button by id ("Freeze", "TimePlus" ...), null when there is none.
    YButton* GetButton(const YString& id) const;

private:
    void CreateButtons(bool row, int32_t mode);
    // The button handlers.
    void OnTimeGraphSwitch(YOnClickParams* params);
    void OnZoomButton(YOnClickParams* params);
    void OnStaticModeButton(YOnClickParams* params);
    void OnSettingsButton(YOnClickParams* params);
    // The settings button's documentation call-back: DocumentTimeGraphSettings.
    void OnDocumentSettingsButton(YOnItemParams<YDocumentationContext*>* params);
    void OnFreezeButton(YOnClickParams* params);
    void OnPopupButton(YOnClickParams* params);
    void OnEnableButton(YOnClickParams* params);
    void OnHelpButton(YOnClickParams* params);
    void OnEditorRightClick(YOnClickParams* params);
    void OnPopupClosed(YOnNotifyParams* params);
    // The view the flags select, shown through the switch.
    void SwitchView();
    // Forgets the panel's control pointers.
    void ForgetControls();

    // Recomputes samples per pixel from the rate and seconds per pixel, and grows the pixel capacity (and
    // every source's buffers, when grown) to cover it and, with detection, the detector's bound.
    void UpdateTimeBase();
    void ReserveAll();
    // Gives the period detector its fixed settings and the rate. Allocates.
    void PrepareDetector();

    YList<YSource, YItemType::Owned> sources;
    YList<YMeter, YItemType::Owned> meters;
    YList<YTimeGraph, YItemType::Owned> timeGraphs;
    YSynchronizer* historyLock = nullptr;

    double sampleRate = 44100.0;
    int32_t meteredChannels = 0;
    int32_t totalChannels = 0;
    int32_t maximumBlockSize = DefaultMaximumBlockSize;
    YMeterAtomic<int32_t> samplesPerPixel{1};
    YMeterAtomic<int32_t> pixelCapacity{1};
    YMeterAtomic<double> secondsPerPixel{DefaultSecondsPerPixel};
    int32_t timeGraphFloor = -40;
    int32_t timeGraphScale = 3;
    YMeterAtomic<bool> staticMode{true};
    YMeterAtomic<int32_t> staticWritePosition{-1};
    YMeterAtomic<int32_t> graphWidth{0};
    int32_t historyLength = 0;
    YMeterAtomic<int32_t> periodLength{0};

    YMeterAtomic<bool> controlsCreated{false};
    YMeterAtomic<bool> meteringEnabled{true};
    YMeterAtomic<bool> panelVisible{true};
    YMeterAtomic<bool> popupShown{false};
    YMeterAtomic<bool> timeGraphViewSelected{false};
    YMeterAtomic<bool> freeze{false};
    YMeterAtomic<bool> processHiddenGraphs{false};

    YMeterAtomic<bool> detectionAvailable{false};
    YMeterAtomic<bool> detectSecondsPerPixel{false};
    std::unique_ptr<YPitchDetectorFFT> periodDetector;
    int32_t detectorSamples = 0;

    int32_t axisTypes[2] = {1, 0};
    // The settings a load brought while the controls did not exist.
    YXmlItem pendingSettings;
    bool settingsPending = false;

    // Zeros that the channel pointers of a source without samples point at; never written, so a block of
    // mapped zero pages takes no memory however long the blocks are.
    YZeroedArray<float> zeroBuffer;
    const float* zeroPointers[MaxChannels] = {};

    // The panel: invalidators of the parent (or the pop-up window) and of the time-graph editor, the
    // controls (owned by the control tree), the pop-up window and the settings window.
    std::unique_ptr<YControlInvalidator> invalidators[2];
    YControl* parentPanel = nullptr;
    YControl* controlsContainer = nullptr;
    YControl* disabledContainer = nullptr;
    YControl* metersContainer = nullptr;
    YGraphEditor* timeGraphEditor = nullptr;
    YLayoutSwitch* switchLayout = nullptr;
    YList<YButton*> buttons;
    YList<YButton*> timeGraphButtons;
    // The level axes of the time-graph editor's left and right side.
    YAxisRendererLevelGeneralized leftAxis;
    YAxisRendererLevelGeneralized rightAxis;
    // The static write position's marker in the time-graph editor.
    std::unique_ptr<TimeGraphPosGraphType> positionLayer;
    std::unique_ptr<YWindow> popupWindow;
    YControl* popupContainer = nullptr;
    std::unique_ptr<YWindow> settingsWindow;
};

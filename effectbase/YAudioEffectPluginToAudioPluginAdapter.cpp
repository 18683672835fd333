// YAudioEffectPluginToAudioPluginAdapter: construction, the sub-systems, learning and the main-thread work.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/sync/YLocker.h"
#include "core/threads/YThread.h"
#include "effectbase/YEffectEditorSeam.h"
#include "effectbase/detail/YMainThreadQueue.h"
#include "effectbase/detail/YProcessingBuffers.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/presets/YLFOsPresetBase.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YProgressWindow.h"
#include "plugin/YAudioPluginAutomationAdapter.h"

#include <algorithm>
#include <cmath>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// --- Construction and destruction
// ------------------------------------------------------------------------------

Adapter::YAudioEffectPluginToAudioPluginAdapter()
    : mainThreadWork(std::make_unique<MainThreadQueue>(*this))
{
    mainThreadWorkEvent.AddHandler(this, &Adapter::OnMainThreadWork);
    // The queue stays registered until the destructor takes it out again, so mainThreadWork must
    // live at least as long as the registration.
    YEventProcessor::GetGlobal().AddPoster(mainThreadWork.get());
    // The context receives the address of this object's lock, so code that locks through the
    // context and code that locks initializationLock directly exclude each other.
    ModulationContext.initializationLock = &initializationLock;
    ModulationContext.version = int32_t(ProductVersion);
    ModulationContext.notifyEvent.AddHandler(this, &Adapter::OnOptimalGainRequest);

    PresetTriggerPrevious.SetNumber("Preset trigger - previous", YString(), YString(), YString(), nullptr,
                                    0.0, 1.0, 0.0);
    PresetTriggerPrevious.SetFlag(YPluginParameterDescriptor::FlagRandomize, false);
    PresetTriggerNext.SetNumber("Preset trigger - next", YString(), YString(), YString(), nullptr, 0.0, 1.0,
                                0.0);
    PresetTriggerNext.SetFlag(YPluginParameterDescriptor::FlagRandomize, false);

    // The transport fields start at -1, which no tempo or time signature can be. Zero would not do
    // as a mark for "not reported", since it is an ordinary position.
    HostTransport.tempo = -1.0;
    HostTransport.position = -1.0;
    HostTransport.barStartPosition = -1.0;
    HostTransport.samplePosition = -1.0;
    HostTransport.timeSignatureNumerator = -1;
    HostTransport.timeSignatureDenominator = -1;

    // DrainMainThreadWork raises both events, and the adapter handles them itself: one ends in
    // StepPreset, the other in ShowBypassState.
    OnPresetTriggerEvent.AddHandler(this, &Adapter::OnPresetTrigger);
    OnBypassChange.AddHandler(this, &Adapter::OnBypassChanged);
}

// The order matters. The queue leaves the event processor before the posted calls are cancelled,
// so that nothing is posted after the cancel, and both happen before the parameters and the effect
// go, so that no late OnMainThreadWork drains into a half-destroyed adapter.
Adapter::~YAudioEffectPluginToAudioPluginAdapter()
{
    ReleaseEditorSeam();
    YEventProcessor::GetGlobal().RemovePoster(mainThreadWork.get());
    mainThreadWorkEvent.CancelPosted();
    YGuard("YAudioEffectPluginToAudioPluginAdapter::~YAudioEffectPluginToAudioPluginAdapter",
           [&]
           {
               DestroyParameters();
               // The host's close command makes the DSP object delete itself.
               Effect = nullptr;
               // Effect is already null here, so code that runs during the close finds no object
               // instead of one that is being deleted.
               EffectHost.reset();
           });
}

// The seam is built on first use. After ReleaseEditorSeam the next call builds a new one, so a
// returned reference must not be kept across a release.
YEffectEditorSeam& Adapter::GetEditorSeam()
{
    if (m_editorSeam == nullptr)
        m_editorSeam = CreateEditorSeam();
    return *m_editorSeam;
}

void Adapter::ReleaseEditorSeam()
{
    m_editorSeam.reset();
}

// Processing is stopped before the automation adapters are released, and the counts then drop to
// zero so that loops over them find no parameters.
void Adapter::DestroyParameters()
{
    Stop();
    ReleaseAutomationAdapters();
    totalParameterCount = 0;
    hostParameterCount = 0;
}

void Adapter::CreateMultiParameters(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto* multiParameter = new YMultiParameter();
        multiParameter->Owner = this;
        // The index is read before Add, so it equals the position the object is about to take.
        // Further calls append: after a call with 4, the next object gets index 4.
        multiParameter->Index = MultiParameters.GetCount();
        MultiParameters.Add(multiParameter);
    }
    // These lists grow by the same count as MultiParameters, so slot i in each of them stands for
    // multi-parameter i. A null slot means that it has no control of that kind.
    for (YList<void*>* controls : {&MultiParameterKnobs, &MultiParameterEasyKnobs, &MultiParameterButtons,
                                   &MultiParameterSwitches, &MultiParameterEasySwitches})
        for (int32_t i = 0; i < count; ++i)
            controls->Add(nullptr);
    if (count > 0)
        EasyScreenAvailable = true;
    // The next block walks the longer list.
    QuietWalk.quiet = false;
}

void Adapter::CreateLFOs(int32_t count)
{
    // The first call's modulators keep their switches in one record of the plug-in's own.
    if (LFOSwitches == nullptr && LFOs.GetCount() == 0 && count > 0)
    {
        // The array is made once and is not regrown, because modulators are bound to its elements.
        // It holds at least LFOSwitchesRead entries even when fewer modulators are created: if
        // that constant were 4, a first call with 2 would allocate 4 entries and set
        // LFOSwitchCount to 2.
        LFOSwitches =
            std::make_unique<YPluginParameterDescriptor[]>(size_t(std::max(count, LFOSwitchesRead)));
        LFOSwitchCount = count;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t index = LFOs.GetCount();
        // Only indexes covered by the first call use the shared record; later modulators carry
        // their own switch. With a first call of 2 and a second of 3, modulators 0 and 1 are bound
        // to the array and 2 to 4 are not.
        auto* modulator = index < LFOSwitchCount ? new YLFO(LFOSwitches[size_t(index)]) : new YLFO();
        modulator->Owner = this;
        modulator->Index = index;
        LFOs.Add(modulator);
        AddSubProcessor(static_cast<YMIDIResetProcessor*>(modulator));
    }
    if (count > 0)
        LFOsEnabled = true;
    // True as soon as some modulator's switch lies outside the leading shared entries. If
    // LFOSwitchesRead were 4, a first call with 3 gives 3 > 3, false; one more modulator gives 4 >
    // min(3, 4), true.
    LaterLFOSwitches = LFOs.GetCount() > std::min(LFOSwitchCount, LFOSwitchesRead);
    // The next block walks the longer list.
    QuietWalk.quiet = false;
}

void Adapter::CreateControllers(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto* controller = new YControllerAssignment();
        controller->Owner = this;
        Controllers.Add(controller);
    }
    // The flag is only ever raised here. A count of zero leaves it as it was, so it keeps what
    // CreateNoteControllers or CreateArp may have set.
    if (count > 0)
        receivesMIDI = true;
}

void Adapter::CreateNoteControllers(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto* controller = new YNoteControllerAssignment();
        controller->Owner = this;
        NoteControllers.Add(controller);
    }
    if (count > 0)
        receivesMIDI = true;
}

void Adapter::CreateArp()
{
    // A second call destroys the earlier object, so pointers to it and handlers added to its
    // events do not carry over.
    Arp = std::make_unique<YArp>();
    Arp->Owner = this;
    receivesMIDI = true;
}

// --- Event handlers
// ----------------------------------------------------------------------------------------------

void Adapter::OnOptimalGainRequest(YOnNotifyParams*)
{
    // The channel counts are raised to MinChannels; a product without inputs offers no input names.
    if (inputChannelNames.IsEmpty())
        ComputeOptimalOutputGain();
}

void Adapter::OnPresetTrigger(YOnItemParams<int32_t>* params)
{
    // The item is the signed step: the main-thread drain sends -1 for previous and +1 for next.
    StepPreset(params->item);
}

// The notification does not say which modulator changed, so each switch is compared with the copy
// kept from the last pass, and only the ones that differ are handled.
void Adapter::OnModulatorEnabledChange(YOnNotifyParams*)
{
    for (int32_t i = 0; i < LFOs.GetCount(); ++i)
    {
        YLFO& modulator = *LFOs[i];
        const uint8_t on = modulator.IsEnabled() ? 1 : 0;
        if (on == modulator.EnabledCopy)
            continue;
        // The copy is updated before the call. If the handler's parameter writes lead back here,
        // this modulator no longer differs and is not handled twice.
        modulator.EnabledCopy = on;
        OnLFOEnabledChanged(i);
    }
}

void Adapter::OnBypassChanged(YOnNotifyParams*)
{
    ShowBypassState();
}

// --- Seams
// -----------------------------------------------------------------------------------------------------------

void Adapter::LoadProgramPreset(const YString& folder, int32_t program)
{
    PresetManager.LoadPresetFromFolder(nullptr, folder, program);
}

void Adapter::StepPreset(int32_t step)
{
    // A damaged presets file or preset ends the step quietly: the settings stay as they were.
    YGuard("YAudioEffectPluginToAudioPluginAdapter::StepPreset",
           [&]
           {
               // Without an owner the preset manager is not connected to a plug-in, and the step
               // is dropped.
               if (PresetManager.Owner != nullptr)
                   PresetManager.StepPreset(nullptr, step);
           });
}

bool Adapter::MetersAttached() const
{
    return Meters.AreControlsCreated();
}

YMeterViewOptions Adapter::GetMeterViewOptions() const
{
    YMeterViewOptions options;
    options.InputMeter = InputMeter;
    options.TruePeakOnOutput = TruePeakOnOutput;
    options.TruePeakMeter = TruePeakMeter;
    options.MidSideMeters = MidSideMeters;
    options.StereoWidthMeter = StereoWidthMeter;
    options.StereoWidthGraphVisible = StereoWidthGraphVisible;
    options.LoudnessMeter = LoudnessMeter;
    options.LoudnessRangeMeter = LoudnessRangeMeter;
    options.CrestMeter = CrestMeter;
    options.GainReductionMeter = GainReductionMeter;
    options.GainMeter = GainMeter;
    options.LevelDetectorMeter = LevelDetectorMeter;
    options.SaturationMeter = SaturationMeter;
    options.GainMeterMin = GainMeterMin;
    options.GainMeterMax = GainMeterMax;
    options.GainMeterStep = GainMeterStep;
    return options;
}

// --- Shared helpers
// ------------------------------------------------------------------------------------------

double Adapter::MapToTargetRange(double s, double value, double maxValue, double range, YRangeMode mode,
                                 bool invert)
{
    // s is the modulation signal from -1 to 1. With value, maxValue and range within 0 to 1, each
    // mode below keeps the result within 0 to 1 without a final clamp. Inverting mirrors the
    // signal, so the one-sided modes still move to the same side.
    if (invert)
        s = -s;
    switch (mode)
    {
    case YRangeMode::UpAndDown:
        // The swing is symmetrical and shrinks near an edge: value 0.9 with range 0.5 allows
        // min(0.1, 0.25) = 0.1, so the result runs from 0.8 to 1.0.
        return value + s * std::min(std::min(value, 1.0 - value), range / 2.0);
    case YRangeMode::FullRange:
    {
        // Here the width is kept and the centre moves instead: value 0.9 with range 0.5 gives d =
        // 0.25 and centre 0.75, so the result runs from 0.5 to 1.0.
        const double d = range / 2.0;
        return std::max(d, std::min(value, 1.0 - d)) + s * d;
    }
    case YRangeMode::UpOnly:
        // (s + 1) / 2 turns -1..1 into 0..1, so the value itself is the lowest point. Value 0.9
        // with range 0.5 runs from 0.9 to 1.0.
        return value + std::min(1.0 - value, range) * (s + 1.0) / 2.0;
    case YRangeMode::DownOnly:
        // The value is the highest point, reached at s = -1. Value 0.3 with range 0.5 can fall by
        // only 0.3 and reaches 0 at s = 1.
        return value - std::min(value, range) * (s + 1.0) / 2.0;
    case YRangeMode::Interval:
        // Range is ignored: s = -1 gives value and s = 1 gives maxValue, so 0.2 and 0.6 give 0.4
        // at s = 0. A maxValue below value simply reverses the direction.
        return value + (maxValue - value) * (s + 1.0) / 2.0;
    }
    return value;
}

// This reads the live parameter value, so a caller must keep a running block from writing it;
// RecordAutomation holds the processing lock for that.
void Adapter::SetTargetParameter(YParameterToEdit& target, int32_t index, YAudioPlugin& plugin)
{
    target.ParameterIndex = index;
    target.ParameterName = plugin.GetParameterID(index);
    target.RememberParameterValue(plugin.GetParameter(index));
}

YList<Adapter::YMultiParameter*> Adapter::SortMultiParametersByGroup() const
{
    YList<YMultiParameter*> named;
    for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
    {
        YMultiParameter* multiParameter = MultiParameters[i];
        // Multi-parameters without a name, or with a name that starts with an asterisk, are left
        // out, so the result can be shorter than MultiParameters. It holds the same object
        // pointers, and the caller must not delete them.
        if (!multiParameter->Name.IsEmpty() && multiParameter->Name[0] != u'*')
            named.Add(multiParameter);
    }
    // Forward and backward passes until one swaps nothing; equal groups are never exchanged.
    const auto after = [&](int i)
    { return YString::CompareNoCase(named[i]->Group, named[i + 1]->Group) > 0; };
    // Groups C, a, B become a, B, C in the forward pass; the backward pass then swaps nothing and
    // the loop ends. With fewer than two entries no pass runs.
    bool swapped = named.GetCount() > 1;
    while (swapped)
    {
        swapped = false;
        for (int i = 0; i + 1 < named.GetCount(); ++i)
            if (after(i))
            {
                named.Swap(i, i + 1);
                swapped = true;
            }
        if (!swapped)
            break;
        swapped = false;
        for (int i = named.GetCount() - 2; i >= 0; --i)
            if (after(i))
            {
                named.Swap(i, i + 1);
                swapped = true;
            }
    }
    return named;
}

bool Adapter::AcceptParameter(int32_t)
{
    return true;
}

// --- Learning
// --------------------------------------------------------------------------------------------------

void Adapter::SendAutomation(int32_t index, double value)
{
    // The base class is served first, so trouble while recording cannot keep the value from being
    // sent.
    YAudioPlugin::SendAutomation(index, value);
    YGuard("YAudioEffectPluginToAudioPluginAdapter::SendAutomation",
           [&]
           {
               for (int32_t i = 0; i < LFOs.GetCount(); ++i)
                   RecordAutomation(*LFOs[i], i, true, index, value);
               for (int32_t i = 0; i < MultiParameters.GetCount(); ++i)
                   RecordAutomation(*MultiParameters[i], i, false, index, value);
           });
}

// Widens the range of values seen for one parameter while its owner is recording. The first value
// only marks a starting point; a different one turns the target into an interval from the lowest
// to the highest value seen.
template <typename TContainer>
void Adapter::RecordAutomation(TContainer& owner, int32_t ownerIndex, bool modulator, int32_t index,
                               double value)
{
    if (!owner.Recording)
        return;
    // A new target reads its parameter, which a running block may be writing: the processing lock first
    // (already held inside processing), then the target lock, in the locks' order.
    const bool inProcessing = processingLock.IsOwnedByCurrentThread();
    // Ownership had to be sampled before this line, because afterwards this thread holds the lock
    // in either case.
    YLocker processing(processingLock);
    YLocker lock(modulator ? ModulatorTargetLock() : MultiParameterTargetLock());
    int32_t position = owner.FindTargetIndex(index);
    if (position < 0)
    {
        // A new target allocates: inside processing it waits for the main thread.
        if (inProcessing)
        {
            // The record carries the owner's index and not a pointer, so it can be checked again
            // when the main thread gets to it.
            mainThreadWork->Push(MainThreadQueue::LearnedValue{modulator, ownerIndex, index, value});
            return;
        }
        auto& target = owner.AddTarget();
        SetTargetParameter(target, index, *this);
        for (YPluginParameterDescriptor* descriptor : {&target.Value, &target.MaxValue})
        {
            // Value and previous are written together, here and below, so that the write leaves no
            // difference between them.
            descriptor->number.value = 0.5;
            descriptor->number.previous = 0.5;
        }
        target.ClearRecordedRange();
        owner.RefreshTargetDescriptors();
        // The new target is expected at the end of the list; AddTarget must keep appending for
        // this to hold.
        position = owner.GetTargetCount() - 1;
    }
    YParameterToEdit& target = owner.GetTarget(position);
    target.ParameterEnabled = true;
    // A minimum below -0.5 marks an empty recording, since normalised values do not go below 0.
    // The first value fills both ends and leaves Value, MaxValue, Range and RangeMode untouched.
    if (target.RecordedMin < -0.5)
    {
        target.RecordedMin = value;
        target.RecordedMax = value;
        return;
    }
    // Repeating the one value seen so far adds nothing, so the target's settings stay as they are
    // until the parameter really moves.
    if (std::fabs(value - target.RecordedMin) < 1e-20 && std::fabs(value - target.RecordedMax) < 1e-20)
        return;
    // Values 0.3, 0.7 and 0.5 in turn give a minimum of 0.3, a maximum of 0.7 and a range of 0.4;
    // the last one changes nothing because it lies inside.
    target.RecordedMin = std::min(target.RecordedMin, value);
    target.RecordedMax = std::max(target.RecordedMax, value);
    target.Value.number.value = target.RecordedMin;
    target.Value.number.previous = target.RecordedMin;
    target.MaxValue.number.value = target.RecordedMax;
    target.MaxValue.number.previous = target.RecordedMax;
    target.Range.number.value = target.RecordedMax - target.RecordedMin;
    target.Range.number.previous = target.Range.number.value;
    target.RangeMode = YRangeMode::Interval;
}

// Runs a queued value through RecordAutomation again, this time outside processing, so the target
// may be allocated. The indexes are checked because the value has waited in the queue. If
// recording has ended meanwhile the value is dropped, and if an earlier record already created the
// target, that one is widened.
void Adapter::CreateLearnedTarget(bool modulator, int32_t ownerIndex, int32_t index, double value)
{
    if (modulator && ownerIndex >= 0 && ownerIndex < LFOs.GetCount())
        RecordAutomation(*LFOs[ownerIndex], ownerIndex, true, index, value);
    else if (!modulator && ownerIndex >= 0 && ownerIndex < MultiParameters.GetCount())
        RecordAutomation(*MultiParameters[ownerIndex], ownerIndex, false, index, value);
}

// Carries out what other threads have asked for. Both the posted event and the editor timer come
// here, so a call may find nothing left to do. Each flag is cleared by the exchange before its
// work starts; a request raised during the work sets it again and is kept for the next drain.
void Adapter::DrainMainThreadWork()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::DrainMainThreadWork",
           [&]
           {
               if (mainThreadWork->retiredWindows.exchange(false))
                   DeleteRetiredEditorWindows();
               MainThreadQueue::LearnedValue record;
               while (mainThreadWork->Pop(record))
                   CreateLearnedTarget(record.modulator, record.ownerIndex, record.parameterIndex,
                                       record.value);
               // Steps are counted, not merged: two waiting previous steps raise two events of -1,
               // and each moves by one preset.
               for (int32_t n = mainThreadWork->TakeSteps(mainThreadWork->previousSteps); n > 0; --n)
                   OnPresetTriggerEvent.Call(YOnItemParams<int32_t>{nullptr, this, -1});
               for (int32_t n = mainThreadWork->TakeSteps(mainThreadWork->nextSteps); n > 0; --n)
                   OnPresetTriggerEvent.Call(YOnItemParams<int32_t>{nullptr, this, +1});
               if (mainThreadWork->sendAll.exchange(false))
                   YAudioPlugin::SendAllAutomation();
               if (mainThreadWork->bypassChanged.exchange(false))
                   OnBypassChange.Call(YOnNotifyParams{nullptr, this});
               YMIDIControlPair pair;
               // At most one controller and one note are reported per drain.
               if (mainThreadWork->TakeController(pair))
                   OnMIDIControllerReceived.Call(YOnItemParams<YMIDIControlPair>{nullptr, this, pair});
               if (mainThreadWork->TakeNote(pair))
                   OnMIDINoteReceived.Call(YOnItemParams<YMIDIControlPair>{nullptr, this, pair});
               // The exchange comes first in the condition, so the request is cleared even when
               // there is no Arp to notify.
               if (mainThreadWork->arpStep.exchange(false) && Arp != nullptr)
                   Arp->OnStep.Call(YOnNotifyParams{nullptr, Arp.get()});
               if (mainThreadWork->modulatorPreparation.exchange(false))
                   PrepareSwitchedOnLFOs();
               if (mainThreadWork->followerSnapshot.exchange(false))
               {
                   // The processing lock keeps blocks from running while the follower snapshots
                   // are taken.
                   YLocker processing(processingLock);
                   for (int32_t i = 0; i < LFOs.GetCount(); ++i)
                       if (LFOs[i]->FollowerSnapshotPending.load())
                           LFOs[i]->SnapshotFollower();
               }
           });
}

// Takes ownership of the window and leaves its destruction to the main-thread drain. A null window
// is ignored.
void Adapter::RetireEditorWindow(std::unique_ptr<YControl> window, bool shown)
{
    if (window == nullptr)
        return;
    {
        YLocker lock(retiredWindowsLock);
        retiredWindows.push_back(RetiredWindow{std::move(window), shown});
    }
    // The flag is set after the window is in the list, so a drain that sees the flag also finds
    // the window.
    mainThreadWork->retiredWindows.store(true);
    mainThreadWork->Raise();
}

void Adapter::DeleteRetiredEditorWindows()
{
    std::vector<RetiredWindow> retired;
    {
        YLocker lock(retiredWindowsLock);
        // The list is emptied under the lock, but the windows are hidden and destroyed after it is
        // released. A window retired meanwhile lands in the emptied list and waits for the next
        // drain.
        retired.swap(retiredWindows);
    }
    for (RetiredWindow& entry : retired)
    {
        if (entry.shown)
            YGuard("YAudioEffectPluginToAudioPluginAdapter::DeleteRetiredEditorWindows",
                   [&] { entry.window->HandleWindowHidden(); });
        // The deletion has a guard of its own, so a failure in HandleWindowHidden does not keep
        // the window from being destroyed.
        YGuard("YAudioEffectPluginToAudioPluginAdapter::DeleteRetiredEditorWindows",
               [&] { entry.window.reset(); });
    }
}

void Adapter::OnEditorTimer()
{
    SubSystemWindowsFollowed = false;
    // The drain does not depend on an open editor, and it comes before the meters are touched, so
    // retired windows and pending events are dealt with first.
    DrainMainThreadWork();
    if (editorOpen)
    {
        UpdateMetersVisibility();
        Meters.OnTimer();
    }
    YAudioPlugin::OnEditorTimer();
}

// --- Modulators switched on and off ------------------------------------------------------------------------

void Adapter::OnLFOEnabledChanged(int32_t index)
{
    if (index < 0 || index >= LFOs.GetCount())
        return;
    // The switch was written (by the editor, a state load or the host): the blocks look at the
    // modulators again.
    MarkValuesChanged();
    // Inside processing the host hears of the restored values from the main thread.
    const bool processing = processingLock.IsOwnedByCurrentThread();
    {
        // The processing lock is taken before the target lock, as in RecordAutomation; the
        // opposite order could deadlock. The inner scope releases both before the host is told or
        // modulators are prepared.
        YLocker processingLocker(processingLock);
        YLocker targets(ModulatorTargetLock());
        YLFO& modulator = *LFOs[index];
        const bool on = modulator.IsEnabled();
        for (int32_t i = 0; i < modulator.Targets.GetCount(); ++i)
        {
            YLFOParameter& target = *modulator.Targets[i];
            // A target that drives nothing must not write its parameter back.
            if (!target.ParameterEnabled)
                continue;
            // Switching on saves the parameter and switching off puts it back: a parameter at 0.4
            // that the modulator has moved to 0.9 returns to 0.4. A negative backup means there is
            // no saved value, and the parameter is left where it is.
            if (on)
                target.ValueBackup = GetParameter(target.ParameterIndex);
            else if (target.ValueBackup >= 0.0)
                SetParameter(target.ParameterIndex, false, target.ValueBackup);
        }
    }
    if (processing)
    {
        // The flag must be set before Raise, or the drain it triggers could run without seeing the
        // request.
        mainThreadWork->sendAll.store(true);
        mainThreadWork->Raise();
    }
    else
    {
        // A modulator switched on outside processing is prepared at once; inside, the block that finds
        // it unprepared asks the main thread.
        PrepareSwitchedOnLFOs();
        YAudioPlugin::SendAllAutomation();
    }
}

void Adapter::PostPresetStep(int32_t step)
{
    mainThreadWork->PostStep(step);
}

// This is a flag, not a count, so several changes before the next drain raise OnBypassChange once.
// Its handler therefore has to read the current state instead of toggling.
void Adapter::PostBypassChange()
{
    mainThreadWork->bypassChanged.store(true);
    mainThreadWork->Raise();
}

// Posts the event instead of calling it, so the caller does not run the drain itself; the work
// arrives later through OnMainThreadWork, which the constructor added as handler.
void Adapter::PostMainThreadWork()
{
    YOnNotifyParams params;
    params.sender = this;
    PostIfHandled(mainThreadWorkEvent, params);
}

void Adapter::OnMainThreadWork(YOnNotifyParams*)
{
    DrainMainThreadWork();
}

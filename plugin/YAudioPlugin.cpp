// YAudioPlugin: construction, channel arithmetic, transport, notifications and the default hooks.
#include "plugin/YAudioPlugin.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/events/YEventProcessor.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "text/streams/YStream.h"

#include <algorithm>
#include <cmath>

namespace
{
// A mode number is the index of its row, so a row's place here is part of its meaning: moving or
// inserting one would give existing mode numbers another row. The list may also be shorter than
// ChannelModeCount and still compile, leaving the last rows zero-initialised, so a new mode needs
// its row added here too.
const YAudioPlugin::ChannelModeInfo kChannelModes[YAudioPlugin::ChannelModeCount] = {
    {"Left + Right", "L+R", "Default setting for stereo (or mono) processing.", 2, 2},
    {"Left", "L", "Processes the left channel only.", 1, 2},
    {"Right", "R", "Processes the right channel only.", 1, 2},
    {"Mid", "M", "Processes mid content.", 1, 2},
    {"Side", "S", "Processes side content.", 1, 2},
    {"Mid + Side", "M+S", "Processes mid & side contents separately.", 2, 2},
    {"Left + Right (neg)", "L+R-", "Processes both channels, but inverts the right one.", 2, 2},
    {"Left & zero Right", "L (R0)", "Processes the left channel, silences right channel.", 1, 2},
    {"Right & zero Left", "R (L0)", "Processes the right channel, silences left channel.", 1, 2},
    {"Mid & zero Side", "M (S0)", "Processes the mid channel, silences side channel.", 1, 2},
    {"Side & zero Mid", "S (M0)", "Processes the side channel, silences mid channel.", 1, 2},
    {"Surround", "7.1", "Surround processing of up to 8 channels.", 8, 8},
};
} // namespace

// Hands out a pointer into the static table, which the caller must not free and which stays valid
// for the life of the module. Mode 11 gives the surround row; -1 or ChannelModeCount gives null,
// so callers have to test the result before reading it.
const YAudioPlugin::ChannelModeInfo* YAudioPlugin::GetChannelModeInfo(int32_t mode)
{
    if (mode < 0 || mode >= ChannelModeCount)
        return nullptr;
    return &kChannelModes[mode];
}

YAudioPlugin::YAudioPlugin()
{
    makerName = "Vornaxis";
    // Both rates start equal because the layout's upsampling factor starts at 1; SetSampleRate
    // keeps the same relation afterwards.
    hostSampleRate = sampleRate;
    LoadFactoryPresetsResource();
    processingInitializedEvent.AddHandler(this, &YAudioPlugin::OnProcessingInitializedEvent);
    stateLoadedEvent.AddHandler(this, &YAudioPlugin::OnStateLoadedEvent);
    panicEvent.AddHandler(this, &YAudioPlugin::OnPanicEvent);
    programChangeEvent.AddHandler(this, &YAudioPlugin::OnProgramChangeEvent);
    // Added last, so the global processor gets the poster only when all four events have their
    // handlers.
    YEventProcessor::GetGlobal().AddPoster(&notificationPoster);
}

YAudioPlugin::~YAudioPlugin()
{
    // Raised and posted notifications must not reach a dying object.
    YEventProcessor::GetGlobal().RemovePoster(&notificationPoster);
    Stop();
    // Cancelled only after the poster is removed and Stop has returned: cancelling earlier would
    // leave room for another post, whose handler would then run on a destroyed object.
    processingInitializedEvent.CancelPosted();
    stateLoadedEvent.CancelPosted();
    panicEvent.CancelPosted();
    programChangeEvent.CancelPosted();
    ReleaseAutomationAdapters();
    FreeProcessingResources();
}

// Cuts every listed adapter loose from this plug-in. Owned ones are deleted; the others live on
// with null links, so they can't reach a plug-in that no longer exists.
void YAudioPlugin::ReleaseAutomationAdapters()
{
    for (int i = automationAdapters.GetCount() - 1; i >= 0; --i)
    {
        AutomationAdapter* automationAdapter = automationAdapters[i];
        // Unlisted first, so that deleting it does not come back to this registry.
        automationAdapter->m_registry = nullptr;
        // An adapter that has meanwhile been tied to another plug-in keeps that link.
        if (automationAdapter->plugin == this)
            automationAdapter->plugin = nullptr;
        if (automationAdapter->owned)
            delete automationAdapter;
    }
    automationAdapters.Clear();
    ForgetIdentifiers();
}

// --- Notifications
// ------------------------------------------------------------------------------------------

void YAudioPlugin::PostProgramChange(int32_t program)
{
    // The number is stored before the flag is raised. The release on the flag pairs with the
    // acquire in PostRaisedNotifications, so whoever sees the flag also sees this number or a
    // later one. Changes to 5 and then 9 before the next posting share one flag, and only 9 is
    // posted.
    latestProgram.store(program, std::memory_order_relaxed);
    raisedNotifications.fetch_or(RaisedProgramChange, std::memory_order_release);
}

void YAudioPlugin::PostPanic()
{
    // Raising sets one bit and neither locks nor posts; several panics before the next posting
    // become one.
    raisedNotifications.fetch_or(RaisedPanic, std::memory_order_release);
}

void YAudioPlugin::PostProcessingInitialized()
{
    // Without an editor the notification is dropped, not kept for an editor opened later.
    if (editorExists)
        raisedNotifications.fetch_or(RaisedProcessingInitialized, std::memory_order_release);
}

void YAudioPlugin::PostStateLoaded()
{
    // Has no editor test of its own; Store makes it before calling.
    raisedNotifications.fetch_or(RaisedStateLoaded, std::memory_order_release);
}

void YAudioPlugin::PostRaisedNotifications() noexcept
{
    // Takes and clears all the flags in one atomic step. A flag raised after the exchange stays
    // for the next call, so none is lost between reading and clearing.
    const uint32_t raised = raisedNotifications.exchange(0, std::memory_order_acquire);
    if (raised == 0)
        return;
    YGuard("YAudioPlugin::PostRaisedNotifications",
           [&]
           {
               YOnNotifyParams notify;
               notify.sender = this;
               // The posts go out in this fixed order, whatever order the flags were raised in:
               // the flag word doesn't record which came first.
               if ((raised & RaisedProcessingInitialized) != 0)
                   PostIfHandled(processingInitializedEvent, notify);
               if ((raised & RaisedStateLoaded) != 0)
                   PostIfHandled(stateLoadedEvent, notify);
               if ((raised & RaisedPanic) != 0)
                   PostIfHandled(panicEvent, notify);
               if ((raised & RaisedProgramChange) != 0)
               {
                   YOnItemParams<int32_t> program;
                   program.sender = this;
                   // Relaxed is enough here, as the acquire exchange above already made the stored
                   // number visible.
                   program.item = latestProgram.load(std::memory_order_relaxed);
                   PostIfHandled(programChangeEvent, program);
               }
           });
}

void YAudioPlugin::OnProcessingInitializedEvent(YOnNotifyParams*)
{
    YGuard("YAudioPlugin::InitProcessingGUI", [&] { InitProcessingGUI(); });
}

void YAudioPlugin::OnStateLoadedEvent(YOnNotifyParams*)
{
    YGuard("YAudioPlugin::ActualiseGUIAfterStore", [&] { ActualiseGUIAfterStore(); });
}

void YAudioPlugin::OnPanicEvent(YOnNotifyParams*)
{
    YGuard("YAudioPlugin::ReinitializeProcessing", [&] { ReinitializeProcessing(); });
}

// Ignores the posted item and reads the newest number instead: if 3 was posted and 7 arrives
// before the handler runs, 7 is selected.
void YAudioPlugin::OnProgramChangeEvent(YOnItemParams<int32_t>*)
{
    // The posted number may be older than the last change that arrived while this post was pending.
    YGuard("YAudioPlugin::SelectProgram", [&] { SelectProgram(latestProgram.load()); });
}

// --- Virtual operations with their base behaviour
// -------------------------------------------------------------

void YAudioPlugin::Store(YStoreContext& context)
{
    // Saving does nothing here. An override of Store that wants the editor refreshed after a load
    // has to call this version or raise the notification itself.
    if (context.IsLoading() && editorExists)
        PostStateLoaded();
}

void YAudioPlugin::ActualiseGUIAfterStore()
{
    // The editor control lays itself out again once the window system is attached; nothing to do
    // without one.
}

int32_t YAudioPlugin::GetEffectiveProcessingChannels() const
{
    // Negative means that no host counts have been set yet, and the bus width stands in. Zero is a
    // real count and is returned as it is.
    return processingChannelCount < 0 ? channelsPerBus : processingChannelCount;
}

int32_t YAudioPlugin::GetProcessingInputChannels()
{
    if (inputChannelNames.IsEmpty())
        return 0;
    // The mode can ask for more than there is: 8 channels by mode with 2 effective ones give 2.
    return std::min(modeProcessedChannels, GetEffectiveProcessingChannels());
}

int32_t YAudioPlugin::GetProcessingOutputChannels()
{
    // A range test on the mode numbers: every mode numbered between these two takes this branch,
    // so the order of the enumerators matters. With two frame inputs the mode's own count is
    // returned uncapped, for example 1; with one frame input and 2 effective channels the result
    // is 2.
    if (frameLayout.channelMode >= ChannelModeMid && frameLayout.channelMode <= ChannelModeSideZeroMid)
        return frameLayout.frameInputChannels == 2 ? modeProcessedChannels : GetEffectiveProcessingChannels();
    return std::min(modeProcessedChannels, GetEffectiveProcessingChannels());
}

int32_t YAudioPlugin::GetInputChannels()
{
    if (inputChannelNames.IsEmpty())
        return 0;
    // Uses the mode's frame count where GetProcessingInputChannels uses its processed count. A
    // mode with 1 processed and 2 frame channels gives 2 here and 1 there, given 2 effective
    // channels.
    return std::min(modeFrameChannels, GetEffectiveProcessingChannels());
}

int32_t YAudioPlugin::GetOutputChannels()
{
    // No test of the input names: a plug-in without inputs still has outputs.
    return std::min(modeFrameChannels, GetEffectiveProcessingChannels());
}

void YAudioPlugin::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (adapter != nullptr && message != nullptr)
        adapter->GenerateMIDIEvent(offset, message);
}

void YAudioPlugin::SendMIDIEvent(int32_t offset, const uint8_t* message)
{
    GenerateMIDIEvent(offset, message);
}

void YAudioPlugin::SetBypass(bool bypassed)
{
    bypass.store(bypassed);
}

void YAudioPlugin::ScheduleBypass(bool bypassed, int32_t offset)
{
    // The offset goes in before the flag, so a reader that sees the new bypass state finds the
    // offset belonging to it. Negative offsets become 0. SetBypass on its own leaves the last
    // offset in place.
    bypassOffset.store(offset > 0 ? offset : 0);
    SetBypass(bypassed);
}

void YAudioPlugin::InitProcessingGUI()
{
}

void YAudioPlugin::SelectProgram(int32_t)
{
}

int32_t YAudioPlugin::GetLatencySamples()
{
    return 0;
}

int32_t YAudioPlugin::GetTailSamples()
{
    return -1;
}

double YAudioPlugin::GetOutputLimit()
{
    return -1.0;
}

void YAudioPlugin::ProcessUnprocessedChannel(float*, int32_t, int32_t)
{
}

void YAudioPlugin::Process(float**, float**, int32_t)
{
}

void YAudioPlugin::ProcessUpdate()
{
}

void YAudioPlugin::PrepareBlock(float**, float**, int32_t, bool)
{
}

void YAudioPlugin::ProcessMeters(float**, float**, int32_t)
{
}

void YAudioPlugin::PrepareForProcessingOnce(float**, float**, int32_t)
{
}

bool YAudioPlugin::ReadsSideChainInputs()
{
    return true;
}

int32_t YAudioPlugin::SetOutputGainParameter(double&)
{
    return 0;
}

bool YAudioPlugin::InitializeYWindows()
{
    return false;
}

YControl* YAudioPlugin::CreateEditorControl(YControl*, int32_t, int32_t)
{
    return nullptr;
}

void YAudioPlugin::CreateEditor(YControl*)
{
}

void YAudioPlugin::OnEditorDestroying()
{
}

void YAudioPlugin::OnEditorInitialized()
{
}

void YAudioPlugin::OnEditorReleased()
{
}

bool YAudioPlugin::ChangeEditorSize(int32_t width, int32_t height)
{
    // Fails without an adapter as well as when the adapter refuses the size.
    if (adapter == nullptr || !adapter->ChangeEditorSize(width, height))
        return false;
    // The editor control follows the size once the window system is attached.
    return true;
}

void YAudioPlugin::SetEditorOpen(bool open)
{
    editorOpen = open;
}

bool YAudioPlugin::RecreateEditor(bool)
{
    return false;
}

void YAudioPlugin::ApplyEditorSize()
{
}

void YAudioPlugin::ResetEditorForDocumentation()
{
}

void YAudioPlugin::GenerateEditorDoc(YDocumentationContext*)
{
}

void YAudioPlugin::OnParametersChanged()
{
}

void YAudioPlugin::OnTimer()
{
    YGuard("YAudioPlugin::OnEditorTimer", [&] { OnEditorTimer(); });
}

// --- Configuration ----------------------------------------------------------------------------------------

void YAudioPlugin::SetChannelCounts(int32_t hostInputs, int32_t hostOutputs)
{
    // The locks are taken in the order initialization, editor, processing, configuration, as in
    // the other setters here. Taking them in another order elsewhere could deadlock against these.
    YLocker initialization(initializationLock);
    YLocker editor(editorLock);
    YLocker processing(processingLock);
    {
        // A block passing through reads the host counts under this lock only.
        YLocker configuration(frameBuffers.ConfigurationLock);
        hostInputChannels = hostInputs;
        hostOutputChannels = hostOutputs;
    }
    const int32_t maximum = std::max(hostInputs, hostOutputs);
    // Only the larger count decides: going from 2 in and 8 out to 4 in and 8 out stores the new
    // host counts but doesn't initialise again.
    if (maximum != processingChannelCount)
    {
        // Set before InitProcessing, since the channel getters cap their results with it. The
        // configuration lock is already released at this point; the other three stay held through
        // the call.
        processingChannelCount = maximum;
        InitProcessing();
    }
}

bool YAudioPlugin::SetSampleRate(double rate)
{
    // A rate that is not a number would poison every coefficient, and an absurd one would size buffers
    // that follow the rate (the gain matcher's windows, the oversampler) beyond any memory.
    if (!(rate >= MinimumSampleRate && rate <= MaximumSampleRate))
        return false;
    YLocker initialization(initializationLock);
    YLocker editor(editorLock);
    YLocker processing(processingLock);
    YLocker configuration(frameBuffers.ConfigurationLock);
    hostSampleRate = rate;
    // The processing rate follows the host's: factor 4 at 48000 gives 192000. Only the rates
    // change here; this method doesn't start a re-initialisation.
    sampleRate = double(frameLayout.upsamplingFactor) * rate;
    return true;
}

void YAudioPlugin::SetMaximumBlockSize(int32_t samples)
{
    // A re-initialisation on the main thread reads it while the host sets it up on its own.
    YLocker initialization(initializationLock);
    YLocker editor(editorLock);
    YLocker processing(processingLock);
    // Out-of-range sizes are pulled into range, not refused as in SetSampleRate: 0 becomes 1.
    maximumBlockSize = std::clamp<int32_t>(samples, 1, MaximumBlockSize);
}

int32_t YAudioPlugin::GetHostFormatIndex() const
{
    // AAX falls to the default and gives -1, although GetHostFormatName has a name for it.
    switch (hostFormat)
    {
    case YHostFormat::VST:
    case YHostFormat::VST3:
    case YHostFormat::AU:
        return int32_t(hostFormat);
    default:
        return -1;
    }
}

const char* YAudioPlugin::GetHostFormatName() const
{
    switch (hostFormat)
    {
    case YHostFormat::VST:
        return "VST";
    case YHostFormat::VST3:
        return "VST3";
    case YHostFormat::AU:
        return "AU";
    case YHostFormat::AAX:
        return "AAX";
    default:
        return "";
    }
}

void YAudioPlugin::GetTransport(YHostTransport& result) const
{
    if (transport.playing)
    {
        result = transport;
        return;
    }
    // Without a running transport only the tempo is meaningful; the playing-changed flag is left alone.
    result.tempo = transport.tempo;
    // The caller's structure is overwritten field by field, with -1 marking values that are not
    // available, so nothing from an earlier playing state remains in these fields.
    result.position = -1.0;
    result.barStartPosition = -1.0;
    result.samplePosition = -1.0;
    result.timeSignatureNumerator = -1;
    result.timeSignatureDenominator = -1;
    result.playing = false;
    result.positionJumped = false;
    result.hostInfoValid = false;
    result.hostTimeValid = true;
}

// --- Factory presets
// ------------------------------------------------------------------------------------------

void YAudioPlugin::AdoptFactoryPresetDocument(const YXmlItem& document)
{
    // The list holds pointers into factoryPresetDocument, so it is emptied before the assignment
    // replaces the items they point to.
    factoryPresets.Clear();
    factoryPresetDocument = document;
    for (int i = 0; i < factoryPresetDocument.GetSubItemCount(); ++i)
    {
        // Taken from the member's copy, not from the argument, which is a local of the loading
        // methods and is gone once they return.
        YXmlItem* item = factoryPresetDocument.GetSubItemAt(i);
        if (item->GetName().EqualsNoCase(YString("preset")))
            factoryPresets.Add(item);
    }
}

void YAudioPlugin::LoadFactoryPresetsFile(const YString& path)
{
    YGuard("YAudioPlugin::LoadFactoryPresetsFile",
           [&]
           {
               // A missing file is no error; the present presets stay.
               if (!YFile::PathExists(path))
                   return;
               // Parsed apart first, so a damaged file leaves the presets that were there.
               YXmlItem loaded;
               try
               {
                   loaded.LoadFromFile(path, YXmlItem::DataFileLimits());
               }
               catch (const YException& e)
               {
                   YTraceMessage(e.message);
                   // Passed on after tracing, so the adoption below is skipped.
                   throw;
               }
               AdoptFactoryPresetDocument(loaded);
           });
}

void YAudioPlugin::LoadFactoryPresetsResource()
{
    YGuard("YAudioPlugin::YAudioPlugin",
           [&]
           {
               YModule* module = YGetModuleInstance();
               if (module == nullptr || !module->Resources.HasResource(YString("ypresets")))
                   return;
               YStream* stream = module->Resources.GetResource(YString("ypresets"))->GetStream();
               if (stream != nullptr)
                   LoadFactoryPresets(*stream);
           });
}

bool YAudioPlugin::LoadFactoryPresets(YStream& stream)
{
    return YGuard("YAudioPlugin::LoadFactoryPresets", false,
                  [&]
                  {
                      YXmlItem loaded;
                      if (!loaded.Parse(stream))
                          return false;
                      // Reached only after a complete parse, so a stream that fails leaves the
                      // present presets. A document without preset items still counts as success
                      // and empties the list.
                      AdoptFactoryPresetDocument(loaded);
                      return true;
                  });
}

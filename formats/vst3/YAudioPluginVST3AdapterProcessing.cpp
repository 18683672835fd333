// YAudioPluginVST3Adapter: the process call, the host's parameter changes, automation and MIDI sent to the
// host, latency reports and editor size requests.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YPluginAutomationHold.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "formats/vst3/YAudioPluginVST3Editor.h"
#include "formats/vst3/YVST3Mapping.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The body of a call towards the host: only with a component handler, never letting an exception out.
template <typename TBody>
void WithHandler(const char* qualifiedName, IComponentHandler* handler, TBody&& body)
{
    // The handler arrives as a copy of the pointer, so the null test and the body use the same
    // one. Without a handler the body does not run at all, and so no gesture is opened that the
    // host never heard of.
    YGuard(qualifiedName,
           [&]
           {
               if (handler != nullptr)
                   body(*handler);
           });
}
} // namespace

int32_t YAudioPluginVST3Adapter::HostSampleRate() const
{
    // Clamped while still a double, since converting one that int32_t cannot hold is undefined.
    // The lower bound gives a timed gesture at least one sample.
    return int32_t(std::clamp(m_hostRate, 1.0, 1.0e7));
}

tresult YAudioPluginVST3Adapter::process(ProcessData& data)
{
    YGuard("YAudioPluginVST3Adapter::process", [&] { RunBlock(data); });
    return kResultOk;
}

void YAudioPluginVST3Adapter::RunBlock(ProcessData& data)
{
    const int32_t samples = data.numSamples;
    // Offsets below are clamped to 0 ... samples - 1. With no samples the upper bound would lie
    // under the lower one, which std::clamp does not allow.
    if (samples < 1)
        return;
    // Runs before the plug-in processes, so a gesture opened during this block starts losing time
    // only with the next one.
    FinishAutomation(samples);

    if (IParameterChanges* changes = data.inputParameterChanges)
    {
        const int32 count = changes->getParameterCount();
        for (int32 k = 0; k < count; ++k)
        {
            IParamValueQueue* queue = changes->getParameterData(k);
            const int32 points = queue != nullptr ? queue->getPointCount() : 0;
            if (points < 1)
                continue;
            // Points at 0, 64 and 300 in a block of 256 samples give a single change: the third
            // value, at offset 255.
            int32 offset = 0;
            ParamValue value = 0.0;
            // Only the last point of a block counts.
            if (queue->getPoint(points - 1, offset, value) == kResultOk)
                ApplyParameterChange(value, queue->getParameterId(), std::clamp(offset, 0, samples - 1));
        }
    }

    const bool context = data.processContext != nullptr;
    // The context is read only for a block that something reads the transport in (the block's parameter
    // changes are in by now; its MIDI counts, as does a position the reader counts itself).
    const bool usesTransport = context && m_plugin->UsesHostTransport();
    const bool hostTransport =
        usesTransport && ((data.inputEvents != nullptr && data.inputEvents->getEventCount() > 0) ||
                          m_transport.CountsPosition() || m_plugin->ReadsHostTransport());
    if (hostTransport)
    {
        // Three cases from here: the context is read in full, the reader is only told how many
        // samples passed, or the plug-in uses no host transport. Without a context none applies,
        // and no transport is handed over.
        m_transport.ReadVst3(*data.processContext, samples, m_hostRate);
    }
    else if (usesTransport)
    {
        m_transport.SkipBlock(samples);
    }
    else if (context)
    {
        // Only the two validity flags are set and nothing is taken from the context; the transport
        // still goes to the plug-in below.
        m_transport.transport.hostInfoValid = true;
        m_transport.transport.hostTimeValid = true;
    }

    if (IEventList* events = data.inputEvents)
    {
        const int32 count = events->getEventCount();
        for (int32 k = 0; k < count; ++k)
        {
            // Zeroed anew for each event, so nothing of the previous one can remain. Events for
            // which EventToMessage finds no MIDI message are skipped.
            Event event{};
            uint8_t message[4];
            if (events->getEvent(k, event) == kResultOk && YVST3Mapping::EventToMessage(event, message))
                m_plugin->ScheduleMIDIEvent(std::clamp(event.sampleOffset, 0, samples - 1), message);
        }
    }

    // Handed over after the events: the copies read what the transport's reading has stored,
    // which by then has left the store buffer (copies right after it would wait for those stores).
    // A skipped block leaves the plug-in the transport it had: nothing reads it.
    if (hostTransport)
        m_plugin->SetLoop(m_transport.loopStart, m_transport.loopEnd);
    if (hostTransport || (context && !usesTransport))
        m_plugin->SetTransport(m_transport.transport);

    // With no buses the host is only delivering changes and events. They are scheduled by now,
    // nothing is rendered, and MIDI output waits in the queue for a later block.
    if (data.numInputs == 0 && data.numOutputs == 0)
        return;
    // The host's bus count may differ from the plug-in's, so both are passed. Each reach value
    // belongs to its own slot table and must stay paired with it between blocks.
    YVST3Mapping::MapBuses(data.inputs, data.numInputs, m_plugin->GetInputBusCount(), m_inputSlots,
                           m_inputReach);
    YVST3Mapping::MapBuses(data.outputs, data.numOutputs, m_plugin->GetOutputBusCount(), m_outputSlots,
                           m_outputReach);
    m_plugin->ProcessBlock(m_inputSlots, m_outputSlots, samples, true);

    // Taken after ProcessBlock, so that MIDI made in this block leaves with it. m_taken has the
    // queue's full capacity of 1024 events. If the host gives no output list, the queue is not
    // emptied.
    if (IEventList* events = data.outputEvents)
    {
        const int32_t count = m_midiOut.TakeAll(m_taken.get());
        for (int32_t k = 0; k < count; ++k)
            events->addEvent(m_taken[k]);
    }
}

void YAudioPluginVST3Adapter::FinishAutomation(int32_t samples)
{
    // Mostly no gesture is open: the block then takes no lock.
    if (!m_gestures.AnyOpen())
        return;
    WithHandler("YAudioPluginVST3Adapter::FinishAutomation", componentHandler,
                [&](IComponentHandler& handler)
                {
                    // Held across endEdit, so the list and what the host hears change together
                    // even when another thread begins or ends an edit. At 44100 Hz and 512 samples
                    // per block, one second runs out in the 87th block (86 blocks are 44032
                    // samples).
                    YLocker locker(m_gestureLock);
                    m_gestures.Advance(samples, [&](int32_t id) { handler.endEdit(ParamID(id)); });
                });
}

void YAudioPluginVST3Adapter::ApplyParameterChange(ParamValue value, ParamID id, int32_t offset)
{
    YGuard("YAudioPluginVST3Adapter::ApplyParameterChange",
           [&]
           {
               if (id == YVST3Mapping::kBypassId)
               {
                   // Exactly 0.5 counts as not bypassed.
                   m_plugin->SetBypass(value > 0.5, offset);
                   return;
               }
               if (id < ParamID(YVST3Mapping::kMaximumPluginParameters))
               {
                   // An index the plug-in does not have is dropped silently, as an echo is.
                   const int32_t index = int32_t(id);
                   // The host's echo of automation this adapter sends does not come back.
                   if (index < m_plugin->GetParameterCount() && !m_echo.IsEcho(index) &&
                       !m_plugin->IsAutomationHeld())
                       m_plugin->ScheduleParameterChange(offset, index, value);
                   return;
               }
               // What is left can only be a controller, which reaches the plug-in as a MIDI
               // message at the same offset: id 10007 is controller 7. Ids that ControllerMessage
               // refuses have no effect.
               uint8_t message[4];
               if (YVST3Mapping::ControllerMessage(id, value, message))
                   m_plugin->ScheduleMIDIEvent(offset, message);
           });
}

void YAudioPluginVST3Adapter::SendAutomation(int32_t index, double value)
{
    WithHandler("YAudioPluginVST3Adapter::SendAutomation", componentHandler,
                [&](IComponentHandler& handler)
                {
                    if (index < 0 || index >= m_plugin->GetParameterCount())
                        return;
                    // Set before the first call to the host and kept until the last. A host that
                    // answers performEdit by setting the same parameter from within the call then
                    // meets IsEcho, and the value is not written back.
                    YAutomationEcho::ParameterScope sending(m_echo, index);
                    {
                        YLocker locker(m_gestureLock);
                        // True only when the gesture is new, so a run of values sends one
                        // beginEdit. FinishAutomation later sends the matching endEdit.
                        if (m_gestures.Open(index, HostSampleRate()))
                            handler.beginEdit(ParamID(index));
                    }
                    // Called after the lock is released, so the host does not handle the value
                    // while the gesture list is blocked.
                    handler.performEdit(ParamID(index), value);
                });
}

void YAudioPluginVST3Adapter::BeginEdit(int32_t index)
{
    WithHandler("YAudioPluginVST3Adapter::BeginEdit", componentHandler,
                [&](IComponentHandler& handler)
                {
                    if (index < 0 || index >= m_plugin->GetParameterCount())
                        return;
                    YLocker locker(m_gestureLock);
                    // False if the host has already had beginEdit for this parameter, for instance
                    // from SendAutomation.
                    if (m_gestures.Hold(index))
                        handler.beginEdit(ParamID(index));
                });
}

void YAudioPluginVST3Adapter::EndEdit(int32_t index)
{
    WithHandler("YAudioPluginVST3Adapter::EndEdit", componentHandler,
                [&](IComponentHandler& handler)
                {
                    YLocker locker(m_gestureLock);
                    // An index without a held gesture gives false, so no endEdit goes out without
                    // its beginEdit.
                    if (m_gestures.Release(index))
                        handler.endEdit(ParamID(index));
                });
}

void YAudioPluginVST3Adapter::ParameterValuesChanged()
{
    WithHandler("YAudioPluginVST3Adapter::ParameterValuesChanged", componentHandler,
                [&](IComponentHandler& handler) { handler.restartComponent(kParamValuesChanged); });
}

void YAudioPluginVST3Adapter::SendAllAutomation()
{
    YGuard("YAudioPluginVST3Adapter::SendAllAutomation",
           [&]
           {
               // Read once, so the whole sweep and the closing endEdits go to the same handler.
               IComponentHandler* handler = componentHandler;
               if (handler == nullptr)
                   return;
               // Both holds last to the end of the body, the endEdit calls included. Meanwhile
               // values that the host sends back for plug-in parameters are ignored by
               // setParamNormalized and ApplyParameterChange.
               YAutomationEcho::HoldScope hold(m_echo);
               YPluginAutomationHold pluginHold(*m_plugin);
               const int32_t count =
                   std::min(m_plugin->GetParameterCount(), YVST3Mapping::kMaximumPluginParameters);
               for (int32_t index = 0; index < count; ++index)
                   handler->performEdit(ParamID(index), m_plugin->GetParameter(index));
               // Locked only after all the values are out; open gestures end once the host has the
               // final values.
               YLocker locker(m_gestureLock);
               m_gestures.CloseAll([&](int32_t id) { handler->endEdit(ParamID(id)); });
           });
}

void YAudioPluginVST3Adapter::SendBypassAutomation(bool bypassed)
{
    WithHandler("YAudioPluginVST3Adapter::SendBypassAutomation", componentHandler,
                [&](IComponentHandler& handler)
                {
                    // The bypass has no index in the echo marks, so the scope for a single
                    // parameter cannot be used here.
                    YAutomationEcho::HoldScope hold(m_echo);
                    YPluginAutomationHold pluginHold(*m_plugin);
                    handler.performEdit(YVST3Mapping::kBypassId, bypassed ? 1.0 : 0.0);
                });
}

void YAudioPluginVST3Adapter::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    Event event;
    // The event is read only if the conversion succeeded. The second argument marks the end of a
    // note: a note-off, or a note-on with velocity zero, which MIDI treats the same way.
    if (YVST3Mapping::MessageToEvent(offset, message, event))
        m_midiOut.Push(event,
                       event.type == uint16(EventType::kNoteOffEvent) || event.noteOn.velocity == 0.0f);
}

void YAudioPluginVST3Adapter::ReportLatency()
{
    WithHandler("YAudioPluginVST3Adapter::ReportLatency", componentHandler,
                [&](IComponentHandler& handler)
                {
                    // Only setActive raises this flag. A latency change during the Resume of
                    // setupProcessing is still reported.
                    if (!m_activating)
                        handler.restartComponent(kLatencyChanged);
                });
}

bool YAudioPluginVST3Adapter::ChangeEditorSize(int32_t width, int32_t height)
{
    return YGuard("YAudioPluginVST3Adapter::ChangeEditorSize", false,
                  [&]
                  {
                      // resizeView can lead back here before it returns, as the view takes its new
                      // size. Such a nested request is answered as done, which stops the
                      // recursion.
                      if (m_resizing)
                          return true;
                      // A resize needs an editor, a live view and the host's frame; ForgetView
                      // clears the last two together.
                      if (m_editor == nullptr || m_plugFrame == nullptr || m_editorView == nullptr)
                          return false;
                      m_resizing = true;
                      ViewRect rect{0, 0, width, height};
                      // The inner guard lets control reach the line that clears m_resizing even
                      // after a throw. Otherwise every later request would be answered true
                      // without resizing anything.
                      YGuard("YAudioPluginVST3Adapter::ChangeEditorSize",
                             [&] { m_plugFrame->resizeView(m_editorView, &rect); });
                      m_resizing = false;
                      return true;
                  });
}

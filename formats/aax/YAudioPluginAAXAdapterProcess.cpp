// YAudioPluginAAXAdapter: the audio callback, transport, MIDI and the plug-in's call-backs.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YPluginAutomationHold.h"
#include "formats/aax/YAAXGUI.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"

#include <algorithm>

// Runs the audio blocks of the host's instances and carries the plug-in's own changes back to the
// host. For each context the callback finds the adapter, and Process passes on transport, MIDI and
// channel pointers, runs the block and then posts the MIDI it produced. The audio callback and the
// plug-in's call-backs share the touch list under m_touchLock: automation opens timed touches that
// processed samples run down, while an edit gesture holds its touch until it ends. Values are sent
// through the base class with an echo mark, so the host's confirmation does not return to the
// plug-in.
void YAudioPluginAAXAdapter::YAAXProcessCallback(void* const inInstancesBegin[], const void* inInstancesEnd)
{
    YGuard("YAudioPluginAAXAdapter::YAAXProcessCallback",
           [&]
           {
               for (void* const* instance = inInstancesBegin; instance != inInstancesEnd; ++instance)
               {
                   // Each entry points to one context, an array of field pointers indexed by the
                   // kField constants.
                   auto* const* fields = static_cast<void* const*>(*instance);
                   if (fields == nullptr)
                       continue;
                   auto* adapter = static_cast<YAudioPluginAAXAdapter*>(
                       YAAXMapping::AdapterFromPrivateData(fields[YAAXMapping::kFieldPrivateData]));
                   if (adapter != nullptr)
                       adapter->Process(fields);
               }
           });
}

void YAudioPluginAAXAdapter::Process(void* const* fields)
{
    const auto* length = static_cast<const int32_t*>(fields[YAAXMapping::kFieldBufferLength]);
    // A missing or negative length counts as 0. The block still runs, so transport and MIDI are
    // passed on, but no touch time elapses.
    const int32_t samples = length == nullptr ? 0 : std::max(*length, 0);

    YAAXMapping::ReadTransport(Transport(), m_plugin->UsesHostTransport(), m_lastTransportPosition,
                               m_transport);
    m_plugin->SetTransport(m_transport.transport);
    m_plugin->SetLoop(m_transport.loopStart, m_transport.loopEnd);
    // Runs before the block, so a touch that the plug-in opens during this block is not shortened
    // by the block's own samples.
    FinishAutomation(samples);

    if (m_plugin->ReceivesMIDI())
    {
        if (auto* node = static_cast<AAX_IMIDINode*>(fields[YAAXMapping::kFieldMIDIIn]))
        {
            const AAX_CMidiStream* stream = node->GetNodeBuffer();
            // A missing stream or buffer ends the loop before its first packet. Each timestamp is
            // passed on as the event's offset.
            for (uint32_t k = 0; stream != nullptr && stream->mBuffer != nullptr && k < stream->mBufferSize;
                 ++k)
                m_plugin->ScheduleMIDIEvent(int32_t(stream->mBuffer[k].mTimestamp), stream->mBuffer[k].mData);
        }
    }

    // The context has one main input and one side chain, so no more than two buses can be filled.
    const int32_t buses = std::min(m_plugin->GetInputBusCount(), 2);
    YAAXMapping::PrepareInputs(static_cast<float* const*>(fields[YAAXMapping::kFieldAudioIn]),
                               static_cast<const int32_t*>(fields[YAAXMapping::kFieldSideChainIn]),
                               m_inputChannels, buses, m_inputPointers);
    // The host's output array holds its channels only; the block entry reads eight per bus.
    auto* const* outputs = static_cast<float* const*>(fields[YAAXMapping::kFieldAudioOut]);
    // With stereo output, entries 0 and 1 take the host's pointers and 2 to 7 become null. All
    // eight are rewritten in every block, so no pointer from an earlier block remains among them.
    for (int32_t c = 0; c < 8; ++c)
        m_outputPointers[c] = outputs != nullptr && c < m_outputChannels ? outputs[c] : nullptr;
    // The queue is emptied after this call, so MIDI the plug-in generates while processing leaves
    // with the same block.
    m_plugin->ProcessBlock(m_inputPointers, m_outputPointers, samples, true);

    // Packets wait for this block only: without MIDI output they are dropped.
    const int32_t count = m_midiOut.TakeAll(m_taken.get());
    auto* node = static_cast<AAX_IMIDINode*>(fields[YAAXMapping::kFieldMIDIOut]);
    if (m_plugin->SendsMIDI() && node != nullptr)
    {
        // m_taken has room for kMIDIQueueCapacity packets, the same as the queue, so a full queue
        // fits.
        for (int32_t k = 0; k < count; ++k)
            node->PostMIDIPacket(&m_taken[size_t(k)]);
    }
}

void YAudioPluginAAXAdapter::FinishAutomation(int32_t samples)
{
    YLocker locker(m_touchLock);
    // The identifier text is a temporary that lives until the release call returns.
    m_touched.Advance(samples, [&](int32_t index)
                      { AAX_CEffectParameters::ReleaseParameter(YAAXMapping::IdentifierText(index).Get()); });
}

void YAudioPluginAAXAdapter::SendAutomation(int32_t index, double value)
{
    YGuard("YAudioPluginAAXAdapter::SendAutomation",
           [&]
           {
               // The echo record is sized to the parameter count, so an index outside it must stop
               // here.
               if (index < 0 || index >= m_plugin->GetParameterCount())
                   return;
               const YAAXMapping::IdentifierText id(index);
               // The host's echo of this one parameter is dropped while it is sent.
               YAutomationEcho::ParameterScope sending(m_echo, index);
               {
                   YLocker locker(m_touchLock);
                   // The touch lasts m_sampleRate samples: at 44100 Hz, 87 blocks of 512 samples
                   // cover it. The host hears a touch only when Open reports a new one, and the
                   // lock is dropped before the value is sent.
                   if (m_touched.Open(index, int32_t(m_sampleRate)))
                       AAX_CEffectParameters::TouchParameter(id.Get());
               }
               // The base version is named on purpose: this class's override handles host requests
               // and would set the plug-in again.
               AAX_CEffectParameters::SetParameterNormalizedValue(id.Get(), value);
           });
}

void YAudioPluginAAXAdapter::BeginEdit(int32_t index)
{
    YGuard("YAudioPluginAAXAdapter::BeginEdit",
           [&]
           {
               if (index < 0 || index >= m_plugin->GetParameterCount())
                   return;
               YLocker locker(m_touchLock);
               // The touch is sent under the lock, so a release from the audio callback cannot
               // slip in between.
               if (m_touched.Hold(index))
                   AAX_CEffectParameters::TouchParameter(YAAXMapping::IdentifierText(index).Get());
           });
}

void YAudioPluginAAXAdapter::EndEdit(int32_t index)
{
    YGuard("YAudioPluginAAXAdapter::EndEdit",
           [&]
           {
               YLocker locker(m_touchLock);
               // Release decides whether the host is told, so an end without an open gesture need
               // not send anything.
               if (m_touched.Release(index))
                   AAX_CEffectParameters::ReleaseParameter(YAAXMapping::IdentifierText(index).Get());
           });
}

void YAudioPluginAAXAdapter::SendAllAutomation()
{
    YGuard("YAudioPluginAAXAdapter::SendAllAutomation",
           [&]
           {
               // This hold covers all parameters, unlike the single-parameter scope in
               // SendAutomation. UpdateParameterNormalizedValue checks both it and the plug-in's
               // hold, so the values sent below do not come back.
               YAutomationEcho::HoldScope hold(m_echo);
               YPluginAutomationHold pluginHold(*m_plugin);
               const int32_t count = m_plugin->GetParameterCount();
               for (int32_t index = 0; index < count; ++index)
                   AAX_CEffectParameters::SetParameterNormalizedValue(
                       YAAXMapping::IdentifierText(index).Get(), m_plugin->GetParameter(index));
               // Touches are closed after the last value, so values of touched parameters still
               // arrive within their touch.
               YLocker locker(m_touchLock);
               m_touched.CloseAll(
                   [&](int32_t index)
                   { AAX_CEffectParameters::ReleaseParameter(YAAXMapping::IdentifierText(index).Get()); });
           });
}

void YAudioPluginAAXAdapter::SendBypassAutomation(bool bypassed)
{
    YGuard("YAudioPluginAAXAdapter::SendBypassAutomation",
           [&]
           {
               // The bypass has no parameter index to mark, so the general hold is used.
               YAutomationEcho::HoldScope hold(m_echo);
               AAX_CEffectParameters::SetParameterNormalizedValue(cDefaultMasterBypassID,
                                                                  bypassed ? 1.0 : 0.0);
           });
}

void YAudioPluginAAXAdapter::GenerateMIDIEvent(int32_t offset, const uint8_t* message)
{
    // At least three bytes must be readable. The third matters because MIDI also writes a note off
    // as a note on with velocity 0.
    if (message != nullptr)
        m_midiOut.Push(YAAXMapping::MakePacket(offset, message), YIsMIDINoteOff(message[0], message[2]));
}

void YAudioPluginAAXAdapter::ReportLatency()
{
    YGuard("YAudioPluginAAXAdapter::ReportLatency",
           [&]
           {
               // Before construction has finished or without a controller the report is dropped;
               // PreparePlugin sends the latency during initialisation.
               if (m_constructed && Controller() != nullptr)
                   Controller()->SetSignalLatency(m_plugin->GetLatency());
           });
}

bool YAudioPluginAAXAdapter::ChangeEditorSize(int32_t width, int32_t height)
{
    YGuard("YAudioPluginAAXAdapter::ChangeEditorSize",
           [&]
           {
               // With no GUI attached the request is dropped.
               if (m_gui != nullptr)
                   m_gui->RequestViewSize(width, height);
           });
    return false;
}

// YAudioPlugin sample-accurate events: queueing MIDI messages and parameter changes at block offsets.
#include "core/YLocker.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr)
        return;
    const YScheduledEvent event = YScheduledEvent::Message(offset, message);
    if (offset >= 1 && sampleAccurateEvents)
    {
        YAudioPluginFrame::QueueScheduledEvent(*this, event);
        return;
    }
    // Applied at once, but never beside a re-initialisation that resets the MIDI state and the rates:
    // under the processing lock, and only while the initialisation lock is free (one try, as a block
    // does); otherwise it waits in the queue for the next processed block, which applies it first.
    YTryLocker initialization(initializationLock, 0);
    if (!initialization.IsLocked())
    {
        YScheduledEvent due = event;
        due.Offset = 0;
        YAudioPluginFrame::QueueScheduledEvent(*this, due);
        return;
    }
    YTryLocker processing(processingLock, YTimeoutInfinite);
    if (processing.IsLocked())
        YGuard("ScheduleMIDIEvent", [&] { ProcessMIDIEvent(offset, message); });
}

void YAudioPlugin::ScheduleParameterChange(int32_t offset, int32_t index, double value)
{
    const YScheduledEvent event = YScheduledEvent::Parameter(offset, index, value);
    if (offset >= 1 && sampleAccurateEvents)
    {
        YAudioPluginFrame::QueueScheduledEvent(*this, event);
        return;
    }
    // As a MIDI event due at once: never beside a re-initialisation, under the processing lock.
    YTryLocker initialization(initializationLock, 0);
    if (!initialization.IsLocked())
    {
        YScheduledEvent due = event;
        due.Offset = 0;
        YAudioPluginFrame::QueueScheduledEvent(*this, due);
        return;
    }
    YTryLocker processing(processingLock, YTimeoutInfinite);
    if (processing.IsLocked())
        YGuard("ScheduleParameterChange", [&] { SetParameterIfChanged(index, false, value); });
}

void YAudioPluginFrame::QueueScheduledEvent(YAudioPlugin& plugin, const YScheduledEvent& event)
{
    // Nothing is applied here, outside the processing lock: a full queue coalesces its earliest events
    // (the list's documented order), which the next block applies first.
    plugin.scheduledEvents.AddOrCoalesce(event);
}

void YAudioPluginFrame::ApplyScheduledEvent(YAudioPlugin& plugin, const YScheduledEvent& event)
{
    YGuard("YAudioPlugin::ProcessSubBlocks",
           [&]
           {
               if (event.Type == YScheduledEvent::Kind::ParameterChange)
                   plugin.SetParameterIfChanged(event.ParameterIndex, false, event.Value);
               else
                   plugin.ProcessMIDIEvent(0, event.MIDI);
           });
}

int32_t YAudioPluginFrame::ApplyDueScheduledEvents(YAudioPlugin& plugin, int32_t n, int32_t least)
{
    YScheduledEventList& events = plugin.scheduledEvents;
    // Coalesced events came before every queued one.
    events.TakeCoalesced([&](const YScheduledEvent& event) { ApplyScheduledEvent(plugin, event); });
    while (!events.IsEmpty())
    {
        const YScheduledEvent event = events.GetEarliest();
        if (event.Offset > 0)
        {
            n = std::min(n, std::max(event.Offset, least));
            break;
        }
        events.RemoveEarliest();
        ApplyScheduledEvent(plugin, event);
    }
    events.LowerOffsets(n);
    return n;
}

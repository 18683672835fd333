// YAudioPlugin sample-accurate events: queueing MIDI messages and parameter changes at block offsets.
#include "core/sync/YLocker.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

#include <algorithm>

namespace
{
// Schedules `event`: queued at its offset when it lies inside the block and events are sample-accurate;
// otherwise applied at once by `apply`, but never beside a re-initialisation that resets the MIDI state
// and the rates: under the processing lock, and only while the initialisation lock is free (one try, as
// a block does); else it waits in the queue for the next processed block, which applies it first.
template <typename TApply>
void Schedule(YAudioPlugin& plugin, const YScheduledEvent& event, const char* name, TApply&& apply)
{
    if (event.Offset >= 1 && plugin.sampleAccurateEvents)
    {
        YAudioPluginFrame::QueueScheduledEvent(plugin, event);
        return;
    }
    YTryLocker initialization(plugin.initializationLock, 0);
    if (!initialization.IsLocked())
    {
        YScheduledEvent due = event;
        due.Offset = 0;
        YAudioPluginFrame::QueueScheduledEvent(plugin, due);
        return;
    }
    YTryLocker processing(plugin.processingLock, YTimeoutInfinite);
    if (processing.IsLocked())
        YGuard(name, apply);
}
} // namespace

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr)
        return;
    Schedule(*this, YScheduledEvent::Message(offset, message), "ScheduleMIDIEvent",
             [&]
             {
                 ProcessMIDIEvent(offset, message);
                 MarkValuesChanged();
             });
}

void YAudioPlugin::ScheduleParameterChange(int32_t offset, int32_t index, double value)
{
    Schedule(*this, YScheduledEvent::Parameter(offset, index, value), "ScheduleParameterChange",
             [&] { SetParameterIfChanged(index, false, value); });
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
               {
                   plugin.ProcessMIDIEvent(0, event.MIDI);
                   // Controllers and notes write parameter values (learnt assignments, followed notes).
                   plugin.MarkValuesChanged();
               }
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

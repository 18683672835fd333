// YAudioPlugin sample-accurate events: queueing MIDI messages and parameter changes at block offsets.
#include "plugin/YAudioPlugin.h"
#include "plugin/detail/YAudioPluginFrame.h"

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const uint8_t* message)
{
    if (message == nullptr)
        return;
    if (offset >= 1 && sampleAccurateEvents)
    {
        // A full queue never drops anything (a lost note-off would hang a note): its earliest event is
        // applied at once instead.
        if (scheduledEvents.IsFull())
            YAudioPluginFrame::ApplyEarliestScheduledEvent(*this);
        scheduledEvents.Add(YScheduledEvent::Message(offset, message));
        return;
    }
    YGuard("ScheduleMIDIEvent", [&] { ProcessMIDIEvent(offset, message); });
}

void YAudioPlugin::ScheduleParameterChange(int32_t offset, int32_t index, double value)
{
    if (offset >= 1 && sampleAccurateEvents)
    {
        if (scheduledEvents.IsFull())
            YAudioPluginFrame::ApplyEarliestScheduledEvent(*this);
        scheduledEvents.Add(YScheduledEvent::Parameter(offset, index, value));
        return;
    }
    YGuard("ScheduleParameterChange", [&] { SetParameterIfChanged(index, false, value); });
}

void YAudioPluginFrame::ApplyScheduledEvent(YAudioPlugin& plugin, const YScheduledEvent& event)
{
    YGuard("YAudioPlugin::ProcessSubBlocks",
           [&]
           {
               if (event.Type == YScheduledEvent::ParameterChange)
                   plugin.SetParameterIfChanged(event.ParameterIndex, false, event.Value);
               else
                   plugin.ProcessMIDIEvent(0, event.MIDI);
           });
}

void YAudioPluginFrame::ApplyEarliestScheduledEvent(YAudioPlugin& plugin)
{
    YScheduledEventList& events = plugin.scheduledEvents;
    if (events.IsEmpty())
        return;
    events.SortByOffset();
    const YScheduledEvent earliest = events[0];
    events.RemoveFront(1);
    ApplyScheduledEvent(plugin, earliest);
}

int32_t YAudioPluginFrame::ApplyDueScheduledEvents(YAudioPlugin& plugin, int32_t n)
{
    YScheduledEventList& events = plugin.scheduledEvents;
    int due = 0;
    const int pending = events.GetCount();
    while (due < pending && events[due].Offset <= 0)
        ++due;
    if (due < pending)
        n = std::min(n, events[due].Offset);
    for (int i = 0; i < due; ++i)
    {
        const YScheduledEvent event = events[i];
        ApplyScheduledEvent(plugin, event);
    }
    events.RemoveFront(due);
    events.LowerOffsets(n);
    return n;
}

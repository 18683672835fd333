// YMIDIProcessorBase: note bookkeeping, pedal, controllers and forwarding.
#include "plugin/midi/YMIDIProcessorBase.h"

#include "core/YException.h"

#include <cstring>

// Counts held notes per channel and note, holds back note-offs while the pedal is down, and passes
// events to sub-processors, which keep counters of their own. Note and pedal events reach the
// listening sub-processors first and are then applied here. With the pedal down, a note-off raises
// the deferred count and leaves the held count alone; pedal-up turns deferred counts into
// note-offs through ProcessNote. A channel total is kept as the sum of its held counts, and a
// total found too low leads to ProcessPanic. The tables have no values until WriteCounters runs,
// so readers test m_countersWritten first.
YMIDIProcessorBase::YMIDIProcessorBase()
{
    // With m_counted still false this does not touch the tables, which stay unwritten until a note
    // is counted.
    ClearCounters();
}

YMIDIProcessorBase::~YMIDIProcessorBase() = default;

void YMIDIProcessorBase::ClearCounters()
{
    // Must come before the early return, because the pedal can be down while no note is counted.
    m_sustainDown = false;
    if (!m_counted)
        return;
    // Counted notes imply written tables.
    std::memset(m_deferred, 0, sizeof(m_deferred));
    std::memset(m_held, 0, sizeof(m_held));
    std::memset(m_totals, 0, sizeof(m_totals));
    m_counted = false;
}

void YMIDIProcessorBase::WriteCounters()
{
    // Runs its clear once per object. ClearCounters leaves this flag set, since its zeros are
    // valid values.
    if (m_countersWritten)
        return;
    std::memset(m_deferred, 0, sizeof(m_deferred));
    std::memset(m_held, 0, sizeof(m_held));
    std::memset(m_totals, 0, sizeof(m_totals));
    m_countersWritten = true;
}

bool YMIDIProcessorBase::IsListening(int channel) const
{
    if (enabled != nullptr && !*enabled)
        return false;
    // The unsigned cast makes the shift bring in zeros, and the & 31 keeps the shift count in
    // range. A mask of 5 takes channels 0 and 2: 5 >> 2 is 1, whose low bit is set, while 5 >> 1
    // is 2, whose low bit is not.
    return ((uint32_t(channelMask) >> (uint32_t(channel) & 31u)) & 1u) != 0;
}

void YMIDIProcessorBase::AddSubProcessor(YMIDIProcessorBase* processor, int32_t mask, const bool* enabledFlag)
{
    if (processor == nullptr)
        return;
    // Mask and flag are stored in the sub-processor itself, so registering it with a second parent
    // replaces what the first one set.
    processor->channelMask = mask;
    processor->enabled = enabledFlag;
    subProcessors.Add(processor);
}

int32_t YMIDIProcessorBase::GetHeldCount(int channel, int note) const
{
    return m_countersWritten && IsCounted(channel, note) ? m_held[channel][note] : 0;
}

int32_t YMIDIProcessorBase::GetDeferredCount(int channel, int note) const
{
    return m_countersWritten && IsCounted(channel, note) ? m_deferred[channel][note] : 0;
}

int32_t YMIDIProcessorBase::GetChannelTotal(int channel) const
{
    return m_countersWritten && channel >= 0 && channel < ChannelRows ? m_totals[channel] : 0;
}

void YMIDIProcessorBase::ResetNotes()
{
    // Here only the enabled flag decides, not the channel mask, because a reset concerns all
    // channels. No note-offs are sent.
    for (int i = 0; i < subProcessors.GetCount(); ++i)
    {
        YMIDIProcessorBase* sub = subProcessors[i];
        if (sub->enabled == nullptr || *sub->enabled)
            sub->ResetNotes();
    }
    ClearCounters();
}

void YMIDIProcessorBase::ProcessNotePerform(YMIDINoteEvent&)
{
}

void YMIDIProcessorBase::ProcessNote(YMIDINoteEvent& event)
{
    ProcessNotePerform(event);
}

void YMIDIProcessorBase::ProcessNoteEvent(YMIDINoteEvent& event, bool perform)
{
    // The sub-processors get the same event object and fill its count fields with their own
    // numbers. This processor's bookkeeping has to follow, so that its handler sees its own
    // counts.
    DispatchNote(event);
    ProcessNotePerformCore(event, perform);
}

void YMIDIProcessorBase::ProcessNotePerformCore(YMIDINoteEvent& event, bool perform)
{
    YGuard("YMIDIProcessorBase::ProcessNotePerformCore",
           [&]
           {
               const int c = event.channel;
               const int n = event.note;
               if (!IsCounted(c, n))
               {
                   // Outside the table nothing is counted; the event still reaches the processor.
                   event.noteCount = 0;
                   event.channelCount = 0;
                   event.sustain = m_sustainDown;
                   if (perform)
                       ProcessNotePerform(event);
                   return;
               }
               // Has to run before the tables are read, since they may not hold values yet.
               WriteCounters();
               int32_t& held = m_held[c][n];
               int32_t& total = m_totals[c];
               if (event.kind == YMIDINoteEvent::KindNoteOn)
               {
                   m_counted = true;
                   ++held;
                   ++total;
               }
               else if (event.kind == YMIDINoteEvent::KindNoteOff)
               {
                   // Note 60 on, pedal down, note 60 off: held stays 1, deferred becomes 1, and
                   // the handler gets a note-off with noteCount 1 and sustain true. Pedal-up later
                   // brings a second note-off with noteCount 0, so a handler must look at sustain
                   // before it ends the note.
                   if (m_sustainDown)
                   {
                       m_counted = true;
                       ++m_deferred[c][n];
                   }
                   else if (held > 0)
                   {
                       --held;
                       --total;
                   }
               }
               if (held < 0)
                   held = 0;
               if (total < 0)
                   total = 0;
               event.noteCount = held;
               event.channelCount = total;
               event.sustain = m_sustainDown;
               // The total includes this note's held count, so it can be smaller only when the
               // counters are corrupt. The event is then not performed.
               if (total >= held)
               {
                   if (perform)
                       ProcessNotePerform(event);
               }
               else
                   ProcessPanic();
           });
}

void YMIDIProcessorBase::ProcessSustainEvent(int32_t offset, double time, int channel, bool down)
{
    DispatchSustain(offset, time, channel, down);
    ProcessSustain(offset, time, channel, down);
}

void YMIDIProcessorBase::ProcessSustain(int32_t offset, double time, int channel, bool down)
{
    YGuard("YMIDIProcessorBase::ProcessSustain",
           [&]
           {
               // Set before the release, so that the delivered note-offs carry sustain false. With
               // sustainEnabled off, every pedal message acts as pedal-up.
               m_sustainDown = sustainEnabled && down;
               if (!m_sustainDown)
                   ReleaseDeferred(offset, time, channel);
           });
}

void YMIDIProcessorBase::ReleaseDeferred(int32_t offset, double time, int channel)
{
    if (!m_countersWritten || channel < 0 || channel >= ChannelRows)
        return;
    for (int n = 0; n < NoteCount; ++n)
    {
        int32_t k = m_deferred[channel][n];
        if (k <= 0)
            continue;
        // Cleared before the handlers run, so that a handler which leads back here does not
        // release the same note-offs twice.
        m_deferred[channel][n] = 0;
        // One note-off per deferred note-off, each with the counts after it.
        while (k-- > 0)
        {
            int32_t& held = m_held[channel][n];
            int32_t& total = m_totals[channel];
            // Note-offs are deferred without checking that the note is held, so there can be more
            // of them than held notes; the counts stop at 0.
            if (held > 0)
                --held;
            if (total > 0)
                --total;
            YMIDINoteEvent event;
            event.offset = offset;
            event.time = time;
            event.channel = uint8_t(channel);
            event.note = uint8_t(n);
            event.kind = YMIDINoteEvent::KindNoteOff;
            event.value = 0.0;
            event.noteCount = held;
            event.channelCount = total;
            event.sustain = m_sustainDown;
            // ProcessNote performs without counting. ProcessNoteEvent would count the note-off
            // again and forward it to sub-processors, which release their own through
            // DispatchSustain.
            ProcessNote(event);
        }
    }
}

void YMIDIProcessorBase::ProcessAllNotesOff(int32_t offset, double time)
{
    YGuard("YMIDIProcessorBase::ProcessAllNotesOff", [&] { AllNotesOff(offset, time); });
}

void YMIDIProcessorBase::AllNotesOff(int32_t offset, double time)
{
    // Disabled sub-processors are included, so notes they counted before being switched off are
    // released too.
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        subProcessors[i]->ProcessAllNotesOff(offset, time);
    // Unwritten tables count no note.
    for (int c = 0; m_countersWritten && c < ChannelRows; ++c)
    {
        for (int n = 0; n < NoteCount; ++n)
        {
            // A deferred note is still in the held count, so the loop below already sends its
            // note-off.
            m_deferred[c][n] = 0;
            while (m_held[c][n] > 0)
            {
                if (m_totals[c] <= 0)
                {
                    // Counters that disagree: start over from a clean state.
                    ProcessPanic();
                    return;
                }
                // Counting down before the call gives the event the counts after it. With 2 held,
                // the handler sees noteCount 1, then 0.
                --m_held[c][n];
                --m_totals[c];
                YMIDINoteEvent event;
                event.offset = offset;
                event.time = time;
                event.channel = uint8_t(c);
                event.note = uint8_t(n);
                event.kind = YMIDINoteEvent::KindNoteOff;
                event.value = 0.0;
                event.noteCount = m_held[c][n];
                event.channelCount = m_totals[c];
                event.sustain = m_sustainDown;
                ProcessNote(event);
            }
        }
        m_totals[c] = 0;
    }
    // The pedal is released only here, so the note-offs above carry the sustain state from before.
    ResetNotes();
}

void YMIDIProcessorBase::ProcessPanic()
{
    // Counts are dropped without sending note-offs; a subclass with sounding notes has to silence
    // them in its own override.
    for (int i = 0; i < subProcessors.GetCount(); ++i)
    {
        YMIDIProcessorBase* sub = subProcessors[i];
        if (sub->enabled == nullptr || *sub->enabled)
            sub->ProcessPanic();
    }
    ResetNotes();
}

void YMIDIProcessorBase::ProcessMonoMode(int32_t offset, double time, int channel)
{
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessMonoMode(offset, time, channel);
    // Ends the notes of all channels, not just the message's. Sub-processors that already did so
    // in the loop above have no held notes left to release.
    ProcessAllNotesOff(offset, time);
}

void YMIDIProcessorBase::ProcessPressure(YMIDINoteEvent& event)
{
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(event.channel))
            subProcessors[i]->ProcessPressure(event);
}

void YMIDIProcessorBase::ProcessProgramChange(int32_t offset, double time, int channel, int program)
{
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessProgramChange(offset, time, channel, program);
}

void YMIDIProcessorBase::ProcessVolume(int32_t offset, double time, int channel, double value)
{
    // One value serves the whole processor: a volume message on any channel it receives replaces
    // it. Pan and pitch bend work the same way.
    volume = value;
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessVolume(offset, time, channel, value);
}

void YMIDIProcessorBase::ProcessPan(int32_t offset, double time, int channel, double value)
{
    pan = value;
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessPan(offset, time, channel, value);
}

void YMIDIProcessorBase::ProcessPitchBend(int32_t offset, double time, int channel, double value)
{
    pitchBend = value;
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessPitchBend(offset, time, channel, value);
}

bool YMIDIProcessorBase::ProcessMIDIController(int32_t offset, double time, int channel, int controller,
                                               double value)
{
    return YGuard("YMIDIProcessorBase::ProcessMIDIController", false,
                  [&]
                  {
                      bool result = false;
                      // The handlers below forward again, so a listening sub-processor can get the
                      // same controller more than once. Setting an equal volume or pan changes
                      // nothing, and a second pedal-up finds no deferred notes.
                      for (int i = 0; i < subProcessors.GetCount(); ++i)
                          if (subProcessors[i]->IsListening(channel))
                              result = subProcessors[i]->ProcessMIDIController(offset, time, channel,
                                                                               controller, value) ||
                                       result;
                      switch (controller)
                      {
                      case 7:
                          ProcessVolume(offset, time, channel, value);
                          return true;
                      case 10:
                          // Maps 0 ... 1 to -1 ... 1. Data byte 64 arrives as 64/127 and gives
                          // 1/127, slightly right of the middle.
                          ProcessPan(offset, time, channel, 2.0 * value - 1.0);
                          return true;
                      case 64:
                          ProcessSustainEvent(offset, time, channel, value > 1e-10);
                          return true;
                      case 123:
                          ProcessAllNotesOff(offset, time);
                          return true;
                      case 126:
                          ProcessMonoMode(offset, time, channel);
                          return true;
                      default:
                          return result;
                      }
                  });
}

void YMIDIProcessorBase::DispatchNote(YMIDINoteEvent& event)
{
    // Sub-processors perform the note even when the caller of ProcessNoteEvent passed perform as
    // false for this processor.
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(event.channel))
            subProcessors[i]->ProcessNoteEvent(event, true);
}

void YMIDIProcessorBase::DispatchSustain(int32_t offset, double time, int channel, bool down)
{
    // Calling ProcessSustainEvent rather than ProcessSustain lets each sub-processor pass the
    // pedal on to its own sub-processors.
    for (int i = 0; i < subProcessors.GetCount(); ++i)
        if (subProcessors[i]->IsListening(channel))
            subProcessors[i]->ProcessSustainEvent(offset, time, channel, down);
}

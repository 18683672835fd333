// YMIDIProcessorBase: held-note bookkeeping, sustain pedal, controllers and forwarding to sub-processors.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

// One note, key-pressure or channel-pressure event as the note operations receive it. The bookkeeping
// fills noteCount, channelCount and sustain before the performing operation sees the event.
struct YMIDINoteEvent
{
    enum Kind : uint8_t
    {
        KindNoteOff = 0,
        KindNoteOn = 1,
        KindPressure = 2,
    };

    // Sample offset within the current block.
    int32_t offset = 0;
    // Position of the event in beats.
    double time = 0.0;
    // MIDI channel 0 ... 15 (the bookkeeping has a 17th row, 16).
    uint8_t channel = 0;
    // Note 0 ... 127; 255 for channel pressure.
    uint8_t note = 0;
    // KindNoteOff, KindNoteOn or KindPressure.
    uint8_t kind = KindNoteOff;
    // Velocity or pressure, 0 ... 1.
    double value = 0.0;
    // Filled: notes held on this channel and note after the event.
    int32_t noteCount = 0;
    // Filled: notes held on the channel after the event.
    int32_t channelCount = 0;
    // Filled: whether the sustain pedal is down.
    bool sustain = false;
};

// The base of every MIDI processor. It counts held notes per channel and note (note-offs arriving while
// the sustain pedal is down are deferred until it is released), keeps volume, pan and pitch bend, reacts
// to the controllers 7, 10, 64, 123 and 126, and forwards every event to its sub-processors: a
// sub-processor receives an event when its enabled flag (if any) is set and its channel mask has the
// event's channel bit (1 << (channel mod 32)).
//
// Everything runs on the audio thread inside block processing; nothing allocates and nothing locks.
// Sub-processors are registered by their owner while nothing processes (they are not owned). Channels
// beyond the 17 rows or notes beyond 127 reach the performing operations but are not counted.
class YMIDIProcessorBase
{
public:
    // Rows of the bookkeeping: 16 MIDI channels and one extra row.
    static constexpr int ChannelRows = 17;
    static constexpr int NoteCount = 128;

    // Volume 0.5, pan and pitch bend 0, all channels, sustain enabled, counters cleared.
    YMIDIProcessorBase();
    YMIDIProcessorBase(const YMIDIProcessorBase&) = delete;
    YMIDIProcessorBase& operator=(const YMIDIProcessorBase&) = delete;
    virtual ~YMIDIProcessorBase();

    // Resets the notes of every enabled sub-processor, then releases the pedal and clears all counters.
    virtual void ResetNotes();
    // Acts on a note; empty here, subclasses override it.
    virtual void ProcessNotePerform(YMIDINoteEvent& event);
    // Calls ProcessNotePerform; reached by deferred note-offs and by all-notes-off.
    virtual void ProcessNote(YMIDINoteEvent& event);
    // Forwards the event to the listening sub-processors (DispatchNote), then counts it
    // (ProcessNotePerformCore).
    virtual void ProcessNoteEvent(YMIDINoteEvent& event, bool perform);
    // Every sub-processor (enabled or not) first; then a note-off through ProcessNote for every held
    // note of every row, deferred note-offs dropped, and ResetNotes. Catches its callees' exceptions.
    virtual void ProcessAllNotesOff(int32_t offset, double time);
    // Forwards the pedal (DispatchSustain), then ProcessSustain.
    virtual void ProcessSustainEvent(int32_t offset, double time, int channel, bool down);
    // Every enabled sub-processor's panic, then ResetNotes.
    virtual void ProcessPanic();
    // Forwards to the listening sub-processors, then ProcessAllNotesOff.
    virtual void ProcessMonoMode(int32_t offset, double time, int channel);
    // Forwards a pressure event to the listening sub-processors.
    virtual void ProcessPressure(YMIDINoteEvent& event);
    // Forwards a program change to the listening sub-processors.
    virtual void ProcessProgramChange(int32_t offset, double time, int channel, int program);
    // Stores the volume (0 ... 1) and forwards it.
    virtual void ProcessVolume(int32_t offset, double time, int channel, double value);
    // Stores the pan (-1 ... 1) and forwards it.
    virtual void ProcessPan(int32_t offset, double time, int channel, double value);
    // Stores the pitch bend (-1 ... 1) and forwards it.
    virtual void ProcessPitchBend(int32_t offset, double time, int channel, double value);
    // Forwards the controller (value 0 ... 1) to the listening sub-processors (result: the OR of theirs),
    // then handles 7 volume, 10 pan, 64 sustain, 123 all notes off and 126 mono mode, each of which makes
    // the result true. Catches its callees' exceptions (result false then).
    virtual bool ProcessMIDIController(int32_t offset, double time, int channel, int controller,
                                       double value);

    // The note bookkeeping: counts a note-on or note-off (deferring note-offs while the pedal is down),
    // fills the event's counts and calls ProcessNotePerform when `perform` is set; counters that no longer
    // agree (a channel total below a note count) trigger ProcessPanic instead. Catches its callees'
    // exceptions.
    void ProcessNotePerformCore(YMIDINoteEvent& event, bool perform);
    // The pedal: down while sustain is enabled and `down` is set; when it is up, every deferred note-off
    // of the channel is counted and delivered through ProcessNote, one call per deferred note-off.
    // Catches its callees' exceptions.
    void ProcessSustain(int32_t offset, double time, int channel, bool down);
    // ProcessNoteEvent (event, true) of every listening sub-processor.
    void DispatchNote(YMIDINoteEvent& event);
    // ProcessSustainEvent of every listening sub-processor.
    void DispatchSustain(int32_t offset, double time, int channel, bool down);

    // Appends a sub-processor (not owned) with its channel mask and enabled flag (null: always enabled).
    // Not while processing runs.
    void AddSubProcessor(YMIDIProcessorBase* processor, int32_t mask = -1, const bool* enabledFlag = nullptr);

    // Whether this processor takes events of `channel` as a sub-processor: enabled, and the mask has
    // the channel's bit.
    bool IsListening(int channel) const;

    // Counters of the bookkeeping; 0 outside the table.
    int32_t GetHeldCount(int channel, int note) const;
    int32_t GetDeferredCount(int channel, int note) const;
    int32_t GetChannelTotal(int channel) const;
    bool IsSustainDown() const { return m_sustainDown; }

    // Name of the processor (for settings and menus).
    YString name;
    // Set by controller 7, 0 ... 1.
    double volume = 0.5;
    // Set by controller 10, -1 ... 1.
    double pan = 0.0;
    // Set by pitch-bend messages, -1 ... 1.
    double pitchBend = 0.0;
    // Registered sub-processors, not owned.
    YList<YMIDIProcessorBase*> subProcessors;
    // Channels this processor receives as a sub-processor (bit c for channel c); -1 is every channel.
    int32_t channelMask = -1;
    // Whether the pedal defers note-offs.
    bool sustainEnabled = true;
    // Flag owned elsewhere that switches this sub-processor on and off; null means always enabled.
    const bool* enabled = nullptr;

private:
    static bool IsCounted(int channel, int note)
    {
        return channel >= 0 && channel < ChannelRows && note >= 0 && note < NoteCount;
    }
    void ClearCounters();
    // Sets the counters to 0 the first time a note is counted. No allocation: audio thread.
    void WriteCounters();
    void ReleaseDeferred(int32_t offset, double time, int channel);
    void AllNotesOff(int32_t offset, double time);

    bool m_sustainDown = false;
    // Whether a counter may be above 0 (set by every count that grows, cleared with the counters): a
    // clear of counters that are all 0 already writes nothing.
    bool m_counted = false;
    // Whether the counters below hold values. Until the first note is counted they are left unwritten
    // and read as 0, so a processor that never counts a note keeps their pages untouched.
    bool m_countersWritten = false;
    int32_t m_deferred[ChannelRows][NoteCount];
    int32_t m_held[ChannelRows][NoteCount];
    int32_t m_totals[ChannelRows];
};

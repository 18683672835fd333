// YMIDIResetProcessor: the settings-driven note trigger that restarts a modulator's phase.
#pragma once

#include "plugin/midi/YMIDIProcessorBase.h"

#include <atomic>
#include <cstdint>

struct YStoreContext;

// "MIDI reset - (Re)Trigger": a sub-processor that calls PerformReset for the notes its settings select
// (note-ons, optionally only the first of overlapping notes; note-offs, optionally only the last; a note
// range, a channel and a velocity range). The owner restarts its modulator at the active settings' phase.
// Two copies of the settings: `settings` belongs to the main thread (storage, editors), and the audio
// thread reads the active copy, which PublishSettings replaces in one atomic step (a triple buffer: one
// publishing thread, one reading thread, neither waits).
class YMIDIResetProcessor : public YMIDIProcessorBase
{
public:
    struct Settings
    {
        bool enabled = false;
        bool noteOn = true;
        // Note-ons trigger only while no other note of the channel is held.
        bool noteOnOnlyFirst = false;
        bool noteOff = false;
        // Note-offs trigger only when no note of the channel is held any more.
        bool noteOffOnlyLast = false;
        double minVelocity = 0.0;
        double maxVelocity = 1.0;
        int32_t minNote = 0;
        int32_t maxNote = 127;
        // 0 = any channel, else the MIDI channel 1 ... 16.
        int32_t channel = 0;
        // Phase the modulator restarts at, 0 ... 1.
        double phase = 0.0;
    };

    YMIDIResetProcessor();
    ~YMIDIResetProcessor() override;

    // Calls PerformReset when the event passes the settings (see the class comment).
    void ProcessNotePerform(YMIDINoteEvent& event) override;
    // Whether an event passes the active settings. Audio thread.
    bool Accepts(const YMIDINoteEvent& event) const;
    // The settings last published. Audio thread (the one reading thread).
    const Settings& GetActiveSettings() const;
    // Publishes a copy of `settings` to the audio thread. Main thread (the one publishing thread).
    void PublishSettings();

    // Restarts the owner's modulator; called on the audio thread.
    virtual void PerformReset(const YMIDINoteEvent& event) = 0;

    // Stores the settings into the context's item ("Enabled", "NoteOn", "NoteOnOnlyFirst", "NoteOff",
    // "NoteOffOnlyLast", "MinVelocity", "MaxVelocity", "Channel", "MinNote", "MaxNote", "Phase"): a key is
    // written only when it differs from its default and removed otherwise. Loading gives an absent key
    // its default and brings every value into its range (NaN gives the default). A context without item
    // does nothing. Loading publishes the settings. Main thread.
    void Store(YStoreContext& context);

    // The main thread's copy; it reaches the audio thread through PublishSettings.
    Settings settings;

private:
    static constexpr uint8_t kFresh = 4;

    Settings m_slots[3];
    // The slot between the two threads, with kFresh while it holds a copy the reader has not taken.
    mutable std::atomic<uint8_t> m_middle{1};
    // The slot the publisher writes next.
    uint8_t m_back = 2;
    // The slot the reader reads.
    mutable uint8_t m_front = 0;
};

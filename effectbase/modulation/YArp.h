// YArp: the arpeggiator of the effect base: its settings, its five step matrices and their record.
#pragma once

#include "core/events/YEvent.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/midi/YMIDIProcessorBase.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"

#include <cstdint>

class YControl;
class YXmlItem;

// The arpeggiator: turns held notes into a stepped note pattern on a grid of 32 steps. Each step says,
// through five matrices of one byte per cell (0 or 1, row-major, 32 columns), which note generators
// play, in which octave, how loud, how long and how likely. A product that wants one creates it, sets
// Owner and hands it to the plug-in object (`Arp`), which owns it.
//
// Threads: settings and matrices change on the main thread (editor, loading, random fills) without a
// lock, one byte per cell, so the audio thread sees every cell old or new; loading from the plug-in's
// state runs under the plug-in's three locks.
class YAudioEffectPluginToAudioPluginAdapter::YArp : public YMIDIProcessorBase,
                                                     public YPresetBaseT<YEmptyClass>
{
public:
    static constexpr int Columns = 32;
    static constexpr int NoteRows = 25;
    static constexpr int OctaveRows = 5;
    static constexpr int FactorRows = 4;
    // The row of the note matrix ("Up") and of the octave matrix (no shift) set in every step by default.
    static constexpr int DefaultNoteRow = 18;
    static constexpr int DefaultOctaveRow = 2;

    // Off; 8 steps, rate 4 (one step per sixteenth note), 1 octave, note length 1, no shuffle, sequence
    // length 32, polyphonic, ignoring input velocity; every matrix at its default. No owner.
    YArp();
    ~YArp() override;

    // The "Enabled" switch.
    bool IsEnabled() const { return Enabled.boolean.value; }

    // Stores the record into the context's item or loads it from there ("Steps", "Rate", "Octaves",
    // "NoteLength", "Shuffle", "SequenceLength", "Monophonic", "IgnoreVelocity", the five matrices as
    // deflated binary sub-items and the current preset); "Enabled" only with `withEnabled` (the plug-in
    // state; the arpeggiator's own presets leave it out). Loaded numbers are brought into their ranges;
    // matrices that are missing, undecodable or short load as their defaults and cells hold 0 or 1.
    // Main thread. Throws what the XML item throws (allocation).
    void Store(YStoreContext& context, bool withEnabled);

    // Preset operations of the arpeggiator's preset manager: the record without "Enabled". LoadPreset
    // holds the owner's processing lock (when there is an owner) and answers true; SavePreset asks for
    // the name unless `silent` and answers false when that was cancelled.
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent);

    // Every matrix to its default: note row 18, octave row 2, row 0 of the three factor matrices, in
    // every step.
    void ResetMatrices();
    static void ResetNoteMatrix(uint8_t* matrix);
    static void ResetOctaveMatrix(uint8_t* matrix);
    static void ResetFactorMatrix(uint8_t* matrix);

    // Forgets the editor's controls (the editor builds them again). Main thread.
    void ReleaseEditor();

    // The plug-in object; not owned.
    YAudioEffectPluginToAudioPluginAdapter* Owner = nullptr;

    // --- Stored settings
    // ------------------------------------------------------------------------------------

    YPluginParameterDescriptor Enabled;
    // Copy of the enabled state after each load and each switch (ApplyArpEnabled); the editor's "Arp"
    // button shows it. Main thread.
    uint8_t EnabledCopy = 0;
    // Steps in the pattern (1 ... 32), rate index (0 ... 9), octaves (1 ... 5), note length (0 ... 1 of a
    // step), shuffle (0 ... 2), sequence length of the up/down generators (1 ... 32).
    YPluginParameterDescriptor Steps;
    YPluginParameterDescriptor Rate;
    YPluginParameterDescriptor Octaves;
    YPluginParameterDescriptor NoteLength;
    YPluginParameterDescriptor Shuffle;
    YPluginParameterDescriptor SequenceLength;
    bool Monophonic = false;
    bool IgnoreVelocity = true;
    // Note generators (25 rows), octave shift +2 ... -2 (5 rows), velocity, length and probability
    // (4 rows each).
    uint8_t NoteMatrix[NoteRows * Columns];
    uint8_t OctaveMatrix[OctaveRows * Columns];
    uint8_t VelocityMatrix[FactorRows * Columns];
    uint8_t LengthMatrix[FactorRows * Columns];
    uint8_t ProbabilityMatrix[FactorRows * Columns];

    // The arpeggiator's presets.
    YPresetManagerT<YArp> PresetManager;

    // The editor's "Enable" check box and step display (not owned; null while not built).
    void* EnableControl = nullptr;
    void* StepControl = nullptr;

    // --- Processing and random fills (YArpProcessing.cpp) --------------------------------------------------

    // The counters of the generators "Up", "Up by 2", "Down", "Down by 2", "Up/down", "Up/down 2".
    static constexpr int CounterCount = 6;

    // Generates the notes of a block of n samples on the owner's grid (its host tempo and position, its
    // processing rate): at most 100 steps, each playing the rows of its column of the note matrix from the
    // notes held on the first channel; every note-on and its note-off go to the owner's note dispatch,
    // its note handling and its MIDI output at once. Nothing while off, without an owner, or while the
    // tempo or the rate is not a finite number above 0. Answers the number of steps that passed. Audio
    // thread; allocates nothing; an exception ends the call (reported, 0 steps).
    int32_t Process(int32_t n);
    // A note after the held-note bookkeeping: a note-on keeps its velocity, counts it and restarts the
    // pattern at the next step that may restart; a note-off uncounts it.
    void ProcessNotePerform(YMIDINoteEvent& event) override;
    // The running state and the held notes cleared (processing set-up): position and next step at -10
    // beats, step 0, counters 0, velocities 1. Not while a block runs.
    void ResetProcessing();
    // Steps per beat of a rate index (0 ... 9): 1, 1.5, 2, 3, 4, 6, 8, 12, 16, 24.
    static double StepsPerBeat(int32_t rate);
    // The position a sequence generator (row 18 ... 23) plays for a sequence of `total` positions, its
    // counter advanced once.
    int32_t GeneratorPosition(int row, int32_t total);

    // New settings from the arpeggiator's presets (PresetManager.RandomizeFromPresets) under the owner's
    // processing lock (when there is an owner). Main thread; throws what the preset store throws.
    void GenerateRandomSettings();
    // The post-processing of random settings from presets: RandomizeAll.
    void AfterRandomize() { RandomizeAll(); }

    // Random fills of the matrices from the framework's shared generator. Main thread.
    void RandomizeAll();
    void RandomizeNoteMatrix();
    void RandomizeOctaveMatrix();
    // One four-row matrix: row 0 three times in four, each other row once in twelve.
    static void RandomizeMatrix(uint8_t* matrix);

    // Run state (audio thread): the position at the start of the next block and the next step (beats),
    // the step index, the generator counters and the restart request.
    double Position = -10.0;
    double NextStepTime = -10.0;
    int32_t StepIndex = 0;
    int32_t Counters[CounterCount] = {};
    bool Restart = false;
    // The last note-on velocity and the held count of every note number.
    double NoteVelocities[NoteCount];
    int32_t NoteCounts[NoteCount] = {};
    // Called on the main thread after a block in which steps passed (the editor shows the running step).
    YEvent<YOnNotifyParams> OnStep;

private:
    // The body of Process.
    int32_t GenerateSteps(int32_t n);
    // The notes held on the first channel, ascending; answers their number.
    int32_t CollectHeld(uint8_t* notes) const;
    // Plays the step at the step index with `count` held notes at sample `offset`; the step lasts from
    // `stepTime` to `nextTime` (beats), `beat` samples long each.
    void PlayStep(const uint8_t* held, int32_t count, int32_t offset, double stepTime, double nextTime,
                  double beat);
    // One generated note to the owner.
    void SendNote(int32_t offset, double time, int32_t note, bool on, double velocity);
};

// YArp: the arpeggiator's settings, their defaults and the defaults of its step matrices.
#include "effectbase/modulation/YArp.h"

#include "core/sync/YLocker.h"

#include <cstring>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Leaves exactly one row set in all 32 columns. For the note matrix with row 18, all 25 * 32 = 800
// bytes are cleared and bytes 576 to 607 become 1. `row` must be below `rows`, or the second
// memset writes past the matrix.
void SetRow(uint8_t* matrix, int rows, int row)
{
    std::memset(matrix, 0, size_t(rows) * Adapter::YArp::Columns);
    std::memset(matrix + row * Adapter::YArp::Columns, 1, Adapter::YArp::Columns);
}
} // namespace

Adapter::YArp::YArp()
{
    Enabled.SetBool("Enabled", YString(), YString(), false);
    // The three numbers are minimum, maximum and default: 1 to 32 steps, 8 at first.
    Steps.SetInteger("Steps", YString(), YString(), 1, Columns, 8, YString(), nullptr);
    Rate.SetInteger("Rate", YString(), YString(), 0, 9, 4, YString(), nullptr);
    Octaves.SetInteger("Octaves", YString(), YString(), 1, 5, 1, YString(), nullptr);
    NoteLength.SetNumber("Note length", YString(), YString(), YString(), nullptr, 0.0, 1.0, 1.0);
    Shuffle.SetNumber("Shuffle", YString(), YString(), YString(), nullptr, 0.0, 2.0, 0.0);
    SequenceLength.SetInteger("Sequence length", YString(), YString(), 1, Columns, Columns, YString(),
                              nullptr);
    // The matrices have no initialisers in the class, so they hold indeterminate bytes until this
    // call.
    ResetMatrices();
    ResetProcessing();
    // The arpeggiator's presets have no family of their own.
    PresetManager.SetFamily(this, YString(), nullptr);
}

void Adapter::YArp::GenerateRandomSettings()
{
    // Without an owner there is no lock to take, and YLocker is given null.
    YLocker processing(Owner != nullptr ? &Owner->processingLock : nullptr);
    PresetManager.RandomizeFromPresets();
}

Adapter::YArp::~YArp() = default;

void Adapter::YArp::ResetMatrices()
{
    ResetNoteMatrix(NoteMatrix);
    ResetOctaveMatrix(OctaveMatrix);
    ResetFactorMatrix(VelocityMatrix);
    ResetFactorMatrix(LengthMatrix);
    ResetFactorMatrix(ProbabilityMatrix);
}

void Adapter::YArp::ResetNoteMatrix(uint8_t* matrix)
{
    SetRow(matrix, NoteRows, DefaultNoteRow);
}

void Adapter::YArp::ResetOctaveMatrix(uint8_t* matrix)
{
    SetRow(matrix, OctaveRows, DefaultOctaveRow);
}

void Adapter::YArp::ResetFactorMatrix(uint8_t* matrix)
{
    SetRow(matrix, FactorRows, 0);
}

void Adapter::YArp::ReleaseEditor()
{
    // The controls are not owned, so the pointers are only dropped, before the owner releases its
    // editor.
    EnableControl = nullptr;
    StepControl = nullptr;
    if (Owner != nullptr)
        Owner->ReleaseArpEditor();
}

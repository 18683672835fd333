// YArp: the stored record of the arpeggiator and its preset operations.
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/state/YStateValues.h"
#include "text/xml/YXmlItem.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using Arp = Adapter::YArp;

// One matrix in its sub-item, deflated. Loading keeps only whole reads (the note matrix any read that
// gave bytes) and gives a cell 1 for any byte that is not 0.
void StoreMatrix(YStoreContext& context, const char* name, uint8_t* matrix, int32_t size, bool anyRead,
                 void (*reset)(uint8_t*))
{
    YStoreContext sub{context.direction, context.item->GetOrAddSubItem(name)};
    const int32_t read = YStoreBinary(sub, matrix, size, true, 2);
    // When storing, the matrix is just the source; the steps below would alter it.
    if (context.IsStoring())
        return;
    if (anyRead ? read == 0 : read != size)
    {
        reset(matrix);
        return;
    }
    for (int32_t i = 0; i < size; ++i)
        matrix[i] = matrix[i] != 0 ? 1 : 0;
}
} // namespace

// LoadPreset and SavePreset pass withEnabled as false, so the on/off state is not part of what
// they load or store here.
void Arp::Store(YStoreContext& context, bool withEnabled)
{
    if (withEnabled)
    {
        YStoreDescriptor(context, "Enabled", Enabled, 0.0);
        // Taken after the descriptor, so that after a load the copy follows the new state.
        EnabledCopy = IsEnabled() ? 1 : 0;
    }
    // The last number of each entry is its default. The processing clamps Steps, Rate, Octaves and
    // SequenceLength again before use.
    YStoreDescriptors(context, {{"Steps", &Steps, 8.0},
                                {"Rate", &Rate, 4.0},
                                {"Octaves", &Octaves, 1.0},
                                {"NoteLength", &NoteLength, 1.0},
                                {"Shuffle", &Shuffle, 0.0},
                                {"SequenceLength", &SequenceLength, 32.0}});
    YStoreFlag(context, "Monophonic", Monophonic, false);
    YStoreFlag(context, "IgnoreVelocity", IgnoreVelocity, true);
    StoreMatrix(context, "Matrix", NoteMatrix, int32_t(sizeof(NoteMatrix)), true, &ResetNoteMatrix);
    StoreMatrix(context, "OctaveMatrix", OctaveMatrix, int32_t(sizeof(OctaveMatrix)), false,
                &ResetOctaveMatrix);
    StoreMatrix(context, "VelocityMatrix", VelocityMatrix, int32_t(sizeof(VelocityMatrix)), false,
                &ResetFactorMatrix);
    StoreMatrix(context, "LengthMatrix", LengthMatrix, int32_t(sizeof(LengthMatrix)), false,
                &ResetFactorMatrix);
    StoreMatrix(context, "ProbabilityMatrix", ProbabilityMatrix, int32_t(sizeof(ProbabilityMatrix)), false,
                &ResetFactorMatrix);
    // CurrentPresetRef is dereferenced here, so it must be set before Store runs.
    YStoreCurrentPreset(*PresetManager.CurrentPresetRef, context);
}

bool Arp::LoadPreset(YXmlItem& preset, YControl*)
{
    // Direction 0 loads, 1 stores.
    YStoreContext context{0, &preset};
    if (Owner == nullptr)
    {
        Store(context, false);
        return true;
    }
    // Held for the whole load: the matrices are reset or rewritten cell by cell, and code under
    // the same lock must not meet them half done.
    YLocker processing(Owner->processingLock);
    Store(context, false);
    return true;
}

bool Arp::SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent)
{
    // A false result ends the save before any setting reaches the preset.
    if (!YEnterNewPresetName(preset, index, control, silent))
        return false;
    YStoreContext context{1, &preset};
    Store(context, false);
    return true;
}

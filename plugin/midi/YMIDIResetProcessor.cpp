// YMIDIResetProcessor: note trigger of modulator restarts.
#include "plugin/midi/YMIDIResetProcessor.h"

#include "core/YStoreContext.h"
#include "values/YValueStorage.h"

YMIDIResetProcessor::YMIDIResetProcessor()
{
    name = "MIDI reset - (Re)Trigger";
}

YMIDIResetProcessor::~YMIDIResetProcessor() = default;

bool YMIDIResetProcessor::Accepts(const YMIDINoteEvent& event) const
{
    if (!settings.enabled)
        return false;
    if (event.kind == YMIDINoteEvent::KindNoteOn)
    {
        if (!settings.noteOn || (settings.noteOnOnlyFirst && event.channelCount > 1))
            return false;
    }
    else if (event.kind == YMIDINoteEvent::KindNoteOff)
    {
        if (!settings.noteOff || (settings.noteOffOnlyLast && event.channelCount > 0))
            return false;
    }
    else
        return false;
    if (event.note < settings.minNote || event.note > settings.maxNote)
        return false;
    if (settings.channel > 0 && event.channel + 1 != settings.channel)
        return false;
    return settings.minVelocity - 1e-20 <= event.value && event.value - 1e-20 <= settings.maxVelocity;
}

void YMIDIResetProcessor::ProcessNotePerform(YMIDINoteEvent& event)
{
    if (Accepts(event))
        PerformReset(event);
}

void YMIDIResetProcessor::Store(YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    const Settings defaults;
    YStoreFlag(context, "Enabled", settings.enabled, defaults.enabled);
    YStoreFlag(context, "NoteOn", settings.noteOn, defaults.noteOn);
    YStoreFlag(context, "NoteOnOnlyFirst", settings.noteOnOnlyFirst, defaults.noteOnOnlyFirst);
    YStoreFlag(context, "NoteOff", settings.noteOff, defaults.noteOff);
    YStoreFlag(context, "NoteOffOnlyLast", settings.noteOffOnlyLast, defaults.noteOffOnlyLast);
    YStoreNumber(context, "MinVelocity", settings.minVelocity, defaults.minVelocity, 0.0, 1.0);
    YStoreNumber(context, "MaxVelocity", settings.maxVelocity, defaults.maxVelocity, 0.0, 1.0);
    YStoreInteger(context, "Channel", settings.channel, defaults.channel, 0, 16);
    YStoreInteger(context, "MinNote", settings.minNote, defaults.minNote, 0, 127);
    YStoreInteger(context, "MaxNote", settings.maxNote, defaults.maxNote, 0, 127);
    YStoreNumber(context, "Phase", settings.phase, defaults.phase, 0.0, 1.0);
}

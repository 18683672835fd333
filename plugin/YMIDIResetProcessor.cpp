// YMIDIResetProcessor: note trigger of modulator restarts.
#include "plugin/YMIDIResetProcessor.h"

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

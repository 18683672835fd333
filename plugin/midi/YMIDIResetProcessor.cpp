// YMIDIResetProcessor: note trigger of modulator restarts.
#include "plugin/midi/YMIDIResetProcessor.h"

#include "core/YStoreContext.h"
#include "values/YValueStorage.h"

// Decides whether a MIDI note restarts a modulator, and passes changed settings to the audio
// thread without locks. ProcessNotePerform hands the event to Accepts, which tests it against the
// active copy, and a passing event goes on to PerformReset. Until the first publish the active
// copy holds the defaults, whose cleared enabled flag rejects every event.
YMIDIResetProcessor::YMIDIResetProcessor()
{
    name = "MIDI reset - (Re)Trigger";
}

YMIDIResetProcessor::~YMIDIResetProcessor() = default;

const YMIDIResetProcessor::Settings& YMIDIResetProcessor::GetActiveSettings() const
{
    // The relaxed test only avoids a needless exchange; the exchange itself acquires the slot's
    // contents. Storing m_front without kFresh marks the copy as taken.
    if ((m_middle.load(std::memory_order_relaxed) & kFresh) != 0)
        m_front = uint8_t(m_middle.exchange(m_front, std::memory_order_acq_rel) & 3);
    return m_slots[m_front];
}

void YMIDIResetProcessor::PublishSettings()
{
    m_slots[m_back] = settings;
    // The first publish stores 2 | 4 = 6 and gets 1 back as the next slot to write. A second
    // publish before a read reclaims the unread slot, so the reader gets the newest copy.
    m_back = uint8_t(m_middle.exchange(uint8_t(m_back | kFresh), std::memory_order_acq_rel) & 3);
}

bool YMIDIResetProcessor::Accepts(const YMIDINoteEvent& event) const
{
    const Settings& active = GetActiveSettings();
    if (!active.enabled)
        return false;
    if (event.kind == YMIDINoteEvent::KindNoteOn)
    {
        // The count includes the note just struck, so the first one has a count of 1.
        if (!active.noteOn || (active.noteOnOnlyFirst && event.channelCount > 1))
            return false;
    }
    else if (event.kind == YMIDINoteEvent::KindNoteOff)
    {
        if (!active.noteOff || (active.noteOffOnlyLast && event.channelCount > 0))
            return false;
    }
    else
        return false;
    if (event.note < active.minNote || event.note > active.maxNote)
        return false;
    // Event channels count from 0: setting 10 matches event.channel 9.
    if (active.channel > 0 && event.channel + 1 != active.channel)
        return false;
    return active.minVelocity - 1e-20 <= event.value && event.value - 1e-20 <= active.maxVelocity;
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
    // Publishing after the last key hands the loaded set over as a whole.
    if (context.IsLoading())
        PublishSettings();
}

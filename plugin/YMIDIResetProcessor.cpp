// YMIDIResetProcessor: note trigger of modulator restarts.
#include "plugin/YMIDIResetProcessor.h"

#include "core/YStoreContext.h"
#include "text/YXmlItem.h"

#include <cmath>

// Decides which notes restart a modulator, and stores and loads the settings behind that decision.
// ProcessNotePerform puts an event through Accepts, which only reads the settings, and calls
// PerformReset when every filter lets it pass. Store serves both directions, the context telling
// which: values at their default are left out of the XML item, and on loading an absent one
// returns to its default while numbers are forced into their range.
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
        // The count must already include the starting note: with noteOnOnlyFirst a count of 1
        // passes and 2 is refused.
        if (!settings.noteOn || (settings.noteOnOnlyFirst && event.channelCount > 1))
            return false;
    }
    else if (event.kind == YMIDINoteEvent::KindNoteOff)
    {
        // Here the count must already leave out the released note, so 0 means that it was the last
        // one held.
        if (!settings.noteOff || (settings.noteOffOnlyLast && event.channelCount > 0))
            return false;
    }
    else
        return false;
    if (event.note < settings.minNote || event.note > settings.maxNote)
        return false;
    // The setting counts channels from 1 and the event from 0: a setting of 10 matches event
    // channel 9, and 0 lets every channel through.
    if (settings.channel > 0 && event.channel + 1 != settings.channel)
        return false;
    // Both ends are inclusive, and note offs are tested as well: a release with value 0 fails once
    // minVelocity is above 0.
    return settings.minVelocity - 1e-20 <= event.value && event.value - 1e-20 <= settings.maxVelocity;
}

void YMIDIResetProcessor::ProcessNotePerform(YMIDINoteEvent& event)
{
    if (Accepts(event))
        PerformReset(event);
}

namespace
{
void YStoreFlag(YStoreContext& context, const char* key, bool& value, bool defaultValue)
{
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        // An attribute left from an earlier store would be loaded again, so a value back at its
        // default must remove it.
        if (value != defaultValue)
            item.SetAttributeInt(YString::Borrow(key), value ? 1 : 0);
        else
            item.RemoveAttribute(YString::Borrow(key));
        return;
    }
    // GetAttribute takes no key and reads what this HasAttribute call found, so no other lookup
    // may come between them.
    if (item.HasAttribute(YString::Borrow(key)))
        value = item.GetAttribute().ToInteger() != 0;
    else
        value = defaultValue;
}

void YStoreInteger(YStoreContext& context, const char* key, int32_t& value, int32_t defaultValue,
                   int32_t minimum, int32_t maximum)
{
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        if (value != defaultValue)
            item.SetAttributeInt(YString::Borrow(key), value);
        else
            item.RemoveAttribute(YString::Borrow(key));
        return;
    }
    if (!item.HasAttribute(YString::Borrow(key)))
    {
        value = defaultValue;
        return;
    }
    const int64_t loaded = item.GetAttribute().ToInteger();
    // The range is applied before narrowing to 32 bits: with a maximum of 127, 4294967300 gives
    // 127, where narrowing first would give 4.
    value = int32_t(loaded < minimum ? minimum : (loaded > maximum ? maximum : loaded));
}

void YStoreNumber(YStoreContext& context, const char* key, double& value, double defaultValue, double minimum,
                  double maximum)
{
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        // A NaN fails this comparison too, so its attribute is removed and the next load gives the
        // default.
        if (std::fabs(value - defaultValue) >= 1e-20)
            item.SetAttribute(YString::Borrow(key), value);
        else
            item.RemoveAttribute(YString::Borrow(key));
        return;
    }
    if (!item.HasAttribute(YString::Borrow(key)))
    {
        value = defaultValue;
        return;
    }
    const double loaded = item.GetAttribute().ToDouble();
    // Stored settings are outside input: a number that is not one, or lies outside its range, never
    // reaches the note trigger.
    if (std::isnan(loaded))
        value = defaultValue;
    else
        value = loaded < minimum ? minimum : (loaded > maximum ? maximum : loaded);
}
} // namespace

void YMIDIResetProcessor::Store(YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    // These defaults decide both what is left out and what an absent attribute loads as, so
    // changing one changes how existing items load.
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

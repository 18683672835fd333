// YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessor: filter frequencies that follow the keyboard.
#include "product/YQuandelAudioEffectPlugin.h"
#include "values/YValueStorage.h"

#include <cmath>

// Turns a note-on that passes the enable, first-note, range, channel and velocity tests into the
// frequency parameter of one product filter, and stores the settings of those tests. The follow
// offset is not stored here: it is read from a product parameter at each accepted note.
YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessor::YFilterFollowMIDIProcessor()
{
    name = "YQuandel";
}

void YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessor::ProcessNotePerform(YMIDINoteEvent& event)
{
    if (!enabled || event.kind != YMIDINoteEvent::KindNoteOn)
        return;
    if (noteOnOnlyFirst && event.channelCount > 1)
        return;
    if (event.note < minNote || event.note > maxNote)
        return;
    // Channel 0 accepts every channel; other settings count from one while the event counts from
    // zero, so setting 1 matches event channel 0.
    if (channel != 0 && channel != event.channel + 1)
        return;
    // Written as a negated range test so that a NaN velocity is rejected too.
    if (!(event.value >= minVelocity - 1e-20 && event.value <= maxVelocity + 1e-20))
        return;
    if (product == nullptr)
        return;
    const double offset = product->GetParameter(FilterParameter(filterIndex, FollowMIDIOffset)).number.value;
    const int32_t index = FilterParameter(filterIndex, Frequency);
    YPluginParameterDescriptor& frequency = product->GetParameter(index);
    // The parameter holds the base-10 logarithm of the frequency: note 69 with offset 0 gives
    // log10(440), about 2.643, and offset 12 gives log10(880), about 2.944.
    frequency.number.value = std::log10(440.0 * std::pow(2.0, (double(event.note) + offset - 69.0) / 12.0));
    frequency.ClampValue();
    product->NotifyParameterChange(index);
}

void YQuandelAudioEffectPlugin::YFilterFollowMIDIProcessor::Store(YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    YStoreFlag(context, "Enabled", enabled, false);
    YStoreFlag(context, "NoteOnOnlyFirst", noteOnOnlyFirst, false);
    YStoreNumber(context, "MinVelocity", minVelocity, 0.0, 0.0, 1.0);
    YStoreNumber(context, "MaxVelocity", maxVelocity, 1.0, 0.0, 1.0);
    YStoreInteger(context, "Channel", channel, 0, 0, 16);
    YStoreInteger(context, "MinNote", minNote, 0, 0, 127);
    YStoreInteger(context, "MaxNote", maxNote, 127, 0, 127);
}

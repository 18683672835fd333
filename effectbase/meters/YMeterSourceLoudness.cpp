// Loudness windows, the integrated and range computers as meter sources, and their settings.
#include "effectbase/meters/YMeterSourceLoudness.h"

#include "core/containers/YEnumNameDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueStorage.h"

#include <algorithm>

namespace
{
// The order must match the values of YLoudnessMode, because ModeName and ParseMode cast between
// index and enum.
const char* const kModeNames[] = {"Momentary", "ShortTerm", "Integrated"};

// The channel table of the loudness computers (group 0 only) from a meter channel array.
void FillComputerTable(const float* (&table)[YAudioBlockProcessor::MaxBuffers], const float* const* channels,
                       int count)
{
    // Entries without a channel stay null, and the copy stops at MaxChannels even if more channels
    // are passed.
    std::fill(std::begin(table), std::end(table), nullptr);
    for (int c = 0; c < count && c < YAudioBlockProcessor::MaxChannels; ++c)
    {
        table[c] = channels[c];
    }
}
} // namespace

// --- YSourceLoudnessEBU ----------------------------------------------------------------------------------

YMeters::YSourceLoudnessEBU::YSourceLoudnessEBU() = default;

YMeters::YSourceLoudnessEBU::~YSourceLoudnessEBU() = default;

const char* YMeters::YSourceLoudnessEBU::ModeName(YLoudnessMode value)
{
    const int index = static_cast<int>(value);
    // A value outside the table yields the name of the first mode, so storing always writes a
    // valid name.
    return index >= 0 && index < 3 ? kModeNames[index] : kModeNames[0];
}

YMeters::YLoudnessMode YMeters::YSourceLoudnessEBU::ParseMode(const YString& name)
{
    static const YEnumNameDictionary dictionary(kModeNames, 3);
    const int index = dictionary.Find(name);
    // Any result that is not above 0 ends as Momentary, which covers the name at index 0 as well
    // as a name that is not found.
    return index > 0 ? static_cast<YLoudnessMode>(index) : YLoudnessMode::Momentary;
}

bool YMeters::YSourceLoudnessEBU::HasSettings() const
{
    return true;
}

void YMeters::YSourceLoudnessEBU::StoreSettings(YStoreContext& context)
{
    if (context.item == nullptr)
    {
        return;
    }
    // Sources with a fixed mode neither write nor read the attribute, so stored settings cannot
    // change their mode.
    if (modesSelectable)
    {
        if (context.IsStoring())
        {
            context.item->SetAttribute("Mode", YString::Borrow(ModeName(GetMode())));
        }
        else if (context.item->HasAttribute("Mode"))
        {
            // An item without the attribute leaves the current mode as it is. GetAttribute is
            // called without a name, so it depends on the HasAttribute test just before it.
            SetMode(ParseMode(context.item->GetAttribute()));
        }
    }
    bool on = prefiltering;
    YStoreFlag(context, "Prefiltering", on, true);
    prefiltering = on;
    // The local is reused, so it must take the second flag's value before the call. The two flags
    // also differ in their defaults: prefiltering is on, maximum detection off.
    on = detectMaximum;
    YStoreFlag(context, "DetectMaximum", on, false);
    detectMaximum = on;
}

// At 48000 Hz the windows span 19200 samples (0.4 s) and 144000 samples (3 s). Adding zeros over
// the full length empties a window whose length did not change.
void YMeters::YSourceLoudnessEBU::PrepareWindows(bool momentaryWindows, bool shortTermWindows)
{
    for (int c = 0; c < channelCount; ++c)
    {
        if (momentaryWindows)
        {
            momentary[c].SetLength(0.4 * sampleRate);
            momentary[c].AddSquaredValue(0.0, momentary[c].GetLength());
        }
        if (shortTermWindows)
        {
            shortTerm[c].SetLength(3.0 * sampleRate);
            shortTerm[c].AddSquaredValue(0.0, shortTerm[c].GetLength());
        }
        prefilter.ResetStates(filterStates[c]);
    }
}

void YMeters::YSourceLoudnessEBU::PrepareIntegrated()
{
    // At least one channel per group, even when the source is prepared with none.
    integrated.ChannelsPerGroup = std::max(1, channelCount);
    integrated.GroupCount = 1;
    integrated.SampleRate = sampleRate;
    integrated.Prepare();
}

void YMeters::YSourceLoudnessEBU::Prepare(int channels, double rate)
{
    YSourceLoudnessEBUBaseT<YSourceSingleValue>::Prepare(channels, rate);
    const YLoudnessMode current = GetMode();
    if (modesSelectable)
    {
        // With a selectable mode, everything is prepared up front, so the mode can change later
        // without another preparation.
        PrepareWindows(true, true);
        PrepareIntegrated();
    }
    else if (current == YLoudnessMode::Integrated)
    {
        PrepareIntegrated();
        // The integrated path in ProcessBlock does not use this prefilter, so its preparation is
        // skipped.
        return;
    }
    else
    {
        PrepareWindows(current == YLoudnessMode::Momentary, current == YLoudnessMode::ShortTerm);
    }
    if (rate > 0.0)
    {
        prefilter.Prepare(rate);
    }
}

void YMeters::YSourceLoudnessEBU::ReserveBuffers()
{
    YSourceLoudnessEBUBaseT<YSourceSingleValue>::ReserveBuffers();
    scratch.GrowTo(BlockCapacity());
}

void YMeters::YSourceLoudnessEBU::Reset()
{
    reading.Reset(floorValue);
    for (int c = 0; c < channelCount; ++c)
    {
        // Emptying the windows and filter states along with the reading keeps audio from before
        // the reset out of the next values.
        momentary[c].AddSquaredValue(0.0, momentary[c].GetLength());
        shortTerm[c].AddSquaredValue(0.0, shortTerm[c].GetLength());
        prefilter.ResetStates(filterStates[c]);
    }
    integrated.Reset();
}

void YMeters::YSourceLoudnessEBU::ProcessBlock(const float* const* channels, int count, int activeChannels)
{
    const int n = std::min(count, scratch.GetCount());
    const YLoudnessMode current = GetMode();
    // Null input is replaced by zeros and not skipped, so the windows keep moving and the loudness
    // falls during silence.
    const float* const* input = channels != nullptr ? channels : SilentChannels();
    double power = 0.0;
    if (current == YLoudnessMode::Integrated)
    {
        const float* table[YAudioBlockProcessor::MaxBuffers];
        FillComputerTable(table, input, activeChannels);
        integrated.Process(table, n);
        power = integrated.Result;
    }
    else
    {
        const bool filtered = prefiltering && prefilter.SectionCount >= 1;
        for (int c = 0; c < activeChannels; ++c)
        {
            const float* samples = input[c] != nullptr ? input[c] : SilentChannels()[0];
            if (filtered)
            {
                prefilter.Process(filterStates[c], samples, scratch.GetItems(), n);
                // The scratch buffer is shared by the channels, so each channel's filtered samples
                // must enter its window before the next channel is filtered.
                samples = scratch.GetItems();
            }
            YMovingAverage& window = current == YLoudnessMode::Momentary ? momentary[c] : shortTerm[c];
            window.AddSquares(samples, n);
            double channelPower = std::max(0.0, window.Sum * window.Factor);
            if (c >= 3)
            {
                // Channels from the fourth on weigh more: four channels with a power of 0.01 each
                // add up to 0.03 + 0.0141 = 0.0441.
                channelPower *= 1.41;
            }
            power += channelPower;
        }
    }
    // Channel powers are summed first and converted to loudness once, since logarithmic levels
    // cannot simply be added.
    UpdateValue(DisplayValue(LoudnessUnits(power)), count);
}

void YMeters::YSourceLoudnessEBU::UpdateValue(double value, int count)
{
    reading.MeanSquare = value * value;
    reading.Hold(value, count);
    // Without maximum detection the maximum simply follows the current value.
    reading.MaxValue = detectMaximum ? std::max(reading.MaxValue.Load(), value) : value;
}

YString YMeters::YSourceLoudnessEBU::FormatValue(double value) const
{
    if (value <= 1e-20)
    {
        return "silence";
    }
    // Maps the display value back to the loudness scale: 0 stands for RangeMinimum, 1 for
    // RangeMaximum, and 0.5 for the middle between them.
    return YString::FromDouble(value * (RangeMaximum - RangeMinimum) + RangeMinimum, 1);
}

// --- YSourceLoudnessRangeEBU -----------------------------------------------------------------------------

YMeters::YSourceLoudnessRangeEBU::YSourceLoudnessRangeEBU() = default;

YMeters::YSourceLoudnessRangeEBU::~YSourceLoudnessRangeEBU() = default;

void YMeters::YSourceLoudnessRangeEBU::Prepare(int channels, double rate)
{
    YSourceLoudnessEBUBaseT<YSourceSingleValueInterval>::Prepare(channels, rate);
    computer.ChannelsPerGroup = std::max(1, channelCount);
    computer.GroupCount = 1;
    computer.SampleRate = rate;
    computer.Prepare();
}

void YMeters::YSourceLoudnessRangeEBU::Reset()
{
    // Resets the lower and upper readings; the computer has its own state and is reset separately,
    // or old audio would still count in the next range.
    YSourceLoudnessEBUBaseT<YSourceSingleValueInterval>::Reset();
    computer.Reset();
}

void YMeters::YSourceLoudnessRangeEBU::ProcessBlock(const float* const* channels, int count,
                                                    int activeChannels)
{
    const float* table[YAudioBlockProcessor::MaxBuffers];
    FillComputerTable(table, channels != nullptr ? channels : SilentChannels(), activeChannels);
    computer.Process(table, count);
    const double low = LoudnessUnits(computer.LowResult);
    const double high = LoudnessUnits(computer.HighResult);
    // The maximum carries the width of the range in loudness units, not as a display value: a low
    // of -30 and a high of -18 give 12. The two bounds below are converted for drawing.
    SetMaxValue(high - low);
    UpdateValue(DisplayValue(low), count);
    UpdateUpperValue(DisplayValue(high), count);
}

YString YMeters::YSourceLoudnessRangeEBU::FormatValue(double value) const
{
    if (value <= 1e-20)
    {
        return "silence";
    }
    // Printed without the mapping that YSourceLoudnessEBU applies, which suits the width stored by
    // SetMaxValue, as that is already in loudness units.
    return YString::FromDouble(value, 1);
}

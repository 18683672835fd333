// The source base, the pixel cutter of single-value sources, and the mid and side peak sources.
#include "effectbase/meters/YMeterSource.h"

#include "dsp/vector/YVector.h"

#include <algorithm>
#include <cmath>

// --- YSource ---------------------------------------------------------------------------------------------

YMeters::YSource::~YSource() = default;

bool YMeters::YSource::HasSettings() const
{
    return false;
}

void YMeters::YSource::StoreSettings(YStoreContext&)
{
}

void YMeters::YSource::Prepare(int channels, double rate)
{
    // The per-channel arrays hold MaxChannels entries and the loops over them stop at
    // channelCount, so this clamp keeps their indices in range. A negative count becomes 0, and
    // ProcessChannel then ignores its calls.
    channelCount = std::clamp(channels, 0, MaxChannels);
    sampleRate = rate;
}

YString YMeters::YSource::FormatValue(double value) const
{
    return YMeterFormatLevel(value);
}

double YMeters::YSource::Transform(double value) const
{
    return value;
}

double YMeters::YSource::TransformByMeter(double value) const
{
    return value;
}

double YMeters::YSource::GetChannelValue(int) const
{
    return -1.0;
}

double YMeters::YSource::GetChannelHeldValue(int) const
{
    return -1.0;
}

double YMeters::YSource::GetChannelMaxValue(int) const
{
    return -1.0;
}

int YMeters::YSource::SamplesPerPixel() const
{
    // At least 1 even when the owner reports 0, since a pixel must consume samples for the cutter
    // to move forward.
    return owner != nullptr ? std::max(1, owner->GetSamplesPerPixel()) : 1;
}

int YMeters::YSource::MaximumBlockSize() const
{
    return owner != nullptr ? std::max(1, owner->GetMaximumBlockSize()) : DefaultMaximumBlockSize;
}

int YMeters::YSource::PixelCapacity() const
{
    return owner != nullptr ? std::max(1, owner->GetPixelCapacity()) : 1;
}

int YMeters::YSource::BlockCapacity() const
{
    // A block reaches ProcessBlock either as a whole piece (no history) or as one pixel, so
    // scratch buffers need the larger of the two. With a maximum block of 512 and a pixel capacity
    // of 2000 this gives 2000.
    return std::max(MaximumBlockSize(), PixelCapacity());
}

const float* const* YMeters::YSource::SilentChannels()
{
    const int n = BlockCapacity();
    if (owner != nullptr)
    {
        return owner->GetChannelBuffers(n);
    }
    // Unregistered sources are only driven by tests; their zeros are sized here, never on the audio path
    // of a plug-in.
    if (ownSilence.GetCount() < n)
    {
        ownSilence.GrowTo(n);
    }
    // The pointers are set again on each call because growing the list can move its storage. All
    // entries share one run of zeros.
    std::fill(std::begin(ownSilencePointers), std::end(ownSilencePointers), ownSilence.GetItems());
    return ownSilencePointers;
}

// --- YSourceSingleValue ----------------------------------------------------------------------------------

YMeters::YSourceSingleValue::YSourceSingleValue() = default;

YMeters::YSourceSingleValue::~YSourceSingleValue() = default;

void YMeters::YSourceSingleValue::Prepare(int channels, double rate)
{
    // This has to come first: ReserveBuffers below reads the channelCount recorded here.
    YSource::Prepare(channels, rate);
    pixelFill = 0;
    reading.Prepare(rate);
    reading.DropMovedHistory();
    if (YChannel* second = GetSecondReading())
    {
        second->Prepare(rate);
        second->DropMovedHistory();
    }
    // A virtual call, so kinds that add scratch buffers get them sized from this one place, before
    // their own Prepare continues.
    ReserveBuffers();
}

void YMeters::YSourceSingleValue::Reset()
{
    reading.Reset(floorValue);
    // Null for sources with one reading. The interval kinds return their upper reading here, which
    // keeps both in step through this and the history operations below.
    if (YChannel* second = GetSecondReading())
    {
        second->Reset(floorValue);
    }
}

void YMeters::YSourceSingleValue::ResetHistory()
{
    reading.ResetHistory(floorValue);
    if (YChannel* second = GetSecondReading())
    {
        second->ResetHistory(floorValue);
    }
}

void YMeters::YSourceSingleValue::AlignHistory(int position)
{
    // Samples gathered so far belong to a pixel at the old position; dropping them lets the next
    // pixel start whole.
    pixelFill = 0;
    reading.AlignHistory(position);
    if (YChannel* second = GetSecondReading())
    {
        second->AlignHistory(position);
    }
}

void YMeters::YSourceSingleValue::SetHistoryLength(int pixels)
{
    const bool staticMode = owner != nullptr && owner->IsStaticMode();
    reading.SetHistoryLength(pixels, floorValue, staticMode);
    if (YChannel* second = GetSecondReading())
    {
        second->SetHistoryLength(pixels, floorValue, staticMode);
    }
}

void YMeters::YSourceSingleValue::ReserveBuffers()
{
    const int block = MaximumBlockSize();
    const int pixel = PixelCapacity();
    for (int c = 0; c < MaxChannels; ++c)
    {
        if (c < channelCount)
        {
            copyBuffers[c].GrowTo(block);
            pixelBuffers[c].GrowTo(pixel);
        }
        // Taken after growing, so the pointers refer to the current storage. Channels beyond
        // channelCount are not grown and keep whatever size they had.
        copyPointers[c] = copyBuffers[c].GetItems();
        pixelPointers[c] = pixelBuffers[c].GetItems();
    }
    // The owner sizes its zeros for every source; an unregistered source sizes its own now.
    SilentChannels();
}

void YMeters::YSourceSingleValue::ProcessChannel(int channel, const float* samples, int count)
{
    if (channel < 0 || channel >= channelCount || count < 1)
    {
        return;
    }
    // A host block longer than announced is measured as far as the buffers reach.
    count = std::min(count, copyBuffers[channel].GetCount());
    float* copy = copyBuffers[channel].GetItems();
    if (samples != nullptr)
    {
        YVector::Copy(samples, copy, count);
    }
    else
    {
        YVector::Zero(copy, count);
    }
    // The last channel triggers the measurement, so the others must have delivered their samples
    // of the same block before it, with the same count: only this call's count is passed on. When
    // its own samples are null the block counts as silence and the copies of the other channels
    // are not read.
    if (channel == channelCount - 1)
    {
        Process(samples != nullptr ? copyPointers : nullptr, count, channelCount);
    }
}

void YMeters::YSourceSingleValue::Process(const float* const* channels, int count, int activeChannels)
{
    const int used = std::clamp(activeChannels, 0, channelCount);
    // MaximumBlockSize is at least 1, so the loop always advances. With a maximum of 512, a block
    // of 1200 samples is cut into pieces of 512, 512 and 176.
    const int piece = MaximumBlockSize();
    const float* pieceChannels[MaxChannels] = {};
    for (int done = 0; done < count; done += piece)
    {
        const int n = std::min(piece, count - done);
        if (channels != nullptr)
        {
            for (int c = 0; c < used; ++c)
            {
                pieceChannels[c] = channels[c] != nullptr ? channels[c] + done : nullptr;
            }
        }
        CutPixels(channels != nullptr ? pieceChannels : nullptr, n, used);
    }
}

// Splits a piece at pixel borders and carries an unfinished pixel over to the next call through
// pixelFill and the pixel buffers. With 64 samples per pixel, 40 already gathered and 100
// arriving, the chunks are 24 (completes the pixel), 64 (measured in place) and 12 (kept for the
// next call).
void YMeters::YSourceSingleValue::CutPixels(const float* const* channels, int count, int activeChannels)
{
    if (reading.History.IsEmpty())
    {
        ProcessBlock(channels, count, activeChannels);
        return;
    }
    // Samples per pixel may have moved since the last block (the period detection on this thread, the
    // resolution on the main thread); it never exceeds the reserved pixel buffers.
    const int spp = std::clamp(SamplesPerPixel(), 1, PixelCapacity());
    // If the pixel has become shorter than what is already gathered, spp - pixelFill would be zero
    // or negative. The gathered samples are given up and a new pixel starts.
    if (pixelFill >= spp)
    {
        pixelFill = 0;
    }
    if (channels != nullptr)
    {
        // The cursors are advanced below, so they are a copy and the caller's pointer array stays
        // unchanged.
        std::copy(channels, channels + activeChannels, cursors);
    }
    int remaining = count;
    while (remaining > 0)
    {
        const int chunk = std::max(1, std::min(remaining, spp - pixelFill));
        const float* const* work;
        // The chunk can only equal spp when nothing is gathered, so the whole pixel lies in the
        // input and is measured there without copying.
        if (chunk == spp)
        {
            work = channels != nullptr ? cursors : nullptr;
        }
        else
        {
            for (int c = 0; c < activeChannels; ++c)
            {
                float* target = pixelPointers[c] + pixelFill;
                if (channels != nullptr && cursors[c] != nullptr)
                {
                    YVector::Copy(cursors[c], target, chunk);
                }
                else
                {
                    // Silence has to be written out as well, or the pixel buffer would still hold
                    // samples of an earlier pixel at this place.
                    YVector::Zero(target, chunk);
                }
            }
            work = pixelPointers;
        }
        pixelFill += chunk;
        if (pixelFill >= spp)
        {
            // ProcessBlock must run before PushHistory, which stores the reading that ProcessBlock
            // has just updated.
            ProcessBlock(work, spp, activeChannels);
            PushHistory();
            pixelFill = 0;
        }
        if (channels != nullptr)
        {
            for (int c = 0; c < activeChannels; ++c)
            {
                if (cursors[c] != nullptr)
                {
                    cursors[c] += chunk;
                }
            }
        }
        remaining -= chunk;
    }
}

double YMeters::YSourceSingleValue::GetValue() const
{
    // Squaring in UpdateValue and the root here lose the sign: a value of -0.5 is stored as 0.25
    // and read as 0.5.
    return std::sqrt(reading.MeanSquare.Load());
}

double YMeters::YSourceSingleValue::GetHeldValue() const
{
    return reading.HeldValue;
}

double YMeters::YSourceSingleValue::GetMaxValue() const
{
    return reading.MaxValue;
}

int YMeters::YSourceSingleValue::GetHistory(YList<float>& out)
{
    const int position = reading.GetHistory(out);
    if (owner != nullptr && owner->IsStaticMode())
    {
        // In static mode the owner keeps the write position, and the caller gets 0 in its place.
        owner->SetStaticWritePosition(position);
        return 0;
    }
    return position;
}

void YMeters::YSourceSingleValue::UpdateValue(double value, int)
{
    reading.MeanSquare = value * value;
    // The maximum keeps the sign, unlike the mean square, so a negative value does not raise a
    // maximum of 0.
    reading.MaxValue = std::max(reading.MaxValue.Load(), value);
}

void YMeters::YSourceSingleValue::PushHistory()
{
    reading.PushHistory(static_cast<float>(TransformByMeter(GetValue())));
}

float YMeters::YSourceSingleValue::ChannelValue(int, const float* samples, int count)
{
    if (samples == nullptr)
    {
        return floorValue;
    }
    if (count < 1)
    {
        return 0.0f;
    }
    // Seeded with a real sample and not with 0, so a block of only negative samples gives its
    // largest negative value. For -0.8 and -0.3 that is -0.3.
    float largest = samples[0];
    int at = 0;
    YVector::MaxIndex(samples, count, largest, at);
    return largest;
}

// --- YSourceSingleValueMaximize ----------------------------------------------------------------------

void YMeters::YSourceSingleValueMaximize::ProcessBlock(const float* const* channels, int count,
                                                       int activeChannels)
{
    // Starting at 0 makes the combined value non-negative: channel values of -0.2 and -0.1 give 0,
    // while -0.2 and 0.6 give 0.6. A null channel contributes floorValue.
    double value = 0.0;
    for (int c = 0; c < activeChannels; ++c)
    {
        value = std::max<double>(value, ChannelValue(c, channels != nullptr ? channels[c] : nullptr, count));
    }
    UpdateValue(value, count);
}

// --- Mid and side peaks ----------------------------------------------------------------------------------

void YMeters::YSourcePeakSingleChannel::Prepare(int channels, double rate)
{
    YSourceSingleValueMaximize::Prepare(channels, rate);
    peak.SetRelease(0.005, rate);
}

void YMeters::YSourcePeakSingleChannel::ReserveBuffers()
{
    YSourceSingleValueMaximize::ReserveBuffers();
    // Reached through the virtual call in the base Prepare. BlockCapacity covers both a whole
    // piece and a single pixel.
    derivedBuffer.GrowTo(BlockCapacity());
}

void YMeters::YSourcePeakSingleChannel::ProcessBlock(const float* const* channels, int count,
                                                     int activeChannels)
{
    // Set again for each block because the samples per pixel can change while audio is running.
    peak.HoldLength = 4 * SamplesPerPixel();
    double value = 0.0;
    if (activeChannels >= 2 && channels != nullptr)
    {
        const int n = std::min(count, derivedBuffer.GetCount());
        // The halving comes after the measurement, so the derived signal itself is the full sum or
        // difference. For mid, samples of 0.8 and 0.4 add to 1.2 and give 0.6.
        value = ProcessChannels(derivedBuffer.GetItems(), channels, n) * 0.5;
    }
    // Also called with 0 when there is no stereo input, so the hold and release go on during
    // silence.
    UpdateValue(value, count);
}

void YMeters::YSourcePeakSingleChannel::UpdateValue(double value, int count)
{
    reading.MaxValue = std::max(reading.MaxValue.Load(), value);
    reading.Decay(value, count);
    reading.Hold(value, count);
    peak.Update(value, count);
}

double YMeters::YSourcePeakSingleChannel::GetValue() const
{
    // PushHistory reads the value through this override, so the time graph records the held and
    // released peak and not the decaying mean square of the reading.
    return std::sqrt(peak.Power.Load());
}

float YMeters::YSourcePeakMid::ProcessChannels(float* derived, const float* const* channels, int count)
{
    const float* left = channels[0];
    const float* right = channels[1];
    if (left != nullptr && right != nullptr)
    {
        YVector::Add(left, right, derived, count);
    }
    else if (left != nullptr || right != nullptr)
    {
        // With one side silent the sum is just the other side, so a copy is enough.
        YVector::Copy(left != nullptr ? left : right, derived, count);
    }
    else
    {
        YVector::Zero(derived, count);
    }
    return ChannelValue(0, derived, count);
}

float YMeters::YSourcePeakSide::ProcessChannels(float* derived, const float* const* channels, int count)
{
    const float* left = channels[0];
    const float* right = channels[1];
    if (left != nullptr && right != nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            derived[i] = left[i] - right[i];
        }
    }
    else if (left != nullptr)
    {
        YVector::Copy(left, derived, count);
    }
    else if (right != nullptr)
    {
        // A silent left channel leaves 0 - R, so the sign has to be turned. A right sample of -0.6
        // becomes 0.6, and the caller halves it to 0.3.
        YVector::Mul(right, -1.0f, derived, count);
    }
    else
    {
        YVector::Zero(derived, count);
    }
    return ChannelValue(0, derived, count);
}

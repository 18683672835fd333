// YMeters::YSource and the single-value sources: the pixel cutter, single readings and mid/side peaks.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeters.h"
#include "text/strings/YString.h"

#include <cstdint>

struct YStoreContext;

// A source turns audio (or control values) into readings with ballistics and keeps a history of one reading
// per time-graph pixel. Its owner (the YMeters it is registered with; null before) gives it the time base.
//
// Threads: Prepare, Reset, ReserveBuffers and the settings run on the main thread while processing is
// stopped or under the history lock; the history operations (SetHistoryLength, AlignHistory, ResetHistory,
// GetHistory) on the main thread under the history lock; ProcessChannel, Process and everything they call on
// the audio thread, which allocates, locks and throws nothing. The getters may run on any thread.
class YMeters::YSource : public YObject
{
public:
    YSource() = default;
    ~YSource() override;

    YMeters* GetOwner() const { return owner; }
    void SetOwner(YMeters* meters) { owner = meters; }
    // Bars a meter draws for this source (1, 8 for the multi-channel kinds, 0 for the waveform).
    int GetReadingCount() const { return readingCount; }
    // The value a maximum takes on reset and histories are filled with.
    float GetFloorValue() const { return floorValue; }
    void SetFloorValue(float value) { floorValue = value; }
    // Channels and rate of the last Prepare.
    int GetChannelCount() const { return channelCount; }
    double GetSampleRate() const { return sampleRate; }

    // Whether the source stores settings; false here.
    virtual bool HasSettings() const;
    // Stores or loads the settings through the context's item; nothing here. Loaded values are clamped.
    virtual void StoreSettings(YStoreContext& context);
    // Records the channels (limited to 0 .. 8) and the rate; the kinds prepare their ballistics and buffers.
    virtual void Prepare(int channels, double sampleRate);
    // Maximum since reset = floor; mean square, held value and hold counter 0.
    virtual void Reset() = 0;
    // Every history entry = floor, write position 0.
    virtual void ResetHistory() = 0;
    // Clears the partial pixel; for position >= 0 rotates the history so its oldest value lands there.
    virtual void AlignHistory(int position) = 0;
    // Copies one channel (null: silence) into its copy buffer; the last prepared channel processes them all.
    virtual void ProcessChannel(int channel, const float* samples, int count) = 0;
    // Measures a block: channels (the array or any pointer may be null: silence), count samples each.
    virtual void Process(const float* const* channels, int count, int channelCount) = 0;
    // Text of a reading; the decibel text of YMeterFormatLevel here.
    virtual YString FormatValue(double value) const;
    // Resizes the history to pixels (main thread, under the history lock).
    virtual void SetHistoryLength(int pixels) = 0;
    // Reading to bar position (0 bottom, 1 top; not clamped); the identity here.
    virtual double Transform(double value) const;
    // Reading to time-graph position; the identity here.
    virtual double TransformByMeter(double value) const;
    virtual double GetValue() const = 0;
    virtual double GetHeldValue() const = 0;
    virtual double GetMaxValue() const = 0;
    // Copies the history into out and returns its write position; in static mode the position goes to
    // the owner instead and 0 is returned.
    virtual int GetHistory(YList<float>& out) = 0;
    // Per-reading values of the multi-channel kinds; -1 here.
    virtual double GetChannelValue(int reading) const;
    virtual double GetChannelHeldValue(int reading) const;
    virtual double GetChannelMaxValue(int reading) const;
    // The ballistics of one pixel block of count samples.
    virtual void UpdateValue(double value, int count) = 0;
    // Computes one pixel block's reading and calls UpdateValue.
    virtual void ProcessBlock(const float* const* channels, int count, int channelCount) = 0;
    // Appends the current reading to the history.
    virtual void PushHistory() = 0;
    // Sizes the per-block buffers from the owner's maximum block size and pixel capacity (defaults without
    // an owner). Allocates; main thread under the history lock or while processing is stopped.
    virtual void ReserveBuffers() = 0;

    YSource(const YSource&) = delete;
    YSource& operator=(const YSource&) = delete;

protected:
    // The owner's time base, or the defaults before registration.
    int SamplesPerPixel() const;
    int MaximumBlockSize() const;
    int PixelCapacity() const;
    int BlockCapacity() const;
    // Eight pointers to zeros of at least BlockCapacity values (the owner's buffer, or the source's own
    // before registration).
    const float* const* SilentChannels();

    YMeters* owner = nullptr;
    int32_t readingCount = 1;
    float floorValue = 0.0f;
    int32_t channelCount = 0;
    double sampleRate = 0.0;

private:
    YList<float> ownSilence;
    const float* ownSilencePointers[MaxChannels] = {};
};

// A source with one reading. It cuts blocks into pixels of the owner's samples per pixel, gathering partial
// pixels in pixel buffers, and calls ProcessBlock and PushHistory once per pixel; while no time graph has
// sized the history it measures whole blocks and pushes nothing. Blocks longer than the maximum block size
// are measured in pieces.
class YMeters::YSourceSingleValue : public YSource
{
public:
    YSourceSingleValue();
    ~YSourceSingleValue() override;

    // Records both, prepares the reading (100 ms release, 2 s hold), clears the partial pixel, empties a
    // history whose write position is not 0 and sizes the buffers.
    void Prepare(int channels, double sampleRate) override;
    void Reset() override;
    void ResetHistory() override;
    void AlignHistory(int position) override;
    // Copies at most the maximum block size of samples (zeros for null); the last prepared channel calls
    // Process with the copies, or with no array when its own samples were null.
    void ProcessChannel(int channel, const float* samples, int count) override;
    // The pixel cutter; channels beyond the prepared count are not measured.
    void Process(const float* const* channels, int count, int channelCount) override;
    void SetHistoryLength(int pixels) override;
    // The magnitude of the last pixel's value: the root of the mean square.
    double GetValue() const override;
    double GetHeldValue() const override;
    double GetMaxValue() const override;
    int GetHistory(YList<float>& out) override;
    // Mean square = value^2; maximum = max(maximum, value); the held value stays.
    void UpdateValue(double value, int count) override;
    // History value = TransformByMeter(GetValue()).
    void PushHistory() override;
    void ReserveBuffers() override;

    // The value of one channel for one pixel: the floor for null samples, 0 for count < 1, else the
    // largest (signed) sample.
    virtual float ChannelValue(int channel, const float* samples, int count);

    const YChannel& GetReading() const { return reading; }

protected:
    // The history operations of one more reading (the interval kinds keep two).
    virtual YChannel* GetSecondReading() { return nullptr; }

    YChannel reading;
    int32_t pixelFill = 0; // samples of the current pixel already gathered

private:
    // The cutter for one piece of at most the maximum block size.
    void CutPixels(const float* const* channels, int count, int channelCount);

    const float* cursors[MaxChannels] = {};
    YList<float> copyBuffers[MaxChannels];
    const float* copyPointers[MaxChannels] = {};
    float* pixelPointers[MaxChannels] = {};
    YList<float> pixelBuffers[MaxChannels];
};

// A single reading that is the largest channel value of each pixel (a signed maximum).
class YMeters::YSourceSingleValueMaximize : public YSourceSingleValue
{
public:
    // value = max(0, ChannelValue of each channel); UpdateValue(value, count).
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
};

// The peak of one signal derived from the first two channels, shown as a bar that holds for four pixels and
// then falls with a 5 ms release; the held marker keeps the largest value for 2 s.
class YMeters::YSourcePeakSingleChannel : public YSourceSingleValueMaximize
{
public:
    // The reading's preparation, then the peak release d = exp(-1/(0.005 x rate)).
    void Prepare(int channels, double sampleRate) override;
    // Peak hold = 4 pixels; with at least two channels the derived signal's largest sample x 0.5, else 0.
    void ProcessBlock(const float* const* channels, int count, int channelCount) override;
    // Maximum, decaying mean square, 2 s held value, and the held and released peak power.
    void UpdateValue(double value, int count) override;
    // Root of the peak power.
    double GetValue() const override;
    void ReserveBuffers() override;

    const YPeakHold& GetPeak() const { return peak; }

protected:
    // Writes the derived signal of the first two channels (null pointers are silence) into derived and
    // returns ChannelValue(0, derived, count).
    virtual float ProcessChannels(float* derived, const float* const* channels, int count) = 0;

    YPeakHold peak;

private:
    YList<float> derivedBuffer;
};

// Peak of (L + R) / 2.
class YMeters::YSourcePeakMid : public YSourcePeakSingleChannel
{
protected:
    float ProcessChannels(float* derived, const float* const* channels, int count) override;
};

// Peak of (L - R) / 2.
class YMeters::YSourcePeakSide : public YSourcePeakMid
{
protected:
    float ProcessChannels(float* derived, const float* const* channels, int count) override;
};

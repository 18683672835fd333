// YHostSession: what the test host's commands share: results, signals and the parameter ramp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace YHost
{
// Counts and prints the outcome of named checks ("PASS name" / "FAIL name: reason").
class YCheckLog
{
public:
    // Records one check; answers `passed`.
    bool Check(const std::string& name, bool passed, const std::string& reason = std::string());
    void Note(const std::string& text);
    int32_t passed = 0;
    int32_t failed = 0;
};

// Planar stereo audio.
struct YStereo
{
    std::vector<float> left;
    std::vector<float> right;
    size_t Frames() const { return left.size(); }
};

// One block's host buffers: four inputs (the main bus and the side chain) and two outputs of `frames`
// samples, the main inputs holding `level` x sin(0.05 n).
struct YBlockBuffers
{
    explicit YBlockBuffers(int32_t frames, double level = 0.25);
    // Whether every output sample is finite.
    bool OutputsFinite() const;
    std::vector<float> data[6];
    float* inputs[4];
    float* outputs[2];
};

// A logarithmic sine sweep from 20 Hz to 20 kHz with white noise 20 dB below it, `seconds` long at `rate`.
// The noise's seed is `seed` (printed by the caller).
YStereo MakeSweepWithNoise(double rate, double seconds, uint32_t seed);

// Writes 32-bit float stereo WAV through a temporary file beside it (an old file stays whole on failure);
// false with `error` set (naming the file) on failure.
bool WriteWav(const std::string& path, const YStereo& audio, int32_t rate, std::string& error);

// What a WAV file held: its rate and channel count (1 or 2), the samples as floats (a mono file fills both
// channels alike).
struct YWavFile
{
    YStereo audio;
    int32_t rate = 0;
    int32_t channels = 0;
};
// Reads a WAV file of any sample format libsndfile knows (integer or float). False with `error` set, naming
// the file and what is wrong: missing, unreadable, not WAV, more than two channels, or no samples.
bool ReadWav(const std::string& path, YWavFile& file, std::string& error);

// A path as dlopen should take it: one without a slash names a file in the working folder ("./" before it),
// not a library on the search path.
std::string LocalPath(const std::string& path);

// Gives a user data folder (what YQ_USER_DATA_HOME names) the maker's shared style settings when it has
// none (the "Minimalistic" style, the "Buttons" editor mode), so that a plug-in's first editor starts
// without the first-start style wizard, which waits for a person's answer. False when they could not be
// written.
bool SeedStyleSettings(const std::string& userDataHome);

// The value of the parameter ramp at a frame: 0 to 1 over the render, in steps of 1/1024 (exact in single
// precision, so both formats receive the same value).
double RampValue(size_t frame, size_t frames);

// The notes of a render: one note every half second, on for a quarter second, pitches rising.
struct YNote
{
    size_t frame;
    uint8_t status;
    uint8_t pitch;
    uint8_t velocity;
};
std::vector<YNote> MakeNotes(double rate, size_t frames);
} // namespace YHost

namespace Vst2
{
struct VstTimeInfo;
struct VstMidiEvent;
} // namespace Vst2
namespace Steinberg::Vst
{
struct ProcessContext;
}

namespace YHost
{
// The same playing transport at 120 BPM in 4/4 for both formats at a frame.
void FillTransport(size_t frame, double rate, Vst2::VstTimeInfo& info,
                   Steinberg::Vst::ProcessContext& context);

// A VST 2 MIDI record of three bytes at a sample offset.
Vst2::VstMidiEvent MakeMidiEvent(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2);
} // namespace YHost

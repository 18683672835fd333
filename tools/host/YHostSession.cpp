// YHostSession: check results, test signals, WAV reading and writing, the parameter ramp and the notes.
#include "tools/host/YHostSession.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace YHost
{
// Gives a test host its material and its verdicts: input blocks, sweeps, notes, a parameter ramp
// and transport data are computed from frame numbers, and results go to a log on stdout. Audio
// passes between memory and disk as planar stereo, interleaved just for libsndfile. The functions
// keep no state between calls, so a given frame yields the same ramp value and transport again;
// the running counts live in the caller's log object. File functions report failure through their
// return value, and the WAV ones also fill an error text.
YBlockBuffers::YBlockBuffers(int32_t frames, double level)
{
    for (int k = 0; k < 6; ++k)
        data[k].assign(size_t(frames), 0.0f);
    // Channels 0 to 3 are inputs and 4 and 5 outputs. The pointers refer to the vectors' own
    // storage, so resizing a vector later would leave them dangling.
    for (int k = 0; k < 4; ++k)
        inputs[k] = data[k].data();
    outputs[0] = data[4].data();
    outputs[1] = data[5].data();
    // Only the main pair gets the sine; the side chain, channels 2 and 3, stays silent.
    for (int32_t n = 0; n < frames; ++n)
        data[0][size_t(n)] = data[1][size_t(n)] = float(level * std::sin(0.05 * n));
}

bool YBlockBuffers::OutputsFinite() const
{
    for (int c = 4; c < 6; ++c)
        for (float x : data[c])
            if (!std::isfinite(x))
                return false;
    return true;
}

bool YCheckLog::Check(const std::string& name, bool ok, const std::string& reason)
{
    if (ok)
    {
        ++passed;
        std::printf("PASS %s\n", name.c_str());
    }
    else
    {
        ++failed;
        std::printf("FAIL %s%s%s\n", name.c_str(), reason.empty() ? "" : ": ", reason.c_str());
    }
    // Flushing here puts the result out before the next step runs; buffered text would be lost if
    // the process then died from a signal.
    std::fflush(stdout);
    return ok;
}

void YCheckLog::Note(const std::string& text)
{
    std::printf("     %s\n", text.c_str());
}

YStereo MakeSweepWithNoise(double rate, double seconds, uint32_t seed)
{
    const size_t frames = size_t(rate * seconds);
    YStereo audio;
    audio.left.resize(frames);
    audio.right.resize(frames);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    const double f0 = 20.0;
    const double f1 = 20000.0;
    // With k = ln(1000), about 6.91, the frequency at time t is f0 * exp(k * t / seconds), so half
    // way through it is about 632 Hz.
    const double k = std::log(f1 / f0);
    for (size_t n = 0; n < frames; ++n)
    {
        const double t = double(n) / rate;
        // This is the integral of that frequency. Multiplying the momentary frequency by t instead
        // would make the sweep run too fast.
        const double phase = 2.0 * M_PI * f0 * seconds / k * (std::exp(t / seconds * k) - 1.0);
        const float sweep = float(0.5 * std::sin(phase));
        // Left and right draw separate noise values, so the channels differ slightly. The order of
        // the draws is part of what a seed reproduces.
        audio.left[n] = sweep + noise(random);
        audio.right[n] = sweep + noise(random);
    }
    return audio;
}

bool WriteWav(const std::string& path, const YStereo& audio, int32_t rate, std::string& error)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const std::string temporary = path + ".part";
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        // No handle exists after a failed open, so the null argument asks libsndfile for its last
        // open error.
        error = path + ": cannot be written: " + sf_strerror(nullptr);
        return false;
    }
    // Frames() counts the left channel; the right one must be at least as long.
    std::vector<float> interleaved(audio.Frames() * 2);
    for (size_t n = 0; n < audio.Frames(); ++n)
    {
        interleaved[2 * n] = audio.left[n];
        interleaved[2 * n + 1] = audio.right[n];
    }
    const sf_count_t written = sf_writef_float(file, interleaved.data(), sf_count_t(audio.Frames()));
    // Closing can still fail while the header and last data are written, so its result counts as
    // much as the number of frames written.
    const int closed = sf_close(file);
    if (written != sf_count_t(audio.Frames()) || closed != 0)
    {
        std::remove(temporary.c_str());
        error = path + ": short write";
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // The message is built before the temporary file is removed, because that call may change
        // errno.
        error = path + ": cannot be written: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadWav(const std::string& path, YWavFile& wav, std::string& error)
{
    struct stat status
    {
    };
    if (stat(path.c_str(), &status) != 0)
    {
        error = path + ": " +
                (errno == ENOENT ? "no such file" : std::string("cannot be read: ") + std::strerror(errno));
        return false;
    }
    // Folders, pipes and devices are turned away here, before libsndfile tries to read them.
    if (!S_ISREG(status.st_mode))
    {
        error = path + ": not a file";
        return false;
    }
    if (status.st_size == 0)
    {
        error = path + ": empty file";
        return false;
    }
    if (access(path.c_str(), R_OK) != 0)
    {
        error = path + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    // libsndfile expects the format field to be zero when it opens a file for reading, hence the
    // cleared struct.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        error = path + ": not a WAV file (" + sf_strerror(nullptr) + ")";
        return false;
    }
    // The mask drops the sample encoding and byte order, leaving the container type to compare.
    const int major = info.format & SF_FORMAT_TYPEMASK;
    // Faults are collected as text rather than returned at once, so that the one sf_close below
    // serves every outcome.
    std::string problem;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64)
        problem = "not a WAV file";
    else if (info.channels < 1 || info.channels > 2)
        problem = "has " + std::to_string(info.channels) + " channels; only mono and stereo are taken";
    else if (info.frames <= 0)
        problem = "holds no samples";
    else if (info.samplerate <= 0)
        problem = "has no sample rate";
    std::vector<float> interleaved;
    if (problem.empty())
    {
        interleaved.resize(size_t(info.frames) * size_t(info.channels));
        // A truncated file may deliver fewer frames than its header promises. The count is then
        // cut to what was read, and the unused tail of the buffer is ignored.
        const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
        if (read <= 0)
            problem = "holds no readable samples";
        else
            info.frames = read;
    }
    sf_close(file);
    if (!problem.empty())
    {
        error = path + ": " + problem;
        return false;
    }
    const size_t frames = size_t(info.frames);
    // The caller's struct is touched only from here on, so a failed read leaves it as it was.
    wav.rate = info.samplerate;
    wav.channels = info.channels;
    wav.audio.left.resize(frames);
    wav.audio.right.resize(frames);
    for (size_t n = 0; n < frames; ++n)
    {
        wav.audio.left[n] = interleaved[n * size_t(info.channels)];
        // The offset channels - 1 is 0 for mono and 1 for stereo: frame 3 takes samples 3 and 3,
        // or 6 and 7.
        wav.audio.right[n] = interleaved[n * size_t(info.channels) + size_t(info.channels - 1)];
    }
    return true;
}

std::string LocalPath(const std::string& path)
{
    return path.find('/') == std::string::npos ? "./" + path : path;
}

double RampValue(size_t frame, size_t frames)
{
    if (frames == 0)
        return 0.0;
    // Rounding down holds each step: frame 1500 of 48000 gives 32/1024 = 0.03125, and the last
    // frame gives 1023/1024, just short of 1.
    return std::floor(1024.0 * double(frame) / double(frames)) / 1024.0;
}

std::vector<YNote> MakeNotes(double rate, size_t frames)
{
    std::vector<YNote> notes;
    const size_t step = size_t(rate / 2.0);
    uint8_t pitch = 48;
    // A note is added only if its note-off also falls inside the render, so none is left hanging.
    // At 48 kHz the first is on at frame 6000 and off at 18000, the next on at 30000.
    for (size_t frame = step / 4; frame + step / 2 < frames; frame += step)
    {
        notes.push_back({frame, 0x90, pitch, 100});
        notes.push_back({frame + step / 2, 0x80, pitch, 0});
        // Climbs by semitones from 48 to 71, then wraps: (71 - 47) % 24 is 0, which gives 48
        // again.
        pitch = uint8_t(48 + (pitch - 47) % 24);
    }
    return notes;
}
} // namespace YHost

#include "platform/vst2/Vst2Types.h"
#include "platform/vst3/Vst3Types.h"

namespace YHost
{
void FillTransport(size_t frame, double rate, Vst2::VstTimeInfo& info,
                   Steinberg::Vst::ProcessContext& context)
{
    // At 120 BPM a second holds two quarter notes. Frame 132000 at 48 kHz is 2.75 s, position 5.5,
    // in the bar that starts at 4.
    const double position = double(frame) / rate * 2.0;
    const double bar = std::floor(position / 4.0) * 4.0;
    info = Vst2::VstTimeInfo{};
    info.samplePos = double(frame);
    info.sampleRate = rate;
    info.ppqPos = position;
    info.tempo = 120.0;
    info.barStartPos = bar;
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    // The flags tell the plug-in which fields it may read; a field filled without its flag may be
    // ignored.
    info.flags = Vst2::kVstTransportPlaying | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid |
                 Vst2::kVstBarsValid | Vst2::kVstTimeSigValid;
    namespace Vst = Steinberg::Vst;
    context = Vst::ProcessContext{};
    context.state = Vst::kPlaying | Vst::kProjectTimeMusicValid | Vst::kTempoValid | Vst::kBarPositionValid |
                    Vst::kTimeSigValid;
    context.sampleRate = rate;
    context.projectTimeSamples = int64_t(frame);
    context.projectTimeMusic = position;
    context.barPositionMusic = bar;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
}

bool SeedStyleSettings(const std::string& userDataHome)
{
    const std::filesystem::path folder = std::filesystem::path(userDataHome) / "Vornaxis";
    const std::filesystem::path path = folder / "StyleSettings.cfg";
    // Existing settings are left untouched, so a user's own choice survives.
    std::error_code error;
    if (std::filesystem::exists(path, error))
        return true;
    // A failure here is not tested by itself: the stream below then cannot open, and the flush
    // check reports it.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path temporary = folder / "StyleSettings.cfg.tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StyleConfiguration EditorMode=\"Buttons\" "
                "Style=\"Minimalistic\"/>\n";
        if (!file.flush())
            return false;
    }
    // The inner block has closed the stream by now, so the complete file takes its final name in
    // one step.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

Vst2::VstMidiEvent MakeMidiEvent(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2)
{
    Vst2::VstMidiEvent event{};
    event.type = int32_t(Vst2::VstEventType::kVstMidiType);
    event.byteSize = int32_t(sizeof(event));
    event.deltaFrames = offset;
    // The casts keep the bit pattern: status 0x90 may become a negative char but remains the same
    // byte.
    event.midiData[0] = char(status);
    event.midiData[1] = char(data1);
    event.midiData[2] = char(data2);
    return event;
}
} // namespace YHost

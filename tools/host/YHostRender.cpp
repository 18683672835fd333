// YHostRender: rendering WAV files through the library, and the main job's sweep through both formats.
#include "tools/host/YHostRender.h"

#include "tools/host/YHostSpectrogram.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace YHost
{
namespace
{
constexpr double kSweepRate = 48000.0;
constexpr int32_t kSweepBlock = 512;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "yqhost: %s\n", message.c_str());
    return 1;
}

// Makes `folder` and the folders above it that are missing; false with `error` naming it otherwise.
bool MakeFolder(const std::string& folder, std::string& error)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1))
    {
        const std::string part = folder.substr(0, slash);
        struct stat status
        {
        };
        if (!part.empty() && stat(part.c_str(), &status) != 0 && mkdir(part.c_str(), 0777) != 0 &&
            errno != EEXIST)
        {
            error = part + ": cannot be made: " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            break;
    }
    struct stat status
    {
    };
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        error = folder + ": not a folder";
        return false;
    }
    return true;
}

double PeakDecibels(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (const float x : samples)
        peak = std::max(peak, std::fabs(x));
    return peak > 0.0f ? 20.0 * std::log10(double(peak)) : -INFINITY;
}

size_t NonFinite(const YStereo& audio)
{
    size_t count = 0;
    for (size_t n = 0; n < audio.Frames(); ++n)
        count += (std::isfinite(audio.left[n]) ? 0 : 1) + (std::isfinite(audio.right[n]) ? 0 : 1);
    return count;
}

std::string Describe(const YRenderOutcome& r, double audioSeconds)
{
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << r.format << ": latency " << r.latency << " samples, tail " << r.tail << ", peak L "
         << PeakDecibels(r.output.left) << " dBFS, peak R " << PeakDecibels(r.output.right) << " dBFS, "
         << r.seconds << " s, speed " << (r.seconds > 0.0 ? audioSeconds / r.seconds : 0.0) << " x real time";
    if (const size_t bad = NonFinite(r.output))
        text << ", " << bad << " samples not finite";
    text << "\n";
    return text.str();
}

int Usage(FILE* to)
{
    std::fputs(
        "yqhost: the project's own test host for the plug-in library's VST 2 and VST 3 faces.\n"
        "\n"
        "usage:\n"
        "  yqhost editor LIBRARY BUNDLE [FOLDER] [--window-manager PROGRAM]\n"
        "      Opens the editor of LIBRARY (VST 2) and of BUNDLE (VST 3) in an X window, clicks and types\n"
        "      into it and writes PNG screenshots into FOLDER (default build/screenshots). Needs a display.\n"
        "      --window-manager  starts PROGRAM (openbox) with --replace on the display first and checks\n"
        "                 what it makes of the editor's dialogs (type, owner, frame, moves, stacking).\n"
        "  yqhost render LIBRARY --in IN.wav --out FOLDER [--block N] [--set NAME=VALUE]...\n"
        "      Renders IN.wav through the plug-in and writes FOLDER/out.wav and FOLDER/spectrogram.png.\n"
        "      LIBRARY    YQuandel.so (driven as VST 2) or the YQuandel.vst3 bundle (driven as VST 3); a\n"
        "                 path without a slash names a file in the working folder.\n"
        "      --in       a WAV file at its own rate, mono or stereo, integer or float samples (a mono file\n"
        "                 feeds both inputs).\n"
        "      --out      the folder for the results (made when missing): out.wav, 32-bit float stereo at\n"
        "                 the input's rate, and spectrogram.png, the input's spectrogram (left) beside the\n"
        "                 output's (right): time across, 20 Hz - 20 kHz upwards on a log scale, -120 dBFS\n"
        "                 black to 0 dBFS white, magenta where samples are not finite.\n"
        "      --block N  host block size in samples, 1 - 8192 (default 512).\n"
        "      --set NAME=VALUE\n"
        "                 sets a parameter before the first block. NAME is the parameter's name as the "
        "format\n"
        "                 shows it (VST 2: \"Filter 1 Type\"; VST 3: \"Type1 - Filter 1 - Type\"; case is\n"
        "                 ignored) or its index. VALUE is a value as the plug-in writes it (\"LP 24\", "
        "\"Off\",\n"
        "                 \"1000\"), or @ and a normalised position 0 - 1 (\"@0.25\"). May be repeated.\n"
        "      Exit code 0 when both files are written, 1 when the input, the library, a setting or a file\n"
        "      fails (the message names it; nothing is written when the input or the library fails), 2 for\n"
        "      wrong arguments.\n"
        "\n"
        "  yqhost sweep LIBRARY.so BUNDLE.vst3 FOLDER [SECONDS]\n"
        "      The main job: writes FOLDER/input.wav (a 48 kHz stereo sweep 20 Hz - 20 kHz with noise,\n"
        "      SECONDS long, default 10), renders it with a filter frequency ramp and notes through both\n"
        "      formats as the render command does into FOLDER/vst2 and FOLDER/vst3 (out.wav and\n"
        "      spectrogram.png each), and writes FOLDER/report.txt: latency, tail, peaks, speed, whether\n"
        "      both formats agree bit for bit, and the spectrograms. Exit code 0 when they agree.\n"
        "\n"
        "  yqhost instances LIBRARY.so [COUNT] [SECONDS]\n"
        "      Calls COUNT instances (1 - 256, default 32) of any stereo VST 2 effect in turn with\n"
        "      256-sample blocks, each reading its own second of noise, in alternating slices of the\n"
        "      first alone and of all (about SECONDS x 10 of each, default 3 s), and prints the\n"
        "      medians: nanoseconds a block per instance alone and among COUNT. Exit code 0, or 1\n"
        "      when the library fails.\n"
        "\n"
        "  yqhost check LIBRARY.so BUNDLE.vst3\n"
        "      Loads both formats as a host does and runs the host scenarios (creation, names, parameters,\n"
        "      state, processing, MIDI, bypass); prints PASS or FAIL per check. Exit code 0 when all pass.\n"
        "\n"
        "  yqhost --help   this text.\n",
        to);
    return 2;
}
} // namespace

int RenderFile(YRenderJob job, const std::string& in, const std::string& folder, YFileRender& render,
               const YSpectrogramLayout& layout)
{
    YWavFile wav;
    std::string error;
    if (!ReadWav(in, wav, error))
        return Fail(error);
    if (wav.rate < 8000 || wav.rate > 768000)
        return Fail(in + ": rate " + std::to_string(wav.rate) + " Hz; the plug-in takes 8000 - 768000 Hz");
    job.rate = double(wav.rate);
    render.rate = wav.rate;
    render.channels = wav.channels;
    render.frames = wav.audio.Frames();
    render.outcome = RenderThrough(job, wav.audio);
    if (!render.outcome.ok)
        return Fail(render.outcome.error);
    if (!MakeFolder(folder, error) ||
        !WriteWav(folder + "/out.wav", render.outcome.output, wav.rate, error) ||
        !WriteSpectrogram(folder + "/spectrogram.png", wav.audio, render.outcome.output, job.rate, error,
                          layout))
        return Fail(error);
    return 0;
}

int RenderCommand(int argc, char** argv)
{
    YRenderJob job;
    std::string in;
    std::string out;
    for (int k = 1; k < argc; ++k)
    {
        const std::string argument = argv[k];
        const bool hasValue = k + 1 < argc;
        if (argument == "--in" && hasValue)
            in = argv[++k];
        else if (argument == "--out" && hasValue)
            out = argv[++k];
        else if (argument == "--block" && hasValue)
        {
            char* end = nullptr;
            const long block = std::strtol(argv[++k], &end, 10);
            if (*end != 0 || block < 1 || block > 8192)
            {
                Fail(std::string("--block ") + argv[k] + ": a block size of 1 - 8192 samples is needed");
                return 2;
            }
            job.block = int32_t(block);
        }
        else if (argument == "--set" && hasValue)
        {
            const std::string setting = argv[++k];
            const size_t equals = setting.find('=');
            if (equals == std::string::npos || equals == 0)
            {
                Fail("--set " + setting + ": NAME=VALUE is needed");
                return 2;
            }
            job.settings.push_back({setting.substr(0, equals), setting.substr(equals + 1)});
        }
        else if (argument.rfind("--", 0) != 0 && job.library.empty())
            job.library = argument;
        else
        {
            std::fprintf(stderr, "yqhost: render: unexpected argument \"%s\"\n\n", argument.c_str());
            return Usage(stderr);
        }
    }
    if (job.library.empty() || in.empty() || out.empty())
    {
        std::fprintf(stderr, "yqhost: render needs LIBRARY, --in and --out\n\n");
        return Usage(stderr);
    }
    YFileRender render;
    const int code = RenderFile(job, in, out, render);
    if (code != 0)
        return code;
    std::printf("%s: %zu frames, %d Hz, %s, blocks of %d\n", in.c_str(), render.frames, render.rate,
                render.channels == 1 ? "mono" : "stereo", job.block);
    for (const std::string& applied : render.outcome.applied)
        std::printf("set %s\n", applied.c_str());
    std::fputs(Describe(render.outcome, double(render.frames) / render.rate).c_str(), stdout);
    std::printf("wrote %s/out.wav and %s/spectrogram.png\n", out.c_str(), out.c_str());
    return 0;
}

int Sweep(const std::string& library, const std::string& bundle, const std::string& folder, double seconds)
{
    const uint32_t seed = 20261217;
    const std::string input = folder + "/input.wav";
    std::string error;
    if (!WriteWav(input, MakeSweepWithNoise(kSweepRate, seconds, seed), int32_t(kSweepRate), error))
        return Fail(error);
    std::ostringstream report;
    report << "input: " << input << ", " << seconds << " s sweep 20 Hz - 20 kHz with noise (seed " << seed
           << "), 48 kHz stereo, blocks of " << kSweepBlock << "\n";
    int code = 0;
    YFileRender renders[2];
    const char* const parts[2] = {"vst2", "vst3"};
    for (int k = 0; k < 2; ++k)
    {
        YRenderJob job;
        job.library = k == 0 ? library : bundle;
        job.block = kSweepBlock;
        job.rampAndNotes = true;
        const std::string out = folder + "/" + parts[k];
        if (RenderFile(job, input, out, renders[k]) != 0)
        {
            report << (k == 0 ? "VST 2" : "VST 3") << ": failed: "
                   << (renders[k].outcome.error.empty() ? "see the messages above" : renders[k].outcome.error)
                   << "\n";
            code = 1;
            continue;
        }
        if (k == 0)
            report << "ramp: parameter " << renders[k].outcome.rampParameter << " \""
                   << renders[k].outcome.rampName << "\" from 0 to 1; notes every 0.5 s\n";
        report << Describe(renders[k].outcome, seconds);
        report << "  " << out << "/out.wav, spectrogram (input | output): " << out << "/spectrogram.png\n";
    }
    const YRenderOutcome& vst2 = renders[0].outcome;
    const YRenderOutcome& vst3 = renders[1].outcome;
    if (vst2.ok && vst3.ok)
    {
        const bool identical = vst2.output.left == vst3.output.left && vst2.output.right == vst3.output.right;
        report << "VST 2 and VST 3 renders " << (identical ? "bit-identical" : "DIFFER") << "\n";
        if (!identical)
            code = 1;
    }
    const std::string reportPath = folder + "/report.txt";
    std::ofstream file(reportPath);
    file << report.str();
    if (!file.good())
        code = Fail(reportPath + ": cannot be written");
    std::fputs(report.str().c_str(), stdout);
    return code;
}

int PrintHelp()
{
    Usage(stdout);
    return 0;
}

int PrintUsage()
{
    return Usage(stderr);
}
} // namespace YHost

// YHostRender: the test host's render commands: a WAV file through one format, and the main job's sweep.
#pragma once

#include "tools/host/YHostRenderEngine.h"
#include "tools/host/YHostSpectrogram.h"

#include <string>

namespace YHost
{
// What one render of a file wrote and measured.
struct YFileRender
{
    YRenderOutcome outcome;
    int32_t rate = 0;
    int32_t channels = 0;
    size_t frames = 0;
};

// Renders the WAV file `in` (its own rate, mono or stereo, any sample format) through `job.library` (job's
// rate is taken from the file) and writes `folder`/out.wav (32-bit float stereo at the input's rate) and
// `folder`/spectrogram.png (input beside output, drawn in `layout`), making the folder when missing. Every
// failure prints "yqhost: " and a message naming the file and what is wrong to stderr and answers 1; the
// input and the library are checked before anything is written. 0 when both files are written.
int RenderFile(YRenderJob job, const std::string& in, const std::string& folder, YFileRender& render,
               const YSpectrogramLayout& layout = YSpectrogramLayout());

// The render command's arguments after "render": LIBRARY --in IN.wav --out FOLDER [--block N]
// [--set NAME=VALUE]...; renders, prints what it did and answers the exit code (2 for wrong arguments).
int RenderCommand(int argc, char** argv);

// The main job: makes a 48 kHz stereo sweep with noise `seconds` long as `folder`/input.wav, renders it
// through the VST 2 library and the VST 3 bundle with RenderFile (a frequency ramp and notes added) into
// `folder`/vst2 and `folder`/vst3, writes `folder`/report.txt (latency, tail, peaks, speed, whether both
// formats agree bit for bit, and the spectrograms' paths) and prints the report. `folder` must exist.
// 0 when both rendered and agree.
int Sweep(const std::string& library, const std::string& bundle, const std::string& folder, double seconds);

// The help text on stdout (answers 0), or on stderr after wrong arguments (answers 2).
int PrintHelp();
int PrintUsage();
} // namespace YHost

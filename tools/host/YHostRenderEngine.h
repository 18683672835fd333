// YHostRenderEngine: one audio signal through the plug-in library as VST 2 or as VST 3, block by block.
#pragma once

#include "tools/host/YHostSession.h"

#include <cstdint>
#include <string>
#include <vector>

namespace YHost
{
// A parameter setting given before the render: the parameter's name as the format shows it (VST 2: the
// effGetParamName text, VST 3: the title; compared ignoring case) or its index in decimal, and the value:
// a text the parameter's own reader takes ("LP 24", "1000", "Off"), or "@" and a normalised position
// ("@0.25").
struct YRenderSetting
{
    std::string name;
    std::string value;
};

struct YRenderJob
{
    // A ".vst3" bundle is driven as VST 3, anything else is loaded as a VST 2 library.
    std::string library;
    double rate = 48000.0;
    int32_t block = 512;
    std::vector<YRenderSetting> settings;
    // The main job's extras: a ramp of the first filter frequency from 0 to 1 and a note every half second.
    bool rampAndNotes = false;
};

struct YRenderOutcome
{
    bool ok = false;
    // What failed, naming the library or the parameter.
    std::string error;
    std::string format;
    YStereo output;
    int32_t latency = 0;
    int64_t tail = 0;
    double seconds = 0.0;
    // The ramp's parameter (rampAndNotes).
    int32_t rampParameter = -1;
    std::string rampName;
    // Each setting as taken: "name = value text".
    std::vector<std::string> applied;
};

// Whether a library path names a VST 3 bundle.
bool IsVst3Bundle(const std::string& library);

// Renders `input` (planar stereo at job.rate) through the library in blocks of job.block samples with a
// playing transport at 120 BPM; the settings reach the plug-in before the first block.
YRenderOutcome RenderThrough(const YRenderJob& job, const YStereo& input);
} // namespace YHost

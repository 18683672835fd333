// YHostRender: the test host's render command: one input through both formats, files and a report.
#pragma once

#include <string>

namespace YHost
{
// Makes the input (48 kHz stereo sweep and noise, `seconds` long), renders it through the VST 2 library
// and the VST 3 bundle with a parameter ramp and notes, writes "input.wav", "vst2.wav", "vst3.wav" and
// "report.txt" into `folder` (which must exist) and prints the report. Answers the process exit code:
// 0 when both rendered and agree bit for bit.
int Render(const std::string& library, const std::string& bundle, const std::string& folder, double seconds);
} // namespace YHost

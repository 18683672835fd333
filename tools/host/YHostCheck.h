// YHostCheck: the test host's check command: every scenario through both formats of the library.
#pragma once

#include <string>

namespace YHost
{
// Runs the scenarios (creation, names, parameters, blocks with changes and notes, automation sent back,
// state round trips, bypass, latency and tail, empty and odd blocks, repeated loading) through the VST 2
// library and the VST 3 bundle, printing one line per check and "N passed, M failed" at the end. Answers
// the process exit code: 0 when every check passed.
int Check(const std::string& library, const std::string& bundle);
} // namespace YHost

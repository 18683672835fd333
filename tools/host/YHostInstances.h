// YHostInstances: the test host's many-instances run: what one instance's block costs among many.
#pragma once

#include <string>

namespace YHost
{
// Loads the VST 2 library at `library` (ours or any other effect with two inputs and two outputs), makes
// `count` instances at 48 kHz and calls them in turn with 256-sample blocks, each instance reading its own
// second of stereo noise, as the tracks of a host project do. Slices of about 20,000 calls alternate the
// first instance alone and all of them; prints the medians in nanoseconds a block per instance and how much
// more one costs among `count` than alone. `seconds` (0.1 - 600) sets the number of slices. Exit code 0,
// or 1 when the library or an instance fails (the message names it).
int Instances(const std::string& library, int count, double seconds);
} // namespace YHost

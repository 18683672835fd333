// Fuzz target: FLAC streams (libFLAC) through YAudioSample::LoadFLAC.
#include "fuzz/YReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return YFuzzAudioReader(data, size, &YAudioSample::LoadFLAC);
}

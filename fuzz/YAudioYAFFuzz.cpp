// Fuzz target: "YAF1" files through YAudioSample::LoadYAF.
#include "fuzz/YReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return YFuzzAudioReader(data, size, &YAudioSample::LoadYAF);
}

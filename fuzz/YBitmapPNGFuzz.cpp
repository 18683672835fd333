// Fuzz target: PNG images (libpng) through YBitmap::LoadPNG.
#include "fuzz/YReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return YFuzzImageReader(data, size, &YBitmap::LoadPNG);
}

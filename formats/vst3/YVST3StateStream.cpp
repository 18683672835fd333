// YVST3StateStream: bounded reading and single-write storing of state bytes.
#include "formats/vst3/YVST3StateStream.h"

#include <algorithm>

namespace YVST3StateStream
{
using namespace Steinberg;

bool Read(IBStream* stream, std::vector<uint8_t>& bytes, size_t limit)
{
    bytes.clear();
    if (stream == nullptr)
        return false;
    uint8_t piece[1024];
    for (;;)
    {
        int32 read = 0;
        const tresult result = stream->read(piece, int32(sizeof(piece)), &read);
        // An empty stream ends here at once and gives true with no bytes.
        if (result != kResultOk || read <= 0)
            break;
        // A host that reports more than it was asked for must not make the insert read past the
        // end of `piece`.
        const size_t count = std::min(size_t(read), sizeof(piece));
        // Tested before the append, so `bytes` never outgrows the limit: with a limit of 2000, one
        // full piece is kept, and a second would make 2048 and fails.
        if (bytes.size() + count > limit)
        {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), piece, piece + count);
    }
    return true;
}

tresult Write(IBStream* stream, const std::vector<uint8_t>& bytes)
{
    if (stream == nullptr)
        return kInvalidArgument;
    // Nothing to store counts as success, and the host is not called.
    if (bytes.empty())
        return kResultOk;
    int32 written = 0;
    const tresult result = stream->write(const_cast<uint8_t*>(bytes.data()), int32(bytes.size()), &written);
    if (result == kResultOk && written != int32(bytes.size()))
        return kResultFalse;
    return result;
}
} // namespace YVST3StateStream

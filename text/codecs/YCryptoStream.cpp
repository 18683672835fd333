// YCryptoStream: the default key-length operation of cipher streams.
#include "text/codecs/YCryptoStream.h"

#include "core/YException.h"

YCryptoStream::~YCryptoStream() = default;

void YCryptoStream::SetKeyLength(int32_t)
{
    YThrowNotImplemented("set crypto key length");
}

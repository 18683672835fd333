// Test helper: conversions between YString, std::string and memory streams for the markup tests.
#pragma once

#include "core/YException.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YString.h"

#include <string>

// The text as UTF-8.
inline std::string YToStd(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(static_cast<const char*>(bytes.GetBytes()), size_t(bytes.GetSize()));
}

// A string from UTF-8 bytes.
inline YString YFromStd(const std::string& text)
{
    return YString::FromUTF8(text.data(), int(text.size()));
}

// Fills a memory stream with the bytes and rewinds it.
inline void YFillStream(YMemoryStream& stream, const std::string& bytes)
{
    stream.Reset();
    stream.Write(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, YStream::SeekBegin);
}

// The whole content of a memory stream.
inline std::string YStreamBytes(YMemoryStream& stream)
{
    const int32_t size = int32_t(stream.GetSize());
    return size > 0 ? std::string(static_cast<const char*>(stream.GetData()), size_t(size)) : std::string();
}

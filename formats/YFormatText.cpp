// YFormatText: bounded copies of the plug-in's texts.
#include "formats/YFormatText.h"

#include "platform/vst2/Vst2Text.h"
#include "platform/vst3/Vst3Text.h"
#include "text/streams/YBuffer.h"

// Converts the plug-in's strings to UTF-8 or UTF-16 and hands them to the platform's bounded
// copies or to a std::string. Each converted buffer is a named local because the pointer from
// GetData must stay valid during the copy.
void YCopyUTF8(char* destination, size_t capacity, const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(true);
    Vst2::CopyText(destination, capacity, bytes.GetData());
}

std::string YUTF8(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(true);
    return std::string(bytes.GetData());
}

void YCopyUTF16(char16_t* destination, size_t capacity, const YString& text)
{
    const YWCHARBuffer units = text.ToUTF16(true);
    Steinberg::CopyString16(destination, capacity, units.GetData());
}

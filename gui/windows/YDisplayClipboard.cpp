// YDisplayClipboard: the framework's clipboard on a display's CLIPBOARD selection.
#include "gui/windows/YDisplayClipboard.h"

#include "platform/x11/YDisplaySeam.h"

namespace
{
const char* const kText = "public.utf16-plain-text";

// Put and CopyFirstItemData both name the selection type through this function, so what one writes
// the other asks for under the same name. Text is matched without regard to case; other names go
// out exactly as spelled.
std::string DisplayType(const YString& type)
{
    if (YString::CompareNoCase(type, kText) == 0)
        return "UTF8_STRING";
    const YCHARBuffer name = type.ToUTF8(false);
    return std::string(name.GetData(), size_t(name.GetCount()));
}
} // namespace

YDisplayClipboard::YDisplayClipboard(YDisplaySeam& display)
    : m_display(display)
{
}

bool YDisplayClipboard::Clear()
{
    return true;
}

bool YDisplayClipboard::Put(const YString& type, const YBuffer& bytes)
{
    std::vector<uint8_t> data;
    if (YString::CompareNoCase(type, kText) == 0)
    {
        YString text;
        text.SetFromUTF16(bytes);
        const YCHARBuffer utf8 = text.ToUTF8(false);
        data.assign(utf8.GetData(), utf8.GetData() + utf8.GetCount());
    }
    else
    {
        const uint8_t* first = static_cast<const uint8_t*>(bytes.GetBytes());
        data.assign(first, first + bytes.GetSize());
        // Each format is remembered once, ignoring case: putting "Abc" and then "abc" leaves one
        // entry. Text is never stored here, because GetFirstItemTypes lists it by itself.
        bool known = false;
        for (int i = 0; i < m_formats.GetCount(); ++i)
            known = known || YString::CompareNoCase(m_formats[i], type) == 0;
        if (!known)
            m_formats.Add(type);
    }
    return m_display.SetClipboard(DisplayType(type), data) == YDisplaySeam::Ok;
}

// A fixed answer without asking the display; an empty selection only shows when its data is read.
int YDisplayClipboard::GetItemCount()
{
    return 1;
}

bool YDisplayClipboard::GetFirstItemTypes(YStringList& types)
{
    types.Add(kText);
    for (int i = 0; i < m_formats.GetCount(); ++i)
        types.Add(m_formats[i]);
    return true;
}

bool YDisplayClipboard::CopyFirstItemData(const YString& type, YBuffer& bytes)
{
    std::vector<uint8_t> data;
    // May block for up to kTimeoutMs. A refusal or timeout is reported as success with an empty
    // buffer, so callers must check the size, not the result.
    if (m_display.GetClipboard(DisplayType(type), data, kTimeoutMs) != YDisplaySeam::Ok)
    {
        bytes = YBuffer();
        return true;
    }
    if (YString::CompareNoCase(type, kText) == 0)
    {
        // The selection holds UTF-8, so text is converted back to the UTF-16 that its framework
        // type promises.
        const YString text = YString::FromUTF8(reinterpret_cast<const char*>(data.data()), int(data.size()));
        const YWCHARBuffer units = text.ToUTF16(true);
        bytes = YBuffer(units.GetBytes(), units.GetSize());
        return true;
    }
    bytes = YBuffer(data.data(), int32_t(data.size()));
    return true;
}

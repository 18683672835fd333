// YInProcessClipboard: a clipboard kept inside the process, shared by all its windows and plug-ins.
#include "core/YInProcessClipboard.h"

#include "core/containers/YStringList.h"

#include <new>

namespace
{
// Strings and buffers count their references without atomics, so what crosses threads through the
// clipboard is always a private copy.
YString PrivateCopy(const YString& text)
{
    return text.IsLiteral() ? text : YString(text.GetUnits(), text.GetLength());
}

YBuffer PrivateCopy(const YBuffer& bytes)
{
    return YBuffer(bytes.GetBytes(), bytes.GetSize());
}
} // namespace

YInProcessClipboard::~YInProcessClipboard() = default;

bool YInProcessClipboard::Clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_flavors.Clear();
    m_itemCount = 0;
    return true;
}

bool YInProcessClipboard::Put(const YString& type, const YBuffer& bytes)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // A flavour put again replaces the one of that type.
    for (int i = 0; i < m_flavors.GetCount(); ++i)
    {
        if (m_flavors[i].item == 0 && m_flavors[i].type == type)
        {
            m_flavors[i].bytes = PrivateCopy(bytes);
            return true;
        }
    }
    m_flavors.Add(Flavor{0, PrivateCopy(type), PrivateCopy(bytes)});
    if (m_itemCount == 0)
        m_itemCount = 1;
    return true;
}

int YInProcessClipboard::GetItemCount()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_itemCount;
}

bool YInProcessClipboard::GetFirstItemTypes(YStringList& types)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (int i = 0; i < m_flavors.GetCount(); ++i)
    {
        if (m_flavors[i].item == 0)
            types.Add(PrivateCopy(m_flavors[i].type));
    }
    return true;
}

bool YInProcessClipboard::CopyFirstItemData(const YString& type, YBuffer& bytes)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (int i = 0; i < m_flavors.GetCount(); ++i)
    {
        if (m_flavors[i].item == 0 && m_flavors[i].type == type)
        {
            bytes = PrivateCopy(m_flavors[i].bytes);
            return true;
        }
    }
    return false;
}

bool YInProcessClipboard::ReadFirstItemData(
    const YString& type, const std::function<void(const void* bytes, int32_t size)>& reader)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (int i = 0; i < m_flavors.GetCount(); ++i)
    {
        if (m_flavors[i].item == 0 && m_flavors[i].type == type)
        {
            reader(m_flavors[i].bytes.GetBytes(), m_flavors[i].bytes.GetSize());
            return true;
        }
    }
    return false;
}

void YInProcessClipboard::AppendItem(const YString& type, const YBuffer& bytes)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_flavors.Add(Flavor{m_itemCount, PrivateCopy(type), PrivateCopy(bytes)});
    ++m_itemCount;
}

YInProcessClipboard& YInProcessClipboard::GetGlobal()
{
    // Never destroyed: windows and plug-ins may copy and paste until the process ends.
    alignas(YInProcessClipboard) static unsigned char storage[sizeof(YInProcessClipboard)];
    static YInProcessClipboard* const clipboard = ::new (static_cast<void*>(storage)) YInProcessClipboard();
    return *clipboard;
}

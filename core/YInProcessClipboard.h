// YInProcessClipboard: a clipboard kept inside the process, shared by all its windows and plug-ins.
#pragma once

#include "core/YClipboard.h"
#include "core/containers/YList.h"

#include <mutex>

// The clipboard without a window system (and in tests): items of flavours held in memory, lost when the
// process ends. Every operation takes its own lock, so any thread may use it.
class YInProcessClipboard : public YClipboardBackend
{
public:
    YInProcessClipboard() = default;
    ~YInProcessClipboard() override;

    bool Clear() override;
    bool Put(const YString& type, const YBuffer& bytes) override;
    int GetItemCount() override;
    bool GetFirstItemTypes(YStringList& types) override;
    bool CopyFirstItemData(const YString& type, YBuffer& bytes) override;
    // Lends the clipboard's own bytes to the reader under the clipboard's lock: every other operation
    // waits for the reader to return.
    bool ReadFirstItemData(const YString& type,
                           const std::function<void(const void* bytes, int32_t size)>& reader) override;

    // Appends a further item holding `bytes` under `type`, as another application can leave several
    // items on a clipboard.
    void AppendItem(const YString& type, const YBuffer& bytes);

    // The process's in-process clipboard (made on first use, never destroyed).
    static YInProcessClipboard& GetGlobal();

private:
    // One flavour of one item; the flavours of an item are kept in order.
    struct Flavor
    {
        int item;
        YString type;
        YBuffer bytes;
    };

    std::mutex m_mutex;
    YList<Flavor> m_flavors;
    int m_itemCount = 0;
};

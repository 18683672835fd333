// YDisplayClipboard: the framework's clipboard on a display's CLIPBOARD selection.
#pragma once

#include "core/YClipboard.h"
#include "core/containers/YStringList.h"

class YDisplaySeam;

// One item of one type at a time, as the display holds it. Text ("public.utf16-plain-text") travels
// as UTF8_STRING, so other X clients read and write it; framework formats under their own names. The
// selection cannot tell its types here, so the first item lists text and every format this process has
// put; reading a type the owner lacks gives empty data ("Clipboard is empty."). Main thread.
class YDisplayClipboard : public YClipboardBackend
{
public:
    // How long a request waits for the owner's answer, in milliseconds.
    static constexpr int32_t kTimeoutMs = 1000;

    explicit YDisplayClipboard(YDisplaySeam& display);

    bool Clear() override;
    bool Put(const YString& type, const YBuffer& bytes) override;
    int GetItemCount() override;
    bool GetFirstItemTypes(YStringList& types) override;
    bool CopyFirstItemData(const YString& type, YBuffer& bytes) override;

private:
    YDisplaySeam& m_display;
    YStringList m_formats;
};

// YPresetManagerBase: the online preset exchange (client side).
#include "core/YException.h"
#include "presets/YPresetManagerBase.h"
#include "presets/YPresetManagerView.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/locale/YDateTime.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/net/YHTTPStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <memory>

namespace
{
// The highest exchange index a reply may carry: the next run's index is one more and must stay a
// 32-bit signed number.
constexpr int64_t kMaxExchangeIndex = 2147483646;
// The progress bar runs from 0 to 5; a complete run advances it six times.
constexpr double kProgressMaximum = 5.0;

// The progress window of one run, when the user interface has one.
class ExchangeProgress
{
public:
    ExchangeProgress(YControl* parent, const char* info)
        : m_window(YPresetManagerView::Get().OpenProgress(parent, kProgressMaximum, YTranslate(info)))
    {
    }

    void SetInfo(const char* info)
    {
        if (m_window)
            m_window->SetInfo(YTranslate(info));
    }
    void Advance()
    {
        if (!m_window)
            return;
        m_window->CheckCancelled();
        m_level = std::min(m_level + 1.0, kProgressMaximum);
        m_window->SetProgress(m_level);
    }

private:
    std::unique_ptr<YPresetProgress> m_window;
    double m_level = 0.0;
};

[[noreturn]] void ThrowNoAccess()
{
    YThrow("Could not access the preset exchange server.");
}

void OpenForm(YHTTPStream& http, const YPresetExchangeLimits& limits, const YString& host,
              const YString& path, uint32_t port, const YHTTPStream::PairList& fields)
{
    http.SetConnectTimeout(limits.connectTimeout);
    http.SetReadTimeout(limits.ioTimeout);
    http.SetWriteTimeout(limits.ioTimeout);
    http.SetHeaderTimeLimit(limits.headerTimeLimit);
    http.SetMaxBodySize(limits.maxBodySize);
    http.OpenPost(host, path, &fields, port);
}

// Checks the received document and drops the presets older than `lowest`; `highest` becomes the highest
// index seen. False for a reply that cannot be merged: a preset without "name", an index that leaves no
// room for the next one, or a folder that merging would reach without "Name".
bool FilterReceived(YXmlItem& received, int64_t lowest, int64_t& highest)
{
    return YWalkElements(
        received,
        [&](YXmlItem* item)
        {
            if (YIsFolderElement(item))
            {
                const bool reached = item->GetParent() == &received || YIsFolderElement(item->GetParent());
                return reached && !item->HasAttribute("Name") ? YPresetWalk::Stop : YPresetWalk::Next;
            }
            if (!YIsPresetElement(item))
                return YPresetWalk::Next;
            if (!item->HasAttribute("name"))
                return YPresetWalk::Stop;
            int64_t index = -1;
            if (item->HasAttribute("ExchangeIndex"))
            {
                index = item->GetAttribute().ToInteger(10);
                if (index > kMaxExchangeIndex)
                    return YPresetWalk::Stop;
            }
            highest = std::max(highest, index);
            return index < lowest ? YPresetWalk::Delete : YPresetWalk::Next;
        });
}

// Removes from the copy what is not the user's own or not worth sending; returns how many presets stay.
// An own preset without "name" throws "Could not find required attribute ({0}).".
int32_t PrepareOutgoing(YXmlItem& outgoing)
{
    int32_t count = 0;
    YWalkElements(outgoing,
                  [&](YXmlItem* item)
                  {
                      if (!YIsPresetElement(item))
                          return YPresetWalk::Next;
                      if (item->HasAttribute("ExchangeIndex"))
                          return YPresetWalk::Delete;
                      const YString name = item->GetRequiredAttribute("name");
                      if (name.IsEmpty() || name.FindNoCase("preset") >= 0)
                          return YPresetWalk::Delete;
                      ++count;
                      return YPresetWalk::Next;
                  });
    YWalkElements(outgoing,
                  [](YXmlItem* item)
                  {
                      const bool empty = item->GetAttributeCount() == 0 && item->GetSubItemCount() == 0;
                      return YIsFolderElement(item) && empty ? YPresetWalk::Delete : YPresetWalk::Next;
                  });
    return count;
}
} // namespace

int32_t YPresetManagerBase::PerformOnlineExchange(YPresetManagerBase& manager, const YString& url,
                                                  YControl* parent)
{
    const YString filePath = GetPresetsFilePath(manager);
    YXmlItem document("presets");
    if (ReadPresetsFile(filePath, document) == FileState::Damaged)
        ThrowFileDamaged(filePath);
    document.SetAttribute("LastOnlineExchange", YDateTime::GetCurrent().ToText());

    ExchangeProgress progress(parent, "Searching for internet connection for online preset exchange");
    YString host;
    YString path;
    uint32_t port = 80;
    YHTTPStream::SplitURL(url, host, path, port);

    int64_t lowest = 0;
    if (document.HasAttribute("ExchangeIndex"))
        lowest = document.GetAttribute().ToInteger(10);
    int64_t highest = 0;
    YXmlItem received;
    bool usable = false;
    try
    {
        YHTTPStream http;
        YHTTPStream::PairList fields;
        fields.Add(new YAttribute("id", manager.FamilyId));
        fields.Add(new YAttribute("cmd", "receive"));
        OpenForm(http, manager.ExchangeLimits, host, path, port, fields);
        progress.Advance();
        progress.SetInfo("Performing online preset exchange");
        if (http.PerformRequest(1))
        {
            YMemoryStream body;
            YStream::CopyStream(http, body);
            body.Seek(0, YStream::SeekBegin);
            received.LoadFromStream(body, YXmlItem::DataFileLimits());
            usable = (received.GetAttributeCount() > 0 || received.GetSubItemCount() > 0) &&
                     FilterReceived(received, lowest, highest);
        }
    }
    catch (const YException&)
    {
        usable = false;
    }
    if (!usable)
    {
        // Only the attempt is recorded; the presets stay as they were.
        document.SaveToFile(filePath, false, "utf-8");
        ThrowNoAccess();
    }
    progress.Advance();

    const int32_t exchangeIndex = int32_t(highest + 1);
    const int32_t added = MergePresets(&document, &received, exchangeIndex, YPresetDuplicates::Keep, false);
    progress.Advance();

    YXmlItem outgoing(document);
    const int32_t own = PrepareOutgoing(outgoing);
    progress.Advance();

    if (own > 0)
    {
        StampExchangeIndex(&document, false, "0");
        YMemoryStream packed;
        outgoing.SaveCompressedToStream(packed, "utf-8");
        YHTTPStream http;
        YHTTPStream::PairList fields;
        fields.Add(new YAttribute("id", manager.FamilyId));
        fields.Add(new YAttribute("cmd", "send"));
        fields.Add(new YAttribute("data", packed.GetHexText(true)));
        OpenForm(http, manager.ExchangeLimits, host, path, port, fields);
        bool accepted = false;
        try
        {
            if (http.PerformRequest(1))
            {
                YString answer = http.LoadLine();
                answer.Trim();
                accepted = YString::CompareNoCase(answer, "OK") == 0;
            }
        }
        catch (const YException&)
        {
            accepted = false;
        }
        if (!accepted)
            ThrowNoAccess();
    }

    progress.Advance();
    document.SetAttributeInt("ExchangeIndex", exchangeIndex);
    document.SaveToFile(filePath, false, "utf-8");
    progress.Advance();
    return added;
}

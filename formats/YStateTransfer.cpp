// YStateTransfer: parsing before loading, and the restore of a load that failed midway.
#include "formats/YStateTransfer.h"

#include "core/sync/YLocker.h"
#include "core/threads/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "text/xml/YXmlItem.h"

#include <memory>

namespace YStateTransfer
{
bool Load(YEffectPluginFacade& plugin, const uint8_t* bytes, size_t size)
{
    // What the plug-in keeps of the document shares its texts, whose counts are plain integers: the
    // document lives and dies under the main thread's work lock, as the ticks that touch those copies do.
    YLocker work(YMessageThread::GetWorkLock());
    YXmlItem settings;
    std::shared_ptr<YXmlItem> lent;
    YXmlItem* document = plugin.ReadStateDocumentToLoad(bytes, size, settings, lent);
    if (document == nullptr)
        return false;
    // The state to go back to stays a document: it is never written out and parsed again. A plug-in
    // whose load always runs to its end never goes back, and saves nothing for it.
    YXmlItem before("settings");
    const bool saved = plugin.CanFailLoadingMidway() && plugin.SaveState(before);
    const bool loaded = plugin.LoadState(*document);
    plugin.EndStateDocument(lent);
    if (loaded)
        return true;
    if (saved)
        plugin.LoadState(before);
    return false;
}
} // namespace YStateTransfer

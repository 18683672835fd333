// YStateTransfer: parsing before loading, and the restore of a load that failed midway.
#include "formats/YStateTransfer.h"

#include "core/YException.h"
#include "core/YLocker.h"
#include "core/YMessageThread.h"
#include "effectbase/YEffectPluginFacade.h"
#include "text/YMemoryStream.h"
#include "text/YXmlItem.h"

namespace YStateTransfer
{
bool Load(YEffectPluginFacade& plugin, const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size == 0 || size > size_t(YXmlItem::kMaxDocumentSize))
        return false;
    // What the plug-in keeps of the document shares its texts, whose counts are plain integers: the
    // document lives and dies under the main thread's work lock, as the ticks that touch those copies do.
    YLocker work(YMessageThread::GetWorkLock());
    YXmlItem settings;
    const bool parsed = YGuard("YStateTransfer::Load", false,
                               [&]
                               {
                                   YMemoryStream stream;
                                   stream.Attach(bytes, int32_t(size));
                                   settings.LoadFromStream(stream);
                                   return true;
                               });
    // A source without any element parses to an empty item: nothing to load either.
    if (!parsed || settings.GetName().GetLength() == 0)
        return false;
    const std::vector<uint8_t> before = plugin.SaveStateBytes();
    if (plugin.LoadState(settings))
        return true;
    if (!before.empty())
        plugin.LoadStateBytes(before.data(), before.size());
    return false;
}
} // namespace YStateTransfer

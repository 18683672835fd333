// YStateTransfer: parsing before loading, and the restore of a load that failed midway.
#include "formats/YStateTransfer.h"

#include "effectbase/YEffectPluginFacade.h"
#include "text/YXmlItem.h"

namespace YStateTransfer
{
bool Load(YEffectPluginFacade& plugin, const uint8_t* bytes, size_t size)
{
    YXmlItem settings;
    if (!YEffectPluginFacade::ReadStateDocument(bytes, size, settings))
        return false;
    const std::vector<uint8_t> before = plugin.SaveStateBytes();
    if (plugin.LoadState(settings))
        return true;
    if (!before.empty())
        plugin.LoadStateBytes(before.data(), before.size());
    return false;
}
} // namespace YStateTransfer

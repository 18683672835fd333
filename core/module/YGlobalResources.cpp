// The global-resources record: the embedded resource block of a library and its loading into the module.
#include "core/module/YGlobalResources.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "text/streams/YMemoryStream.h"

namespace
{
// Constant-initialised, so a registration from any unit's start-up finds it ready.
constinit YGlobalResourcesRecord gGlobalResources{};
} // namespace

const YGlobalResourcesRecord& YGetGlobalResources() noexcept
{
    return gGlobalResources;
}

void YRegisterGlobalResources(const void* data, uint32_t size) noexcept
{
    // A memory stream reads at most 2 GiB; a larger block cannot be an archive of this system.
    const bool valid = data != nullptr && size != 0 && size <= 0x7FFFFFFFu;
    gGlobalResources.Data = valid ? data : nullptr;
    gGlobalResources.Size = valid ? size : 0;
}

void YLoadGlobalResources(YModule& module) noexcept
{
    YGuard("YLoadGlobalResources",
           [&]
           {
               if (gGlobalResources.Data == nullptr)
                   return;
               YMemoryStream block;
               block.Attach(gGlobalResources.Data, int32_t(gGlobalResources.Size));
               module.Resources.OpenInPlace(block);
           });
}

void YLoadGlobalResources() noexcept
{
    YModule* module = YGetModuleInstance();
    if (module != nullptr)
        YLoadGlobalResources(*module);
}

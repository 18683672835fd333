// The global-resources record: the embedded resource block of a library and its loading into the module.
#pragma once

#include <cstdint>

class YModule;

// Where the embedded resource block lies: its first byte and its size. Empty (null, 0) in a binary that
// registers none, such as the installer.
struct YGlobalResourcesRecord
{
    const void* Data = nullptr;
    uint32_t Size = 0;
};

// The process's record (read on the module's creation; set by the static start-up of the binary).
const YGlobalResourcesRecord& YGetGlobalResources() noexcept;

// Registers the embedded block: `data` must stay valid for the life of the process (static storage).
// Called by the static start-up of a binary that carries a block; null, 0 or a size beyond 2 GiB
// registers none.
void YRegisterGlobalResources(const void* data, uint32_t size) noexcept;

// Opens the registered block in place (nothing copied) into the module pointer's Resources, clearing
// and rebuilding that archive; nothing when no block is registered or there is no module. A failure
// ends quietly (any other exception than YException is reported under "YLoadGlobalResources").
void YLoadGlobalResources() noexcept;

// The same for a given module (its own Initialize loads into itself).
void YLoadGlobalResources(YModule& module) noexcept;

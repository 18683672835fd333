// The framework's process-wide module state, its start-up order and its exit.
#include "core/module/YStartup.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/detail/YRandomState.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "text/strings/YEncoding.h"
#include "text/xml/YEntityTable.h"

#include <atomic>
#include <cstdlib>

namespace
{
// Constant-initialised: ready before any initialiser of any unit runs, and never destroyed.
constinit YLock gModuleLock;
constinit std::atomic<YModule*> gModule{nullptr};
constinit std::atomic<bool> gExiting{false};
constinit std::atomic<uint32_t> gRandomState32{0};
constinit std::atomic<uint64_t> gRandomState64{0};

// The start-up of the framework's globals, in this order, before any entry point runs:
//   1. the module lock (constant-initialised above);
//   2. the global framework lock and the pointer to it (constant-initialised, core/YGlobalLock.cpp);
//   3. the one event processor, with an empty queue;
//   4. the seven character filters and the comparer of YString::CompareNoCase (constants);
//   5. the codecs, their look-up table and the code page tables;
//   6. the markup entity table;
//   7. the 32-bit and the 64-bit random states;
//   8. the live-instance counter, 0 (constant-initialised, core/YModuleInstance.cpp);
//   9. the process-exit handler.
// Exit destroys globals in the reverse order of their construction and runs exit handlers in the same
// sequence, so the exit handler is registered last: the module it deletes still finds the codec tables,
// the entity table and the event processor alive. Globals that a later subsystem's module destructor
// touches are constant-initialised and never destroyed (the font library's handle, open fonts and
// system font list, graphics/fonts/YFontLibrary.cpp), or are to be made here, before the registration.
struct YFrameworkStartup
{
    YFrameworkStartup()
    {
        YGuard("InitYLibrarySubSystems",
               []
               {
                   YEventProcessor::GetGlobal();
                   // Builds the codec name map and the code page tables now; they are dropped again by the
                   // module destructor and rebuilt on the next use.
                   YEncoding::GetCodec("utf-8");
                   YEntityTable::GetMarkupTable();
                   YSeedRandomStates();
               });
        std::atexit(&YModuleExitHandler);
    }
};

YFrameworkStartup gStartup;
} // namespace

std::atomic<uint32_t>& YRandomState32() noexcept
{
    return gRandomState32;
}

std::atomic<uint64_t>& YRandomState64() noexcept
{
    return gRandomState64;
}

YModule* YGetModuleInstance() noexcept
{
    return gModule.load(std::memory_order_acquire);
}

void YSetModuleInstance(YModule* module) noexcept
{
    gModule.store(module, std::memory_order_release);
}

YLock& YGetModuleLock() noexcept
{
    return gModuleLock;
}

bool YIsExiting() noexcept
{
    return gExiting.load(std::memory_order_acquire);
}

void YDestroyModuleInstance() noexcept
{
    YGuard("YDestroyModuleInstance",
           []
           {
               if (gExiting.load(std::memory_order_acquire))
               {
                   delete gModule.exchange(nullptr, std::memory_order_acq_rel);
                   return;
               }
               YLocker locker(gModuleLock);
               delete gModule.exchange(nullptr, std::memory_order_acq_rel);
           });
}

void YModuleExitHandler() noexcept
{
    gExiting.store(true, std::memory_order_release);
    YDestroyModuleInstance();
}

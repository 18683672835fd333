// The framework's process-wide module state, its start-up order and its exit: the module pointer, the
// module lock, the exiting flag, YDestroyModuleInstance and the process-exit handler.
#pragma once

class YLock;
class YModule;

// The module object of this library or program; null while there is none. Any thread; the object may
// be deleted by YDestroyModuleInstance once the last plug-in instance is gone, so callers hold a
// plug-in instance (or the module lock) while they use it.
YModule* YGetModuleInstance() noexcept;

// Stores the module pointer. For YCreateModuleInstance (under the module lock) only.
void YSetModuleInstance(YModule* module) noexcept;

// The lock that guards the creation and deletion of the module. Recursive, constant-initialised and never
// destroyed, so it is usable at any time of the process's life.
YLock& YGetModuleLock() noexcept;

// True once the process-exit handler has started.
bool YIsExiting() noexcept;

// Deletes the module (through its virtual destructor) and clears the pointer; nothing when there is
// none. Takes the module lock waiting without limit, except once the process exits: then no lock is
// taken. No exception leaves it (reported under "YDestroyModuleInstance").
void YDestroyModuleInstance() noexcept;

// Runs at process exit (or when the library is unloaded): sets the exiting flag, then deletes a module
// that is still there without taking the module lock. Registered by the start-up after every framework
// global that the module's destructor touches, so it runs before they are destroyed.
void YModuleExitHandler() noexcept;

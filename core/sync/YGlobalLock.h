// The global framework lock: one recursive lock per process that guards event handler lists and other
// shared framework state, handed over between framework modules.
#pragma once

class YLock;

// The lock that YGlobalLocker takes: this library's own framework lock, unless a framework program that
// loaded the library handed over its own (YSetGlobalLock). Usable from static start-up on (the lock and
// the pointer are constant-initialised) until the process ends (the lock is never destroyed).
YLock* YGetGlobalLock() noexcept;

// Makes `lock` the global framework lock (null: this library's own again) and returns the previous one.
// The module hand-over calls it once, before any event handler is registered; the lock must outlive
// every user.
YLock* YSetGlobalLock(YLock* lock) noexcept;

// This library's own global framework lock (what YGetGlobalLock returns until a hand-over).
YLock& YGetOwnGlobalLock() noexcept;

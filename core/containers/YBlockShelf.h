// YBlockShelf: blocks of one size that a thread frees, kept on a shelf for its next allocations.
#pragma once

#include <cstddef>
#include <new>

// A per-thread shelf of freed blocks of kSize bytes, so that objects made and dropped by the thousand
// (the elements and attributes of XML trees) skip the C allocator's slower paths: Allocate takes the
// block freed last on this thread, else a new one; Free shelves the block unless the shelf holds
// kCount already. A block may be freed on another thread than the one that allocated it (it then joins
// that thread's shelf). A thread's shelved blocks are freed when it ends. Not for the audio thread.
// Built with AddressSanitizer, every block goes straight to the allocator, so that a use after free
// is still reported.
template <std::size_t kSize, int kCount>
class YBlockShelf
{
public:
    YBlockShelf() = delete;

    static void* Allocate()
    {
#if !defined(__SANITIZE_ADDRESS__)
        Shelf& shelf = t_shelf;
        if (Link* link = shelf.top)
        {
            shelf.top = link->next;
            --shelf.count;
            return link;
        }
#endif
        return ::operator new(kSize);
    }

    static void Free(void* block) noexcept
    {
        if (block == nullptr)
            return;
#if !defined(__SANITIZE_ADDRESS__)
        Shelf& shelf = t_shelf;
        if (shelf.state != State::Ended && shelf.count < kCount)
        {
            if (shelf.state == State::Unwatched)
                Watch(shelf);
            shelf.top = new (block) Link{shelf.top};
            ++shelf.count;
            return;
        }
#endif
        ::operator delete(block);
    }

private:
    static_assert(kSize >= sizeof(void*), "a shelved block holds the link to the next one");

    struct Link
    {
        Link* next;
    };
    // Whether the thread's end empties the shelf yet (from its first shelved block on), and whether it did.
    enum class State : unsigned char
    {
        Unwatched,
        Watched,
        Ended
    };
    // Plain data, so that each use is one look-up of the thread's storage, with no guard to test: a
    // block is shelved only once the thread's end is watched (Watch).
    struct Shelf
    {
        Link* top;
        int count;
        State state;
    };
    // Empties the thread's shelf when the thread ends; blocks freed after that (by the thread's other
    // destructors) go to the allocator.
    struct Emptier
    {
        ~Emptier()
        {
            Shelf& shelf = t_shelf;
            shelf.state = State::Ended;
            while (shelf.top != nullptr)
            {
                Link* next = shelf.top->next;
                ::operator delete(shelf.top);
                shelf.top = next;
            }
            shelf.count = 0;
        }
    };

    [[gnu::noinline]] static void Watch(Shelf& shelf) noexcept
    {
        thread_local Emptier emptier;
        (void)emptier;
        shelf.state = State::Watched;
    }

    static thread_local inline Shelf t_shelf{nullptr, 0, State::Unwatched};
};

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
        if (!t_ended)
        {
            Shelf& shelf = TheShelf();
            if (Link* link = shelf.top)
            {
                shelf.top = link->next;
                --shelf.count;
                return link;
            }
        }
#endif
        return ::operator new(kSize);
    }

    static void Free(void* block) noexcept
    {
        if (block == nullptr)
            return;
#if !defined(__SANITIZE_ADDRESS__)
        if (!t_ended)
        {
            Shelf& shelf = TheShelf();
            if (shelf.count < kCount)
            {
                shelf.top = new (block) Link{shelf.top};
                ++shelf.count;
                return;
            }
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
    struct Shelf
    {
        Link* top = nullptr;
        int count = 0;
        ~Shelf()
        {
            // Blocks freed after this (by the thread's other destructors) go to the allocator.
            t_ended = true;
            while (top != nullptr)
            {
                Link* next = top->next;
                ::operator delete(top);
                top = next;
            }
        }
    };

    static Shelf& TheShelf()
    {
        thread_local Shelf shelf;
        return shelf;
    }

    static thread_local inline bool t_ended = false;
};

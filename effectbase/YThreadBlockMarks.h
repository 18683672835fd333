// YThreadBlockMarks: what the calling thread is doing for the plug-ins, one record per thread.
#pragma once

// What the calling thread is doing for the plug-ins: running a block of a format adapter (`adapterBlock`,
// which the adapter marks for its own call-backs) and processing a block of a plug-in object (`inBlock`,
// BlockScope). One record per thread, so that a block finds every mark with one look-up of thread-local
// storage (which costs a call in the library): the block takes its address once and hands it on.
struct YThreadBlockMarks
{
    bool adapterBlock = false;
    bool inBlock = false;

    // The calling thread's marks.
    static YThreadBlockMarks& OfThisThread() noexcept;

    // Marks the calling thread as the one processing a block of a plug-in object for the scope.
    class BlockScope
    {
    public:
        BlockScope() noexcept
            : BlockScope(OfThisThread())
        {
        }
        // With the calling thread's marks found already (OfThisThread).
        explicit BlockScope(YThreadBlockMarks& marks) noexcept
            : m_mark(&marks.inBlock)
            , m_outer(marks.inBlock)
        {
            marks.inBlock = true;
        }
        ~BlockScope() { *m_mark = m_outer; }
        BlockScope(const BlockScope&) = delete;
        BlockScope& operator=(const BlockScope&) = delete;

    private:
        bool* m_mark;
        bool m_outer;
    };
};

// YDelayThroughQueue: push-then-pop delay on a sample queue and the storage reservation for it.
#include "plugin/YDelayThroughQueue.h"

#include "dsp/vector/YVector.h"

#include <vector>

void YDelayThroughQueue(YArrayQueue<float>& queue, float* output, const float* input, int n)
{
    if (n <= 0)
        return;
    if (queue.GetCount() > 0)
    {
        queue.Push(input, n);
        queue.Pop(output, n); // cannot fail: n samples were just pushed
    }
    else if (output != input)
    {
        YVector::Copy(input, output, n);
    }
}

void YReserveDelayQueue(YArrayQueue<float>& queue, int delay, int blockSize)
{
    const int needed =
        (delay > queue.GetCount() ? delay : queue.GetCount()) + (blockSize > 0 ? blockSize : 0);
    if (queue.GetStorageLength() >= needed)
        return;
    // The queue only grows its storage while it is longer than ever before: refill it to the needed
    // length once, then put back what it held.
    const int count = queue.GetCount();
    std::vector<float> held(size_t(count > 0 ? count : 0));
    if (count > 0)
        queue.Pop(held.data(), count);
    const float zero = 0.0f;
    queue.PushRepeated(&zero, needed);
    queue.Clear();
    if (count > 0)
        queue.Push(held.data(), count);
}

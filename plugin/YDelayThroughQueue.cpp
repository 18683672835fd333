// YDelayThroughQueue: push-then-pop delay on a sample queue and the storage reservation for it.
#include "plugin/YDelayThroughQueue.h"

#include "dsp/vector/YVector.h"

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
    // Room only: samples are written as they are queued, so room that a shorter delay or a smaller block
    // never reaches stays untouched.
    queue.ReserveStorage(needed);
}

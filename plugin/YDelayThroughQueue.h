// YDelayThroughQueue: delays a block of samples by the length of a sample queue.
#pragma once

#include "core/containers/YArrayQueue.h"

// When the queue holds samples, appends the n input samples and moves its n oldest ones to `output`,
// so the output is the input delayed by the queue's length; when it holds none, copies the input to
// the output (nothing when they are the same buffer). `input` and `output` may be the same buffer.
// Audio-thread safe once the queue's storage holds its length plus n samples (it then never grows).
void YDelayThroughQueue(YArrayQueue<float>& queue, float* output, const float* input, int n);

// Makes room in the queue's storage for a delay of `delay` samples and blocks of up to `blockSize`
// samples, keeping the samples it holds and writing nothing, so that YDelayThroughQueue never allocates
// for such blocks. Not for the audio thread.
void YReserveDelayQueue(YArrayQueue<float>& queue, int delay, int blockSize);

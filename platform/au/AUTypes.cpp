// The stream-format helpers of the Audio Unit kit.
#include "platform/au/AUTypes.h"

// Builds and recognises the kit's 32-bit float sample format.
AudioStreamBasicDescription AUCanonicalFormat(double rate, uint32_t channels)
{
    AudioStreamBasicDescription format{};
    format.mSampleRate = rate;
    format.mFormatID = kAudioFormatLinearPCM;
    format.mFormatFlags =
        kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    // Non-interleaved sizes count one channel only: stereo still has 4 bytes per frame, not 8, and
    // mChannelsPerFrame alone carries the channel count.
    format.mBytesPerPacket = sizeof(float);
    format.mFramesPerPacket = 1;
    format.mBytesPerFrame = sizeof(float);
    format.mChannelsPerFrame = channels;
    format.mBitsPerChannel = 32;
    return format;
}

bool AUIsCommonFloat32(const AudioStreamBasicDescription& format)
{
    return format.mFormatID == kAudioFormatLinearPCM &&
           (format.mFormatFlags & kAudioFormatFlagIsFloat) != 0 && format.mBitsPerChannel == 32;
}

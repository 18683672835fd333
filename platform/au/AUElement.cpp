// Elements and scopes of the Audio Unit kit.
#include "platform/au/AUElement.h"

#include "platform/au/ComponentManager.h"

#include <algorithm>

// Gives a unit's busses their sample memory and fetches input into it, with AUScope building and
// looking up the elements. Outside rendering, AllocateBuffer sizes the memory from the current
// stream format, so the format has to be set first. In a render, PullInput drops a list lent
// earlier, has PrepareBuffer lay out the slice and passes that list to the connected unit or the
// call-back; GetChannelData then reads whatever pointers the supplier left there.
AUElement::AUElement(AUBase& unit)
    : mAudioUnit(unit)
{
}

AUElement::~AUElement()
{
    CFRelease(mElementName);
}

void AUElement::SetName(CFStringRef name)
{
    // Retaining first matters when the same string is set again: releasing it first could drop its
    // last reference.
    CFRetain(name);
    CFRelease(mElementName);
    mElementName = name;
}

AUIOElement::AUIOElement(AUBase& unit)
    : AUElement(unit)
    , mStreamFormat(AUCanonicalFormat(44100.0, 2))
{
}

void AUIOElement::AllocateBuffer(uint32_t maxFrames)
{
    if (!mWillAllocate)
    {
        DeallocateBuffer();
        return;
    }
    const uint32_t channels = NumberChannels();
    // One zeroed block holds the channels one after another: 512 frames of stereo give 1024
    // floats, with channel 1 starting at 512.
    mMemory.assign(size_t(maxFrames) * channels, 0.0f);
    mAllocatedFrames = maxFrames;
}

void AUIOElement::DeallocateBuffer()
{
    mMemory.clear();
    mMemory.shrink_to_fit();
    mAllocatedFrames = 0;
}

AudioBufferList& AUIOElement::PrepareBuffer(uint32_t frames)
{
    const uint32_t channels = std::min<uint32_t>(NumberChannels(), 8);
    // A lent list keeps its own buffer count and data pointers; only the byte sizes follow the
    // slice.
    if (mExternal)
    {
        AudioBufferList8& lent = mLent;
        for (uint32_t c = 0; c < lent.mNumberBuffers; ++c)
            lent.mBuffers[c].mDataByteSize = frames * uint32_t(sizeof(float));
        return lent.List();
    }
    mOwn.mNumberBuffers = channels;
    // A slice longer than the allocation gets null pointers in every channel rather than a part of
    // the memory.
    const bool owned = !mMemory.empty() && frames <= mAllocatedFrames;
    for (uint32_t c = 0; c < channels; ++c)
    {
        mOwn.mBuffers[c].mNumberChannels = 1;
        mOwn.mBuffers[c].mDataByteSize = frames * uint32_t(sizeof(float));
        // Channels are spaced by the allocated length, not the slice's. The pointers are set anew
        // for each slice because a supplier may have replaced them in the last one.
        mOwn.mBuffers[c].mData = owned ? mMemory.data() + size_t(c) * mAllocatedFrames : nullptr;
    }
    return mOwn.List();
}

// Copies the buffer records, not the samples, so the lender's memory must stay valid while the
// list is in use. Buffers past the eighth are dropped.
void AUIOElement::SetBufferList(const AudioBufferList& list)
{
    const uint32_t count = std::min<uint32_t>(list.mNumberBuffers, 8);
    mLent.mNumberBuffers = count;
    for (uint32_t c = 0; c < count; ++c)
        mLent.mBuffers[c] = list.mBuffers[c];
    mExternal = true;
}

float* AUIOElement::GetChannelData(uint32_t channel)
{
    AudioBufferList& list = GetBufferList();
    return channel < list.mNumberBuffers ? static_cast<float*>(list.mBuffers[channel].mData) : nullptr;
}

AUInputElement::AUInputElement(AUBase& unit)
    : AUIOElement(unit)
{
}

void AUInputElement::SetConnection(const AudioUnitConnection& connection)
{
    mConnection = connection;
    // A real source displaces the call-back, and SetInputCallback does the reverse, so the one set
    // last feeds the element. Disconnecting leaves the call-back alone.
    if (connection.sourceAudioUnit != nullptr)
        mCallback = {};
}

void AUInputElement::SetInputCallback(AURenderCallback proc, void* refCon)
{
    mCallback = {proc, refCon};
    if (proc != nullptr)
        mConnection = {};
}

OSStatus AUInputElement::PullInput(AudioUnitRenderActionFlags& ioActionFlags,
                                   const AudioTimeStamp& inTimeStamp, AudioUnitElement inElement,
                                   uint32_t frames)
{
    if (!IsActive())
        return kAudioUnitErr_NoConnection;
    // Must come before PrepareBuffer, which would otherwise hand out the list lent for an earlier
    // slice.
    ReleaseExternalBuffer();
    AudioBufferList& list = PrepareBuffer(frames);
    if (mConnection.sourceAudioUnit != nullptr)
        return AudioUnitRender(mConnection.sourceAudioUnit, &ioActionFlags, &inTimeStamp,
                               mConnection.sourceOutputNumber, frames, &list);
    return mCallback.inputProc(mCallback.inputProcRefCon, &ioActionFlags, &inTimeStamp, inElement, frames,
                               &list);
}

AUOutputElement::AUOutputElement(AUBase& unit)
    : AUIOElement(unit)
{
}

void AUScope::Initialize(AUBase& unit, AudioUnitScope scope, uint32_t count)
{
    mScope = scope;
    // Destroys the old elements, so pointers obtained from GetElement before this call dangle.
    mElements.clear();
    for (uint32_t k = 0; k < count; ++k)
    {
        if (scope == kAudioUnitScope_Input)
            mElements.push_back(std::make_unique<AUInputElement>(unit));
        else if (scope == kAudioUnitScope_Output)
            mElements.push_back(std::make_unique<AUOutputElement>(unit));
        else
            mElements.push_back(std::make_unique<AUElement>(unit));
    }
}

AUElement* AUScope::GetElement(uint32_t index) const
{
    if (mDelegate != nullptr)
        return mDelegate->GetElement(index);
    return index < mElements.size() ? mElements[index].get() : nullptr;
}

AUIOElement* AUScope::GetIOElement(uint32_t index) const
{
    // The cast gives null both for a missing element and for a plain one, as in the global scope,
    // so both end in the exception.
    auto* element = dynamic_cast<AUIOElement*>(GetElement(index));
    if (element == nullptr)
        throw CAXException(kAudioUnitErr_InvalidElement);
    return element;
}

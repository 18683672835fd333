// Elements and scopes of the Audio Unit kit: named elements, input and output elements with stream
// formats and buffers, and the scopes that hold them.
#pragma once

#include "platform/au/AUTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class AUBase;

// CAXException: the kit's error carrying an Audio Unit result code; the entry paths answer the code.
class CAXException
{
public:
    explicit CAXException(OSStatus error)
        : mError(error)
    {
    }
    OSStatus mError;
};

// One element of a scope: its name (a retained string, null without one).
class AUElement
{
public:
    explicit AUElement(AUBase& unit);
    AUElement(const AUElement&) = delete;
    AUElement& operator=(const AUElement&) = delete;
    virtual ~AUElement();

    CFStringRef GetName() const { return mElementName; }
    // Retains the new name, releases the old one.
    void SetName(CFStringRef name);
    AUBase& GetAudioUnit() const { return mAudioUnit; }

private:
    AUBase& mAudioUnit;
    CFStringRef mElementName = nullptr;
};

// An input or output element: its stream format (32-bit float non-interleaved stereo at 44100 Hz until
// the host sets one) and its buffers. With WillAllocateBuffer (the default) the element owns memory for
// the largest slice, allocated by AllocateBuffer on the main thread; a render may lend it another list
// (SetBufferList) until the next render starts (ReleaseExternalBuffer). Nothing here allocates during a
// render.
class AUIOElement : public AUElement
{
public:
    explicit AUIOElement(AUBase& unit);

    const AudioStreamBasicDescription& GetStreamFormat() const { return mStreamFormat; }
    void SetStreamFormat(const AudioStreamBasicDescription& format) { mStreamFormat = format; }
    uint32_t NumberChannels() const { return mStreamFormat.mChannelsPerFrame; }

    bool WillAllocateBuffer() const { return mWillAllocate; }
    void SetWillAllocateBuffer(bool allocate) { mWillAllocate = allocate; }
    // Own memory for `maxFrames` frames of every channel (nothing when the element does not allocate).
    void AllocateBuffer(uint32_t maxFrames);
    void DeallocateBuffer();
    // The list for a slice of `frames` frames: the lent list when one is lent, else the own memory (or,
    // without it, null data pointers for the supplier to fill). Byte sizes are set for the frames.
    AudioBufferList& PrepareBuffer(uint32_t frames);
    // Lends a list (in-place processing); the element uses it until ReleaseExternalBuffer.
    void SetBufferList(const AudioBufferList& list);
    void ReleaseExternalBuffer() { mExternal = false; }
    bool UsesExternalBuffer() const { return mExternal; }
    // The list of the current slice.
    AudioBufferList& GetBufferList() { return mExternal ? mLent.List() : mOwn.List(); }
    // Channel `channel`'s samples in the current list; null outside it.
    float* GetChannelData(uint32_t channel);

private:
    AudioStreamBasicDescription mStreamFormat;
    bool mWillAllocate = true;
    bool mExternal = false;
    uint32_t mAllocatedFrames = 0;
    std::vector<float> mMemory;
    AudioBufferList8 mOwn;
    AudioBufferList8 mLent;
};

// An input element: fed by an upstream unit's output (a connection) or by the host's render call-back.
class AUInputElement : public AUIOElement
{
public:
    explicit AUInputElement(AUBase& unit);

    // A connection with a null source unit disconnects.
    void SetConnection(const AudioUnitConnection& connection);
    void SetInputCallback(AURenderCallback proc, void* refCon);
    // Whether a connection or a call-back feeds the element.
    bool IsActive() const { return mConnection.sourceAudioUnit != nullptr || mCallback.inputProc != nullptr; }
    // Renders the supplier into the element's list for `frames` frames (the supplier may point the list
    // at its own buffers); −10876 when nothing feeds it.
    OSStatus PullInput(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& inTimeStamp,
                       AudioUnitElement inElement, uint32_t frames);

private:
    AudioUnitConnection mConnection{};
    AURenderCallbackStruct mCallback{};
};

class AUOutputElement : public AUIOElement
{
public:
    explicit AUOutputElement(AUBase& unit);
};

// Lets a unit answer for a scope's elements itself.
class AUScopeDelegate
{
public:
    virtual AUElement* GetElement(uint32_t index) = 0;

protected:
    ~AUScopeDelegate() = default;
};

// The elements of one scope, owned, in element order.
class AUScope
{
public:
    AUScope() = default;
    AUScope(const AUScope&) = delete;
    AUScope& operator=(const AUScope&) = delete;

    AudioUnitScope GetScope() const { return mScope; }
    // Replaces the elements by `count` new ones of the scope's kind.
    void Initialize(AUBase& unit, AudioUnitScope scope, uint32_t count);
    uint32_t GetNumberOfElements() const { return uint32_t(mElements.size()); }
    // The element, through the delegate when there is one; null beyond the elements.
    AUElement* GetElement(uint32_t index) const;
    // The same as an input or output element; throws CAXException(−10877) when there is none.
    AUIOElement* GetIOElement(uint32_t index) const;
    AUScopeDelegate* GetDelegate() const { return mDelegate; }
    void SetDelegate(AUScopeDelegate* delegate) { mDelegate = delegate; }

private:
    AudioUnitScope mScope = kAudioUnitScope_Global;
    std::vector<std::unique_ptr<AUElement>> mElements;
    AUScopeDelegate* mDelegate = nullptr;
};

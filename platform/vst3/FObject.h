// FObject: the reference-counted base of the VST 3 objects of this kit, with class-name tests.
#pragma once

#include "platform/vst3/Vst3Interfaces.h"

#include <atomic>
#include <cstring>

namespace Steinberg
{
// A reference-counted object answering FUnknown. It starts with one reference (the creator's); the
// release that reaches 0 deletes it. The count is atomic: hosts call from several threads.
class FObject : public FUnknown
{
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    tresult queryInterface(const TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return kInvalidArgument;
        if (QueryInterfaceOf<FUnknown>(this, iid, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++refCount; }
    uint32 release() override
    {
        const uint32 count = --refCount;
        if (count == 0)
            delete this;
        return count;
    }
    uint32 getRefCount() const { return refCount.load(); }

    // The class's name, and whether this object is of the class named (or, when asked, of a base class).
    virtual FIDString isA() const { return "FObject"; }
    virtual bool isTypeOf(FIDString name, bool = true) const
    {
        return name != nullptr && std::strcmp(name, "FObject") == 0;
    }

private:
    std::atomic<uint32> refCount{1};
};
} // namespace Steinberg

// CPluginFactory: the class factory a VST 3 module hands the host (IPluginFactory, 2 and 3).
#pragma once

#include "platform/vst3/FObject.h"

#include <vector>

namespace Steinberg
{
// Makes a new instance with one reference for the caller, or null. `context` is the one registered.
using FactoryCreateFunction = FUnknown* (*)(void* context);

// The factory: its info and registered classes. Reference counted (one reference at construction); when
// the last reference goes, the factory is deleted and the slot it was given (the module's process-wide
// pointer) is cleared.
class CPluginFactory : public FObject, public IPluginFactory3
{
public:
    // `slot` (may be null) is cleared when the factory is deleted, if it still points here.
    CPluginFactory(const PFactoryInfo& info, CPluginFactory** slot = nullptr);
    ~CPluginFactory() override;

    // Registers one class; `infoW` may be null (its Unicode info is then made from `info`).
    void registerClass(const PClassInfo2& info, FactoryCreateFunction create, void* context = nullptr,
                       const PClassInfoW* infoW = nullptr);

    tresult getFactoryInfo(PFactoryInfo* info) override;
    int32 countClasses() override { return int32(classes.size()); }
    // kInvalidArgument for a null record or an index outside the classes.
    tresult getClassInfo(int32 index, PClassInfo* info) override;
    tresult getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    // Creates the class `cid` and answers its interface `iid` (the creation's own reference released):
    // kResultOk; kNoInterface when the class or the interface is unknown or the creation failed.
    tresult createInstance(FIDString cid, FIDString iid, void** obj) override;
    // Keeps the host context (with a reference) for the classes; kResultOk.
    tresult setHostContext(FUnknown* context) override;

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FIDString isA() const override { return "CPluginFactory"; }

private:
    struct ClassEntry
    {
        PClassInfo2 info;
        PClassInfoW infoW;
        FactoryCreateFunction create;
        void* context;
    };
    const ClassEntry* Find(int32 index) const;

    PFactoryInfo factoryInfo;
    std::vector<ClassEntry> classes;
    FUnknown* hostContext = nullptr;
    CPluginFactory** slot;
};
} // namespace Steinberg

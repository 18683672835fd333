// CPluginFactory: class registration, class infos and instance creation.
#include "platform/vst3/PluginFactory.h"

#include "platform/vst3/Vst3Text.h"

#include <cstring>

namespace Steinberg
{
// Only remembers the address of the caller's pointer; `*slot` is not written here, so whoever
// creates the factory sets it.
CPluginFactory::CPluginFactory(const PFactoryInfo& info, CPluginFactory** slot)
    : factoryInfo(info)
    , slot(slot)
{
}

CPluginFactory::~CPluginFactory()
{
    if (hostContext != nullptr)
        hostContext->release();
    // The pointer is cleared only while it still refers to this factory, so another one stored
    // there since is left alone. The slot variable itself must outlive the factory.
    if (slot != nullptr && *slot == this)
        *slot = nullptr;
}

// Keeps a narrow and a wide record per class, deriving the wide one when `infoW` is null. `create`
// is later called without a null test, and `context` is kept as a bare pointer, so both must stay
// valid while instances can be created.
void CPluginFactory::registerClass(const PClassInfo2& info, FactoryCreateFunction create, void* context,
                                   const PClassInfoW* infoW)
{
    ClassEntry entry{};
    entry.info = info;
    if (infoW != nullptr)
    {
        entry.infoW = *infoW;
    }
    else
    {
        std::memcpy(entry.infoW.cid, info.cid, sizeof(TUID));
        entry.infoW.cardinality = info.cardinality;
        CopyString8(entry.infoW.category, sizeof(entry.infoW.category), info.category);
        CopyUtf8ToString16(entry.infoW.name, 64, info.name);
        entry.infoW.classFlags = info.classFlags;
        CopyString8(entry.infoW.subCategories, sizeof(entry.infoW.subCategories), info.subCategories);
        CopyUtf8ToString16(entry.infoW.vendor, 64, info.vendor);
        CopyUtf8ToString16(entry.infoW.version, 64, info.version);
        CopyUtf8ToString16(entry.infoW.sdkVersion, 64, info.sdkVersion);
    }
    entry.create = create;
    entry.context = context;
    // Registration order is the index hosts use. Growing the vector may move the entries, so a
    // pointer from Find holds only until the next registration.
    classes.push_back(entry);
}

const CPluginFactory::ClassEntry* CPluginFactory::Find(int32 index) const
{
    return index >= 0 && size_t(index) < classes.size() ? &classes[size_t(index)] : nullptr;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (info == nullptr)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = Find(index);
    if (info == nullptr || entry == nullptr)
        return kInvalidArgument;
    // The smaller record is filled field by field from the PClassInfo2 kept at registration; its
    // extra fields have no place here.
    std::memcpy(info->cid, entry->info.cid, sizeof(TUID));
    info->cardinality = entry->info.cardinality;
    std::memcpy(info->category, entry->info.category, sizeof(info->category));
    std::memcpy(info->name, entry->info.name, sizeof(info->name));
    return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = Find(index);
    if (info == nullptr || entry == nullptr)
        return kInvalidArgument;
    *info = entry->info;
    return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = Find(index);
    if (info == nullptr || entry == nullptr)
        return kInvalidArgument;
    *info = entry->infoW;
    return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || iid == nullptr)
        return kInvalidArgument;
    // Ids are compared as sizeof(TUID) raw bytes, not as text, so a zero byte inside one doesn't
    // end the comparison. The first match decides; a later entry with the same id is never
    // reached.
    for (const ClassEntry& entry : classes)
    {
        if (std::memcmp(entry.info.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = entry.create(entry.context);
        if (instance == nullptr)
            return kNoInterface;
        const tresult result = instance->queryInterface(iid, obj);
        // Drops the creator's reference. For an FObject, the count goes from 1 to 2 on a
        // successful query and back to 1, which the caller owns; after a failed query it reaches 0
        // and the object deletes itself.
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        return result == kResultOk ? kResultOk : kNoInterface;
    }
    return kNoInterface;
}

tresult CPluginFactory::setHostContext(FUnknown* context)
{
    // The new reference is taken before the old one is dropped: setting the same context again at
    // count 1 goes to 2 and back to 1, instead of reaching 0 in between.
    if (context != nullptr)
        context->addRef();
    if (hostContext != nullptr)
        hostContext->release();
    hostContext = context;
    return kResultOk;
}

tresult CPluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (QueryInterfaceOf<IPluginFactory>(this, iid, obj) ||
        QueryInterfaceOf<IPluginFactory2>(this, iid, obj) ||
        QueryInterfaceOf<IPluginFactory3>(this, iid, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}
} // namespace Steinberg

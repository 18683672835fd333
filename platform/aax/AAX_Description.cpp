// The recording descriptors of the AAX kit.
#include "platform/aax/AAX_Description.h"

#include <sstream>

namespace
{
void Put(std::ostringstream& line, int64_t number)
{
    line << ' ' << number;
}

// Null text is written as a pair of quotes, so in the log it looks the same as an empty string.
void Put(std::ostringstream& line, const char* text)
{
    line << " \"" << (text == nullptr ? "" : text) << '"';
}

// The object of `created` that `object` is; null when it is none of them.
template <typename TCreated, typename TInterface>
const TCreated* FindCreated(const std::vector<std::unique_ptr<TCreated>>& created, const TInterface* object)
{
    // Compares addresses as interface pointers, so the caller's pointer is never dereferenced and
    // the match comes back with its concrete type. A null `object` matches nothing, as the created
    // items are not null.
    for (const auto& item : created)
    {
        if (static_cast<const TInterface*>(item.get()) == object)
            return item.get();
    }
    return nullptr;
}

// Builds one log line from the call's name and its arguments in order, each preceded by a blank.
// Numbers are passed as int64_t, which keeps 32-bit unsigned values positive: field 3, format 2
// and the name Aux give: AddAuxOutputStem 3 2 "Aux".
template <typename... TArgs>
void Record(AAX_CCallLog& log, const char* call, TArgs... args)
{
    std::ostringstream line;
    line << call;
    (Put(line, args), ...);
    log.push_back(line.str());
}
} // namespace

AAX_Result AAX_CPropertyMap::AddProperty(AAX_EProperty id, AAX_CPropertyValue value)
{
    Record(mLog, "AddProperty", int64_t(id), int64_t(value));
    // Adding the same id again overwrites the value, while the log keeps both calls.
    mProperties[int32_t(id)] = value;
    return AAX_SUCCESS;
}

bool AAX_CPropertyMap::GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const
{
    const auto found = mProperties.find(int32_t(id));
    // A null `value` also answers false, even for a property that is present; on false nothing is
    // written.
    if (found == mProperties.end() || value == nullptr)
        return false;
    *value = found->second;
    return true;
}

AAX_Result AAX_CComponentDescriptor::AddAudioIn(AAX_CFieldIndex field)
{
    Record(mLog, "AddAudioIn", int64_t(field));
    // One label is kept per field index, so a later Add call that labels the same field replaces
    // this one.
    mFields[field] = "AudioIn";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field)
{
    Record(mLog, "AddSideChainIn", int64_t(field));
    mFields[field] = "SideChainIn";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddAudioOut(AAX_CFieldIndex field)
{
    Record(mLog, "AddAudioOut", int64_t(field));
    mFields[field] = "AudioOut";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat,
                                                      const char* name)
{
    Record(mLog, "AddAuxOutputStem", int64_t(field), int64_t(stemFormat), name);
    // Stems are collected in call order and leave mFields alone; the field index goes only to the
    // log.
    mAuxOutputStems.emplace_back(stemFormat, name == nullptr ? "" : name);
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field)
{
    Record(mLog, "AddAudioBufferLength", int64_t(field));
    mFields[field] = "AudioBufferLength";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize,
                                                   int32_t portType)
{
    Record(mLog, "AddDataInPort", int64_t(field), int64_t(packetSize), int64_t(portType));
    // Only the kind of field is stored; packet size and port type are found in the log alone.
    mFields[field] = "DataInPort";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options)
{
    Record(mLog, "AddPrivateData", int64_t(field), int64_t(size), int64_t(options));
    mFields[field] = "PrivateData";
    return AAX_SUCCESS;
}

AAX_Result AAX_CComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType,
                                                 const char* name, uint32_t channelMask)
{
    Record(mLog, "AddMIDINode", int64_t(field), int64_t(nodeType), name, int64_t(channelMask));
    mFields[field] = "MIDINode";
    return AAX_SUCCESS;
}

AAX_IPropertyMap* AAX_CComponentDescriptor::NewPropertyMap()
{
    Record(mLog, "NewPropertyMap");
    // The descriptor owns the map and the caller borrows it. The pointer survives further calls,
    // since growing the vector moves only the owning pointers.
    mMaps.push_back(std::make_unique<AAX_CPropertyMap>(mLog));
    return mMaps.back().get();
}

AAX_Result AAX_CComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc,
                                                           AAX_IPropertyMap* properties, void* initProc,
                                                           void* backgroundProc, AAX_CSelector* outProcID)
{
    // The optional arguments are logged as 1 or 0 for present or absent, which keeps addresses,
    // different from run to run, out of the log. With only outProcID given the line ends in 0 0 1.
    Record(mLog, "AddProcessProc_Native", int64_t(initProc != nullptr), int64_t(backgroundProc != nullptr),
           int64_t(outProcID != nullptr));
    mProcessProc = proc;
    // Cleared first, so a map that is null or was not made by this descriptor's NewPropertyMap
    // leaves no properties, and the call still succeeds. A second call replaces both the process
    // function and its properties.
    mProcessProperties = nullptr;
    for (const auto& map : mMaps)
    {
        if (map.get() == properties)
            mProcessProperties = map.get();
    }
    // The id is optional for the caller; when asked for, it is always 0.
    if (outProcID != nullptr)
        *outProcID = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddName(const char* name)
{
    Record(mLog, "AddName", name);
    mNames.emplace_back(name == nullptr ? "" : name);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddCategory(uint32_t category)
{
    Record(mLog, "AddCategory", int64_t(category));
    // Categories accumulate as bits: adding 1 and then 4 leaves 5, and repeating one changes
    // nothing.
    mCategories |= category;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectDescriptor::AddProcPtr(void* proc, AAX_CProcPtrID procID)
{
    Record(mLog, "AddProcPtr", int64_t(procID));
    // One pointer is kept per procID, the last one given; the log line shows the id but not the
    // address.
    mProcs[procID] = proc;
    return AAX_SUCCESS;
}

AAX_IComponentDescriptor* AAX_CEffectDescriptor::NewComponentDescriptor()
{
    Record(mLog, "NewComponentDescriptor");
    // Creating a component only makes it available to fill in; it joins mComponents when it is
    // passed to AddComponent.
    mCreated.push_back(std::make_unique<AAX_CComponentDescriptor>(mLog));
    return mCreated.back().get();
}

AAX_Result AAX_CEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
    Record(mLog, "AddComponent");
    // Accepts only components made by this descriptor's own NewComponentDescriptor. The call is
    // logged before the check, so a refused one still appears in the log.
    const AAX_CComponentDescriptor* added = FindCreated(mCreated, component);
    if (added == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // Points into mCreated, which keeps the ownership. Adding the same component twice lists it
    // twice.
    mComponents.push_back(added);
    return AAX_SUCCESS;
}

AAX_IEffectDescriptor* AAX_CCollection::NewDescriptor()
{
    Record(mLog, "NewDescriptor");
    // The collection owns the descriptor, and the returned pointer is borrowed. It counts as an
    // effect only after AddEffect.
    mCreated.push_back(std::make_unique<AAX_CEffectDescriptor>(mLog));
    return mCreated.back().get();
}

AAX_Result AAX_CCollection::AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor)
{
    Record(mLog, "AddEffect", effectID);
    const AAX_CEffectDescriptor* added = FindCreated(mCreated, descriptor);
    // A descriptor that is null or from elsewhere is refused after logging, and mEffects stays as
    // it was.
    if (added == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    mEffects.emplace_back(effectID == nullptr ? "" : effectID, added);
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetManufacturerName(const char* name)
{
    Record(mLog, "SetManufacturerName", name);
    // The last name wins, unlike AddPackageName, which keeps every name in call order.
    mManufacturerName = name == nullptr ? "" : name;
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::AddPackageName(const char* name)
{
    Record(mLog, "AddPackageName", name);
    mPackageNames.emplace_back(name == nullptr ? "" : name);
    return AAX_SUCCESS;
}

AAX_Result AAX_CCollection::SetPackageVersion(uint32_t version)
{
    Record(mLog, "SetPackageVersion", int64_t(version));
    mPackageVersion = version;
    return AAX_SUCCESS;
}

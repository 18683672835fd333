// The description side of the AAX kit: the collection, effect and component descriptors and property maps
// a plug-in fills when a host registers it, each recording the calls it receives.
#pragma once

#include "platform/aax/AAX.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IEffectParameters;
class AAX_IEffectGUI;

// The native process procedure: the context pointers of the instances this call serves.
using AAX_CProcessProc = void (*)(void* const inInstancesBegin[], const void* inInstancesEnd);
// The create procedures an effect registers (procedure ids 0 and 1).
using AAX_CreateEffectParametersProc = AAX_IEffectParameters* (*)();
using AAX_CreateEffectGUIProc = AAX_IEffectGUI* (*)();

class AAX_IPropertyMap
{
public:
    virtual AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) = 0;
    // False when the map has no such property.
    virtual bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const = 0;

protected:
    ~AAX_IPropertyMap() = default;
};

class AAX_IComponentDescriptor
{
public:
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, int32_t portType) = 0;
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name,
                                   uint32_t channelMask) = 0;
    // A new map owned by the descriptor.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties,
                                             void* initProc, void* backgroundProc,
                                             AAX_CSelector* outProcID) = 0;

protected:
    ~AAX_IComponentDescriptor() = default;
};

class AAX_IEffectDescriptor
{
public:
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID procID) = 0;
    // A new component descriptor owned by the effect descriptor.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* component) = 0;

protected:
    ~AAX_IEffectDescriptor() = default;
};

class AAX_ICollection
{
public:
    // A new effect descriptor owned by the collection.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

protected:
    ~AAX_ICollection() = default;
};

// The kit's descriptors: every call is appended to the collection's log as one line ("AddAudioIn 0",
// "AddName \"YQuandel\"": the operation, then its arguments, numbers in decimal, texts quoted), and what
// was described stays readable for the host.
using AAX_CCallLog = std::vector<std::string>;

class AAX_CPropertyMap : public AAX_IPropertyMap
{
public:
    explicit AAX_CPropertyMap(AAX_CCallLog& log)
        : mLog(log)
    {
    }
    AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) override;
    bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const override;

    std::map<int32_t, AAX_CPropertyValue> mProperties;

private:
    AAX_CCallLog& mLog;
};

class AAX_CComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    explicit AAX_CComponentDescriptor(AAX_CCallLog& log)
        : mLog(log)
    {
    }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, int32_t portType) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name,
                           uint32_t channelMask) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties, void* initProc,
                                     void* backgroundProc, AAX_CSelector* outProcID) override;

    // Field index -> what it holds ("AudioIn", "SideChainIn", "AudioOut", "AudioBufferLength",
    // "DataInPort", "PrivateData", "MIDINode").
    std::map<AAX_CFieldIndex, std::string> mFields;
    // The auxiliary output stems {format, name}.
    std::vector<std::pair<uint32_t, std::string>> mAuxOutputStems;
    AAX_CProcessProc mProcessProc = nullptr;
    const AAX_CPropertyMap* mProcessProperties = nullptr;

private:
    AAX_CCallLog& mLog;
    std::vector<std::unique_ptr<AAX_CPropertyMap>> mMaps;
};

class AAX_CEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    explicit AAX_CEffectDescriptor(AAX_CCallLog& log)
        : mLog(log)
    {
    }
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result AddProcPtr(void* proc, AAX_CProcPtrID procID) override;
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;

    std::vector<std::string> mNames;
    uint32_t mCategories = 0;
    std::map<AAX_CProcPtrID, void*> mProcs;
    // The components added, in order (owned by this descriptor).
    std::vector<const AAX_CComponentDescriptor*> mComponents;

private:
    AAX_CCallLog& mLog;
    std::vector<std::unique_ptr<AAX_CComponentDescriptor>> mCreated;
};

// The collection a registration fills; the host receives it (the plug-in definition) and deletes it.
class AAX_CCollection : public AAX_ICollection
{
public:
    AAX_CCollection() = default;
    AAX_CCollection(const AAX_CCollection&) = delete;
    AAX_CCollection& operator=(const AAX_CCollection&) = delete;
    virtual ~AAX_CCollection() = default;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    AAX_CCallLog mLog;
    // The effects added {identifier, descriptor}.
    std::vector<std::pair<std::string, const AAX_CEffectDescriptor*>> mEffects;
    std::string mManufacturerName;
    std::vector<std::string> mPackageNames;
    uint32_t mPackageVersion = 0;

private:
    std::vector<std::unique_ptr<AAX_CEffectDescriptor>> mCreated;
};

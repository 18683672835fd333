// The ACF entry points of the AAX kit, which the library exports, and the class factory they hand out.
#pragma once

#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IHost.h"

#include <cstdint>

using ACFRESULT = int32_t;
constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_E_NOTIMPL = int32_t(0x80004001);
constexpr ACFRESULT ACF_E_UNEXPECTED = int32_t(0x8000FFFF);
constexpr ACFRESULT ACF_E_CLASSNOTREG = int32_t(0x80040154);
constexpr ACFRESULT ACF_E_INVALIDARG = int32_t(0x80070057);

// The version this kit reports.
constexpr uint64_t kAAXKitVersion = 0x0002030000000000ull;

namespace AAX
{
// The plug-in's description of its effects, called by ACFRegisterPlugin; 0 on success. Defined by the
// plug-in.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection);
} // namespace AAX

// Creates the objects of one registered create procedure. The host deletes it.
class AAX_IClassFactory
{
public:
    virtual ~AAX_IClassFactory() = default;
    // A new object: an AAX_IEffectParameters* for procedure id 0, an AAX_IEffectGUI* for 1. ACF_E_UNEXPECTED
    // when the procedure made none.
    virtual ACFRESULT CreateInstance(void** object) = 0;
};

#define AAX_ACF_EXPORT extern "C" __attribute__((visibility("default")))

// Describes the plug-in into a new collection that the host receives (and deletes); the description's
// result when it is not 0. Exceptions answer ACF_E_UNEXPECTED.
AAX_ACF_EXPORT ACFRESULT ACFRegisterPlugin(IACFUnknown* host, AAX_CCollection** definition);
// Components are not registered one by one: ACF_E_NOTIMPL.
AAX_ACF_EXPORT ACFRESULT ACFRegisterComponent(IACFUnknown* host, uint32_t index, void** component);
// A factory of the create procedure registered under `procID` by the last registration;
// ACF_E_CLASSNOTREG when there is none.
AAX_ACF_EXPORT ACFRESULT ACFGetClassFactory(IACFUnknown* host, AAX_CProcPtrID procID,
                                            AAX_IClassFactory** factory);
AAX_ACF_EXPORT ACFRESULT ACFCanUnloadNow(IACFUnknown* host);
AAX_ACF_EXPORT ACFRESULT ACFStartup(IACFUnknown* host);
AAX_ACF_EXPORT ACFRESULT ACFShutdown(IACFUnknown* host);
AAX_ACF_EXPORT ACFRESULT ACFGetSDKVersion(uint64_t* version);

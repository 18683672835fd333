// The ACF entry points of the AAX kit.
#include "platform/aax/AAX_ACF.h"

#include "platform/aax/AAX_CEffectGUI.h"
#include "platform/aax/AAX_CEffectParameters.h"

#include <map>
#include <memory>
#include <mutex>

namespace
{
// The create procedures of the last registration, by procedure id.
std::mutex& RegisteredLock()
{
    static std::mutex lock;
    return lock;
}
std::map<AAX_CProcPtrID, void*>& Registered()
{
    static std::map<AAX_CProcPtrID, void*> procs;
    return procs;
}

class ClassFactory : public AAX_IClassFactory
{
public:
    ClassFactory(AAX_CProcPtrID procID, void* proc)
        : mProcID(procID)
        , mProc(proc)
    {
    }
    ACFRESULT CreateInstance(void** object) override
    {
        if (object == nullptr)
            return ACF_E_INVALIDARG;
        *object = nullptr;
        try
        {
            if (mProcID == kAAX_ProcPtrID_Create_EffectParameters)
                *object = reinterpret_cast<AAX_CreateEffectParametersProc>(mProc)();
            else if (mProcID == kAAX_ProcPtrID_Create_EffectGUI)
                *object = reinterpret_cast<AAX_CreateEffectGUIProc>(mProc)();
        }
        catch (...)
        {
            *object = nullptr;
        }
        return *object == nullptr ? ACF_E_UNEXPECTED : ACF_OK;
    }

private:
    AAX_CProcPtrID mProcID;
    void* mProc;
};
} // namespace

ACFRESULT ACFRegisterPlugin(IACFUnknown*, AAX_CCollection** definition)
{
    try
    {
        if (definition == nullptr)
            return ACF_E_INVALIDARG;
        *definition = nullptr;
        auto collection = std::make_unique<AAX_CCollection>();
        const AAX_Result result = AAX::GetEffectDescriptions(collection.get());
        if (result != AAX_SUCCESS)
            return result;
        {
            std::lock_guard<std::mutex> lock(RegisteredLock());
            Registered().clear();
            for (const auto& effect : collection->mEffects)
                Registered().insert(effect.second->mProcs.begin(), effect.second->mProcs.end());
        }
        *definition = collection.release();
        return ACF_OK;
    }
    catch (...)
    {
        return ACF_E_UNEXPECTED;
    }
}

ACFRESULT ACFRegisterComponent(IACFUnknown*, uint32_t, void** component)
{
    if (component != nullptr)
        *component = nullptr;
    return ACF_E_NOTIMPL;
}

ACFRESULT ACFGetClassFactory(IACFUnknown*, AAX_CProcPtrID procID, AAX_IClassFactory** factory)
{
    if (factory == nullptr)
        return ACF_E_INVALIDARG;
    *factory = nullptr;
    std::lock_guard<std::mutex> lock(RegisteredLock());
    const auto found = Registered().find(procID);
    if (found == Registered().end() || found->second == nullptr)
        return ACF_E_CLASSNOTREG;
    *factory = new ClassFactory(procID, found->second);
    return ACF_OK;
}

ACFRESULT ACFCanUnloadNow(IACFUnknown*)
{
    return ACF_OK;
}

ACFRESULT ACFStartup(IACFUnknown*)
{
    return ACF_OK;
}

ACFRESULT ACFShutdown(IACFUnknown*)
{
    return ACF_OK;
}

ACFRESULT ACFGetSDKVersion(uint64_t* version)
{
    if (version == nullptr)
        return ACF_E_INVALIDARG;
    *version = kAAXKitVersion;
    return ACF_OK;
}

// AAX_CParameterManager of the AAX kit.
#include "platform/aax/AAX_CParameterManager.h"

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* automation)
{
    mAutomation = automation;
    // Parameters already added are switched too, so this may run before or after AddParameter.
    for (const auto& parameter : mParameters)
        parameter->SetAutomationDelegate(automation);
}

void AAX_CParameterManager::AddParameter(AAX_IParameter* parameter)
{
    // Ownership is taken before the checks, so a rejected duplicate is deleted on return and the
    // caller's pointer dangles.
    std::unique_ptr<AAX_IParameter> owned(parameter);
    if (owned == nullptr || GetParameterIndex(owned->Identifier()) >= 0)
        return;
    owned->SetAutomationDelegate(mAutomation);
    // The key views text held by the parameter object, which stays put when the vector grows.
    // Taken before push_back, the size is the new index: 0 for the first.
    mIndex.emplace(std::string_view(owned->Identifier()), int32_t(mParameters.size()));
    mParameters.push_back(std::move(owned));
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const
{
    // An unknown identifier gives -1, which GetParameter turns into null.
    return GetParameter(GetParameterIndex(identifier));
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    return index >= 0 && index < NumParameters() ? mParameters[size_t(index)].get() : nullptr;
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID identifier) const
{
    if (identifier == nullptr)
        return -1;
    const auto found = mIndex.find(std::string_view(identifier));
    return found == mIndex.end() ? -1 : found->second;
}

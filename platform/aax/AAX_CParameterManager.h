// AAX_CParameterManager of the AAX kit: the parameters of one effect-parameters object, by identifier.
#pragma once

#include "platform/aax/AAX_CParameter.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// Owns the parameters in the order they were added; identifiers are compared exactly and found through a
// hash index (look-ups allocate nothing). Main thread while parameters are added; look-ups from any thread
// once initialisation is over.
class AAX_CParameterManager
{
public:
    // Gives every parameter added from now on the host's automation delegate (null: none).
    void Initialize(AAX_IAutomationDelegate* automation);
    // Takes ownership; a parameter whose identifier is already present replaces nothing and is dropped.
    void AddParameter(AAX_IParameter* parameter);
    int32_t NumParameters() const { return int32_t(mParameters.size()); }
    // Null when none has the identifier (or it is null).
    AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const;
    AAX_IParameter* GetParameter(int32_t index) const;
    // The index of an identifier; -1 when none.
    int32_t GetParameterIndex(AAX_CParamID identifier) const;
    void RemoveAllParameters()
    {
        mIndex.clear();
        mParameters.clear();
    }

private:
    AAX_IAutomationDelegate* mAutomation = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
    // Identifier (the parameter's own text) -> index.
    std::unordered_map<std::string_view, int32_t> mIndex;
};

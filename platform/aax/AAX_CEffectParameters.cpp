// AAX_CEffectParameters of the AAX kit.
#include "platform/aax/AAX_CEffectParameters.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// The controls chunk: a 32-bit count, then per parameter a 16-bit identifier length, the identifier's
// bytes and the normalised value as a 64-bit float (all little-endian).
template <typename T>
void Append(std::vector<uint8_t>& bytes, T value)
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

template <typename T>
bool Take(const uint8_t*& cursor, const uint8_t* end, T& value)
{
    if (size_t(end - cursor) < sizeof value)
        return false;
    std::memcpy(&value, cursor, sizeof value);
    cursor += sizeof value;
    return true;
}
// Answers a question about the parameter of `id` into `out`: −20001 for an unknown identifier, −20004 for
// a null answer record; otherwise `read(parameter, *out)`.
template <typename TOut, typename TRead>
AAX_Result Answer(const AAX_CParameterManager& parameters, AAX_CParamID id, TOut* out, TRead read)
{
    const AAX_IParameter* parameter = parameters.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (out == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    read(*parameter, *out);
    return AAX_SUCCESS;
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_Result AAX_CEffectParameters::Initialize(const AAX_SHostInterfaces& host)
{
    mController = host.controller;
    mTransport = host.transport;
    mAutomation = host.automation;
    mParameterManager.Initialize(mAutomation);
    mPacketDispatcher.Initialize(mController, &mParameterManager);
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::EffectInit()
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const
{
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* identifier) const
{
    if (identifier == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    identifier->Set(cDefaultMasterBypassID);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const
{
    return Answer(mParameterManager, id, automatable,
                  [](const AAX_IParameter& p, bool& out) { out = p.Automatable(); });
}

AAX_Result AAX_CEffectParameters::GetParameterNumberofSteps(AAX_CParamID id, int32_t* steps) const
{
    return Answer(mParameterManager, id, steps,
                  [](const AAX_IParameter& p, int32_t& out) { out = p.GetNumberOfSteps(); });
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const
{
    return Answer(mParameterManager, id, type,
                  [](const AAX_IParameter& p, AAX_EParameterType& out) { out = p.GetType(); });
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index) const
{
    if (index == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *index = mParameterManager.GetParameterIndex(id);
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* id) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    if (id == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    id->Set(parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_IString* text,
                                                          int32_t maxLength) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetValueString(maxLength, text) ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_IString* name)
{
    return Answer(mParameterManager, id, name,
                  [](const AAX_IParameter& p, AAX_IString& out) { out.Set(p.Name()); });
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length)
{
    return Answer(mParameterManager, id, name,
                  [length](const AAX_IParameter& p, AAX_IString& out)
                  {
                      std::string text = p.Name();
                      text.resize(std::min(text.size(), size_t(std::max(length, 0))));
                      out.Set(text.c_str());
                  });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value)
{
    return Answer(mParameterManager, id, value,
                  [](const AAX_IParameter& p, double& out) { out = p.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double value,
                                                              AAX_IString* text, int32_t maxLength)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetStringFromNormalizedValue(value, maxLength, text) ? AAX_SUCCESS
                                                                           : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value)
{
    return Answer(mParameterManager, id, value,
                  [](const AAX_IParameter& p, double& out) { out = p.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->SetNormalizedValue(value);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return SetParameterNormalizedValue(id, std::clamp(parameter->GetNormalizedValue() + delta, 0.0, 1.0));
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                                 AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->UpdateNormalizedValue(value);
    mPacketDispatcher.SetDirty(id);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
    if (mParameterManager.GetParameterByID(id) == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return mAutomation == nullptr ? AAX_SUCCESS : mAutomation->TouchParameter(id);
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    if (mParameterManager.GetParameterByID(id) == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return mAutomation == nullptr ? AAX_SUCCESS : mAutomation->ReleaseParameter(id);
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    return mPacketDispatcher.Dispatch();
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size) const
{
    if (data != nullptr && size > 0)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
    if (count == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
    if (chunkID == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *chunkID = index == 0 ? kControlsChunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

std::vector<uint8_t> AAX_CEffectParameters::ControlsChunk() const
{
    std::vector<uint8_t> bytes;
    Append(bytes, uint32_t(mParameterManager.NumParameters()));
    for (int32_t k = 0; k < mParameterManager.NumParameters(); ++k)
    {
        const AAX_IParameter* parameter = mParameterManager.GetParameter(k);
        const std::string identifier = parameter->Identifier();
        Append(bytes, uint16_t(identifier.size()));
        bytes.insert(bytes.end(), identifier.begin(), identifier.end());
        Append(bytes, parameter->GetNormalizedValue());
    }
    return bytes;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const
{
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *size = uint32_t(ControlsChunk().size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr || (chunk->fData == nullptr && chunk->fDataCapacity > 0))
        return AAX_ERROR_NULL_OBJECT;
    const std::vector<uint8_t> bytes = ControlsChunk();
    if (bytes.size() > chunk->fDataCapacity)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    std::memcpy(chunk->fData, bytes.data(), bytes.size());
    chunk->fSize = int32_t(bytes.size());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunkID != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (chunk == nullptr || chunk->fSize < 0 || uint32_t(chunk->fSize) > chunk->fDataCapacity ||
        (chunk->fData == nullptr && chunk->fSize > 0))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    // Read everything first: a damaged chunk loads nothing.
    std::vector<std::pair<std::string, double>> values;
    const auto* cursor = reinterpret_cast<const uint8_t*>(chunk->fData);
    const uint8_t* end = cursor + chunk->fSize;
    uint32_t count = 0;
    if (!Take(cursor, end, count))
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    for (uint32_t k = 0; k < count; ++k)
    {
        uint16_t length = 0;
        double value = 0.0;
        if (!Take(cursor, end, length) || size_t(end - cursor) < length)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        std::string identifier(reinterpret_cast<const char*>(cursor), length);
        cursor += length;
        if (!Take(cursor, end, value))
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        values.emplace_back(std::move(identifier), value);
    }
    for (const auto& [identifier, value] : values)
    {
        if (mParameterManager.GetParameterByID(identifier.c_str()) != nullptr && value >= 0.0 && value <= 1.0)
            SetParameterNormalizedValue(identifier.c_str(), value);
    }
    return AAX_SUCCESS;
}

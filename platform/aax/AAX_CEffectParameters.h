// AAX_IEffectParameters and AAX_CEffectParameters of the AAX kit: what a host asks an effect's
// parameters object, and the base class that answers from its parameter objects and keeps the controls
// chunk 'elck'.
#pragma once

#include "platform/aax/AAX_CPacketDispatcher.h"
#include "platform/aax/AAX_CParameterManager.h"
#include "platform/aax/AAX_IHost.h"
#include "platform/aax/AAX_IString.h"

#include <cstdint>
#include <vector>

// The host's view of an effect's parameters object, in slot order. The host deletes it through the
// destructor.
class AAX_IEffectParameters
{
public:
    virtual AAX_Result Initialize(const AAX_SHostInterfaces& host) = 0;
    virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* identifier) const = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
    virtual AAX_Result GetParameterNumberofSteps(AAX_CParamID id, int32_t* steps) const = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const = 0;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* id) const = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text,
                                               int32_t maxLength) const = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) = 0;
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                   int32_t maxLength) = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) = 0;
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) = 0;
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                                      AAX_EUpdateSource source) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    // Carries changed parameter values to the algorithm's ports.
    virtual AAX_Result GenerateCoefficients() = 0;
    // The host sets up a context field's block (private data) for the algorithm.
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const = 0;
    virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const = 0;
    virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) = 0;
    virtual ~AAX_IEffectParameters() = default;
};

// The base of an effect's parameters object. Initialize stores the host's interfaces, sets up the
// parameter manager and packet dispatcher, then runs EffectInit. Unknown identifiers answer −20001; the
// base keeps one chunk, 'elck' at index 0, holding every parameter's normalised value; other chunk ids
// answer −20007, indexes beyond the chunks −20006. Chunks are written only within the host's record
// (−20008 when it is too small) and read only within its data (−20008 otherwise, nothing loaded).
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;

    AAX_Result Initialize(const AAX_SHostInterfaces& host) override;
    AAX_Result GetNumberOfParameters(int32_t* count) const override;
    AAX_Result GetMasterBypassParameter(AAX_IString* identifier) const override;
    AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
    AAX_Result GetParameterNumberofSteps(AAX_CParamID id, int32_t* steps) const override;
    AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const override;
    AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const override;
    AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* id) const override;
    AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const override;
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) override;
    // The name cut to `length` characters.
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) override;
    // Sets the parameter object (through the host's automation when there is one).
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    // The current value plus `delta`, clamped to 0 ... 1, through SetParameterNormalizedValue.
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
    // Updates the parameter object and marks it for the packet dispatcher.
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value,
                                              AAX_EUpdateSource source) override;
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    AAX_Result GenerateCoefficients() override;
    // Clears the block.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;
    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkID, uint32_t* size) const override;
    AAX_Result GetChunk(AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
    AAX_Result SetChunk(AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;

    // The base's own chunk.
    static constexpr AAX_CTypeID kControlsChunkID = AAX_FourCharCode("elck");

protected:
    // The initialisation hook: runs once the host's interfaces are stored. Base: nothing.
    virtual AAX_Result EffectInit();

    AAX_IController* Controller() const { return mController; }
    AAX_ITransport* Transport() const { return mTransport; }

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;

private:
    std::vector<uint8_t> ControlsChunk() const;

    AAX_IController* mController = nullptr;
    AAX_ITransport* mTransport = nullptr;
    AAX_IAutomationDelegate* mAutomation = nullptr;
};

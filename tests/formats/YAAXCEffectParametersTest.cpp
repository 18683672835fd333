// Tests of the AAX kit's effect-parameters base: answers from its parameter objects, automation, packets
// and the controls chunk within the host's record.
#include "formats/YAAXHost.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A bypass registered for the data-in port and one number.
class YAAXTestEffect : public AAX_CEffectParameters
{
protected:
    // Runs within Initialize. The bypass is added first, and a loaded chunk sets the parameters in
    // this same order.
    AAX_Result EffectInit() override
    {
        auto* bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, "Master Bypass", false,
                                                AAX_CBinaryTaperDelegate<bool>(),
                                                AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
        bypass->SetNumberOfSteps(2);
        bypass->SetType(AAX_eParameterType_Discrete);
        mParameterManager.AddParameter(bypass);
        // The last argument makes this parameter not automatable, unlike the bypass.
        mParameterManager.AddParameter(
            new AAX_CParameter<float>("0", "Cutoff", 0.25f, AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
                                      AAX_CNumberDisplayDelegate<float, 3u, 0u>(), false));
        // Only the bypass is tied to a packet, on field 4, so "PostPacket 4" entries carry its
        // value.
        return mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, 4);
    }
};

class YAAXCEffectParametersTest : public ::testing::Test
{
protected:
    // Both members are complete when this body runs, so every test starts with an initialized
    // effect.
    YAAXCEffectParametersTest() { effect.Initialize(host.Interfaces()); }
    // Declared before the effect and so destroyed after it: the interfaces the effect was given
    // outlive it.
    YAAXHost host;
    YAAXTestEffect effect;
};
} // namespace

TEST_F(YAAXCEffectParametersTest, AnswersFromItsParameterObjectsAndRefusesUnknownIdentifiers)
{
    int32_t count = 0;
    bool automatable = true;
    int32_t steps = 0;
    AAX_EParameterType type = AAX_eParameterType_Continuous;
    AAX_CString text;
    EXPECT_EQ(effect.GetNumberOfParameters(&count), AAX_SUCCESS);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(effect.GetParameterIsAutomatable("0", &automatable), AAX_SUCCESS);
    EXPECT_FALSE(automatable);
    EXPECT_EQ(effect.GetParameterNumberofSteps(cDefaultMasterBypassID, &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(effect.GetParameterType(cDefaultMasterBypassID, &type), AAX_SUCCESS);
    EXPECT_EQ(type, AAX_eParameterType_Discrete);
    // The display gives "0.250" and the length of 4 cuts it to "0.25"; the name is cut in the same
    // way below.
    EXPECT_EQ(effect.GetParameterValueString("0", &text, 4), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "0.25");
    EXPECT_EQ(effect.GetParameterNameOfLength("0", &text, 3), AAX_SUCCESS);
    EXPECT_EQ(text.StdString(), "Cut");
    // Identifiers must match exactly, letter case included: "masterbypassid" is not
    // "MasterBypassID".
    for (const char* unknown : {"1", "masterbypassid", ""})
    {
        double value = 0.0;
        EXPECT_EQ(effect.GetParameterNormalizedValue(unknown, &value), AAX_ERROR_INVALID_PARAMETER_ID)
            << unknown;
        EXPECT_EQ(effect.TouchParameter(unknown), AAX_ERROR_INVALID_PARAMETER_ID) << unknown;
    }
    // Neither the queries nor the refused touches may reach the host.
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{});
}

TEST_F(YAAXCEffectParametersTest, CarriesValuesThroughTheHostAndChangedOnesToTheAlgorithmsPort)
{
    // Setting a value only sends a request to the host. Without this echo the request would be
    // recorded, but the bypass would stay off and no second packet would follow.
    host.automation.echoTarget = &effect;
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    EXPECT_EQ(effect.TouchParameter(cDefaultMasterBypassID), AAX_SUCCESS);
    EXPECT_EQ(effect.SetParameterNormalizedValue(cDefaultMasterBypassID, 1.0), AAX_SUCCESS);
    EXPECT_EQ(effect.ReleaseParameter(cDefaultMasterBypassID), AAX_SUCCESS);
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    // Nothing has changed since the call before, so no packet is posted: three later calls would
    // still leave one "PostPacket 4 1".
    EXPECT_EQ(effect.GenerateCoefficients(), AAX_SUCCESS);
    // 0.25 + 2.0 goes past the end of the range, so the request is limited to 1.
    EXPECT_EQ(effect.SetParameterNormalizedRelative("0", 2.0), AAX_SUCCESS);
    EXPECT_EQ(host.recorder.Take(),
              (std::vector<std::string>{"PostPacket 4 0", "Touch MasterBypassID", "SetValue MasterBypassID 1",
                                        "Release MasterBypassID", "PostPacket 4 1", "SetValue 0 1"}));
}

TEST_F(YAAXCEffectParametersTest, KeepsItsControlsChunkAtIndexZeroWithinTheHostsRecord)
{
    int32_t chunks = 0;
    AAX_CTypeID id = 1;
    EXPECT_EQ(effect.GetNumberOfChunks(&chunks), AAX_SUCCESS);
    EXPECT_EQ(chunks, 1);
    EXPECT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, AAX_FourCharCode("elck"));
    EXPECT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    // The refused index overwrites the id found before with 0.
    EXPECT_EQ(id, 0u);
    uint32_t size = 0;
    EXPECT_EQ(effect.GetChunkSize(AAX_FourCharCode("Vrnx"), &size), AAX_ERROR_INVALID_CHUNK_ID);
    ASSERT_EQ(effect.GetChunkSize(AAX_FourCharCode("elck"), &size), AAX_SUCCESS);
    // One byte short of the need. The refusal must come before any writing, so the fill has to be
    // intact.
    YAAXHostChunk tooSmall(size - 1);
    EXPECT_EQ(effect.GetChunk(AAX_FourCharCode("elck"), &tooSmall.record), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    EXPECT_EQ(tooSmall.data, std::vector<char>(size - 1, '\x55'));

    // Updates the parameter directly, without a request to the host, so this works although no
    // echo target is set here.
    effect.UpdateParameterNormalizedValue("0", 0.75, AAX_eUpdateSource_Parameter);
    YAAXHostChunk chunk(size);
    ASSERT_EQ(effect.GetChunk(AAX_FourCharCode("elck"), &chunk.record), AAX_SUCCESS);
    EXPECT_EQ(chunk.record.fSize, int32_t(size));

    YAAXHost otherHost;
    YAAXTestEffect other;
    other.Initialize(otherHost.Interfaces());
    // Loading a chunk sets values through the host as well, so the second effect needs its own
    // echo to take them.
    otherHost.automation.echoTarget = &other;
    // A size field beyond the record's data, and a chunk cut short, load nothing.
    for (int32_t badSize : {int32_t(size) + 1, int32_t(size) - 3, -1})
    {
        // One byte more than the data holds, three bytes less than the content needs, and a
        // negative size that would turn huge if read as unsigned.
        chunk.record.fSize = badSize;
        EXPECT_EQ(other.SetChunk(AAX_FourCharCode("elck"), &chunk.record), AAX_ERROR_INCORRECT_CHUNK_SIZE)
            << badSize;
    }
    double value = 0.0;
    other.GetParameterNormalizedValue("0", &value);
    // Still the default, so no part of a refused chunk was applied.
    EXPECT_FLOAT_EQ(float(value), 0.25f);
    chunk.record.fSize = int32_t(size);
    EXPECT_EQ(other.SetChunk(AAX_FourCharCode("elck"), &chunk.record), AAX_SUCCESS);
    other.GetParameterNormalizedValue("0", &value);
    EXPECT_FLOAT_EQ(float(value), 0.75f);
}

TEST_F(YAAXCEffectParametersTest, FollowsAHostScriptThroughParametersAutomationAndChunks)
{
    host.automation.echoTarget = &effect;
    YAAXHostScript script(host, effect);
    // The steps build on each other: GetChunk takes its capacity from the GetChunkSize before it,
    // and SetChunk loads what GetChunk stored. The value is set to 0 in between, so the refused
    // load with size 40 leaves 0, and only the full load of 39 bytes brings 0.5 back.
    const std::vector<YHostStep> steps = {
        {.call = "GetMasterBypassParameter", .textOut = "MasterBypassID"},
        {.call = "GetParameterName", .text = "0", .textOut = "Cutoff"},
        {.call = "GetParameterName",
         .text = "1",
         .answer = AAX_ERROR_INVALID_PARAMETER_ID,
         .textOut = "untouched"},
        {.call = "GetParameterStringFromValue", .args = {1.0, 32}, .text = "MasterBypassID", .textOut = "on"},
        {.call = "SetParameterNormalizedValue", .args = {0.5}, .text = "0", .recorded = {"SetValue 0 0.5"}},
        {.call = "GetParameterValueString", .args = {32}, .text = "0", .textOut = "0.500"},
        {.call = "GetChunkSize", .text = "elck", .value = 39},
        {.call = "GetChunk", .text = "elck", .value = 39},
        {.call = "SetParameterNormalizedValue", .args = {0.0}, .text = "0", .recorded = {"SetValue 0 0"}},
        {.call = "SetChunk", .args = {40}, .text = "elck", .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE},
        {.call = "GetParameterNormalizedValue", .text = "0", .value = 0.0},
        {.call = "SetChunk", .text = "elck", .recorded = {"SetValue MasterBypassID 0", "SetValue 0 0.5"}},
        {.call = "GetParameterNormalizedValue", .text = "0", .value = 0.5},
        {.call = "GetChunkIDFromIndex", .args = {2}, .answer = AAX_ERROR_INVALID_CHUNK_INDEX, .value = 0},
    };
    RunHostScript(steps, script.Calls(), host.recorder);
}

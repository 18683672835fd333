// Tests of the AAX adapter: registration, creation, parameters, chunks, audio callbacks and the GUI
// through the built library's ACF entries, and the adapter around the recording test plug-in for what the
// plug-in itself starts (touch and release, MIDI out, editor sizes).
#include "formats/aax/YAudioPluginAAXAdapter.h"

#include "formats/YAAXHost.h"
#include "formats/YAUAAXLibrary.h"
#include "formats/YAUAAXTestSupport.h"
#include "formats/YAdapterCreation.h"
#include "formats/aax/YAAXGUI.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace
{
using Steps = std::vector<YHostStep>;

// Deletes what a host holds through its interfaces.
template <typename T>
struct YDelete
{
    void operator()(T* object) const { delete object; }
};
using YEffectPointer = std::unique_ptr<AAX_IEffectParameters, YDelete<AAX_IEffectParameters>>;
using YGUIPointer = std::unique_ptr<AAX_IEffectGUI, YDelete<AAX_IEffectGUI>>;

// A host of the built library: its registration, and instances and GUIs made through the class factory.
class YAudioPluginAAXAdapterTest : public ::testing::Test
{
protected:
    // A fatal failure in here makes the framework skip the test body, so the tests can rely on a
    // loaded library and a registration with its one effect.
    void SetUp() override
    {
        ASSERT_TRUE(library.Loaded()) << library.Error();
        AAX_CCollection* registered = nullptr;
        ASSERT_EQ(library.registerPlugin(nullptr, &registered), ACF_OK);
        // The raw pointer from the registration entry is owned from here on and deleted with the
        // fixture, which gives each test its own registration.
        definition.reset(registered);
        // Effect() reads element 0 without a check, so the count is settled here.
        ASSERT_EQ(definition->mEffects.size(), 1u);
    }
    const AAX_CEffectDescriptor& Effect() const { return *definition->mEffects[0].second; }
    // The component of a configuration.
    const AAX_CComponentDescriptor& Component(int32_t inputs, int32_t outputs) const
    {
        // Finds the component by its stem formats instead of its position: Component(1, 2) matches
        // the one with input 0x00000001 and output 0x00010002.
        for (const AAX_CComponentDescriptor* component : Effect().mComponents)
        {
            // Start at zero so that a property a component lacks is not compared as an
            // uninitialised value.
            AAX_CPropertyValue in = 0;
            AAX_CPropertyValue out = 0;
            component->mProcessProperties->GetProperty(AAX_eProperty_InputStemFormat, &in);
            component->mProcessProperties->GetProperty(AAX_eProperty_OutputStemFormat, &out);
            if (uint32_t(in) == YAAXMapping::StemFormatForChannels(inputs) &&
                uint32_t(out) == YAAXMapping::StemFormatForChannels(outputs))
                return *component;
        }
        // The function returns a reference and has nothing to return here; the exception fails the
        // calling test.
        throw std::runtime_error("no such component");
    }
    // Goes the way a host does: the library gives a factory for `procID`, and the factory makes
    // the object, which outlives it and belongs to the caller. T must be the interface that
    // `procID` creates, because the cast from void* is unchecked.
    template <typename T>
    T* Make(AAX_CProcPtrID procID)
    {
        AAX_IClassFactory* factory = nullptr;
        // Expectations rather than assertions, since the framework's fatal assertions work only in
        // functions that return void.
        EXPECT_EQ(library.getClassFactory(nullptr, procID, &factory), ACF_OK);
        void* object = nullptr;
        EXPECT_EQ(factory->CreateInstance(&object), ACF_OK);
        delete factory;
        return static_cast<T*>(object);
    }
    // A new instance initialised by `host` with its stem formats.
    YEffectPointer Create(YAAXHost& host)
    {
        // Initialisation reads the host's controller, so a test that needs a mono input sets
        // inputStemFormat before it calls this.
        YEffectPointer effect(Make<AAX_IEffectParameters>(kAAX_ProcPtrID_Create_EffectParameters));
        EXPECT_EQ(effect->Initialize(host.Interfaces()), AAX_SUCCESS);
        return effect;
    }

    YAUAAXLibrary& library = YAUAAXLibrary::Get();
    std::unique_ptr<AAX_CCollection> definition;
    // The effects are locals of the test bodies and so are destroyed before this host, whose
    // interfaces they were initialised with.
    YAAXHost host;
};

// The call log writes text arguments in double quotes; expected entries are built the same way.
std::string Quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}
} // namespace

// Checks the registration twice: by what the collection holds at the end, and by the order of the
// calls that filled it.
TEST_F(YAudioPluginAAXAdapterTest, DescribesOneEffectWithNineComponents)
{
    EXPECT_EQ(definition->mEffects[0].first, "YQuandel");
    EXPECT_EQ(definition->mManufacturerName, "Vornaxis");
    EXPECT_EQ(definition->mPackageNames, std::vector<std::string>{"YQuandel"});
    EXPECT_EQ(definition->mPackageVersion, 0x00080A00u);
    EXPECT_EQ(Effect().mNames, (std::vector<std::string>{"YQuandel AAX (UI)", "YQuandel (UI)", "YQuandel"}));
    // The same value appears in the log below in decimal, as "AddCategory 97".
    EXPECT_EQ(Effect().mCategories, 0x61u);
    EXPECT_EQ(Effect().mProcs.size(), 2u);
    // The low 16 bits of a stem format hold the channel count: 0x000B0007 has 7 channels. The
    // indexes in these rows fit outputs * (outputs - 1) / 2 + inputs - 1, so 1 in and 2 out give
    // 1, and 8 in and 8 out give 28 + 7 = 35.
    const struct
    {
        int32_t inputs;
        int32_t outputs;
        int32_t index;
        uint32_t inputStem;
        uint32_t outputStem;
    } rows[] = {{1, 1, 0, 0x00000001, 0x00000001},  {1, 2, 1, 0x00000001, 0x00010002},
                {2, 2, 2, 0x00010002, 0x00010002},  {3, 3, 5, 0x00020003, 0x00020003},
                {4, 4, 9, 0x00040004, 0x00040004},  {5, 5, 14, 0x00050005, 0x00050005},
                {6, 6, 20, 0x00060006, 0x00060006}, {7, 7, 27, 0x000B0007, 0x000B0007},
                {8, 8, 35, 0x000C0008, 0x000C0008}};
    ASSERT_EQ(Effect().mComponents.size(), 9u);
    // Row k describes component k, so the order in which the components were added is checked too.
    for (size_t k = 0; k < 9; ++k)
    {
        const AAX_CPropertyMap& properties = *Effect().mComponents[k]->mProcessProperties;
        // Properties 13 and 14 add the layout's index to a four-character code, which keeps them
        // different between components. "Vrnx" is 1450339960, so the stereo component with index 2
        // has 1450339962 in property 13.
        const std::map<int32_t, AAX_CPropertyValue> expected = {
            {11, AAX_CPropertyValue(AAX_FourCharCode("Vrnx"))},
            {12, AAX_CPropertyValue(AAX_FourCharCode("YQnd"))},
            {13, AAX_CPropertyValue(AAX_FourCharCode("Vrnx") + uint32_t(rows[k].index))},
            {14, AAX_CPropertyValue(AAX_FourCharCode("Krvo") + uint32_t(rows[k].index))},
            {51, AAX_CPropertyValue(rows[k].inputStem)},
            {52, AAX_CPropertyValue(rows[k].outputStem)},
            {60, 1},
            {304, 1},
        };
        // Comparing the whole map also fails on a property that is not listed.
        EXPECT_EQ(properties.mProperties, expected) << rows[k].index;
        EXPECT_TRUE(Effect().mComponents[k]->mAuxOutputStems.empty());
        EXPECT_NE(Effect().mComponents[k]->mProcessProc, nullptr);
    }
    // The product has a side-chain bus and takes MIDI, sends none: field 6 is never described.
    const std::map<AAX_CFieldIndex, std::string> fields = {
        {0, "AudioIn"},    {1, "SideChainIn"}, {2, "AudioOut"},   {3, "AudioBufferLength"},
        {4, "DataInPort"}, {5, "MIDINode"},    {7, "PrivateData"}};
    EXPECT_EQ(Effect().mComponents[1]->mFields, fields);
    // The calls of the effect and of its first component, in order.
    const std::vector<std::string> opening(definition->mLog.begin(), definition->mLog.begin() + 26);
    EXPECT_EQ(opening, (std::vector<std::string>{"NewDescriptor",
                                                 "AddName " + Quoted("YQuandel AAX (UI)"),
                                                 "AddName " + Quoted("YQuandel (UI)"),
                                                 "AddName " + Quoted("YQuandel"),
                                                 "AddCategory 97",
                                                 "AddProcPtr 0",
                                                 "AddProcPtr 1",
                                                 "NewComponentDescriptor",
                                                 "AddAudioIn 0",
                                                 "AddSideChainIn 1",
                                                 "AddAudioOut 2",
                                                 "AddAudioBufferLength 3",
                                                 "AddDataInPort 4 4 1",
                                                 "AddPrivateData 7 8 0",
                                                 "AddMIDINode 5 0 " + Quoted("YQuandel") + " 65535",
                                                 "NewPropertyMap",
                                                 "AddProperty 11 1450339960",
                                                 "AddProperty 12 1498508900",
                                                 "AddProperty 60 1",
                                                 "AddProperty 51 1",
                                                 "AddProperty 52 1",
                                                 "AddProperty 13 1450339960",
                                                 "AddProperty 14 1265792623",
                                                 "AddProperty 304 1",
                                                 "AddProcessProc_Native 0 0 0",
                                                 "AddComponent"}));
    // The effect is added to the collection after its components are complete, and the
    // collection's own data follow. 526848 is 0x00080A00, the package version checked above.
    const std::vector<std::string> closing(definition->mLog.end() - 4, definition->mLog.end());
    EXPECT_EQ(closing, (std::vector<std::string>{
                           "AddEffect " + Quoted("YQuandel"), "SetManufacturerName " + Quoted("Vornaxis"),
                           "AddPackageName " + Quoted("YQuandel"), "SetPackageVersion 526848"}));
}

TEST_F(YAudioPluginAAXAdapterTest, AnswersTheOtherEntriesAsTheKitDoes)
{
    uint64_t version = 0;
    void* component = nullptr;
    AAX_IClassFactory* factory = nullptr;
    EXPECT_EQ(library.getSDKVersion(&version), ACF_OK);
    EXPECT_EQ(version, kAAXKitVersion);
    EXPECT_EQ(library.registerComponent(nullptr, 0, &component), ACF_E_NOTIMPL);
    // The effect registers creation procedures 0 and 1, so 5 names no class.
    EXPECT_EQ(library.getClassFactory(nullptr, 5, &factory), ACF_E_CLASSNOTREG);
    EXPECT_EQ(library.startup(nullptr), ACF_OK);
    EXPECT_EQ(library.canUnloadNow(nullptr), ACF_OK);
    EXPECT_EQ(library.shutdown(nullptr), ACF_OK);
}

TEST_F(YAudioPluginAAXAdapterTest, AnswersParameterRequestsByIdentifierAndRefusesOthers)
{
    // Set before Initialize, which takes the layout from the controller.
    host.controller.inputStemFormat = AAX_eStemFormat_Mono;
    // Made without Create() so that what Initialize sends can be recorded separately.
    YEffectPointer effect(Make<AAX_IEffectParameters>(kAAX_ProcPtrID_Create_EffectParameters));
    YAAXHostScript script(host, *effect);
    // Drops what was recorded so far; the next Take then holds the calls of Initialize alone.
    host.recorder.Take();
    ASSERT_EQ(effect->Initialize(host.Interfaces()), AAX_SUCCESS);
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{"SetSignalLatency 0"});
    const std::string frequency = "F1 - Filter 1 - Frequency";
    // The expected short name comes from the string class's own abbreviation to 8 characters and
    // is compared with the request of length 8 below.
    const std::string shortened = YString::Abbreviate(YString(frequency.c_str()), 8).ToUTF8(true).GetData();
    // The rows run in order and build on each other. The count of 1061 is the numbers 0 to 1059
    // plus the bypass. Identifiers are read as numbers, so "10" and "010" name the same parameter.
    // Names are abbreviated to fit: "Master Bypass" has 13 characters and appears whole at 13 but
    // as "Mast Byp" at 12. Value texts are cut instead where "50.0%" becomes "50." at length 3. A
    // relative change is clamped: 0.25 + 1.5 gives 1.
    RunHostScript(
        {
            {.call = "GetNumberOfParameters", .value = 1061},
            {.call = "GetMasterBypassParameter", .textOut = "MasterBypassID"},
            {.call = "GetParameterName", .text = "MasterBypassID", .textOut = "Master Bypass"},
            {.call = "GetParameterName", .text = "10", .textOut = frequency},
            {.call = "GetParameterName", .text = "010", .textOut = frequency},
            {.call = "GetParameterNameOfLength", .args = {8}, .text = "10", .textOut = shortened},
            {.call = "GetParameterNameOfLength", .args = {5}, .text = "MasterBypassID", .textOut = "MByp"},
            {.call = "GetParameterNameOfLength", .args = {7}, .text = "MasterBypassID", .textOut = "MstByp"},
            {.call = "GetParameterNameOfLength",
             .args = {12},
             .text = "MasterBypassID",
             .textOut = "Mast Byp"},
            {.call = "GetParameterNameOfLength",
             .args = {13},
             .text = "MasterBypassID",
             .textOut = "Master Bypass"},
            {.call = "GetParameterStringFromValue",
             .args = {0, 32},
             .text = "MasterBypassID",
             .textOut = "Off"},
            {.call = "GetParameterStringFromValue",
             .args = {1, 7},
             .text = "MasterBypassID",
             .textOut = "Byp"},
            {.call = "GetParameterStringFromValue",
             .args = {1, 8},
             .text = "MasterBypassID",
             .textOut = "Bypassed"},
            {.call = "GetParameterStringFromValue", .args = {0.5, 32}, .text = "0", .textOut = "50.0%"},
            {.call = "GetParameterStringFromValue", .args = {0.5, 3}, .text = "0", .textOut = "50."},
            {.call = "GetParameterValueString", .args = {32}, .text = "MasterBypassID", .textOut = "bypass"},
            {.call = "GetParameterNumberofSteps", .text = "MasterBypassID", .value = 2},
            {.call = "GetParameterType", .text = "MasterBypassID", .value = 0},
            {.call = "GetParameterIsAutomatable", .text = "0", .value = 1},
            {.call = "GetParameterDefaultNormalizedValue", .text = "MasterBypassID", .value = 0},
            {.call = "GetParameterDefaultNormalizedValue", .text = "0", .value = 1},
            {.call = "SetParameterNormalizedValue", .args = {0.25}, .text = "0"},
            {.call = "GetParameterNormalizedValue", .text = "0", .value = 0.25},
            // The plug-in's current value, not its stored default.
            {.call = "GetParameterDefaultNormalizedValue", .text = "0", .value = 0.25},
            {.call = "SetParameterNormalizedRelative", .args = {1.5}, .text = "000"},
            {.call = "GetParameterNormalizedValue", .text = "0", .value = 1},
            {.call = "SetParameterNormalizedRelative", .args = {0.5}, .text = "MasterBypassID"},
            {.call = "UpdateParameterNormalizedValue", .args = {0.6}, .text = "0"},
            {.call = "GetParameterNormalizedValue", .text = "0", .value = 0.6},
            {.call = "SetParameterNormalizedValue", .args = {1}, .text = "MasterBypassID"},
            // The bypass object is not touched by a set: only the host's confirmation moves it.
            {.call = "GetParameterNormalizedValue", .text = "MasterBypassID", .value = 0},
            {.call = "UpdateParameterNormalizedValue", .args = {1}, .text = "MasterBypassID"},
            {.call = "GetParameterNormalizedValue", .text = "MasterBypassID", .value = 1},
            {.call = "GenerateCoefficients", .recorded = {"PostPacket 4 1"}},
        },
        script.Calls(), host.recorder);
    // 1060 is one past the last number, "7a" has a letter after its digit, and the third differs
    // from the bypass identifier only in case. Each has to be refused rather than read as a nearby
    // valid identifier.
    for (const char* unknown : {"1060", "7a", "masterbypassid", "", "-1"})
    {
        // A refused request for a text must also leave the caller's text as it was, which is why
        // "untouched" is expected back.
        RunHostScript(
            {
                {.call = "GetParameterName",
                 .text = unknown,
                 .answer = AAX_ERROR_INVALID_PARAMETER_ID,
                 .textOut = "untouched"},
                {.call = "GetParameterNormalizedValue",
                 .text = unknown,
                 .answer = AAX_ERROR_INVALID_PARAMETER_ID},
                {.call = "SetParameterNormalizedValue",
                 .args = {0.3},
                 .text = unknown,
                 .answer = AAX_ERROR_INVALID_PARAMETER_ID},
                {.call = "UpdateParameterNormalizedValue",
                 .args = {0.3},
                 .text = unknown,
                 .answer = AAX_ERROR_INVALID_PARAMETER_ID},
                {.call = "GetParameterStringFromValue",
                 .args = {0.3, 32},
                 .text = unknown,
                 .answer = AAX_ERROR_INVALID_PARAMETER_ID,
                 .textOut = "untouched"},
            },
            script.Calls(), host.recorder);
    }
}

TEST_F(YAudioPluginAAXAdapterTest, KeepsItsStateInChunkVrnxWithinTheHostsRecord)
{
    YEffectPointer effect = Create(host);
    // Takes no part in the script; it receives the controls chunk at the end.
    YEffectPointer other = Create(host);
    YAAXHostScript script(host, *effect);
    // The state's size depends on what the plug-in stores; the record must hold exactly that many bytes.
    uint32_t stateSize = 0;
    ASSERT_EQ(effect->GetChunkSize(AAX_FourCharCode("Vrnx"), &stateSize), AAX_SUCCESS);
    const double n = stateSize;
    // Chunk 0 is the controls chunk of the kit's base class and chunk 1 the plug-in's state. A
    // record of n - 1 bytes is too small to fill, and sizes n + 1 and -1 are refused on loading.
    // Text that is not a settings document is refused with the same size error, whereas an empty
    // settings element loads. The size is asked again before the GetChunk that succeeds.
    RunHostScript(
        {
            {.call = "GetNumberOfChunks", .value = 2},
            {.call = "GetChunkIDFromIndex", .args = {0}, .textOut = "elck"},
            {.call = "GetChunkIDFromIndex", .args = {1}, .textOut = "Vrnx"},
            {.call = "GetChunkIDFromIndex", .args = {2}, .answer = AAX_ERROR_INVALID_CHUNK_INDEX, .value = 0},
            {.call = "GetChunkSize", .text = "abcd", .answer = AAX_ERROR_INVALID_CHUNK_ID},
            {.call = "GetChunkSize", .text = "Vrnx", .value = n},
            {.call = "GetChunk",
             .args = {n - 1},
             .text = "Vrnx",
             .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE,
             .value = -7},
            {.call = "GetChunkSize", .text = "Vrnx", .value = n},
            {.call = "GetChunk", .text = "Vrnx", .value = n},
            {.call = "SetChunk", .args = {n + 1}, .text = "Vrnx", .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE},
            {.call = "SetChunk", .args = {-1}, .text = "Vrnx", .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE},
            {.call = "SetChunk", .text = "Vrnx"},
            {.call = "SetChunkText", .text = "not a state"},
            {.call = "SetChunk", .text = "Vrnx", .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE},
            {.call = "SetChunkText", .text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings/>\n"},
            {.call = "SetChunk", .text = "Vrnx"},
            {.call = "GetChunkSize", .text = "elck", .anyCalls = true},
            {.call = "GetChunk", .text = "elck", .anyCalls = true},
        },
        script.Calls(), host.recorder);
    // The controls chunk restores the parameter objects of another instance.
    effect->UpdateParameterNormalizedValue("0", 0.25, AAX_eUpdateSource_Parameter);
    // The size is asked before the chunk because the caller supplies the record and has to
    // allocate it first.
    uint32_t size = 0;
    ASSERT_EQ(effect->GetChunkSize(AAX_FourCharCode("elck"), &size), AAX_SUCCESS);
    YAAXHostChunk chunk(size);
    ASSERT_EQ(effect->GetChunk(AAX_FourCharCode("elck"), &chunk.record), AAX_SUCCESS);
    ASSERT_EQ(other->SetChunk(AAX_FourCharCode("elck"), &chunk.record), AAX_SUCCESS);
    double value = 0.0;
    other->GetParameterNormalizedValue("0", &value);
    // The parameter's default is 1, as the parameter script above shows, so 0.25 can only have
    // come from the chunk.
    EXPECT_DOUBLE_EQ(value, 0.25);
}

TEST_F(YAudioPluginAAXAdapterTest, RunsEveryInstanceOfOneAudioCallbackWithTheHostsTransport)
{
    host.controller.inputStemFormat = AAX_eStemFormat_Mono;
    // Each instance gets a host of its own, so the recorders show which instance asked for what.
    YAAXHost stereoHost;
    YEffectPointer mono = Create(host);
    YEffectPointer stereo = Create(stereoHost);
    const AAX_CComponentDescriptor& monoComponent = Component(1, 2);
    // One input channel, two output channels and 64 frames; the second context has two inputs.
    YAAXHostContext first(monoComponent, host, *mono, 1, 2, 64);
    YAAXHostContext second(Component(2, 2), stereoHost, *stereo, 2, 2, 64);
    for (int32_t c = 0; c < first.InputCount(); ++c)
        std::fill(first.Input(c), first.Input(c) + 64, 0.25f);
    for (int32_t c = 0; c < second.InputCount(); ++c)
        std::fill(second.Input(c), second.Input(c) + 64, 0.5f);
    // A side-chain index beyond the host's input array leaves the side-chain bus absent.
    second.SetSideChainIndex(7);
    // Removes the calls made during creation, so that the lists below hold those of the audio
    // callback only.
    host.recorder.Take();
    stereoHost.recorder.Take();
    // Both contexts go through the callback of the 1-in, 2-out component although the second was
    // built for 2 in and 2 out: one call has to serve instances of different layouts.
    YAAXProcess(monoComponent, {&first, &second});
    const std::vector<std::string> transport = {"GetCurrentNativeSampleLocation", "GetCurrentTempo",
                                                "GetCurrentTickPosition",         "GetCurrentMeter",
                                                "GetCurrentLoopPosition",         "IsTransportPlaying"};
    // Six queries per instance and block, in this order; an extra or repeated query would fail the
    // comparison.
    EXPECT_EQ(host.recorder.Take(), transport);
    EXPECT_EQ(stereoHost.recorder.Take(), transport);
    for (int32_t c = 0; c < 2; ++c)
    {
        // A sample still at -9 would show an output channel that was not written.
        EXPECT_NE(first.Output(c)[10], -9.0f) << c;
        EXPECT_NE(second.Output(c)[10], -9.0f) << c;
    }
    // Bypassed, the instance passes its input through once the 10 ms fade is over.
    mono->SetParameterNormalizedValue("MasterBypassID", 1.0);
    // 20 blocks of 64 are 1280 samples. A fade of 10 ms takes 480 samples at 48 kHz and 960 at 96
    // kHz, so it is over before the last block.
    for (int block = 0; block < 20; ++block)
        YAAXProcess(monoComponent, {&first});
    // Exact equality is intended: after the fade the mono input of 0.25 must arrive unchanged.
    EXPECT_EQ(first.Output(0)[10], 0.25f);
}

TEST_F(YAudioPluginAAXAdapterTest, ProcessesWithoutAllocating)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YEffectPointer effect = Create(host);
    const AAX_CComponentDescriptor& component = Component(2, 2);
    YAAXHostContext context(component, host, *effect, 2, 2, 256);
    host.transport.playing = true;
    // A note-on at sample 3 and its note-off at sample 200, both inside the block of 256. The
    // temporary arrays live until the end of this statement, so their pointers must not be used
    // later.
    host.midiIn.packets = {YAAXMapping::MakePacket(3, std::array<uint8_t, 4>{0x90, 60, 100, 0}.data()),
                           YAAXMapping::MakePacket(200, std::array<uint8_t, 4>{0x80, 60, 0, 0}.data())};
    // One block runs before counting starts, so allocations made only on first use are not held
    // against the steady state.
    YAAXProcess(component, {&context});
    // Recording a call builds strings and would itself allocate on this thread.
    host.recorder.enabled = false;
    YAllocationProbe probe(YAllocationScope::ThisThread);
    for (int block = 0; block < 8; ++block)
    {
        // Moves the position by 5,120,000 ticks per block, so the measured blocks do not all see
        // the same transport position.
        host.transport.ticks += 256 * 20000;
        YAAXProcess(component, {&context});
    }
    EXPECT_EQ(probe.Count(), 0);
}

TEST_F(YAudioPluginAAXAdapterTest, LinksItsGUIToTheInstanceWhicheverGoesFirst)
{
    YEffectPointer effect = Create(host);
    YGUIPointer gui(Make<AAX_IEffectGUI>(kAAX_ProcPtrID_Create_EffectGUI));
    AAX_Point size;
    // Until Initialize links the GUI to an instance there is no editor whose size it could report.
    EXPECT_EQ(gui->GetViewSize(&size), AAX_ERROR_NULL_OBJECT);
    // The GUI gets a plain pointer and does not own the instance, so either of the two can be
    // deleted first.
    ASSERT_EQ(gui->Initialize(effect.get(), &host.controller), AAX_SUCCESS);
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    // The product's default size, raised to what the editor's content needs.
    EXPECT_GE(size.horz, 100.0f);
    EXPECT_GE(size.vert, 100.0f);
    YAAXHostViewContainer view(host.recorder);
    EXPECT_EQ(gui->SetViewContainer(&view), AAX_SUCCESS);
    // Detaches the GUI while the container still exists; `view` is declared last and would be
    // destroyed first.
    EXPECT_EQ(gui->SetViewContainer(nullptr), AAX_SUCCESS);
    EXPECT_EQ(gui->ParameterUpdated("0"), AAX_SUCCESS);
    // First order: the instance goes while the GUI remains. The GUI has to notice and answer with
    // an error instead of using the deleted instance, and its own deletion must then work without
    // one.
    effect.reset();
    EXPECT_EQ(gui->GetViewSize(&size), AAX_ERROR_NULL_OBJECT);
    gui.reset();
    // Second order: the GUI goes first, and the instance has to keep accepting values without it.
    YEffectPointer second = Create(host);
    YGUIPointer secondGUI(Make<AAX_IEffectGUI>(kAAX_ProcPtrID_Create_EffectGUI));
    ASSERT_EQ(secondGUI->Initialize(second.get(), &host.controller), AAX_SUCCESS);
    secondGUI.reset();
    EXPECT_EQ(second->SetParameterNormalizedValue("0", 0.5), AAX_SUCCESS);
}

namespace
{
// The adapter around the recording test plug-in, initialised by a host that confirms every value it is
// asked to set at once (as hosts do), with a stereo context of the test plug-in's layout.
class YAudioPluginAAXAdapterWithTestPluginTest : public ::testing::Test
{
protected:
    // Called by each test instead of SetUp, because the choices made in YNextTestPlugin() have to
    // be in place before the adapter is created.
    void Open()
    {
        adapter = YMakeTestAAXAdapter();
        // Set before Initialize so that a value sent from then on is already confirmed back to
        // this adapter.
        host.automation.echoTarget = adapter.get();
        // Initialize takes the buffer length and the rate from the controller, so both are set
        // before it.
        host.controller.maxBufferLength = 512;
        host.controller.sampleRate = 48000.0f;
        ASSERT_EQ(adapter->Initialize(host.Interfaces()), AAX_SUCCESS);
        // The component is filled by hand, as no registration takes place here. Unlike the
        // product's, it has a second MIDI node in field 6, for output.
        component.mFields = {{0, "AudioIn"},    {1, "SideChainIn"}, {2, "AudioOut"}, {3, "AudioBufferLength"},
                             {4, "DataInPort"}, {5, "MIDINode"},    {6, "MIDINode"}, {7, "PrivateData"}};
        component.mProcessProc = &YAudioPluginAAXAdapter::YAAXProcessCallback;
        // 4800 frames are 0.1 s at the 48 kHz set above, which makes the durations in the tests
        // easy to count in blocks.
        context = std::make_unique<YAAXHostContext>(component, host, *adapter, 2, 2, 4800);
        // Leaves the tests a recorder without the calls of initialisation.
        host.recorder.Take();
    }
    // Processes `samples` in blocks of 4800; answers what the host received meanwhile, transport aside.
    std::vector<std::string> Process(int32_t samples)
    {
        for (int32_t done = 0; done < samples; done += 4800)
        {
            // Set for each block because the last one may be shorter: 480 samples make one block
            // of 480, and 43200 make nine of 4800.
            context->SetFrames(std::min(4800, samples - done));
            YAAXProcess(component, {context.get()});
        }
        std::vector<std::string> calls;
        for (const std::string& call : host.recorder.Take())
        {
            // Searching backwards from position 0 tests for a prefix. Entries that begin with
            // "Get" or "IsTransport" are queries repeated in each block; what remains is what the
            // adapter sent.
            if (call.rfind("Get", 0) != 0 && call.rfind("IsTransport", 0) != 0)
                calls.push_back(call);
        }
        return calls;
    }
    // Valid only after Open(), since the adapter is null before it.
    YRecordingEffectPlugin& Plugin() { return YRecorderOf(adapter->GetPlugin()); }

    // The order of these members matters. `component` is constructed with `log`, so `log` comes
    // first. On destruction the context goes before the adapter it refers to, and the adapter
    // before the host.
    YAAXHost host;
    AAX_CCallLog log;
    AAX_CComponentDescriptor component{log};
    std::unique_ptr<YAudioPluginAAXAdapter> adapter;
    std::unique_ptr<YAAXHostContext> context;
};
} // namespace

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, TakesTheHostsRateAndLargestBufferBeforeProcessingIsPrepared)
{
    // The settings for the next plug-in are shared by the tests; resetting them keeps one test's
    // choice, such as sendsMIDI, out of the next.
    YNextTestPlugin() = {};
    Open();
    // The limit is the host's announced buffer length, not the 4800 frames the context was made
    // with.
    EXPECT_EQ(Plugin().maximumBlockSize, 512);
    EXPECT_EQ(Plugin().GetHostSampleRate(), 48000.0);
    EXPECT_EQ(Plugin().hostName, YString("ProTools"));
    EXPECT_EQ(Plugin().hostFormat, YHostFormat::AAX);
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest,
       TouchesOncePerChangeRunAndReleasesOneSecondOfAudioAfterTheLast)
{
    YNextTestPlugin() = {};
    Open();
    // Kept for comparison, because SendAutomation informs the host and must not change the
    // plug-in's value.
    const double before = adapter->GetPlugin().GetParameter(1);
    adapter->SendAutomation(1, 0.3);
    // The host's confirmation is the echo of the value sent: the plug-in keeps its own.
    EXPECT_EQ(host.recorder.Take(), (std::vector<std::string>{"Touch 1", "SetValue 1 0.3"}));
    EXPECT_DOUBLE_EQ(adapter->GetPlugin().GetParameter(1), before);
    // 24000 samples are half a second, too short for the release.
    EXPECT_TRUE(Process(24000).empty());
    // Falls into the same run of changes, so no second touch is sent, and the second of waiting
    // starts anew.
    adapter->SendAutomation(1, 0.4);
    // An index equal to the count is one past the last parameter and is ignored.
    adapter->SendAutomation(adapter->GetPlugin().GetParameterCount(), 0.4);
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{"SetValue 1 0.4"});
    // 43200 samples are 0.9 s after the last value but 67200, or 1.4 s, after the first. The
    // silence shows that the wait counts from the last value.
    EXPECT_TRUE(Process(43200).empty());
    // This block completes 48000 samples since the last value, one second at 48 kHz.
    EXPECT_EQ(Process(4800), std::vector<std::string>{"Release 1"});
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, KeepsAUsersTouchUntilTheGestureEndsWhateverIsProcessed)
{
    YNextTestPlugin() = {};
    Open();
    // Begin and end are doubled on purpose: the host must still see one touch and one release for
    // the gesture.
    adapter->BeginEdit(1);
    adapter->BeginEdit(1);
    adapter->SendAutomation(1, 0.3);
    EXPECT_EQ(host.recorder.Take(), (std::vector<std::string>{"Touch 1", "SetValue 1 0.3"}));
    // 96000 samples are two seconds, twice the time after which a touch without a gesture is
    // released.
    EXPECT_TRUE(Process(96000).empty());
    adapter->EndEdit(1);
    adapter->EndEdit(1);
    // One past the last index; no touch is recorded for it.
    adapter->BeginEdit(adapter->GetPlugin().GetParameterCount());
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{"Release 1"});
    // The editor's way, through the plug-in object and the facade: a gesture of its own.
    adapter->GetPlugin().GetPlugin().SetParameter(1, true, 0.7);
    adapter->GetPlugin().GetPlugin().SendAutomation(1, 0.7);
    // Here the release follows the value at once, without waiting for a second of audio as after a
    // direct SendAutomation.
    EXPECT_EQ(host.recorder.Take(), (std::vector<std::string>{"Touch 1", "SetValue 1 0.7", "Release 1"}));
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest,
       SendsEveryValueAndTheBypassWithoutTouchingAndReleasesAllAtOnce)
{
    YNextTestPlugin() = {};
    Open();
    // Leaves parameters 0 and 2 touched and waiting for their timed release, so that there is
    // something for SendAllAutomation to release.
    adapter->SendAutomation(0, 0.1);
    adapter->SendAutomation(2, 0.1);
    host.recorder.Take();
    adapter->SendAllAutomation();
    std::vector<std::string> calls = host.recorder.Take();
    const int32_t count = adapter->GetPlugin().GetParameterCount();
    // One value per parameter and the two pending releases; the total leaves no room for a touch.
    ASSERT_EQ(calls.size(), size_t(count) + 2);
    // Only the start is compared, since the value that follows is the plug-in's own.
    EXPECT_EQ(calls[0].rfind("SetValue 0 ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"Release 0", "Release 2"}));
    // The bypass goes to the host under its own identifier, and like the other values here without
    // a touch.
    adapter->SendBypassAutomation(true);
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{"SetValue MasterBypassID 1"});
    // The host confirms the value at once, yet the plug-in stays unbypassed: the confirmation is
    // treated as an echo of what was sent.
    EXPECT_FALSE(adapter->GetPlugin().IsBypassed());
    // Sending must not leave the automation hold raised, or later values from the host would no
    // longer reach the plug-in.
    EXPECT_FALSE(adapter->GetPlugin().IsAutomationHeld());
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, LeavesThePluginAloneWhileItHoldsItsAutomation)
{
    YNextTestPlugin() = {};
    Open();
    const double before = adapter->GetPlugin().GetParameter(1);
    // While the hold is up, an update from the host still succeeds and moves the adapter's
    // parameter object, but the plug-in keeps its value.
    adapter->GetPlugin().RaiseAutomationHold();
    EXPECT_EQ(adapter->UpdateParameterNormalizedValue("1", 0.8, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    EXPECT_DOUBLE_EQ(adapter->GetPlugin().GetParameter(1), before);
    double object = 0.0;
    // The qualified name calls the base class directly and so reads the parameter object, past the
    // adapter's own override.
    adapter->AAX_CEffectParameters::GetParameterNormalizedValue("1", &object);
    EXPECT_NEAR(object, 0.8, 1e-6);
    // The same update is repeated after lowering, which shows that the hold alone kept it from the
    // plug-in.
    adapter->GetPlugin().LowerAutomationHold();
    EXPECT_EQ(adapter->UpdateParameterNormalizedValue("1", 0.8, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
    EXPECT_NEAR(adapter->GetPlugin().GetParameter(1), 0.8, 1e-6);
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, CarriesMIDIBothWaysInTheNextBlock)
{
    YNextTestPlugin() = {};
    // Has to stand between the reset, which would clear it, and Open(), which creates the plug-in.
    YNextTestPlugin().sendsMIDI = true;
    Open();
    const uint8_t on[4] = {0x90, 64, 99, 3};
    host.midiIn.packets = {YAAXMapping::MakePacket(5, on)};
    // Called outside processing, so the event has to wait for the next block to reach the host.
    adapter->GenerateMIDIEvent(17, on);
    // The entry shows sample offset 17, a length of 4 and the bytes in hexadecimal: 64 is 40 and
    // 99 is 63.
    EXPECT_EQ(Process(480), std::vector<std::string>{"PostMIDIPacket 17 4 90 40 63 03 0"});
    // Otherwise the host would offer the same packet again in the next block and the plug-in would
    // receive it twice.
    host.midiIn.packets.clear();
    // The queued event was sent once and must not be repeated.
    EXPECT_TRUE(Process(480).empty());
    ASSERT_EQ(Plugin().Messages().size(), 1u);
    EXPECT_EQ(Plugin().Messages()[0].number, 64);
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, DropsTheMIDIOfAPluginThatSendsNone)
{
    YNextTestPlugin() = {};
    Open();
    const uint8_t on[4] = {0x90, 64, 99, 3};
    // Twice the queue's capacity with no block between the calls: events that cannot be sent must
    // neither pile up nor appear later.
    for (int k = 0; k < 2 * YAudioPluginAAXAdapter::kMIDIQueueCapacity; ++k)
        adapter->GenerateMIDIEvent(k, on);
    EXPECT_TRUE(Process(480).empty());
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, EmbedsTheEditorOnlyInANativeViewAndAsksTheHostForItsSizes)
{
    YNextTestPlugin() = {};
    Open();
    auto owned = std::make_unique<YStandInEditor>();
    // Moving the unique_ptr hands over ownership but leaves the object in place, so this reference
    // still reaches the editor that the adapter now owns.
    YStandInEditor& editor = *owned;
    adapter->SetEditorEmbedding(std::move(owned));
    // Without a GUI there is no container to ask for another size, so the answer is false.
    EXPECT_FALSE(adapter->ChangeEditorSize(300, 200));
    YGUIPointer gui(YAAXGUI::Create());
    ASSERT_EQ(gui->Initialize(adapter.get(), &host.controller), AAX_SUCCESS);
    // A container that holds a window handle is not embedded into: the editor stays closed until a
    // container of the default type arrives.
    YAAXHostViewContainer window(host.recorder, AAX_eViewContainer_Type_HWND);
    gui->SetViewContainer(&window);
    EXPECT_FALSE(editor.open);
    YAAXHostViewContainer view(host.recorder);
    gui->SetViewContainer(&view);
    EXPECT_TRUE(editor.open);
    // The editor is attached to the container's own pointer, without a view in between.
    EXPECT_EQ(editor.attachedTo, view.GetPtr());
    AAX_Point size;
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, float(editor.width));
    EXPECT_EQ(size.vert, float(editor.height));
    host.recorder.Take();
    // The answer is false with a container too, but the request does reach the host, as the record
    // shows.
    EXPECT_FALSE(adapter->ChangeEditorSize(300, 200));
    EXPECT_EQ(host.recorder.Take(), std::vector<std::string>{"SetViewSize 300 200"});
    // Taking the container away closes the editor without destroying it, so the same editor can be
    // attached again below.
    gui->SetViewContainer(nullptr);
    EXPECT_FALSE(editor.open);
    gui->SetViewContainer(&view);
    EXPECT_EQ(editor.destroyed, 0);
    // Deleting the GUI while its editor is open has to close the editor first and then destroy it,
    // once.
    gui.reset();
    EXPECT_FALSE(editor.open);
    EXPECT_EQ(editor.destroyed, 1);
    // With the GUI gone, a size request is refused and must not reach the container it was
    // attached to earlier.
    EXPECT_FALSE(adapter->ChangeEditorSize(300, 200));
    EXPECT_TRUE(host.recorder.Take().empty());
}

TEST_F(YAudioPluginAAXAdapterWithTestPluginTest, LeavesThePluginAsItWasWhenAChunkFailsToLoadMidway)
{
    YNextTestPlugin() = {};
    Open();
    // A value that differs from the one in the chunk, so that a partly applied load would be
    // visible.
    Plugin().stored = "kept";
    YAAXHostScript script(*&host, *adapter);
    // The text is a well-formed settings element, so the failure comes from the plug-in's own
    // loading and not from parsing. The host sees the size error, as it does for an unreadable
    // chunk.
    RunHostScript(
        {
            {.call = "SetChunkText", .text = "<settings Stored=\"broken\" Fail=\"1\"/>"},
            {.call = "SetChunk", .text = "Vrnx", .answer = AAX_ERROR_INCORRECT_CHUNK_SIZE},
        },
        script.Calls(), host.recorder);
    // "broken" here would mean that the state from before the load was not put back.
    EXPECT_EQ(Plugin().stored, YString("kept"));
}

// The product's parameter objects carry the plug-in's parameter names (their first 32 characters), not its
// identifiers.
TEST(YAudioPluginAAXAdapterProductTest, NamesEachParameterObjectAfterThePluginsParameterName)
{
    // Declared before the adapter so that it is still there when the adapter is destroyed.
    YAAXHost host;
    YAudioPluginAAXAdapter adapter(CreateAdapterPlugin(), false);
    ASSERT_EQ(adapter.Initialize(host.Interfaces()), AAX_SUCCESS);
    for (int32_t index = 0; index < adapter.GetPlugin().GetParameterCount(); ++index)
    {
        const YString name = adapter.GetPlugin().GetParameterName(index);
        AAX_CString object;
        // The base class is called by its qualified name to read the name stored in the parameter
        // object rather than the adapter's own answer.
        ASSERT_EQ(adapter.AAX_CEffectParameters::GetParameterName(YAAXMapping::IdentifierText(index).Get(),
                                                                  &object),
                  AAX_SUCCESS);
        // The cut is made before the conversion to UTF-8, so the limit counts characters of the
        // string class and not bytes. A name such as "F1 - Filter 1 - Frequency", with 25
        // characters, stays whole.
        ASSERT_EQ(object.StdString(), std::string(name.Left(32).ToUTF8(true).GetData())) << index;
    }
}

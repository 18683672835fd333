// Tests of a state that cannot be written, through VST 2, VST 3, the Audio Unit and AAX: each answers its
// own failure and hands the host no bytes, and once the fault is gone the next save carries the state.
#include "core/YException.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAAXHost.h"
#include "formats/YAUHost.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"
#include "formats/au/YAudioPluginAUAdapter.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tools/host/YHostVst3Objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{
// The plug-in class itself over the test DSP object, whose part of the state fails to store while a test
// arms it.
std::unique_ptr<YEffectPluginFacade> MakeSavedPlugin()
{
    return YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
}

// One host format around such a plug-in: its save as the host sees it (the format's answer and the bytes
// it was handed), and a load of bytes.
class SavingHost
{
public:
    virtual ~SavingHost() = default;
    virtual int64_t Save(std::vector<uint8_t>& bytes) = 0;
    virtual bool Load(const std::vector<uint8_t>& bytes) = 0;
    virtual YEffectPluginFacade& Plugin() = 0;
};

class SavingVst2Host final : public SavingHost
{
public:
    SavingVst2Host()
        : m_adapter(new Vst2::YAudioPluginVSTAdapter(&YRecordingVst2Host::Callback, MakeSavedPlugin(), false))
        , m_effect(m_adapter->getAeffect())
    {
    }
    ~SavingVst2Host() override
    {
        m_effect->dispatcher(m_effect, int32_t(Vst2::EffectOpcode::effClose), 0, 0, nullptr, 0.0f);
    }
    // The answer is the chunk's length; the bytes are those the data pointer shows.
    int64_t Save(std::vector<uint8_t>& bytes) override
    {
        void* data = nullptr;
        const intptr_t size =
            m_effect->dispatcher(m_effect, int32_t(Vst2::EffectOpcode::effGetChunk), 0, 0, &data, 0.0f);
        const auto* first = static_cast<const uint8_t*>(data);
        bytes =
            first != nullptr && size > 0 ? std::vector<uint8_t>(first, first + size) : std::vector<uint8_t>();
        return size;
    }
    bool Load(const std::vector<uint8_t>& bytes) override
    {
        std::vector<uint8_t> copy = bytes;
        return m_effect->dispatcher(m_effect, int32_t(Vst2::EffectOpcode::effSetChunk), 0,
                                    intptr_t(copy.size()), copy.data(), 0.0f) == 1;
    }
    YEffectPluginFacade& Plugin() override { return m_adapter->GetPlugin(); }

private:
    YRecordingVst2Host m_host;
    Vst2::YAudioPluginVSTAdapter* m_adapter;
    Vst2::AEffect* m_effect;
};

class SavingVst3Host final : public SavingHost
{
public:
    SavingVst3Host()
        : m_adapter(new YAudioPluginVST3Adapter(MakeSavedPlugin(), false))
    {
        m_adapter->initialize(&m_application);
    }
    ~SavingVst3Host() override { static_cast<Vst::IComponent*>(m_adapter)->release(); }
    int64_t Save(std::vector<uint8_t>& bytes) override
    {
        YHost::YHostStream stream;
        const tresult result = m_adapter->getState(&stream);
        bytes = stream.bytes;
        return result;
    }
    bool Load(const std::vector<uint8_t>& bytes) override
    {
        YHost::YHostStream stream;
        stream.bytes = bytes;
        return m_adapter->setState(&stream) == kResultOk;
    }
    YEffectPluginFacade& Plugin() override { return m_adapter->GetPlugin(); }

private:
    YHost::YHostApplication m_application;
    YAudioPluginVST3Adapter* m_adapter;
};

// The Audio Unit adapter around such a plug-in (not counted), reached through the kit's entry.
class SavedPluginAUAdapter : public YAudioPluginAUAdapter
{
public:
    explicit SavedPluginAUAdapter(ComponentInstance instance)
        : YAudioPluginAUAdapter(instance, MakeSavedPlugin(), false)
    {
    }
    static ComponentResult Entry(ComponentParameters* params, void* storage)
    {
        return AUComponentEntryPoint<SavedPluginAUAdapter>::Dispatch(params, storage);
    }
};

class SavingAUHost final : public SavingHost
{
public:
    SavingAUHost() { EXPECT_TRUE(m_unit.Opened()); }
    // The class information as a host asks for it; the bytes are the dictionary's "data".
    int64_t Save(std::vector<uint8_t>& bytes) override
    {
        CFPropertyListRef state = nullptr;
        const OSStatus result = m_unit.Get(kAudioUnitProperty_ClassInfo, kAudioUnitScope_Global, 0, state);
        bytes.clear();
        if (state != nullptr)
        {
            bytes = YAUStateBytes(state);
            CFRelease(state);
        }
        return result;
    }
    bool Load(const std::vector<uint8_t>& bytes) override
    {
        return YAURestoreStateBytes(m_unit, bytes) == noErr;
    }
    YEffectPluginFacade& Plugin() override
    {
        return *static_cast<SavedPluginAUAdapter*>(m_unit.Storage())->GetPlugin();
    }

private:
    YCallRecorder m_recorder;
    YAUHost m_host{m_recorder};
    YAUHostUnit m_unit{m_host, &SavedPluginAUAdapter::Entry};
};

class SavingAAXHost final : public SavingHost
{
public:
    SavingAAXHost() { EXPECT_EQ(AAX_SUCCESS, m_adapter->Initialize(m_host.Interfaces())); }
    // Size, then the chunk, as a host asks: a failed size is the answer (the host asks no further);
    // otherwise the chunk's answer, and the bytes the record's size field names.
    int64_t Save(std::vector<uint8_t>& bytes) override
    {
        const AAX_CTypeID id = AAX_FourCharCode("Vrnx");
        bytes.clear();
        uint32_t size = 12345;
        const AAX_Result measured = m_adapter->GetChunkSize(id, &size);
        if (measured != AAX_SUCCESS)
        {
            EXPECT_EQ(0u, size) << "a failed measure names no bytes";
            // A chunk asked for all the same is not written either.
            YAAXHostChunk chunk(64);
            chunk.record.fSize = 0;
            EXPECT_EQ(measured, m_adapter->GetChunk(id, &chunk.record));
            EXPECT_EQ(0, chunk.record.fSize);
            return measured;
        }
        YAAXHostChunk chunk(size);
        const AAX_Result result = m_adapter->GetChunk(id, &chunk.record);
        if (result == AAX_SUCCESS && chunk.record.fSize > 0)
            bytes.assign(chunk.data.begin(), chunk.data.begin() + chunk.record.fSize);
        return result;
    }
    bool Load(const std::vector<uint8_t>& bytes) override
    {
        return YAAXSetChunkBytes(*m_adapter, AAX_FourCharCode("Vrnx"), bytes) == AAX_SUCCESS;
    }
    YEffectPluginFacade& Plugin() override { return m_adapter->GetPlugin(); }

private:
    YAAXHost m_host;
    std::unique_ptr<YAudioPluginAAXAdapter> m_adapter =
        std::make_unique<YAudioPluginAAXAdapter>(MakeSavedPlugin(), false);
};

struct SavingFormat
{
    const char* name;
    std::function<std::unique_ptr<SavingHost>()> make;
    // The format's answer to a saved state, and to a failed one (a framework error, memory exhausted);
    // the VST 2 answer to a saved state is the chunk's length instead.
    int64_t saved;
    int64_t failed;
    int64_t outOfMemory;
};

const SavingFormat kSavingFormats[] = {
    {"VST 2", [] { return std::unique_ptr<SavingHost>(new SavingVst2Host()); }, -1, 0, 0},
    {"VST 3", [] { return std::unique_ptr<SavingHost>(new SavingVst3Host()); }, kResultOk, kResultFalse,
     kResultFalse},
    {"Audio Unit", [] { return std::unique_ptr<SavingHost>(new SavingAUHost()); }, noErr, -1,
     kAudio_MemFullError},
    {"AAX", [] { return std::unique_ptr<SavingHost>(new SavingAAXHost()); }, AAX_SUCCESS,
     AAX_ERROR_NULL_OBJECT, AAX_ERROR_NULL_OBJECT},
};
} // namespace

TEST(YStateSaveFailureTest, AStateThatCannotBeWrittenIsTheFormatsFailureWithNoBytesAndTheNextSaveCarriesIt)
{
    YEffectBaseConfiguration configuration;
    for (const SavingFormat& format : kSavingFormats)
    {
        SCOPED_TRACE(format.name);
        std::unique_ptr<SavingHost> host = format.make();
        YEffectPluginFacade& plugin = host->Plugin();
        const int32_t mix = YFindParameter(plugin, "Mix - Mix");
        ASSERT_GE(mix, 0);
        // A save before the fault, so that a stale kept state would show.
        std::vector<uint8_t> before;
        host->Save(before);
        ASSERT_FALSE(before.empty());
        plugin.SetParameter(mix, 0.25);

        const struct
        {
            const char* kind;
            std::function<void()> failure;
            int64_t answer;
        } faults[] = {{"framework error", [] { YThrow("The record cannot be written."); }, format.failed},
                      {"memory exhausted", [] { throw std::bad_alloc(); }, format.outOfMemory}};
        for (const auto& fault : faults)
        {
            SCOPED_TRACE(fault.kind);
            YDspOf(plugin).storeFailure = fault.failure;
            std::vector<uint8_t> bytes = {1, 2, 3};
            EXPECT_EQ(fault.answer, host->Save(bytes));
            EXPECT_TRUE(bytes.empty()) << bytes.size() << " bytes handed over";
        }

        // The fault gone, the next save carries the state, as a fresh instance of the format shows.
        YDspOf(plugin).storeFailure = nullptr;
        std::vector<uint8_t> after;
        const int64_t answer = host->Save(after);
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(format.saved < 0 ? int64_t(after.size()) : format.saved, answer);
        EXPECT_NE(before, after);
        std::unique_ptr<SavingHost> fresh = format.make();
        ASSERT_TRUE(fresh->Load(after));
        EXPECT_EQ(0.25, fresh->Plugin().GetParameter(mix));
    }
}

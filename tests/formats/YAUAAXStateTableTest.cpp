// The state table of the four formats: a state saved through the Audio Unit "data", the AAX chunk 'Vrnx',
// the VST 2 chunk or the VST 3 stream restores through each of the four, all through the built library.
#include "formats/YAAXHost.h"
#include "formats/YAUAAXLibrary.h"
#include "formats/YAUHost.h"
#include "tools/host/YHostVst2.h"
#include "tools/host/YHostVst3.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// One instance of one format: its state bytes, and the first parameter set as its host sets it.
class YFormatInstance
{
public:
    // Instances are deleted through a base pointer, so the derived destructors that close the
    // plug-in need this to be virtual.
    virtual ~YFormatInstance() = default;
    virtual std::vector<uint8_t> Save() = 0;
    virtual bool Restore(const std::vector<uint8_t>& bytes) = 0;
    virtual void SetFirstParameter(double value) = 0;
};

class YAUInstance : public YFormatInstance
{
public:
    YAUInstance()
        : m_unit(m_host, YAUAAXLibrary::Get().auEntry)
    {
    }
    std::vector<uint8_t> Save() override
    {
        std::vector<uint8_t> bytes = YAUSaveStateBytes(m_unit);
        EXPECT_FALSE(bytes.empty());
        return bytes;
    }
    bool Restore(const std::vector<uint8_t>& bytes) override
    {
        return YAURestoreStateBytes(m_unit, bytes) == noErr;
    }
    void SetFirstParameter(double value) override
    {
        // The value narrows to float here; 0.25 is exact in both types.
        m_unit.SetParameter(0, kAudioUnitScope_Global, 0, float(value), 0);
    }

private:
    // The order matters: the host keeps a reference to the recorder and the unit is built on the
    // host, so each must be constructed before, and destroyed after, the one that uses it.
    YCallRecorder m_recorder;
    YAUHost m_host{m_recorder};
    YAUHostUnit m_unit;
};

class YAAXInstance : public YFormatInstance
{
public:
    YAAXInstance()
    {
        // A host registers the library before it makes instances.
        AAX_CCollection* definition = nullptr;
        // The definition made by the registration is owned by the caller and is not needed
        // further, so it is deleted at once.
        EXPECT_EQ(YAUAAXLibrary::Get().registerPlugin(nullptr, &definition), ACF_OK);
        delete definition;
        AAX_IClassFactory* factory = nullptr;
        void* object = nullptr;
        YAUAAXLibrary::Get().getClassFactory(nullptr, kAAX_ProcPtrID_Create_EffectParameters, &factory);
        // A missing factory leaves `object` null, which the expectation below reports.
        if (factory != nullptr)
            factory->CreateInstance(&object);
        delete factory;
        // The factory hands out an untyped pointer, so the cast holds only for the class
        // identifier requested above.
        m_effect.reset(static_cast<AAX_IEffectParameters*>(object));
        EXPECT_NE(m_effect, nullptr);
        if (m_effect != nullptr)
            m_effect->Initialize(m_host.Interfaces());
    }
    std::vector<uint8_t> Save() override { return YAAXGetChunkBytes(*m_effect, AAX_FourCharCode("Vrnx")); }
    bool Restore(const std::vector<uint8_t>& bytes) override
    {
        return YAAXSetChunkBytes(*m_effect, AAX_FourCharCode("Vrnx"), bytes) == AAX_SUCCESS;
    }
    // AAX names parameters by text, and "0" is the identifier of index 0.
    void SetFirstParameter(double value) override { m_effect->SetParameterNormalizedValue("0", value); }

private:
    // Declared before the effect so that the controller, transport and automation given to
    // Initialize outlive it.
    YAAXHost m_host;
    std::unique_ptr<AAX_IEffectParameters> m_effect;
};

class YVst2Instance : public YFormatInstance
{
public:
    YVst2Instance()
    {
        std::string error;
        EXPECT_TRUE(m_library.Load(YQ_LIBRARY_PATH, error)) << error;
        EXPECT_TRUE(m_instance.Create(m_library));
    }
    // Closes the effect while the library that holds its code is still loaded, as `m_library` is
    // destroyed after `m_instance`.
    ~YVst2Instance() override { m_instance.Close(); }
    std::vector<uint8_t> Save() override { return m_instance.GetChunk(); }
    // The VST 2 call answers with a number, and 1 counts as accepted.
    bool Restore(const std::vector<uint8_t>& bytes) override { return m_instance.SetChunk(bytes) == 1; }
    void SetFirstParameter(double value) override
    {
        m_instance.effect->setParameter(m_instance.effect, 0, float(value));
    }

private:
    YHost::YVst2Library m_library;
    YHost::YVst2Instance m_instance;
};

class YVst3Instance : public YFormatInstance
{
public:
    YVst3Instance()
    {
        std::string error;
        EXPECT_TRUE(m_module.Load(YQ_LIBRARY_PATH, error)) << error;
        EXPECT_TRUE(m_instance.Create(m_module, error)) << error;
    }
    ~YVst3Instance() override { m_instance.Destroy(); }
    std::vector<uint8_t> Save() override { return m_instance.GetState(); }
    bool Restore(const std::vector<uint8_t>& bytes) override
    {
        return m_instance.SetState(bytes) == Steinberg::kResultOk;
    }
    // A host's parameter change reaches the plug-in with a processed block.
    void SetFirstParameter(double value) override
    {
        m_instance.Start(48000.0, 64);
        // One buffer holds four channels of 64 frames in a row, hence the pointers at 0, 64, 128
        // and 192.
        std::vector<float> silence(64 * 4, 0.0f);
        float* inputs[4] = {&silence[0], &silence[64], &silence[128], &silence[192]};
        std::vector<float> out(64 * 2, 0.0f);
        float* outputs[2] = {&out[0], &out[64]};
        YHost::YHostParameterChanges changes;
        changes.Add(0, 0, value);
        m_instance.Process(inputs, 4, outputs, 2, 64, &changes, nullptr, nullptr);
    }

private:
    YHost::YVst3Module m_module;
    YHost::YVst3Instance m_instance;
};

// In the order of the cases in MakeInstance, since one index serves both.
const char* const kFormats[] = {"Audio Unit", "AAX", "VST 2", "VST 3"};

std::unique_ptr<YFormatInstance> MakeInstance(int format)
{
    switch (format)
    {
    case 0:
        return std::make_unique<YAUInstance>();
    case 1:
        return std::make_unique<YAAXInstance>();
    case 2:
        return std::make_unique<YVst2Instance>();
    default:
        return std::make_unique<YVst3Instance>();
    }
}
} // namespace

// Covers all 16 pairs of source and target, a format into itself included.
TEST(YAUAAXStateTableTest, AStateSavedThroughAnyFormatRestoresThroughEveryFormatToTheSameDocumentBytes)
{
    // Without the library its entries are null, and the instances below would call them.
    ASSERT_TRUE(YAUAAXLibrary::Get().Loaded()) << YAUAAXLibrary::Get().Error();
    for (int source = 0; source < 4; ++source)
    {
        std::unique_ptr<YFormatInstance> saving = MakeInstance(source);
        // Moves a parameter before saving, so the state is not simply that of an instance nobody
        // has touched.
        saving->SetFirstParameter(0.25);
        const std::vector<uint8_t> bytes = saving->Save();
        // An empty state would make the comparisons below meaningless.
        ASSERT_FALSE(bytes.empty()) << kFormats[source];
        for (int target = 0; target < 4; ++target)
        {
            // A new target for each pair, so that no state from an earlier restore can hide one
            // that did nothing.
            std::unique_ptr<YFormatInstance> restoring = MakeInstance(target);
            EXPECT_TRUE(restoring->Restore(bytes)) << kFormats[source] << " into " << kFormats[target];
            // Saving again must give the same bytes, which proves more than the answer of Restore:
            // a target that accepted the state but dropped part of it would differ here.
            EXPECT_EQ(restoring->Save(), bytes) << kFormats[source] << " into " << kFormats[target];
        }
    }
}

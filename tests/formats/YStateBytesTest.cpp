// Tests of the bytes of the product's state: the chunks of instances at their defaults and with random
// parameters are byte for byte the committed ones (tests/data/state, written by the writer these chunks
// were first made with; YQ_UPDATE_EXPECTED_STATES set writes them again), and loading one into a fresh
// instance gives the same bytes back; a save after any kind of change is the save of an instance that
// made the same changes without saving in between.
#include "core/YRandom.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YVornaxisABCDEditor.h"
#include "formats/YAdapterCreation.h"
#include "formats/YLibraryEntries.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/graphics/YMediaTestData.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
// An instance made by the library's VST 2 entry, as a host makes it: opened, at 48 kHz with blocks of
// 256 samples, resumed.
struct YChunkInstance
{
    YChunkInstance()
    {
        effect = VSTPluginCreate(&YRecordingVst2Host::Callback);
        Dispatch(Vst2::EffectOpcode::effOpen, 0, nullptr, 0.0f);
        Dispatch(Vst2::EffectOpcode::effSetSampleRate, 0, nullptr, 48000.0f);
        Dispatch(Vst2::EffectOpcode::effSetBlockSize, 256, nullptr, 0.0f);
        Dispatch(Vst2::EffectOpcode::effMainsChanged, 1, nullptr, 0.0f);
    }
    ~YChunkInstance() { Dispatch(Vst2::EffectOpcode::effClose, 0, nullptr, 0.0f); }
    intptr_t Dispatch(Vst2::EffectOpcode opcode, intptr_t value, void* pointer, float opt)
    {
        return effect->dispatcher(effect, int32_t(opcode), 0, value, pointer, opt);
    }
    std::vector<uint8_t> Save()
    {
        void* data = nullptr;
        const intptr_t size = Dispatch(Vst2::EffectOpcode::effGetChunk, 0, &data, 0.0f);
        return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }
    bool Load(std::vector<uint8_t> bytes)
    {
        return Dispatch(Vst2::EffectOpcode::effSetChunk, intptr_t(bytes.size()), bytes.data(), 0.0f) == 1;
    }

    YRecordingVst2Host host;
    Vst2::AEffect* effect;
};

struct ChunkCase
{
    const char* file;
    uint32_t seed; // 0: the defaults
    int32_t every; // every n-th parameter gets a random value
};

// The product's plug-in object, as a host format wraps it, resumed at 48 kHz for blocks of 256.
std::unique_ptr<YEffectPluginFacade> MakeResumedProduct()
{
    std::unique_ptr<YEffectPluginFacade> facade = CreateAdapterPlugin();
    if (facade == nullptr)
        return nullptr;
    facade->SetSampleRate(48000.0);
    facade->SetMaximumBlockSize(256);
    facade->Resume();
    return facade;
}

struct StateChange
{
    const char* name;
    std::function<void(YEffectPluginFacade&, YVornaxisAudioEffectPlugin&)> apply;
};

std::vector<uint8_t> ReadFixture(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

TEST(YStateBytesTest, ChunksOfRandomInstancesAreTheCommittedBytesAndLoadBackToThem)
{
    // Data folders of the test's own, empty: no installed presets, as on a machine without them.
    YEffectBaseConfiguration configuration;
    const bool update = std::getenv("YQ_UPDATE_EXPECTED_STATES") != nullptr;
    const ChunkCase cases[] = {{"defaults.bin", 0, 1},          {"every-parameter-1.bin", 1, 1},
                               {"every-parameter-2.bin", 2, 1}, {"every-parameter-3.bin", 3, 1},
                               {"every-tenth-4.bin", 4, 10},    {"every-hundredth-5.bin", 5, 100}};
    for (const ChunkCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        YChunkInstance instance;
        std::mt19937 random(c.seed);
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        for (int32_t i = 0; c.seed != 0 && i < instance.effect->numParams; ++i)
        {
            const float value = draw(random);
            if (i % c.every == 0)
                instance.effect->setParameter(instance.effect, i, value);
        }
        const std::vector<uint8_t> bytes = instance.Save();
        const std::string path = YMediaTestData(std::string("state/") + c.file);
        if (update)
        {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            continue;
        }
        const std::vector<uint8_t> expected = ReadFixture(path);
        ASSERT_FALSE(expected.empty()) << path;
        EXPECT_EQ(expected, bytes);
        // Asked again, and saved by a fresh instance that loaded them, the bytes stay.
        EXPECT_EQ(expected, instance.Save());
        YChunkInstance fresh;
        ASSERT_TRUE(fresh.Load(expected));
        EXPECT_EQ(expected, fresh.Save());
    }
}

TEST(YStateBytesTest, ASaveAfterEachKindOfChangeIsTheSaveOfAnInstanceThatMadeTheSameChangesUnsaved)
{
    YEffectBaseConfiguration configuration;
    const StateChange changes[] = {
        {"host parameter",
         [](YEffectPluginFacade& facade, YVornaxisAudioEffectPlugin&) { facade.SetParameter(3, 0.8125); }},
        {"editor size",
         [](YEffectPluginFacade&, YVornaxisAudioEffectPlugin& plugin)
         {
             plugin.EditorSize[0] = 900;
             plugin.EditorSize[1] = 640;
         }},
        {"preset",
         [](YEffectPluginFacade&, YVornaxisAudioEffectPlugin& plugin)
         {
             // The settings of another instance, as a preset file holds them.
             std::unique_ptr<YEffectPluginFacade> other = MakeResumedProduct();
             ASSERT_NE(nullptr, other);
             other->SetParameter(7, 0.6875);
             YXmlItem preset("Preset");
             dynamic_cast<YVornaxisAudioEffectPlugin&>(other->GetPlugin()).StoreSettingsInto(preset);
             plugin.LoadSettingsFrom(preset);
         }},
        {"random settings",
         [](YEffectPluginFacade&, YVornaxisAudioEffectPlugin& plugin)
         {
             YSetRandomState(20261229u);
             plugin.GenerateRandomSettings(1.0);
         }},
        {"state C",
         [](YEffectPluginFacade&, YVornaxisAudioEffectPlugin& plugin)
         {
             plugin.RequestedState = 2;
             plugin.PerformChangeAHPreset();
         }},
        {"morph",
         [](YEffectPluginFacade&, YVornaxisAudioEffectPlugin& plugin)
         {
             YVornaxisAudioEffectPlugin::ABCDEditor editor(nullptr, plugin);
             editor.MorphX = 0.25;
             editor.MorphY = 0.75;
             editor.Morph();
         }},
        {"another host parameter", [](YEffectPluginFacade& facade, YVornaxisAudioEffectPlugin&)
         { facade.SetParameter(5, facade.GetParameter(5) < 0.5 ? 0.9 : 0.1); }},
    };
    std::unique_ptr<YEffectPluginFacade> saved = MakeResumedProduct();
    ASSERT_NE(nullptr, saved);
    auto* savedPlugin = dynamic_cast<YVornaxisAudioEffectPlugin*>(&saved->GetPlugin());
    ASSERT_NE(nullptr, savedPlugin);
    std::vector<uint8_t> before = saved->SaveStateBytes();
    ASSERT_FALSE(before.empty());
    for (size_t k = 0; k < std::size(changes); ++k)
    {
        SCOPED_TRACE(changes[k].name);
        // Saved twice before the change: what a save keeps of the one before is in use.
        ASSERT_EQ(before, saved->SaveStateBytes());
        changes[k].apply(*saved, *savedPlugin);
        const std::vector<uint8_t> after = saved->SaveStateBytes();
        EXPECT_NE(before, after);

        std::unique_ptr<YEffectPluginFacade> fresh = MakeResumedProduct();
        ASSERT_NE(nullptr, fresh);
        auto* freshPlugin = dynamic_cast<YVornaxisAudioEffectPlugin*>(&fresh->GetPlugin());
        ASSERT_NE(nullptr, freshPlugin);
        for (size_t j = 0; j <= k; ++j)
            changes[j].apply(*fresh, *freshPlugin);
        EXPECT_EQ(fresh->SaveStateBytes(), after);
        before = after;
    }
}

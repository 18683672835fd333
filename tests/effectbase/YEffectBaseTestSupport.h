// Test support of the effect base: a plug-in made through the facade over the test DSP object, with its
// configuration files in a private folder.
#pragma once

#include "core/YStoreContext.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "support/YTemporaryFolder.h"
#include "tests/effectbase/YEffectTestDSPObject.h"
#include "tests/plugin/YFrameTestPlugin.h"
#include "tests/plugin/YPluginTestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The configuration files ("Surround", default settings) live in a folder of the test while it runs. The
// platform-report consent is answered (0), so that an editor's first tick asks nothing; a test of the
// question removes it.
class YEffectBaseConfiguration
{
public:
    YEffectBaseConfiguration()
    {
        Folder() = folder.Path();
        YAudioPluginConfiguration::SetPathResolver(&Resolve);
        YAudioPluginConfiguration::SavePlatformReportEnabled(false);
    }
    ~YEffectBaseConfiguration() { YAudioPluginConfiguration::SetPathResolver(nullptr); }
    YEffectBaseConfiguration(const YEffectBaseConfiguration&) = delete;
    YEffectBaseConfiguration& operator=(const YEffectBaseConfiguration&) = delete;

    // Switches the global surround support of instances created afterwards.
    static void SetSurround(bool on) { YAudioPluginConfiguration::SaveSurroundSetting(on ? 1 : 0); }
    // Takes the consent answer away: the next editor tick asks again.
    static void ForgetConsent()
    {
        YXmlItem item("Configuration");
        YAudioPluginConfiguration::LoadPluginConfiguration(item);
        item.RemoveAttribute("PlatformReportEnabled");
        YAudioPluginConfiguration::SavePluginConfiguration(item);
    }

private:
    static std::string& Folder()
    {
        static std::string path;
        return path;
    }
    static YString Resolve(const YString& fileName)
    {
        return YString::FromUTF8(Folder().c_str()) + "/" + fileName;
    }

    YTemporaryFolder folder;
};

// The plug-in class with its seams recorded: preset steps, program presets, state changes, a marker in
// the settings it stores, and the waits of a live measurement (which a test fills with host blocks). The
// production preset step (the store's next preset) is tested through the library's plug-in class in
// YQuandelAudioEffectPluginInterfaceTest.
class YTestEffectPlugin : public YVornaxisAudioEffectPlugin
{
public:
    void StepPreset(int32_t step) override
    {
        presetSteps.push_back(step);
        if (onStep)
            onStep(step);
    }
    void LoadProgramPreset(const YString& folder, int32_t program) override
    {
        programFolder = folder;
        programPreset = program;
    }
    void PerformChangeAHPreset() override { ++stateChanges; }
    void StoreSettings(YStoreContext& context) override
    {
        YVornaxisAudioEffectPlugin::StoreSettings(context);
        if (context.IsStoring())
            context.item->SetAttributeInt("Marker", 7);
    }
    void Sleep(int32_t milliseconds) override
    {
        if (sleeper)
            sleeper(milliseconds);
    }
    void ShowProgress(const YString&, double fraction) override { progress.push_back(fraction); }

    std::vector<int32_t> presetSteps;
    // Runs after each recorded step (a test's stand-in for the time a real step takes).
    std::function<void(int32_t)> onStep;
    YString programFolder;
    int32_t programPreset = -1;
    int stateChanges = 0;
    std::function<void(int32_t)> sleeper;
    std::vector<double> progress;
};

// A host format adapter that only counts what it is told. Through a facade's link (SetAdapter) a batch the
// plug-in announces (SendAllAutomation) arrives as the changed values, each a gesture of its own, and once
// ParameterValuesChanged when more than one changed.
class YCountingHost : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t, double) override { ++sent; }
    void SendAllAutomation() override { ++sentAll; }
    void BeginEdit(int32_t) override { ++begun; }
    void EndEdit(int32_t) override { ++ended; }
    void ParameterValuesChanged() override { ++valuesChanged; }
    void GenerateMIDIEvent(int32_t, const uint8_t*) override { ++midi; }
    void ReportLatency() override {}
    int sent = 0;
    int sentAll = 0;
    int begun = 0;
    int ended = 0;
    int valuesChanged = 0;
    int midi = 0;
};

// A host format adapter that writes down what it is told, a line each: "begin 3", "send 3 0.25", "end 3",
// "values", "all".
class YGestureRecordingHost : public YAudioPluginAdapter
{
public:
    void SendAutomation(int32_t index, double value) override
    {
        std::ostringstream line;
        line << "send " << index << " " << value;
        calls.push_back(line.str());
    }
    void SendAllAutomation() override { calls.push_back("all"); }
    void BeginEdit(int32_t index) override { calls.push_back("begin " + std::to_string(index)); }
    void EndEdit(int32_t index) override { calls.push_back("end " + std::to_string(index)); }
    void ParameterValuesChanged() override { calls.push_back("values"); }
    void GenerateMIDIEvent(int32_t, const uint8_t*) override {}
    void ReportLatency() override {}
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

// A plug-in instance of class TPlugin as a host format makes it; the next test DSP object takes `options`.
template <typename TPlugin = YTestEffectPlugin>
std::unique_ptr<YEffectPluginFacade> YMakeTestPlugin(YEffectTestDSPObject::Options options = {},
                                                     YPluginEntry factory = &YEffectTestDSPEntry)
{
    YEffectTestDSPObject::next = options;
    YPluginIdentity identity = YTestIdentity();
    identity.factory = factory;
    auto plugin = YEffectPluginFacade::Create(std::make_unique<TPlugin>(), identity);
    YEffectTestDSPObject::next = {};
    return plugin;
}

// The plug-in object and its DSP object behind a facade.
inline YTestEffectPlugin& YPluginOf(YEffectPluginFacade& facade)
{
    return static_cast<YTestEffectPlugin&>(facade.GetPlugin());
}
inline YEffectTestDSPObject& YDspOf(YEffectPluginFacade& facade)
{
    return *static_cast<YEffectTestDSPObject*>(facade.GetPlugin().Effect);
}

// Host index of the parameter with an ID; -1 when none.
inline int32_t YFindParameter(YEffectPluginFacade& facade, const char* id)
{
    for (int32_t i = 0; i < facade.GetParameterCount(); ++i)
        if (YText(facade.GetParameterID(i)) == id)
            return i;
    return -1;
}

// Configures a stereo plug-in (one side-chain bus) at `rate` Hz for blocks of up to `block` samples.
inline void YConfigure(YEffectPluginFacade& facade, double rate = 48000.0, int32_t block = 512)
{
    facade.SetSampleRate(rate);
    facade.SetMaximumBlockSize(block);
    facade.SetChannelCounts(facade.GetInputBusCount() * 2, 2);
    facade.Resume();
}

// A plug-in made through the facade and configured (48 kHz, blocks of up to 512), with the host indexes
// of the test DSP object's "Mix", "Depth" and "Cutoff" parameters.
class YConfiguredPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
        mix = YFindParameter(*facade, "Mix - Mix");
        depth = YFindParameter(*facade, "Depth - Filter - Envelope - Depth");
        cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
        ASSERT_GE(mix, 0);
        ASSERT_GE(depth, 0);
        ASSERT_GE(cutoff, 0);
    }
    YTestEffectPlugin& Plugin() { return YPluginOf(*facade); }

    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
    int32_t mix = -1;
    int32_t depth = -1;
    int32_t cutoff = -1;
};

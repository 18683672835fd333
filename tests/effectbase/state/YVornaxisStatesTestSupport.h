// Test support of the states A to H: a plug-in whose window-system seams are scripted, with the host
// indexes of three continuous parameters of the test DSP object.
#pragma once

#include "core/YStoreContext.h"
#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YVornaxisABCDEditor.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The plug-in with the ABCD window run by `runEditor` (closed when empty), the question answered by
// `answer`, and what the host hears and the seams see recorded.
class YStatesTestPlugin : public YVornaxisAudioEffectPlugin
{
public:
    using YVornaxisAudioEffectPlugin::LoadActivePresets;

    int32_t RunABCDEditor(ABCDEditor& editor) override { return runEditor ? runEditor(editor) : 0; }
    bool AskYesNo(const YString& text) override
    {
        questions.push_back(YText(text));
        return answer;
    }
    void ActualiseStateSelector() override { ++selectorRefreshes; }
    void UpdateEasyScreen() override { ++easyScreenUpdates; }
    void ActualiseActivePresetSelector() override { ++activeSelectorRefreshes; }
    void SendAutomation(int32_t index, double value) override
    {
        automation.push_back(index);
        YVornaxisAudioEffectPlugin::SendAutomation(index, value);
    }

    std::function<int32_t(ABCDEditor&)> runEditor;
    bool answer = false;
    std::vector<std::string> questions;
    int selectorRefreshes = 0;
    int easyScreenUpdates = 0;
    int activeSelectorRefreshes = 0;
    std::vector<int32_t> automation;
};

// A configured YStatesTestPlugin with the indexes of "Mix", "Depth" and "Cutoff".
class YStatesPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin<YStatesTestPlugin>();
        ASSERT_NE(nullptr, facade);
        YConfigure(*facade);
        for (int i = 0; i < 3; ++i)
        {
            parameters[i] = YFindParameter(*facade, kIds[i]);
            ASSERT_GE(parameters[i], 0);
        }
    }
    YStatesTestPlugin& Plugin() { return static_cast<YStatesTestPlugin&>(facade->GetPlugin()); }

    // Sets the three parameters to values[0 ... 2] (0 ... 1).
    void SetValues(const double (&values)[3])
    {
        for (int i = 0; i < 3; ++i)
            facade->SetParameter(parameters[i], values[i]);
    }
    double Value(int i) { return facade->GetParameter(parameters[i]); }
    // The settings in use as a compact document.
    std::string Settings()
    {
        YXmlItem item("settings");
        Plugin().StoreSettingsInto(item);
        return YCompactXml(item);
    }
    // Switches to `state` as the selector does.
    void SwitchTo(int32_t state)
    {
        Plugin().RequestedState = state;
        Plugin().PerformChangeAHPreset();
    }

    static constexpr const char* kIds[3] = {"Mix - Mix", "Depth - Filter - Envelope - Depth",
                                            "Cutoff - Filter - Cutoff"};
    YPresetDataFolders folders;
    YRecordingPresetView view;
    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
    int32_t parameters[3] = {-1, -1, -1};
};

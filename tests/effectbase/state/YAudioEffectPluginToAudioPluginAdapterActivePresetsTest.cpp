// Tests of the plug-in's active presets: the list file at start, loading an entry, finding one by name.
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "effectbase/state/YVornaxisStatesTestSupport.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The list is read while a plug-in is being made, so a test writes the file first and then calls
// Make. The folders are declared first and therefore outlive the other members.
class YAudioEffectPluginToAudioPluginAdapterActivePresetsTest : public ::testing::Test
{
protected:
    // A plug-in as a host makes it; Mix and Depth are the test DSP object's parameters of those names.
    std::unique_ptr<YEffectPluginFacade> Make()
    {
        // Every call also looks up the index of Mix, which stays -1 until the first plug-in
        // exists.
        auto facade = YMakeTestPlugin<YStatesTestPlugin>();
        mix = YFindParameter(*facade, "Mix - Mix");
        return facade;
    }
    static YStatesTestPlugin& Plugin(YEffectPluginFacade& facade)
    {
        // The cast is unchecked and holds because Make creates this very type.
        return static_cast<YStatesTestPlugin&>(facade.GetPlugin());
    }
    // The settings of a plug-in with Mix at `value`, named as a preset, as hexadecimal text.
    std::string Entry(double value, bool deflated)
    {
        // A throwaway plug-in supplies the settings, so an entry has the same layout as a real
        // store. WriteList calls this before it writes the file, so the makers find no list to
        // start from.
        auto maker = Make();
        maker->SetParameter(mix, value);
        YXmlItem settings("settings");
        Plugin(*maker).StoreSettingsInto(settings);
        // The entry carries a preset name and index on purpose: loading it must not make "Named"
        // the current preset, which the first test checks.
        settings.SetAttribute("CurrentPresetName", "Named");
        settings.SetAttribute("CurrentPresetIndex", "3");
        YMemoryStream stream;
        if (deflated)
            settings.SaveCompressedToStream(stream);
        else
            settings.SaveToStream(stream, true);
        return YTestText(stream.GetHexText(true));
    }
    // A list of two entries: "Q Soft" (Mix 0.25, deflated) and "Q Hard" (Mix 0.75, plain).
    void WriteList()
    {
        list = R"(<list NamePrefix="Q "><preset Name="Soft">)" + Entry(0.25, true) +
               R"(</preset><preset Name="Hard">)" + Entry(0.75, false) + "</preset></list>";
        // The list goes to the global folder, unlike the user's own presets file.
        YTemporaryFolder::WriteFile(folders.GlobalFile("YQuandelpresets.active"), list);
    }

    YPresetDataFolders folders;
    YRecordingPresetView view;
    YEffectBaseConfiguration configuration;
    int32_t mix = -1;
    std::string list;
};
} // namespace

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, ANewInstanceStartsOnTheFirstEntry)
{
    // Mix can be 0.25 afterwards just because entry 0 was loaded: the test itself sets no value
    // before the check.
    WriteList();
    auto facade = Make();
    YStatesTestPlugin& plugin = Plugin(*facade);
    EXPECT_TRUE(plugin.EasyScreenAvailable);
    ASSERT_EQ(2u, plugin.ActivePresetList.size());
    EXPECT_EQ(0, plugin.ActivePresetIndex);
    EXPECT_EQ("Q Soft", YText(plugin.ActivePresetName));
    EXPECT_EQ(0.25, facade->GetParameter(mix));
    EXPECT_FALSE(plugin.EditMode);
    EXPECT_EQ(255, plugin.EditModeShown);
    EXPECT_GT(plugin.easyScreenUpdates, 0);
    // No preset name, and the easy screen's controller assignments.
    EXPECT_TRUE(plugin.PresetManager.CurrentPreset.Name.IsEmpty());
    // The assignment comes with the easy screen and is in place without any state having been
    // loaded.
    EXPECT_EQ("MultiParameter 1", YText(plugin.Controllers[0]->ParameterName));
    // The starting sound of the states is the active preset's.
    plugin.RequestedState = 3;
    // Mix is moved away from 0.25 first, so that the value after the switch to state 3 must come
    // from that state. Nothing was ever stored there by the test, so it still holds the sound the
    // plug-in started with.
    facade->SetParameter(mix, 0.5);
    plugin.PerformChangeAHPreset();
    EXPECT_EQ(0.25, facade->GetParameter(mix));
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, DefaultSettingsStayAndNoEntryIsLoaded)
{
    {
        // This instance is made while no list exists and is gone before the list is written. It
        // leaves behind default settings with Mix at 0.5.
        auto first = Make();
        first->SetParameter(mix, 0.5);
        YAudioPluginConfiguration::SetDefaultSettingsToCurrent(first->GetPlugin());
    }
    WriteList();
    auto facade = Make();
    // The defaults win over the 0.25 of entry 0. The list is read all the same: index 0 is set and
    // both entries are there to choose from.
    EXPECT_EQ(0.5, facade->GetParameter(mix));
    EXPECT_EQ(0, Plugin(*facade).ActivePresetIndex);
    EXPECT_TRUE(Plugin(*facade).EasyScreenAvailable);
    EXPECT_EQ(2u, Plugin(*facade).ActivePresetList.size());
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, AMissingOrDamagedListSwitchesTheEasyScreenOff)
{
    // The null stands for no file at all. In the other two the tags do not match, so the text is
    // not well-formed XML.
    const char* const files[] = {nullptr, R"(<list><preset Name="Soft">0A</list>)", "<a></b>"};
    for (const char* file : files)
    {
        const std::string path = folders.GlobalFile("YQuandelpresets.active");
        // Clears the file of the previous round. In the first round there is none, which remove
        // reports by its result and not by an exception.
        std::filesystem::remove(path);
        if (file != nullptr)
            YTemporaryFolder::WriteFile(path, file);
        auto facade = Make();
        EXPECT_FALSE(Plugin(*facade).EasyScreenAvailable) << (file ? file : "missing");
        EXPECT_TRUE(Plugin(*facade).ActivePresetList.empty());
        if (file != nullptr)
        {
            EXPECT_EQ(file, YTemporaryFolder::ReadFile(path)); // the installer's file stays
        }
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, SelectingAnEntryLoadsItOnTheEasyScreen)
{
    WriteList();
    auto facade = Make();
    YStatesTestPlugin& plugin = Plugin(*facade);
    // Edit mode is switched on first, so that finding it off below shows the work of the
    // selection.
    plugin.EditMode = true;
    // The handler takes no argument and reads the index from the plug-in, so the index must be set
    // before the call.
    plugin.ActivePresetIndex = 1;
    plugin.OnActivePresetSelected();
    EXPECT_EQ(0.75, facade->GetParameter(mix));
    EXPECT_EQ("Q Hard", YText(plugin.ActivePresetName));
    EXPECT_EQ(1, plugin.ActivePresetIndex);
    EXPECT_FALSE(plugin.EditMode);
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest,
       AnIndexOutsideTheListOrADamagedEntryLoadsNothing)
{
    struct Case
    {
        int32_t index;
        const char* data; // replaces entry 0's when not null
    };
    // With two entries, -1 and 2 are the nearest indexes outside the list. The other three cases
    // keep index 0, which is valid, and spoil the data of that entry.
    const Case cases[] = {
        {-1, nullptr}, {2, nullptr}, {0, "3C7G"}, {0, "789C0000FFFF"}, {0, "3C613E3C623E3C2F613E"}};
    WriteList();
    auto facade = Make();
    YStatesTestPlugin& plugin = Plugin(*facade);
    for (const Case& c : cases)
    {
        // Everything a load would change gets a known value again before each case, so one case
        // cannot hide behind the result of another.
        facade->SetParameter(mix, 0.5);
        plugin.EditMode = true;
        plugin.ActivePresetName = "Kept";
        // The entry is changed in memory and not in the file. It stays changed, which is why the
        // cases that use entry 0 all bring their own data.
        if (c.data != nullptr)
            plugin.ActivePresetList[0].Data = c.data;
        plugin.ActivePresetIndex = c.index;
        plugin.LoadActivePreset();
        EXPECT_EQ(0.5, facade->GetParameter(mix)) << c.index;
        // The index stays as it was asked for, even though nothing was loaded: -1 is not corrected
        // to 0, nor 2 to 1.
        EXPECT_EQ(c.index, plugin.ActivePresetIndex);
        EXPECT_EQ("Kept", YText(plugin.ActivePresetName));
        EXPECT_TRUE(plugin.EditMode);
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, AStateFindsItsActivePresetByName)
{
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // The full name with its prefix is compared, without regard to case: "q soft" finds entry 0,
    // but "Hard" lacks the "Q " and gives -1. An empty name finds nothing either.
    const Case cases[] = {{"Q Hard", 1}, {"q soft", 0}, {"Hard", -1}, {"", -1}};
    WriteList();
    auto facade = Make();
    YStatesTestPlugin& plugin = Plugin(*facade);
    for (const Case& c : cases)
    {
        YXmlItem state =
            YParsePresetXml(R"(<settings><ActivePreset CurrentActivePresetName=""/></settings>)");
        // The name is set here because the document is a fixed text. The element is in that text,
        // so the search cannot return null.
        state.FindSubItem("ActivePreset")->SetAttribute("CurrentActivePresetName", c.name);
        ASSERT_TRUE(facade->LoadState(state));
        EXPECT_EQ(c.index, plugin.ActivePresetIndex) << c.name;
    }
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest,
       TheViewFollowsALoadedStateOnlyWithAnOpenEditor)
{
    WriteList();
    auto facade = Make();
    YStatesTestPlugin& plugin = Plugin(*facade);
    struct Case
    {
        bool easyScreen;
        bool editor;
        int refreshes;
    };
    // The easy screen and an open editor are both needed. Either one alone leaves the two counters
    // at 0.
    const Case cases[] = {{true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const Case& c : cases)
    {
        plugin.EasyScreenAvailable = c.easyScreen;
        plugin.editorExists = c.editor;
        // The counters go back to 0 because making the plug-in and earlier cases may have raised
        // them.
        plugin.easyScreenUpdates = 0;
        plugin.activeSelectorRefreshes = 0;
        plugin.ActualiseGUIAfterStore();
        EXPECT_EQ(c.refreshes, plugin.easyScreenUpdates);
        EXPECT_EQ(c.refreshes, plugin.activeSelectorRefreshes);
    }
    // There is no real editor behind the flag, so it is taken back before the plug-in is
    // destroyed.
    plugin.editorExists = false;
}

TEST_F(YAudioEffectPluginToAudioPluginAdapterActivePresetsTest, AListWithoutEntriesKeepsTheEasyScreenFlag)
{
    // The file is well-formed and just has no entries. That differs from a missing or damaged one,
    // which switches the easy screen off.
    YTemporaryFolder::WriteFile(folders.GlobalFile("YQuandelpresets.active"), R"(<list NamePrefix="Q "/>)");
    auto facade = Make();
    facade->SetParameter(mix, 0.5);
    // No index can lie inside an empty list, so the call must return without touching Mix.
    Plugin(*facade).LoadActivePreset();
    EXPECT_TRUE(Plugin(*facade).EasyScreenAvailable);
    EXPECT_TRUE(Plugin(*facade).ActivePresetList.empty());
    EXPECT_EQ(0.5, facade->GetParameter(mix));
}

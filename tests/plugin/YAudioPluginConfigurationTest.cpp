// Tests of the configuration files and the default settings.
#include "plugin/YAudioPluginConfiguration.h"

#include "core/YStoreContext.h"
#include "plugin/YAudioPlugin.h"
#include "support/YTemporaryFolder.h"
#include "tests/plugin/YPluginTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
// Saves and loads configuration files in a temporary folder and checks what defaults, damage and
// size limits do to them. The path resolver is a free function, so it finds the folder through
// this global, which the fixture sets before each test. Read and Write go straight to the files,
// to inspect what was saved or to plant damaged text. A plug-in with a single number shows whether
// stored settings reached an instance.
std::string gFolder;

YString TestPath(const YString& fileName)
{
    // The fixture's set-up does not create the sub folder, so a save must cope with its absence.
    return YString::FromUTF8(gFolder.c_str()) + "/sub/" + fileName;
}

int32_t SmallScreen()
{
    return 600;
}

// A plug-in whose whole state is one number.
class YValuePlugin : public YAudioPlugin
{
public:
    void Store(YStoreContext& context) override
    {
        if (context.IsStoring())
            context.item->SetAttribute("Value", value);
        else
            value = context.item->GetAttribute("Value", "0").ToDouble();
    }
    double value = 0.0;
};

class YAudioPluginConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gFolder = folder.Path();
        YAudioPluginConfiguration::SetPathResolver(&TestPath);
    }
    void TearDown() override
    {
        // The resolver and the screen height provider are static settings that outlive the
        // fixture, so both are reset for whatever test runs next.
        YAudioPluginConfiguration::SetPathResolver(nullptr);
        YAudioPluginConfiguration::SetScreenHeightProvider(nullptr);
    }
    std::string Read(const char* name)
    {
        std::ifstream file(gFolder + "/sub/" + name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const char* name, const std::string& text)
    {
        std::filesystem::create_directories(gFolder + "/sub");
        // The temporary stream replaces old content and closes at the end of the statement, so the
        // text is in the file before the next call reads it.
        std::ofstream(gFolder + "/sub/" + name) << text;
    }
    YTemporaryFolder folder;
};
} // namespace

TEST_F(YAudioPluginConfigurationTest, MissingFilesGiveTheDefaults)
{
    EXPECT_EQ(0, YAudioPluginConfiguration::LoadSurroundSetting());
    EXPECT_TRUE(YAudioPluginConfiguration::LoadConfirmationEnabled());
    EXPECT_EQ(0.0, YAudioPluginConfiguration::LoadDefaultSize("Y Quandel").width);
    YValuePlugin plugin;
    // A non-zero start tells settings left untouched from settings loaded as 0.
    plugin.value = 3.0;
    YAudioPluginConfiguration::LoadDefaultSettings(plugin);
    EXPECT_EQ(3.0, plugin.value);
    YXmlItem item;
    EXPECT_FALSE(YAudioPluginConfiguration::LoadGlobalConfiguration(item));
    // Even a failed load leaves the item named as a configuration root.
    EXPECT_EQ("Configuration", YText(item.GetName()));
}

TEST_F(YAudioPluginConfigurationTest, SettersWriteOneKeyEach)
{
    // All three saves come before the first read, so a setter that dropped the keys already in its
    // file would show up.
    YAudioPluginConfiguration::SaveSurroundSetting(1);
    YAudioPluginConfiguration::SaveConfirmationEnabled(false);
    YAudioPluginConfiguration::SetEditorMode(2);
    EXPECT_EQ(1, YAudioPluginConfiguration::LoadSurroundSetting());
    EXPECT_FALSE(YAudioPluginConfiguration::LoadConfirmationEnabled());
    YXmlItem item;
    ASSERT_TRUE(YAudioPluginConfiguration::LoadPluginConfiguration(item));
    EXPECT_EQ("Configuration", YText(item.GetName()));
    EXPECT_EQ("2", YText(item.GetAttribute("TabletMode", "")));
    EXPECT_NE(std::string::npos, Read("YPluginConfiguration.xml").find("encoding=\"utf-8\""));
    YAudioPluginConfiguration::SetEditorMode(0);
    YAudioPluginConfiguration::GetEditorMode();
    EXPECT_EQ(0, YAudioPluginConfiguration::GetProcessEditorMode());
}

TEST_F(YAudioPluginConfigurationTest, DamagedFilesAreNeverOverwritten)
{
    // The tag is never closed. The Surround attribute itself is complete, yet loading must give
    // the default 0 and not the 1 in the text.
    const std::string damaged = "<Configuration Surround=\"1\"";
    Write("YPluginConfiguration.xml", damaged);
    EXPECT_EQ(0, YAudioPluginConfiguration::LoadSurroundSetting());
    EXPECT_THROW(YAudioPluginConfiguration::SaveSurroundSetting(1), YException);
    EXPECT_EQ(damaged, Read("YPluginConfiguration.xml"));
    Write("GlobalConfiguration.xml", damaged);
    YValuePlugin plugin;
    // On a damaged file this call returns without an exception, whereas SaveDefaultSize throws;
    // either way the file keeps its text.
    YAudioPluginConfiguration::SetDefaultSettingsToCurrent(plugin);
    EXPECT_THROW(YAudioPluginConfiguration::SaveDefaultSize("Y", {100, 100}), YException);
    EXPECT_EQ(damaged, Read("GlobalConfiguration.xml"));
}

TEST_F(YAudioPluginConfigurationTest, TruncatedOrOversizedFilesAreLeftUnreadAndReported)
{
    // Static, so the hook's lambda can reach it without a capture. It is cleared because it would
    // keep its content if the test ran again in the same process.
    static std::vector<std::string> traces;
    traces.clear();
    const YTraceHook previous = YSetTraceHook([](const YString& text) { traces.push_back(YText(text)); });
    YValuePlugin first;
    first.value = 5.0;
    YAudioPluginConfiguration::SetDefaultSettingsToCurrent(first);
    const std::string settings = Read("GlobalConfiguration.xml");
    // Cutting 20 characters removes the end of the document, so the stored 5.0 must not reach the
    // plug-in.
    Write("GlobalConfiguration.xml", settings.substr(0, settings.size() - 20));
    YValuePlugin plugin;
    YAudioPluginConfiguration::LoadDefaultSettings(plugin);
    EXPECT_EQ(0.0, plugin.value);
    // Beyond the size limit the file is not read at all: a sparse file of that size costs nothing.
    const std::string path = gFolder + "/sub/GlobalConfiguration.xml";
    Write("GlobalConfiguration.xml", settings);
    // One byte over the limit is enough. The valid settings still stand at the start of the file,
    // so a reader that ignored the size would find them.
    std::filesystem::resize_file(path, uintmax_t(YAudioPluginConfiguration::FileLimits.maxSize + 1));
    YAudioPluginConfiguration::LoadDefaultSettings(plugin);
    EXPECT_EQ(0.0, plugin.value);
    YSetTraceHook(previous);
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // traced.
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ("The file \"" + path + "\" is too large.", traces.back());
    // Whole, the same settings load.
    Write("GlobalConfiguration.xml", settings);
    std::filesystem::resize_file(path, settings.size());
    YAudioPluginConfiguration::LoadDefaultSettings(plugin);
    EXPECT_EQ(5.0, plugin.value);
}

TEST_F(YAudioPluginConfigurationTest, DefaultSizeKeysDropBlanksAndLimitTheHeight)
{
    YAudioPluginConfiguration::SaveDefaultSize("Y Quandel", {800.5, 900.0});
    YXmlItem item;
    YAudioPluginConfiguration::LoadGlobalConfiguration(item);
    // The blank in the name is dropped from the key, and both numbers are written with six
    // decimals, separated by a comma.
    EXPECT_EQ("800.500000,900.000000", YText(item.GetAttribute("DefaultSizeYQuandel", "")));
    YEditorSize size = YAudioPluginConfiguration::LoadDefaultSize("Y Quandel");
    EXPECT_EQ(800.5, size.width);
    EXPECT_EQ(900.0, size.height);
    YAudioPluginConfiguration::SetScreenHeightProvider(&SmallScreen);
    // The stored height of 900 is limited to the screen height less 32: 600 - 32 = 568.
    EXPECT_EQ(568.0, YAudioPluginConfiguration::LoadDefaultSize("Y Quandel").height);
    YAudioPluginConfiguration::ResetDefaultSize("Y Quandel");
    EXPECT_EQ(0.0, YAudioPluginConfiguration::LoadDefaultSize("Y Quandel").width);
}

TEST_F(YAudioPluginConfigurationTest, DefaultSettingsReachANewInstance)
{
    YValuePlugin first;
    // 0.125 and 0.5 are exact in binary and short in decimal, so they can be compared exactly
    // after the trip through text.
    first.value = 0.125;
    YAudioPluginConfiguration::SetDefaultSettingsToCurrent(first);
    YValuePlugin second;
    YAudioPluginConfiguration::LoadDefaultSettings(second);
    EXPECT_EQ(0.125, second.value);
    // Setting the defaults again replaces the stored document.
    first.value = 0.5;
    YAudioPluginConfiguration::SetDefaultSettingsToCurrent(first);
    YXmlItem configuration;
    YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
    // A single sub-item shows that the second save replaced the first document instead of adding
    // another beside it.
    EXPECT_EQ(1, configuration.GetSubItemCount());
    YAudioPluginConfiguration::LoadDefaultSettings(second);
    EXPECT_EQ(0.5, second.value);
}

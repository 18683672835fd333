// Tests of the build's install-user target, run for real into a scratch home and scratch data folders: the
// plug-ins land in the user's plug-in folders and the package's data where the product reads it (its
// editor's preset window lists the factory preset "Default"), and a second run keeps what the user changed.
#include "core/module/YModule.h"
#include "core/module/YModuleInstance.h"
#include "core/module/YStartup.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YActivePresets.h"
#include "formats/YLibraryEntries.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/formats/YFormatTestSupport.h"
#include "tests/gui/windows/YHeadlessWindows.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// Runs `cmake --build <build> --target install-user` as the user who builds would, with HOME and the data
// folders (YQ_USER_DATA_HOME, XDG_DATA_HOME, YQ_GLOBAL_DATA_HOME) set to the given ones; its exit status,
// -1 when it could not be started.
int RunInstallUser(const std::string& home, const std::string& user, const std::string& global)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string text = *entry;
        const bool replaced = text.rfind("HOME=", 0) == 0 || text.rfind("YQ_USER_DATA_HOME=", 0) == 0 ||
                              text.rfind("YQ_GLOBAL_DATA_HOME=", 0) == 0 ||
                              text.rfind("XDG_DATA_HOME=", 0) == 0 || text.rfind("MAKEFLAGS=", 0) == 0 ||
                              text.rfind("MFLAGS=", 0) == 0;
        if (!replaced)
            variables.push_back(text);
    }
    variables.push_back("HOME=" + home);
    variables.push_back("YQ_USER_DATA_HOME=" + user);
    variables.push_back("XDG_DATA_HOME=" + user);
    variables.push_back("YQ_GLOBAL_DATA_HOME=" + global);
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::vector<std::string> arguments = {YQ_CMAKE_COMMAND, "--build", YQ_BUILD_FOLDER, "--target",
                                          "install-user"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string ReadInstalledText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteUserText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(YInstallUserTest, ThePackagesDataLandsWhereTheEditorReadsItAndASecondRunKeepsTheUsersChanges)
{
    struct Case
    {
        const char* name;
        // Whether the global data folder can be written; otherwise the data goes to the user's.
        bool globalWritable;
    };
    for (const Case c : {Case{"the global data folder can be written", true},
                         Case{"the global data folder cannot be written", false}})
    {
        SCOPED_TRACE(c.name);
        YTemporaryFolder scratch;
        const std::filesystem::path root = scratch.Path();
        const std::string home = (root / "home").string();
        const std::string user = (root / "user").string();
        // Below a plain file no folder can be made, whoever runs the test.
        WriteUserText(root / "blocked", "a file");
        const std::string global =
            (c.globalWritable ? root / "global" : root / "blocked" / "global").string();
        ASSERT_EQ(0, RunInstallUser(home, user, global));

        // The plug-ins, where hosts look.
        EXPECT_TRUE(std::filesystem::is_regular_file(root / "home/.vst/YQuandel.so"));
        EXPECT_EQ(std::filesystem::read_symlink(root / "home/.lxvst/YQuandel.so"),
                  root / "home/.vst/YQuandel.so");
        EXPECT_TRUE(std::filesystem::is_regular_file(
            root / "home/.vst3/YQuandel.vst3/Contents/x86_64-linux/YQuandel.so"));
        // The package's data, in the installer's folders or else the user's.
        const std::filesystem::path data =
            (c.globalWritable ? std::filesystem::path(global) : root / "user") / "Vornaxis";
        for (const char* file : {"YQuandel/YQuandelpresets.xml", "YQuandel/YQuandelpresets.active",
                                 "YQuandel/StyleSettings_Defaultpresets.xml", "Data/DocEffects/DTAGS.txt",
                                 "Data/DocEffects/F_Presets.txt", "YTexturedStyles/Default.ystyle",
                                 "YTexturedStyles/settings.xml"})
            EXPECT_TRUE(std::filesystem::is_regular_file(data / file)) << file;

        {
            // The product as a host makes it, reading the folders install-user wrote.
            YScopedEnvironment userData("YQ_USER_DATA_HOME", user);
            YScopedEnvironment globalData("YQ_GLOBAL_DATA_HOME", global);
            YEffectBaseConfiguration configuration;
            YHeadlessWindows gui;
            // The module is named after its binary: here the library's name, as in a host.
            YEnsureModuleInstance();
            ASSERT_NE(nullptr, YGetModuleInstance());
            const YString binaryName = YGetModuleInstance()->Name;
            YGetModuleInstance()->Name = "YQuandel";
            struct RestoreName
            {
                YString name;
                ~RestoreName()
                {
                    if (YModule* module = YGetModuleInstance())
                        module->Name = name;
                }
            } restore{binaryName};
            YRecordingVst2Host vst2Host;
            Vst2::AEffect* effect = VSTPluginMain(&YRecordingVst2Host::Callback);
            ASSERT_NE(nullptr, effect);
            auto* adapter =
                dynamic_cast<Vst2::YAudioPluginVSTAdapter*>(static_cast<Vst2::AudioEffect*>(effect->object));
            ASSERT_NE(nullptr, adapter);
            auto& plugin = dynamic_cast<YVornaxisAudioEffectPlugin&>(adapter->GetPlugin().GetPlugin());
            // The editor's preset window.
            auto* window = plugin.PresetManager.OpenPresetWindow(nullptr, false);
            ASSERT_NE(nullptr, window);
            gui.Tick();
            std::vector<std::string> rows;
            for (int32_t i = 0; i < window->PresetList->GetItemCount(); ++i)
                rows.push_back(YTestText(window->PresetList->GetItem(i)->GetText()));
            EXPECT_NE(std::find(rows.begin(), rows.end(), "Default"), rows.end()) << "the factory preset";
            plugin.PresetManager.Window.reset();
            if (c.globalWritable)
            {
                // The easy screen's active presets and the help texts, which the editor reads from the global
                // data folder.
                std::vector<YActivePreset> active;
                EXPECT_TRUE(
                    YActivePresets::ReadList(YActivePresets::GetFilePath(YString("YQuandel")), active));
                EXPECT_FALSE(active.empty());
                EXPECT_FALSE(YGetModuleInstance()->LoadDocumentation(YString("F_Presets")).IsEmpty());
            }
            effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effClose), 0, 0, nullptr, 0.0f);
        }

        // The user's own presets and colour schemes (the copies the editor keeps in the user's data folder)
        // stay as the user left them when install-user runs again.
        const std::filesystem::path presets = root / "user/Vornaxis/YQuandel/YQuandelpresets.xml";
        const std::filesystem::path schemes =
            root / "user/Vornaxis/YQuandel/StyleSettings_Defaultpresets.xml";
        const std::string mine = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<YQuandelpresets><preset "
                                 "name=\"Mine\"/></YQuandelpresets>\n";
        const std::string myColours =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StyleSettings_Defaultpresets/>\n";
        WriteUserText(presets, mine);
        WriteUserText(schemes, myColours);
        ASSERT_EQ(0, RunInstallUser(home, user, global));
        EXPECT_EQ(mine, ReadInstalledText(presets));
        EXPECT_EQ(myColours, ReadInstalledText(schemes));
        EXPECT_TRUE(std::filesystem::is_regular_file(root / "home/.vst/YQuandel.so"));
    }
}

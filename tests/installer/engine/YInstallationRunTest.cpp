// Tests of the installation run: destinations, the installer's copy, the record, shortcuts, "setup.state".
#include "installer/engine/YInstallationRun.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/engine/YPathMacros.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace
{
// Carries out a whole installation from a definition held in memory, then a second run that fails
// for want of a destination. YTestPackage supplies the definition and the file bytes, and the
// settings point to it and to the macro table, so both have to outlive YRunInstallation. The
// results are then read back from disk: installed files and copies, the installer's own bundle,
// the record, the links and "setup.state".
YString RunString(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// The first block names two destinations, and the run is expected to use "destinationmac". The
// second block is disabled while the copy inside it is enabled, which separates the two switches.
// "Missing" points to something that no step creates.
const char* const kDefinition = R"(<installation name="Vornaxis Quandel">
<files enabled="1" destination="{programfiles}/Q" destinationmac="{userdata}/Q">
  <file name="plugin.so" op="create"/>
  <copy enabled="1" destination="{userdocuments}/Copy"/>
</files>
<files enabled="0" destination="{userdata}/Off"><file name="off.txt" op="create"/>
  <copy enabled="1" destination="{userdocuments}/OffCopy"/></files>
<shortcut name="Update" preset="update"/>
<shortcut name="Web" destination="https://example.org/"/>
<shortcut name="Missing" destination="{userdata}/nothing"/>
<shortcutdirectory name="Vornaxis"><shortcut name="Plugin" destination="{userdata}/Q/plugin.so"/></shortcutdirectory>
</installation>)";
} // namespace

TEST(YInstallationRun, AFullRunLeavesFilesCopyRecordShortcutsAndState)
{
    YEngineRoot root;
    // The running installer's bundle, with its package, which the installed copy leaves out.
    const std::string bundle = root / "bundle/setup.app";
    std::filesystem::create_directories(bundle + "/Contents/MacOS");
    std::filesystem::create_directories(bundle + "/Contents/Resources");
    YTemporaryFolder::WriteFile(bundle + "/Contents/MacOS/setup.bin", "\x7F"
                                                                      "ELF program");
    YTemporaryFolder::WriteFile(bundle + "/Contents/Resources/setup.dat", "package");
    YTemporaryFolder::WriteFile(bundle + "/Contents/Resources/strings.txt", "text");

    YTestPackage package(kDefinition, {{"plugin.so", "\x7F"
                                                     "ELF lib"},
                                       {"off.txt", "off"}});
    YPathMacroTable macros;
    // Comes before the run, because the destinations begin with names in braces that this table
    // has to resolve.
    macros.CreatePathMacros(false);
    YInstallationRunSettings settings;
    settings.root = &package.Library.Definition;
    settings.package = &package.Library;
    settings.macros = &macros;
    settings.mainFolder = RunString(root / "main");
    settings.installerBundle = RunString(bundle);
    YRunInstallation(settings);

    const std::string userdata = root / "userdata/Vornaxis";
    EXPECT_EQ(YTemporaryFolder::ReadFile(userdata + "/Q/plugin.so"), "\x7F"
                                                                     "ELF lib");
    EXPECT_EQ(YTemporaryFolder::ReadFile(root / "home/Documents/Copy/plugin.so"), "\x7F"
                                                                                  "ELF lib");
    // The disabled block installs nothing at its own destination, yet its copy is made, so the
    // copy cannot depend on an installed "off.txt".
    EXPECT_TRUE(std::filesystem::exists(root / "home/Documents/OffCopy/off.txt"));
    EXPECT_FALSE(std::filesystem::exists(userdata + "/Off"));

    EXPECT_TRUE(std::filesystem::exists(root / "main/setup.app/Contents/Resources/strings.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "main/setup.app/Contents/Resources/setup.dat"));
    struct stat st;
    ASSERT_EQ(stat((root / "main/setup.app/Contents/MacOS/setup.bin").c_str(), &st), 0);
    // The mask removes the file type but keeps the setuid, setgid and sticky bits, so these have
    // to be clear as well.
    EXPECT_EQ(st.st_mode & 07777, 0755u);

    // The record goes under the definition's "name" attribute and leads to the main folder, not to
    // where the plugin went.
    EXPECT_EQ(YInstallationRecords::GetSoftwareInstallationPath("Vornaxis Quandel"),
              RunString(root / "main"));

    const std::string menu = userdata + "/Menu";
    // The update shortcut leads to the installed copy in the main folder, not to the bundle the
    // run started from.
    EXPECT_EQ(std::filesystem::read_symlink(menu + "/Update").string(), root / "main/setup.app");
    // read_symlink returns the link's text without following it, which is needed here because a
    // web address names no file.
    EXPECT_EQ(std::filesystem::read_symlink(menu + "/Web").string(), "https://example.org/");
    // exists would also be false for a dangling link; is_symlink shows that no link was made at
    // all.
    EXPECT_FALSE(std::filesystem::is_symlink(menu + "/Missing"));
    // A shortcut directory becomes a real folder in the menu, with its shortcuts as links inside.
    EXPECT_EQ(std::filesystem::read_symlink(menu + "/Vornaxis/Plugin").string(), userdata + "/Q/plugin.so");

    // The state is the definition with what the run resolved, and it reads back.
    YXmlItem state;
    state.LoadFromFile(RunString(root / "main/setup.state"));
    EXPECT_EQ(state.GetAttribute("mainpath", YString()), RunString(root / "main"));
    EXPECT_EQ(state.GetAttribute("adminrights", YString()), YString("0"));
    YXmlItem* files = state.FindSubItem("files");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->GetAttribute("currentpath", YString()), RunString(userdata + "/Q"));
    // The next item is the disabled block, which gets no resolved path. The default "none" tells a
    // missing attribute from an empty one.
    EXPECT_EQ(files->GetNext()->GetAttribute("currentpath", YString("none")), YString("none"));
}

TEST(YInstallationRun, AMissingDestinationEndsTheRunWithItsMessage)
{
    YEngineRoot root;
    // The block is enabled but has no destination of either kind, so the run must stop there; the
    // package needs no files for that.
    YTestPackage package(R"(<installation name="T"><files enabled="1"/></installation>)", {});
    YPathMacroTable macros;
    YInstallationRunSettings settings;
    settings.root = &package.Library.Definition;
    settings.package = &package.Library;
    settings.macros = &macros;
    settings.mainFolder = RunString(root / "main");
    try
    {
        YRunInstallation(settings);
        // Reached only if the run returns normally, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.message, YString("Could not find required attribute (destination)."));
    }
    // Lookups pass over a folder without this file, so a run that ended early is not taken for an
    // installation.
    EXPECT_FALSE(std::filesystem::exists(root / "main/setup.state"));
}

// Tests of YQuandel's package as the build makes it: its data land where the plug-in and its editor look.
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "gui/styles/YTexturedStyle.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/engine/YFileInstaller.h"
#include "installer/engine/YPathMacros.h"
#include "support/YTestText.h"
#include "text/streams/YFileStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// build/installer/setup.bin -> build/package/setup.app/Contents/Resources/setup.dat
std::string BuiltPackagePath()
{
    const std::filesystem::path build = std::filesystem::path(YQ_SETUP_PATH).parent_path().parent_path();
    return (build / "package/setup.app/Contents/Resources/setup.dat").string();
}
} // namespace

TEST(YQuandelPackageTest, TheDataSetsLandWhereThePluginAndItsStyleLookForThem)
{
    const std::string packagePath = BuiltPackagePath();
    if (!std::filesystem::exists(packagePath))
        GTEST_SKIP() << "the package is built by the target setup-package: " << packagePath;
    YEngineRoot root;
    YFileStream stream(YString::FromUTF8(packagePath.c_str()), YFileStream::ModeRead);
    YLargeResourceLibrary package;
    package.Open(&stream);

    // Only the data sets, at their folders as the installation run expands them.
    YPathMacroTable macros;
    macros.CreatePathMacros(true);
    YXmlItem& definition = package.Definition;
    int data = 0;
    for (int i = 0; i < definition.GetSubItemCount(); ++i)
    {
        YXmlItem& set = *definition.GetSubItemAt(i);
        if (!set.GetName().EqualsNoCase("files"))
            continue;
        const YString id = set.GetAttribute("id", YString());
        const bool wanted = id == "presets" || id == "documentation" || id == "styles";
        data += wanted ? 1 : 0;
        set.SetAttributeInt("enabled", wanted ? 1 : 0);
        set.SetAttribute("currentpath", macros.Expand(set.GetRequiredAttribute("destination")));
    }
    ASSERT_EQ(data, 3) << "the build left a data set out";
    YFileInstaller installer;
    installer.Process(definition, &package, nullptr, YFileInstaller::Mode::Install);

    // The editor's style finds the style packages in the shared data folder.
    YTexturedStyle style;
    const YString styles = style.GetStylesFolder();
    EXPECT_EQ(styles, YFile::CombinePath(YFile::GetSystemFolder(0), "YTexturedStyles"));
    YStringList names;
    style.ListStyles(names);
    EXPECT_GE(names.GetCount(), 2) << YTestText(styles);
    EXPECT_TRUE(YFile::FileExists(YFile::CombinePath(styles, "settings.xml")));

    // The plug-in's module reads the documentation texts and the product's files from the same folder.
    YModule module;
    module.Name = "YQuandel";
    module.DocumentationFolder = "DocEffects";
    EXPECT_FALSE(module.LoadDocumentation("DTAGS").IsEmpty());
    for (const char* file :
         {"YQuandelpresets.xml", "YQuandelpresets.active", "StyleSettings_Defaultpresets.xml"})
        EXPECT_TRUE(YFile::FileExists(module.GetDataPath_File_Global(file, true))) << file;
}

// Tests of the system font list and the font lookup through "SystemFonts.cache".
#include "YTestFont.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/fonts/YFont.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// Private data folders with a module named "YQuandel", a font configuration whose only folder is
// "<folder>/fonts", and a font library started afresh (an empty system font list, not yet scanned).
class YSystemFontsTest : public ::testing::Test
{
protected:
    // The members are set up in the order of their declaration, so the folder exists before the
    // environment variables point into it, and the old module instance is remembered before it is
    // replaced.
    YSystemFontsTest()
        : m_user("YQ_USER_DATA_HOME", m_folder / "user")
        , m_global("YQ_GLOBAL_DATA_HOME", m_folder / "global")
        , m_config("FONTCONFIG_FILE", m_folder / "fonts.conf")
        , m_previous(YGetModuleInstance())
    {
        std::filesystem::create_directories(m_folder / "fonts");
        WriteConfig(m_folder / "fonts");
        m_module.Name = "YQuandel";
        YSetModuleInstance(&m_module);
        // The restart comes last, when the environment, the configuration file and the module are
        // all in place, so that the library starts with these and not with the system's own.
        YStopFontLibrary();
        YStartFontLibrary();
    }
    // The body runs before the members are destroyed, so the old module instance is back before
    // m_module goes away. The variables are restored after that, by the destructors of their
    // members.
    ~YSystemFontsTest() override
    {
        YStopFontLibrary();
        YStartFontLibrary();
        YSetModuleInstance(m_previous);
    }

    // Calling it again replaces the file, which lets a test point the configuration at another
    // folder. The cache folder lies in the temporary folder too, so the user's own font cache is
    // left alone.
    void WriteConfig(const std::string& fontFolder)
    {
        YTemporaryFolder::WriteFile(m_folder / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                                                                 fontFolder + "</dir><cachedir>" +
                                                                 (m_folder / "fccache") +
                                                                 "</cachedir></fontconfig>\n");
    }
    // Copies DejaVu files into the scanned folder (under a sub-folder, which the scan walks into).
    void Install(std::initializer_list<const char*> files)
    {
        // The folder may exist already, but copy_file throws if a target file does, so a test
        // installs each file once.
        std::filesystem::create_directories(m_folder / "fonts/dejavu");
        for (const char* file : files)
            std::filesystem::copy_file(YDejaVuPath(file), m_folder / ("fonts/dejavu/" + std::string(file)));
    }
    // Builds the path only; the file need not exist.
    std::string Installed(const char* file) const { return m_folder / ("fonts/dejavu/" + std::string(file)); }
    std::string CachePath() const { return m_folder / "user/Vornaxis/YQuandel/SystemFonts.cache"; }
    // The file the lookup answers for a family and style.
    std::string Lookup(const char* name, bool bold, bool italic, bool anyStyle = false)
    {
        // The lookup throws when it finds no face, so tests of failures wrap this call in
        // YCatchMessage.
        YFontDescriptor descriptor;
        YFont::GetSystemFontDescriptor(name, bold, italic, anyStyle, descriptor);
        return YTestText(descriptor.file);
    }
    std::string CachedPath(const char* key)
    {
        // The file is read from disk on each call, so the answer is what the lookup really saved.
        // A missing key gives an empty string.
        YXmlItem cache;
        cache.LoadFromFile(YString::FromUTF8(CachePath().c_str()));
        return YTestText(cache.GetAttribute(key, ""));
    }

    // Declared first because the members below build their paths from it, and therefore destroyed
    // last, after the variables no longer point into it.
    YTemporaryFolder m_folder;
    YScopedEnvironment m_user;
    YScopedEnvironment m_global;
    YScopedEnvironment m_config;
    YModule m_module;
    // Not owned, just put back at the end.
    YModule* m_previous;
};
} // namespace

TEST_F(YSystemFontsTest, FaceKeysKeepLettersAndDigitsAndAddTheStyle)
{
    EXPECT_EQ(YTestText(YFont::GetFaceKey("Noto Serif Display", true, true)), "NotoSerifDisplayBI");
    EXPECT_EQ(YTestText(YFont::GetFaceKey("Arial Black", true, false)), "ArialBlackB0");
    EXPECT_EQ(YTestText(YFont::GetFaceKey("Family", false, false)), "Family00");
    EXPECT_EQ(YTestText(YFont::GetFaceKey(" 4-Sale!\t", false, true)), "4Sale0I");
}

TEST_F(YSystemFontsTest, ScansTheConfiguredFoldersAndTheGlobalFontsFolderIntoASortedList)
{
    // Installed out of order, so that the sorted result cannot come from the order of the copies.
    Install({"DejaVuSans-BoldOblique.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"});
    const std::string global = YTestText(m_module.GetDataPath_Global("Fonts"));
    std::filesystem::copy_file(YDejaVuPath("DejaVuSerif.ttf"), global + "/DejaVuSerif.ttf");
    // A file with a font's extension but no font in it must be passed over without ending the
    // scan.
    YTemporaryFolder::WriteFile(m_folder / "fonts/broken.ttf", "not a font");
    YTemporaryFolder::WriteFile(m_folder / "fonts/readme.txt", "not scanned");
    YFont::ReScanSystemFonts();
    const auto& list = YFont::GetSystemFontList();
    // Three installed faces and the one in the global folder. The check is an ASSERT because the
    // lines below index the list. Names sort first, then the style flags 0, 2 and 3.
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(YTestText(list[0]->name), "DejaVu Sans");
    EXPECT_EQ(list[0]->styleFlags, 0);
    EXPECT_EQ(list[1]->styleFlags, YFontDescriptor::StyleBold);
    EXPECT_EQ(list[2]->styleFlags, YFontDescriptor::StyleBold | YFontDescriptor::StyleItalic);
    EXPECT_EQ(YTestText(list[3]->name), "DejaVu Serif");
    EXPECT_EQ(YTestText(list[3]->file), global + "/DejaVuSerif.ttf");
}

TEST_F(YSystemFontsTest, FindsEveryStyleAndRemembersItInTheCache)
{
    Install(
        {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"});
    EXPECT_EQ(Lookup("DejaVu Sans", false, false), Installed("DejaVuSans.ttf"));
    // The family is matched without regard to case: the face itself is named "DejaVu Sans".
    EXPECT_EQ(Lookup("dejavu sans", true, false), Installed("DejaVuSans-Bold.ttf"));
    EXPECT_EQ(Lookup("DejaVu Sans", false, true), Installed("DejaVuSans-Oblique.ttf"));
    EXPECT_EQ(Lookup("DejaVu Sans", true, true), Installed("DejaVuSans-BoldOblique.ttf"));
    EXPECT_EQ(CachedPath("DejaVuSans00"), Installed("DejaVuSans.ttf"));
    EXPECT_EQ(CachedPath("dejavusansB0"), Installed("DejaVuSans-Bold.ttf"));

    // A new process (the library started again) answers the cached faces without scanning: the
    // configured folder is now empty, so an uncached face is not found.
    YStopFontLibrary();
    YStartFontLibrary();
    WriteConfig(m_folder / "empty");
    // The bold face was asked for before only as "dejavu sans", so this also needs the cache to
    // find a key spelled in another case.
    EXPECT_EQ(Lookup("DejaVu Sans", true, false), Installed("DejaVuSans-Bold.ttf"));
    EXPECT_EQ(YCatchMessage([&] { Lookup("DejaVu Serif", false, false); }),
              "Font DejaVu Serif was not found in the system.");
}

TEST_F(YSystemFontsTest, AFamilyWithoutTheStyleAnswersItsFirstFaceOnlyForAnyStyle)
{
    Install({"DejaVuSerif.ttf"});
    // The message ends differently from that of an unknown family, because the family is there and
    // just the style is missing.
    EXPECT_EQ(YCatchMessage([&] { Lookup("DejaVu Serif", true, false); }),
              "Font DejaVu Serif was not found in the system with correct styles.");
    EXPECT_EQ(Lookup("DejaVu Serif", true, false, true), Installed("DejaVuSerif.ttf"));
    YFont font;
    font.LoadSystemFont("DejaVu Serif", true, false, true);
    // The file is the regular face, so the bold flag comes from the synthetic style that
    // LoadSystemFont adds.
    EXPECT_EQ(font.styleFlags, YFontDescriptor::StyleBold);
    font.SetSize(-40, 0);
    YFont plain;
    plain.LoadSystemFont("DejaVu Serif", false, false, false);
    plain.SetSize(-40, 0);
    // Both fonts use the same file and size, so the widening by a quarter is the synthetic bold
    // alone.
    EXPECT_NEAR(font.GetGlyph('M').mask->GetWidth(), plain.GetGlyph('M').mask->GetWidth() * 1.25, 2.0);
}

TEST_F(YSystemFontsTest, ACachedFileThatNoLongerOpensIsDroppedAndTheLookupScans)
{
    Install({"DejaVuSans.ttf"});
    // The cache has to be in place before the first lookup, and its folder does not exist yet at
    // this point.
    std::filesystem::create_directories(m_folder / "user/Vornaxis/YQuandel");
    YTemporaryFolder::WriteFile(CachePath(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<YSystemFontCache "
                                             "DejaVuSans00=\"" +
                                                 (m_folder / "gone.ttf") + "\"/>\n");
    // The cached path names a file that was never created, so this answer can only come from a
    // scan.
    EXPECT_EQ(Lookup("DejaVu Sans", false, false), Installed("DejaVuSans.ttf"));
    // The entry that failed has been replaced, so the next lookup can use the cache again.
    EXPECT_EQ(CachedPath("DejaVuSans00"), Installed("DejaVuSans.ttf"));
}

TEST_F(YSystemFontsTest, ACacheThatDoesNotParseIsKeptAsDamagedAndWrittenAfresh)
{
    Install({"DejaVuSans.ttf"});
    std::filesystem::create_directories(m_folder / "user/Vornaxis/YQuandel");
    // The closing tag does not match the opening one, so the text is not well-formed XML.
    YTemporaryFolder::WriteFile(CachePath(), "<YSystemFontCache a=\"1\"></Other>");
    EXPECT_EQ(Lookup("DejaVu Sans", false, false), Installed("DejaVuSans.ttf"));
    // The old contents are kept byte for byte under the new name, and the lookup still succeeds
    // and starts a new cache.
    EXPECT_EQ(YTemporaryFolder::ReadFile(CachePath() + ".damaged"), "<YSystemFontCache a=\"1\"></Other>");
    EXPECT_EQ(CachedPath("DejaVuSans00"), Installed("DejaVuSans.ttf"));
}

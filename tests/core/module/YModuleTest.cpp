// Tests of YModule: services, the main flow, initialisation from the bundle, data folders and
// documentation texts.
#include "core/module/YModule.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YGlobalResources.h"
#include "core/module/detail/YEmbeddedResources.h"
#include "support/YTemporaryFolder.h"
#include "text/streams/YFileStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
// A module with two services of its own, a recorder for plug-in registration and a main function
// that can be told to fail.
class ServiceModule : public YModule
{
public:
    ServiceModule()
    {
        // A pointer to a member of the derived class needs this cast to become a pointer to a
        // member of YModule. Calling through it is valid because the object is a ServiceModule.
        AddService("Echo", static_cast<ServiceFunction>(&ServiceModule::Echo));
        AddService("Twice", static_cast<ServiceFunction>(&ServiceModule::Twice));
    }
    int Echo(void* data) { return *static_cast<int*>(data); }
    int Twice(void* data) { return 2 * *static_cast<int*>(data); }
    // Keeps the last path and counts the calls, so a test can see both what arrived and how often.
    void RegisterAllPlugins(const YString& path) override
    {
        registered = path;
        ++registrations;
    }
    int32_t PerformMain() override
    {
        // 0 returns 7, 1 throws a YException and 2 throws a standard exception.
        if (mainFailure == 1)
            YThrow("The program failed.");
        if (mainFailure == 2)
            throw std::runtime_error("broken");
        return 7;
    }

    YString registered;
    int registrations = 0;
    int mainFailure = 0;
};

YString gShown;

void RecordMessage(const YString& text)
{
    gShown = text;
}

// Writes a resource archive with one plain resource of the given id.
void WriteArchive(const std::string& path, const char* id)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string index =
        std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><r><resources><resource id=\"") + id +
        "\" offset=\"0\" size=\"3\"/></resources></r>";
    // The header holds the index length in bytes 4 and 5, low byte first, and the data length in
    // byte 8. For the id "Eqpeak" the index has 111 characters, so the bytes are 111 and 0. Two
    // bytes are enough for an index below 65536.
    std::string bytes(12, '\0');
    bytes[4] = char(index.size() & 0xFF);
    bytes[5] = char(index.size() >> 8);
    // This is the length of "abc" and must agree with the size written in the index.
    bytes[8] = 3;
    YTemporaryFolder::WriteFile(path, bytes + index + "abc");
}

std::string ToStd(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(bytes.GetData(), size_t(bytes.GetSize()));
}
} // namespace

TEST(YModuleTest, AccessServiceFindsNamesInAnyLetterCase)
{
    ServiceModule module;
    const char* path = "/usr/lib/vst";
    // The registration service takes an array of pointers and reads the path from the second slot.
    const void* words[2] = {nullptr, path};
    int value = 21;
    struct Case
    {
        const char* name;
        void* data;
        int result;
    };
    // "Echo2" checks that a name must match as a whole and not just by its beginning. The doubled
    // value is 2 * 21 = 42.
    const Case cases[] = {
        {"YRegisterAllPlugins", words, 0},
        {"yregisterallplugins", words, 0},
        {"YREGISTERALLPLUGINS", words, 0},
        {"Echo", &value, 21},
        {"eCHO", &value, 21},
        {"twice", &value, 42},
        {"Unknown", &value, -1},
        {"", &value, -1},
        {"Echo2", &value, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(module.AccessService(c.name, c.data), c.result) << c.name;
    // One call for each of the three spellings.
    EXPECT_EQ(module.registrations, 3);
    EXPECT_EQ(module.registered, YString("/usr/lib/vst"));
    // Without data the plug-ins are registered from the empty path.
    EXPECT_EQ(module.AccessService("YRegisterAllPlugins", nullptr), 0);
    EXPECT_EQ(module.registered, YString());
}

TEST(YModuleTest, ServiceTableHoldsAtMostSixtyFourEntries)
{
    ServiceModule module;
    // The constructor has filled two slots, so 62 fillers follow. They share one name, which shows
    // that duplicates are accepted.
    while (module.GetServiceCount() < YModule::kMaxServices)
        EXPECT_TRUE(module.AddService("Filler", static_cast<YModule::ServiceFunction>(&ServiceModule::Echo)));
    // A full table refuses the entry and keeps its count.
    EXPECT_FALSE(module.AddService("Extra", static_cast<YModule::ServiceFunction>(&ServiceModule::Echo)));
    EXPECT_EQ(module.GetServiceCount(), 64);
    EXPECT_STREQ(module.GetService(0).Name, "Echo");
}

TEST(YModuleTest, PerformMainGivesMinusOneWhenItThrows)
{
    ServiceModule module;
    // Indexed by the failure mode: a normal return passes through as 7, and both kinds of
    // exception become -1.
    const int32_t expected[] = {7, -1, -1};
    for (int failure = 0; failure < 3; ++failure)
    {
        module.mainFailure = failure;
        // The variant with the underscore calls the virtual PerformMain and catches what it
        // throws.
        EXPECT_EQ(module.PerformMain_(), expected[failure]) << failure;
    }
}

TEST(YModuleTest, NewModuleHasItsDefaults)
{
    YModule module;
    EXPECT_TRUE(module.Path.IsEmpty());
    EXPECT_TRUE(module.Name.IsEmpty());
    EXPECT_TRUE(module.Resources.IsEmpty());
    EXPECT_EQ(module.Arguments.GetCount(), 0);
    EXPECT_EQ(module.DocumentationFolder, YString("Doc"));
    EXPECT_EQ(module.GetServiceCount(), 0);
    // The base main function does nothing and reports success.
    EXPECT_EQ(module.PerformMain(), 0);
}

TEST(YModuleTest, ShowMessageGoesToTheInstalledAlert)
{
    // The hook is static and outlives the test, so the previous one is restored at the end.
    YMessageBoxHook previous = YModule::SetMessageBoxHook(&RecordMessage);
    YModule::ShowMessage("Drawing falls back to the processor.");
    EXPECT_EQ(gShown, YString("Drawing falls back to the processor."));
    YModule::SetMessageBoxHook(previous);
}

TEST(YModuleTest, BundlePathIsTheFolderAboveContents)
{
    struct Case
    {
        const char* binary;
        const char* bundle;
    };
    // The path is cut above a folder named exactly "Contents". "Contents.d" does not count, and a
    // path without such a folder comes back whole, as does an empty one.
    const Case cases[] = {
        {"/usr/lib/vst3/YQuandel.vst3/Contents/x86_64-linux/YQuandel.so", "/usr/lib/vst3/YQuandel.vst3"},
        {"/home/u/.vst/YQuandel.so", "/home/u/.vst/YQuandel.so"},
        {"/opt/Setup/Contents.d/bin/setup", "/opt/Setup/Contents.d/bin/setup"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YModule::GetBundlePath(c.binary), YString(c.bundle)) << c.binary;
}

TEST(YModuleTest, MainBundleIsTheBinaryThatRunsTheFramework)
{
    // Resolving the link gives the real path of the running test program, which contains the
    // framework.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(ToStd(YModule::GetMainBundlePath()), self);
}

TEST(YModuleTest, InitializeOpensTheArchiveFileOnlyWithoutAnEmbeddedBlock)
{
    YTemporaryFolder folder;
    struct Case
    {
        const char* path;    // module path, relative to the folder
        const char* archive; // where the archive file lies, relative to the folder
        bool embedded;       // an embedded block is registered
        const char* found;   // the resource the module ends up with
    };
    // A plain library looks for the archive beside itself, and a bundle looks in its
    // Contents/Resources folder, both under the module's base name. In the last case file and
    // block are both present and the block wins.
    const Case cases[] = {
        {"Lib.so", "Lib.yrf", false, "FromFile"},
        {"Bundle.vst3", "Bundle.vst3/Contents/Resources/Bundle.yrf", false, "FromBundle"},
        {"Lib.so", "Lib.yrf", true, "Eqpeak"},
    };
    for (const Case& c : cases)
    {
        WriteArchive(folder / c.archive, c.found);
        // The size is passed even with a null pointer, and null data still counts as no block.
        YRegisterGlobalResources(c.embedded ? kYEmbeddedResources : nullptr, kYEmbeddedResourcesSize);
        YModule module;
        // The path must be set before Initialize, which derives the archive's place from it.
        module.Path = YString::FromUTF8((folder / c.path).c_str());
        module.Initialize();
        EXPECT_TRUE(module.Resources.HasResource(c.found)) << c.archive;
        // In the last case the file and the block both hold "Eqpeak", so the count tells them
        // apart: 28 from the block, 1 from the file.
        EXPECT_EQ(module.Resources.GetResourceCount(), c.embedded ? 28 : 1) << c.archive;
        std::filesystem::remove(folder / c.archive);
    }
    // The block is registered for the whole process, so the last case must not leave it behind.
    YRegisterGlobalResources(nullptr, 0);
}

TEST(YModuleTest, InitializeTakesNameAndPathWhenEmpty)
{
    // Initialize fills in what is empty: a given name is kept, a missing name comes from the file
    // name, and a missing path becomes that of the main bundle.
    YModule named;
    named.Path = "/opt/vst/YQuandel.so";
    named.Name = "Kept";
    named.Initialize();
    EXPECT_EQ(named.Name, YString("Kept"));

    YModule unnamed;
    unnamed.Path = "/opt/vst/YQuandel.so";
    unnamed.Initialize();
    EXPECT_EQ(unnamed.Name, YString("YQuandel"));

    YModule located;
    located.Initialize();
    EXPECT_EQ(located.Path, YModule::GetMainBundlePath());
    EXPECT_FALSE(located.Path.IsEmpty());
}

// Points both data roots at a temporary folder through environment variables, so the tests never
// touch the real data folders. The module's name gives its subfolder, "Quandel".
class YModuleDataPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old values must be read before they are overwritten below.
        Remember("YQ_USER_DATA_HOME", m_savedUser, m_hadUser);
        Remember("YQ_GLOBAL_DATA_HOME", m_savedGlobal, m_hadGlobal);
        setenv("YQ_USER_DATA_HOME", (m_folder / "user").c_str(), 1);
        setenv("YQ_GLOBAL_DATA_HOME", (m_folder / "global").c_str(), 1);
        m_module.Name = "Quandel";
    }
    void TearDown() override
    {
        Restore("YQ_USER_DATA_HOME", m_savedUser, m_hadUser);
        Restore("YQ_GLOBAL_DATA_HOME", m_savedGlobal, m_hadGlobal);
    }

    // The value is copied because a later setenv may invalidate the pointer from getenv. The flag
    // tells an unset variable from an empty one.
    static void Remember(const char* name, std::string& value, bool& had)
    {
        const char* current = std::getenv(name);
        had = current != nullptr;
        value = had ? current : "";
    }
    // A variable that was not set is removed again, since setting it to an empty string would
    // leave it defined.
    static void Restore(const char* name, const std::string& value, bool had)
    {
        if (had)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    }

    // The expected path for "Presets" is user/Vornaxis/Presets inside the temporary folder.
    std::string User(const std::string& relative) const { return m_folder / ("user/Vornaxis/" + relative); }
    std::string Global(const std::string& relative) const
    {
        return m_folder / ("global/Vornaxis/" + relative);
    }

    YTemporaryFolder m_folder;
    YModule m_module;
    std::string m_savedUser;
    std::string m_savedGlobal;
    bool m_hadUser = false;
    bool m_hadGlobal = false;
};

TEST_F(YModuleDataPathTest, DataFoldersAreMadeInsideTheDataRoots)
{
    // An empty name gives the data folder without a trailing slash, so the expectation is spelled
    // out here: User("") would end in one.
    EXPECT_EQ(ToStd(m_module.GetDataPath_User("")), m_folder / "user/Vornaxis");
    EXPECT_EQ(ToStd(m_module.GetDataPath_User("Presets")), User("Presets"));
    EXPECT_EQ(ToStd(m_module.GetDataPath_Global("Data")), Global("Data"));
    // Asking for the path is enough to create the folder.
    EXPECT_TRUE(std::filesystem::is_directory(User("Presets")));
    EXPECT_TRUE(std::filesystem::is_directory(Global("Data")));
}

TEST_F(YModuleDataPathTest, UserFileIsSeededFromTheGlobalFolderOnFirstUse)
{
    // The global side holds a file and a folder for the module, and one file outside the module's
    // folder.
    std::filesystem::create_directories(Global("Quandel/Styles"));
    YTemporaryFolder::WriteFile(Global("Quandel/settings.xml"), "global");
    YTemporaryFolder::WriteFile(Global("Quandel/Styles/dark.xml"), "dark");
    YTemporaryFolder::WriteFile(Global("shared.xml"), "shared");
    struct Case
    {
        const char* file;
        bool inModuleFolder;
        const char* user;     // expected user path, relative to the user data folder
        const char* copied;   // a file the copy brings (relative to the user data folder), or null
        const char* contents; // its contents
    };
    // The cases copy a single file, a folder with its contents and a file outside the module's
    // folder. The last has no global source, so nothing is copied.
    const Case cases[] = {
        {"settings.xml", true, "Quandel/settings.xml", "Quandel/settings.xml", "global"},
        {"Styles", true, "Quandel/Styles", "Quandel/Styles/dark.xml", "dark"},
        {"shared.xml", false, "shared.xml", "shared.xml", "shared"},
        {"missing.xml", true, "Quandel/missing.xml", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        // The user path is returned even when there was nothing to copy, so a caller can create
        // the file there.
        EXPECT_EQ(ToStd(m_module.GetDataPath_File_User(c.file, c.inModuleFolder)), User(c.user)) << c.file;
        if (c.copied != nullptr)
            EXPECT_EQ(YTemporaryFolder::ReadFile(User(c.copied)), c.contents) << c.file;
        else
            EXPECT_FALSE(std::filesystem::exists(User(c.user))) << c.file;
    }
    EXPECT_TRUE(std::filesystem::is_directory(User("Quandel")));

    // A second call finds the user's copy and copies nothing.
    YTemporaryFolder::WriteFile(Global("Quandel/settings.xml"), "changed");
    // The global file now reads "changed", so a second copy would show in the contents. The user's
    // version has to survive.
    EXPECT_EQ(ToStd(m_module.GetDataPath_File_User("settings.xml", true)), User("Quandel/settings.xml"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(User("Quandel/settings.xml")), "global");
    // The global lookup gives the global path even though a user copy exists.
    EXPECT_EQ(ToStd(m_module.GetDataPath_File_Global("settings.xml", true)), Global("Quandel/settings.xml"));
}

TEST_F(YModuleDataPathTest, DocumentationIsReadFromTheDocumentationFolder)
{
    std::filesystem::create_directories(Global("Data/DocEffects"));
    // The explicit length of 18 keeps the text behind the embedded zero byte, where a C string
    // would end after "Cut".
    YTemporaryFolder::WriteFile(Global("Data/DocEffects/Filter.txt"),
                                std::string("Cut\0off\x01 and\tres\r\n", 18));
    m_module.DocumentationFolder = "DocEffects";
    // The zero byte becomes a line break, the control character 1 and the carriage return are
    // dropped, and the tab and line feed stay.
    EXPECT_EQ(m_module.LoadDocumentation("Filter"), YString("Cut\noff and\tres\n"));
    // A missing file gives an empty text and no exception.
    EXPECT_EQ(m_module.LoadDocumentation("Missing"), YString());
    m_module.DocumentationFolder = "Doc";
    // The same name now resolves to the folder "Doc", which was never made, so the folder is
    // looked up at each call.
    EXPECT_EQ(m_module.LoadDocumentation("Filter"), YString());
}

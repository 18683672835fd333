// Tests of the directory page: proposals, which rows are needed, browsing and the folders written.
#include "installer/wizard/YDirectorySetupPage.h"

#include "YSetupWizardTestSupport.h"
#include "gui/YFindControl.h"
#include "gui/widgets/text/YEdit.h"
#include "installer/wizard/YSetupBrowse.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Browse is a plain function with no captures, so the test hands it the folder to answer with, and
// learns where browsing started, through these two variables.
std::string g_browsedTo;
std::string g_browsedFrom;

// Stands in for the folder chooser: it records the folder it was given, answers with g_browsedTo
// and returns true, as if the user had confirmed.
bool Browse(YControl*, const YString&, const YString& current, YString& chosen)
{
    g_browsedFrom = YTestText(current);
    chosen = YString::FromUTF8(g_browsedTo.c_str());
    return true;
}

// The index counts directory items alone: && tests the name first, so seen does not advance on
// other children. With files before or between the directories, index 1 is still the second
// directory. "missing" tells a wrong index from an attribute that is absent, which gives the empty
// default.
std::string Attribute(YXmlItem& definition, int index, const char* name)
{
    int seen = 0;
    for (int i = 0; i < definition.GetSubItemCount(); ++i)
        if (definition.GetSubItemAt(i)->GetName().EqualsNoCase("directory") && seen++ == index)
            return YTestText(definition.GetSubItemAt(i)->GetAttribute(name, YString()));
    return "missing";
}
} // namespace

TEST(YDirectorySetupPageTest, ProposalsFollowTheDefaultsThatExist)
{
    struct Case
    {
        std::vector<std::string> existing;
        std::string expected;
    };
    // The candidates are tried in the order Nowhere/App (the attribute), Missing/App,
    // {userdata}/App (the child items). The plain default, Ignored, is not proposed in these
    // cases, since defaults for the platform are given.
    const std::string directory =
        "<directory id=\"data\" name=\"Data\" defaultmac=\"@ROOT@/Nowhere/App\" default=\"@ROOT@/Ignored\">"
        "<defaultmac>@ROOT@/Missing/App</defaultmac><defaultmac>{userdata}/App</defaultmac></directory>";
    // An existing folder comes before one that could be created: in the first case
    // userdata/Vornaxis/App exists and is taken. With "Missing" made, two candidates have an
    // existing parent and the earlier one, Missing/App, wins. In the last case two candidates
    // exist in full and again the earlier one wins.
    const Case cases[] = {
        {{"userdata/Vornaxis/App"}, "userdata/Vornaxis/App"},
        // None exists: the first alternative whose parent exists.
        {{"Missing"}, "Missing/App"},
        {{}, "userdata/Vornaxis/App"},
        {{"Nowhere"}, "Nowhere/App"},
        {{"Nowhere/App", "userdata/Vornaxis/App"}, "Nowhere/App"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        YEngineRoot root;
        YHeadlessWindows gui;
        // Made in every case, so the {userdata} candidate has an existing parent even when the
        // case adds no folder. The empty case depends on this.
        std::filesystem::create_directories(root / "userdata/Vornaxis");
        for (const std::string& folder : c.existing)
            std::filesystem::create_directories(root / folder);
        YWizardPackage package(YWithRoot("<installation name=\"Test\">" + directory +
                                             "<files name=\"Core\" destination=\"{data}/x\"/></installation>",
                                         root.Path()));
        YSetupWindow window(package.Library);
        auto* page = static_cast<YDirectorySetupPage*>(window.FindPage("directories"));
        ASSERT_EQ(window.CurrentPage, window.FindPage("components"));
        // The wizard still stands on the components page and is not run here, so the rows are
        // filled by a direct call.
        page->LoadDirectories();
        EXPECT_EQ(YTestText(page->GetEdits()[0]->GetText()), root / c.expected);
    }
}

TEST(YDirectorySetupPageTest, OnlyNeededRowsAreEnabledAndBrowsingKeepsTheLastName)
{
    YEngineRoot root;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    std::filesystem::create_directories(root / "apps");
    // Five directories give three rows: destination, plugins and hidden. "wide" (x64) and "other"
    // (mac "0") get none and end up as not available. Core's destination names {destination},
    // which makes that row needed.
    YWizardPackage package(
        YWithRoot("<installation name=\"Test\">"
                  "<directory id=\"destination\" name=\"Program folder\" "
                  "default=\"@ROOT@/apps/Editor\">Where it goes</directory>"
                  "<directory id=\"plugins\" name=\"Plug-ins\" default=\"@ROOT@/plugins\">Unused</directory>"
                  "<directory id=\"hidden\" name=\"Hidden\" Hidden=\"1\" default=\"@ROOT@/hidden\"/>"
                  "<directory id=\"wide\" name=\"Wide\" x64=\"1\" default=\"@ROOT@/wide\"/>"
                  "<directory id=\"other\" name=\"Other\" mac=\"0\" default=\"@ROOT@/other\"/>"
                  "<files name=\"Core\" destination=\"{destination}/core\"/>"
                  "<files name=\"Plug-ins\" configurations=\"\" destination=\"{PLUGINS}/x\"/></installation>",
                  root.Path()));
    YSetupWindow window(package.Library);
    auto* page = static_cast<YDirectorySetupPage*>(window.FindPage("directories"));
    ASSERT_EQ(page->GetEdits().size(), 3u);
    // Each folder edit has the on-screen keyboard's button; the hidden row's is hidden with it.
    for (YEdit* edit : page->GetEdits())
        EXPECT_NE(YFindControlById(edit, "Key"), nullptr) << YTestText(edit->Id);
    // The hook stays set beyond the run, so it is taken back right after it; otherwise a later
    // test in the same process would browse through this function.
    YSetSetupBrowseHook(&Browse);
    // The chosen folder does not end in the program's name. The page is expected to append the
    // last name of the old path: tools becomes tools/Editor.
    g_browsedTo = root / "tools";
    std::vector<std::string> seen;
    YRunWizard(gui, window,
               [&]
               {
                   YWizardClick(gui, *window.GetNextButton());
                   seen.push_back(YWizardState(window));
                   // One digit for each of the first two rows: "10" means destination can be
                   // edited and plugins cannot.
                   seen.push_back(std::to_string(page->GetEdits()[0]->Flags.Get(Enabled)) +
                                  std::to_string(page->GetEdits()[1]->Flags.Get(Enabled)));
                   YWizardClick(gui, *page->GetButtons()[0]);
                   YShootDialog(gui, window, "installer-wizard-directories");
                   // Next writes the paths into the definition and moves on to processing, which
                   // creates the folder checked at the end.
                   YWizardClick(gui, *window.GetNextButton());
               });
    YSetSetupBrowseHook(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"directories prev:ve next:ve exit:v", "10"}));
    // Browsing starts from the proposed path, although only its parent, apps, exists on disk.
    EXPECT_EQ(g_browsedFrom, root / "apps/Editor");
    YXmlItem& definition = package.Library.Definition;
    EXPECT_EQ(Attribute(definition, 0, "path"), root / "tools/Editor");
    EXPECT_EQ(Attribute(definition, 0, "Available"), "1");
    EXPECT_EQ(Attribute(definition, 1, "Available"), "0");
    // A directory that is not needed still gets its path written; Available "0" is what marks it
    // as unused. The hidden row's path is written likewise.
    EXPECT_EQ(Attribute(definition, 1, "path"), root / "plugins");
    EXPECT_EQ(Attribute(definition, 2, "path"), root / "hidden");
    EXPECT_EQ(Attribute(definition, 3, "Available"), "0");
    EXPECT_EQ(Attribute(definition, 4, "Available"), "0");
    // The processing page made the folder of the needed directory only.
    EXPECT_TRUE(std::filesystem::is_directory(root / "tools/Editor"));
    EXPECT_FALSE(std::filesystem::exists(root / "plugins"));
}

// Tests of window state files: the geometry a window takes back, the file, its name and damaged files.
#include "core/module/YModule.h"
#include "gui/controls/YControl.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YHostileDocument.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "text/xml/YXmlItem.h"
#include "text/xml/YXmlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
// The one state file of that name under the folder, or empty.
std::string FindStateFile(const YTemporaryFolder& folder, const std::string& name)
{
    // Only the last path component is compared, so the depth of the file below the folder does not
    // matter. The first match ends the search, and a folder without a match gives an empty string,
    // which the caller has to check before reading.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.path().filename() == name)
            return entry.path().string();
    return std::string();
}

// A module whose user data folder is inside `folder`.
struct StateFiles
{
    StateFiles()
        : data("YQ_USER_DATA_HOME", folder.Path())
    {
        module.Name = "YQuandel";
    }
    // The declaration order matters: members are built from top to bottom, so the folder exists
    // before its path goes into the environment variable, and the variable is set before the
    // module is built. Destruction runs in reverse, so the folder goes last.
    YTemporaryFolder folder;
    YScopedEnvironment data;
    YModule module;
};
} // namespace

TEST(YControlWindowStateTest, AStoredGeometryIsPlacedInsideTheScreenArea)
{
    struct Case
    {
        // The attributes are the input, and the fields after them are what the window must report
        // once the state is loaded. A row with `restored` false expects the starting geometry,
        // 300,200 for both position and size.
        const char* name;
        const char* attributes;
        YVector2DT<int> position;
        YVector2DT<int> size;
        bool maximized;
        bool restored;
    };
    // The area is 1920 by 1080 pixels. A window 400 wide stored at x 1800 would end at 2200, so it
    // moves to 1920 - 400 = 1520. In the same way 900 by 700 stored at 2500,1200 lands on 1920 -
    // 900 = 1020 and 1080 - 700 = 380.
    const Case cases[] = {
        {"moved left into the area",
         R"(windowposx="1800" windowposy="100" windowsizex="400" windowsizey="300")",
         {1520, 100},
         {400, 300},
         false,
         true},
        {"maximized, the position not applied",
         R"(maximized="1" windowposx="10" windowposy="10")",
         {0, 0},
         {1920, 1080},
         true,
         true},
        {"the unset position",
         R"(windowposx="2147483647" windowposy="5")",
         {300, 200},
         {300, 200},
         false,
         false},
        {"no position", R"(windowsizex="500" windowsizey="400")", {300, 200}, {300, 200}, false, false},
        {"far outside", R"(windowposx="5000" windowposy="100")", {300, 200}, {300, 200}, false, false},
        {"above and left of the area",
         R"(windowposx="-100" windowposy="-50")",
         {0, 0},
         {300, 200},
         false,
         true},
        {"larger than the area",
         R"(windowposx="0" windowposy="0" windowsizex="2500" windowsizey="1200")",
         {0, 0},
         {1920, 1080},
         false,
         true},
        {"sizes of 0 or less are ignored",
         R"(windowposx="100" windowposy="90" windowsizex="0" windowsizey="-5")",
         {100, 90},
         {300, 200},
         false,
         true},
        {"numbers beyond 64 bits read as the unset position",
         R"(windowposx="99999999999999999999" windowposy="99999999999999999999")",
         {300, 200},
         {300, 200},
         false,
         false},
        {"a size beyond 64 bits lies far outside",
         R"(windowposx="100" windowposy="100" windowsizex="99999999999999999999" windowsizey="300")",
         {300, 200},
         {300, 200},
         false,
         false},
        {"a position far below 64 bits lies far outside",
         R"(windowposx="-99999999999999999999" windowposy="50" windowsizex="99999999999999999999")",
         {300, 200},
         {300, 200},
         false,
         false},
        {"the largest position and size together",
         R"(windowposx="2147483646" windowposy="2147483646" windowsizex="2147483647" windowsizey="2147483647")",
         {300, 200},
         {300, 200},
         false,
         false},
        {"partly off the right and bottom edges, brought back on",
         R"(windowposx="2500" windowposy="1200" windowsizex="900" windowsizey="700")",
         {1020, 380},
         {900, 700},
         false,
         true},
        {"a text reads as its leading digits",
         R"(windowposx="12abc" windowposy="x")",
         {12, 0},
         {300, 200},
         false,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets its own display and window, so a maximized or moved window cannot
        // influence the next row.
        YHeadlessWindows gui;
        // The right and bottom values are the last pixels inside the area, which is why the
        // maximized row expects 1920 by 1080 and not 1919 by 1079.
        gui.display->SetWorkArea({0, 0, 1919, 1079});
        auto window = gui.MakeWindow({300, 200}, {300, 200});
        window->Flags.Clear(AutoSaveState);
        window->ShowWindow();
        gui.Pump();
        YMemoryStream stream;
        YFillStream(stream, std::string("<ControlState ") + c.attributes + "/>");
        YXmlItem parsed;
        // Every row is well-formed XML, even those with absurd numbers. A parse failure therefore
        // stops the test, as LoadState would have nothing meaningful to work on.
        ASSERT_TRUE(parsed.Parse(stream));
        window->LoadState(parsed);
        EXPECT_EQ(window->IsMaximized(), c.maximized);
        // Geometry is taken as a whole or not at all: the row with a valid size of 500 by 400 but
        // no position keeps the old size too. Maximizing counts as restored although its position
        // is not applied.
        EXPECT_EQ(window->Flags.Get(GeometryRestored), c.restored);
        EXPECT_EQ(window->Position, c.position);
        EXPECT_EQ(window->Size, c.size);
    }
}

TEST(YControlWindowStateTest, AWindowReopensWhereItWasLeft)
{
    StateFiles files;
    YHeadlessWindows gui(&files.module);
    gui.display->SetWorkArea({0, 0, 1919, 1079});
    auto make = [&]
    {
        auto window = gui.MakeWindow({300, 200}, {300, 200});
        window->Flags.Set(MoveToScreenCenter);
        auto* advanced = new YControl(window.get(), YString("Advanced"));
        advanced->Flags.Set(Collapsable);
        advanced->Size = {50, 20};
        return window;
    };
    auto first = make();
    // The expected centre follows from the last pixels of the area with integer division: (1919 -
    // 300) / 2 = 809 and (1079 - 200) / 2 = 439.
    first->ShowWindow();
    gui.Pump();
    // Centred without a file.
    EXPECT_EQ(first->Position, (YVector2DT<int>{809, 439}));
    first->SetWindowPosition({500, 300});
    first->Children[0]->SetCollapsed(true);
    // Hiding the window is what writes the file, so the move and the collapse have to come before
    // it.
    first->HideWindow();
    gui.Pump();
    const std::string path = FindStateFile(files.folder, "Window_w.winstate");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(
        YTemporaryFolder::ReadFile(path),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ControlState windowposx=\"500\" windowposy=\"300\" "
        "windowsizex=\"300\" windowsizey=\"200\"><Advanced collapsed=\"1\"/>\n</ControlState>\n");

    // Shown again in the same run: the file is not read a second time.
    first->SetWindowPosition({700, 400});
    // The file still holds 500,300 at this point, so a second read would undo the move to 700,400
    // made while the window was hidden.
    first->ShowWindow();
    EXPECT_EQ(first->Position, (YVector2DT<int>{700, 400}));

    // A new window of the same id reads it, and is not centred.
    auto second = make();
    // The first window has not been hidden since its move to 700,400, so the file still says
    // 500,300 and that is what the second one gets.
    second->ShowWindow();
    gui.Pump();
    EXPECT_EQ(second->Position, (YVector2DT<int>{500, 300}));
    EXPECT_TRUE(second->Children[0]->IsCollapsed());
    EXPECT_TRUE(second->Flags.Get(StateLoaded));
}

TEST(YControlWindowStateTest, AWindowMadeToItsContentsIsSizedForTheStatesItsFileRestores)
{
    StateFiles files;
    YHeadlessWindows gui(&files.module);
    // A window as tall as its column: a group of at least 120 pixels, 12 while collapsed.
    auto make = [&](const char* id, bool collapsed)
    {
        // The id becomes part of the state file name, so the two ids used below keep the windows
        // from sharing a file.
        auto window = std::make_unique<YWindow>(nullptr, YString(id), YString("Window"), 1);
        window->Flags.Clear(MoveToScreenCenter);
        window->SetWindowPosition({300, 200});
        new YLayoutTop(window.get());
        auto* advanced = new YControl(window.get(), YString("Advanced"));
        advanced->Flags.Set(Collapsable);
        advanced->MinimalClientSize = {80, 120};
        window->Layouts.back()->AddControl(advanced);
        advanced->SetCollapsed(collapsed);
        return window;
    };
    // This window is never shown and is gone at the end of the statement. It only supplies the
    // path, so the file can be in place before the real window opens.
    const std::string path = YToStd(make("restored", false)->GetWindowStateFileName());
    // The file has no geometry attributes, so the height of the restored window can only come from
    // its contents.
    YTemporaryFolder::WriteFile(path, "<ControlState><Advanced collapsed=\"1\"/></ControlState>");

    auto collapsed = make("collapsed", true);
    collapsed->ShowWindow();
    auto restored = make("restored", false);
    restored->ShowWindow();
    gui.Pump();
    // If the file had not collapsed the group, the comparisons below would set two different
    // states against each other.
    ASSERT_TRUE(restored->Children[0]->IsCollapsed());
    EXPECT_EQ(collapsed->Size.y, 12);
    // One window was collapsed before it was shown, the other by its file while being shown. Equal
    // sizes prove that the restored state is counted in the fitting; measured too early, the group
    // would still demand its 120 pixels.
    EXPECT_EQ(restored->MinimalSize, collapsed->MinimalSize);
    EXPECT_EQ(restored->Size, collapsed->Size);
}

TEST(YControlWindowStateTest, ADamagedFileIsKeptAsideAndNeverOverwritten)
{
    StateFiles files;
    YHeadlessWindows gui(&files.module);
    // The probe has the same id as the window made later and so yields the same path. It is
    // destroyed before the file is written.
    auto probe = gui.MakeWindow({0, 0}, {300, 200});
    const std::string path = YToStd(probe->GetWindowStateFileName());
    probe.reset();
    ASSERT_FALSE(path.empty());
    // The text starts with a readable position and then breaks off. The 5 must not reach the
    // window, which is checked by its position staying at 300,200.
    const std::string damaged = "<ControlState windowposx=\"5\" <<<";
    YTemporaryFolder::WriteFile(path, damaged);

    auto window = gui.MakeWindow({300, 200}, {300, 200});
    window->ShowWindow();
    gui.Pump();
    EXPECT_EQ(window->Position, (YVector2DT<int>{300, 200}));
    EXPECT_FALSE(window->Flags.Get(GeometryRestored));
    EXPECT_EQ(YTemporaryFolder::ReadFile(path + ".damaged"), damaged);
    EXPECT_FALSE(std::filesystem::exists(path));

    // With the damaged file moved out of the way, hiding writes a new one under the normal name.
    // The copy set aside must survive that save unchanged.
    window->HideWindow();
    YXmlItem fresh;
    ASSERT_NO_THROW(fresh.LoadFromFile(YFromStd(path)));
    EXPECT_EQ(fresh.GetAttribute(YString("windowposx"), YString()), YString("300"));
    EXPECT_EQ(YTemporaryFolder::ReadFile(path + ".damaged"), damaged);
}

TEST(YControlWindowStateTest, AHugeFileIsRefusedAtOnceKeptAsideAndNeverWrittenBack)
{
    // The first size is 60 * 1048576 = 62914560 bytes, the second is about a thirtieth of it. Both
    // must be refused in the same way.
    for (const int64_t bytes : {int64_t(60) << 20, int64_t(1900000)})
    {
        SCOPED_TRACE(bytes);
        StateFiles files;
        YHeadlessWindows gui(&files.module);
        auto probe = gui.MakeWindow({0, 0}, {300, 200});
        const std::string path = YToStd(probe->GetWindowStateFileName());
        probe.reset();
        ASSERT_FALSE(path.empty());
        const int64_t size = YWriteManyElements(path, "ControlState", bytes);

        auto window = gui.MakeWindow({300, 200}, {300, 200});
        // Measuring starts after the file is written and the window is made, so the limits cover
        // only showing the window and handling its events.
        const YCostProbe cost;
        window->ShowWindow();
        gui.Pump();
        EXPECT_LT(cost.Seconds(), 1.0);
        EXPECT_LT(cost.PeakGrowth(), int64_t(100) << 20);
        EXPECT_EQ(window->Position, (YVector2DT<int>{300, 200}));
        EXPECT_FALSE(window->Flags.Get(GeometryRestored));
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
        EXPECT_FALSE(std::filesystem::exists(path));

        // The next save writes the window's own small state, not the junk.
        window->HideWindow();
        EXPECT_LT(std::filesystem::file_size(path), 1000u);
        EXPECT_EQ(int64_t(std::filesystem::file_size(path + ".damaged")), size);
    }
}

TEST(YControlWindowStateTest, IdsThatCouldLeaveTheFolderGiveSafeFileNames)
{
    // A literal with a NUL inside would end there when read as a C string, so the id is put
    // together in three steps.
    YString withNul("a");
    withNul += char16_t(0);
    withNul += "b";
    struct Case
    {
        YString id;
        const char* file;
    };
    // Slash and NUL each turn into an underscore. Dots are replaced when the id consists of
    // nothing else, so ".." gives two underscores after "Window_", while "x.y" keeps its dot. The
    // leading slash in the expected text proves that the name starts directly below its folder.
    const Case cases[] = {
        {YString("main"), "/Window_main.winstate"}, {YString("a/b"), "/Window_a_b.winstate"},
        {YString("."), "/Window__.winstate"},       {YString(".."), "/Window___.winstate"},
        {YString("x.y"), "/Window_x.y.winstate"},   {withNul, "/Window_a_b.winstate"},
    };
    StateFiles files;
    YHeadlessWindows gui(&files.module);
    for (const Case& c : cases)
    {
        YWindow window(nullptr, c.id, YString("Window"), 1);
        const YString path = window.GetWindowStateFileName();
        const YString expected(c.file);
        // The folder part differs from run to run, so only the tail is compared. This check keeps
        // the start index passed to Mid from going negative.
        ASSERT_GE(path.GetLength(), expected.GetLength());
        EXPECT_EQ(path.Mid(path.GetLength() - expected.GetLength()), expected) << c.file;
    }
}

// Tests of the help window: how help is gathered and assembled, the viewers, the help keys and the help
// caption button on the headless window system.
#include "gui/help/YHelpWindow.h"

#include "core/files/YFile.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YContentSTML.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/dialogs/YViewer.h"
#include "gui/help/YHelpMarkup.h"
#include "gui/help/YHelpTestSupport.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YPanel.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

namespace
{
// Stands before each piece of gathered help, the first one included.
const std::string kSeparator = "<justify><s/></justify>";
// Expected only where a window's text is put together from its children; a control that shows a
// single help text goes without it.
const std::string kHint =
    "<p/><p><i><cgreen>Move mouse cursor on a control and press F1 to get detailed info "
    "about it. If the F1 key is captured by another application, try using Ctrl+F1 or "
    "Ctrl+H.</cgreen></i></p>";

// The assembled text without the tag sets, and the control whose help it is.
std::string Body(YControl* control, YControl** shown = nullptr)
{
    // Filled in by the call through a reference, and passed on only when the caller asked for it.
    YControl* whose = nullptr;
    const std::string text = YTestText(YAssembleHelpText(control, whose));
    if (shown != nullptr)
        *shown = whose;
    const std::string sets = YTestText(YHelpTagSets());
    // Without help there are no tag sets either, so an empty text must return before the prefix is
    // checked.
    if (text.empty())
        return text;
    // The tag sets are checked here once, so that the tests can compare just the part that
    // differs.
    EXPECT_EQ(text.rfind(sets, 0), 0u);
    return text.substr(sets.size());
}

// The text the viewer of a help window shows.
std::string ShownText(YControl& window)
{
    // Any other kind of window gives an empty text instead of a crash, and the caller's comparison
    // then fails with a readable message.
    auto* viewer = dynamic_cast<YViewerWindow*>(&window);
    if (viewer == nullptr)
        return std::string();
    auto* text = dynamic_cast<YControlContent*>(viewer->GetViewer()->GetText());
    return text == nullptr ? std::string() : YTestText(text->GetContentRef().GetText());
}

// A button that notes the help requests it passes on.
class AskingButton : public YButton
{
public:
    using YButton::YButton;
    // Notes the request before passing it on, because the base call may open a modal window and
    // not come back until that is closed.
    void ShowHelp(int32_t mode, YControl* control) override
    {
        asked.push_back({mode, control});
        YButton::ShowHelp(mode, control);
    }
    std::vector<std::pair<int32_t, YControl*>> asked;
};

// Whether the viewer of a help window shows styled text.
bool ShowsStyledText(YControl& window)
{
    auto* viewer = dynamic_cast<YViewerWindow*>(&window);
    auto* text = viewer == nullptr ? nullptr : dynamic_cast<YControlContent*>(viewer->GetViewer()->GetText());
    // Content that is not styled text makes YContentSTMLOf return null, which tells the two forms
    // apart.
    return text != nullptr && YContentSTMLOf(text->GetContentRef().GetData()) != nullptr;
}

// Looks at direct children only, not deeper, and returns null when no id matches.
YControl* FindChild(YControl& parent, const char* id)
{
    for (YControl* child : parent.Children)
        if (YTestText(child->Id) == id)
            return child;
    return nullptr;
}
} // namespace

// Covers three sources in turn: a control that defers to its parent, a window that collects from
// its children, and a window with nothing to show.
TEST(YHelpWindowTest, HelpIsGatheredUpTheParentChainAndFromTheSubControls)
{
    YControl window(nullptr, YString("w"));
    auto* panel = new YControl(&window, YString("panel"));
    auto* deferring = new YControl(panel, YString("deferring"));
    deferring->Flags.Set(UseParentHelp);
    deferring->SetHelp(YString("own"));

    // The parent's text wins when it has one; otherwise the control's own stands.
    YControl* shown = nullptr;
    panel->SetHelp(YString("parent"));
    // Keeps the texts of the panel's own children out, so that the expected result is the panel's
    // text alone.
    panel->Flags.Clear(SubcontrolHelp);
    EXPECT_EQ(Body(deferring, &shown), kSeparator + "parent");
    EXPECT_EQ(shown, panel);
    panel->SetHelp(YString());
    EXPECT_EQ(Body(deferring, &shown), kSeparator + "own");
    // The text is now the deferring control's own, yet the control reported as shown is still the
    // panel.
    EXPECT_EQ(shown, panel);

    // A window without help of its own: its visible children's texts, a help group's children, the hint.
    YControl main(nullptr, YString("main"));
    (new YControl(&main, YString("a")))->SetHelp(YString("first"));
    auto* hidden = new YControl(&main, YString("hidden"));
    hidden->SetHelp(YString("never"));
    // Has a help text like its siblings; being invisible is the sole reason for its absence from
    // the result.
    hidden->Flags.Clear(Visible);
    auto* group = new YControl(&main, YString("group"));
    // Lets the collection reach one level further down, so that "second" is found inside the
    // group.
    group->Flags.Set(HelpGroup);
    (new YControl(group, YString("b")))->SetHelp(YString("second"));
    auto* button = new YCaptionButton(YString("Pin"), YContent(), false);
    button->help = YString("pins");
    main.AddCaptionButton(button);
    // The caption button's text comes first although the button was added last. The children
    // follow in creation order, and the hint closes the text.
    EXPECT_EQ(Body(&main), kSeparator + "pins" + kSeparator + "first" + kSeparator + "second" + kHint);

    // Nothing anywhere: no text.
    YControl bare(nullptr, YString("bare"));
    EXPECT_EQ(Body(&bare), "");
}

TEST(YHelpWindowTest, AControlWithUsageHintsGetsBothHeadingsAndOneListLinePerHint)
{
    // The check grid stands for any control whose kind writes "control" and "controlitem".
    YControl window(nullptr, YString("w"));
    auto* grid = new YCheckGrid(&window, YString("grid"), {4, 2}, false);
    grid->SetHelp(YString("Chooses the steps."));
    // The grid is asked directly for its usage hints, so the expected text follows the widget's
    // wording instead of repeating it here.
    YXmlItem item("doc");
    grid->GenerateHelp(item);
    std::string list;
    // Each sub-item stands for one hint and becomes one list line, in the order the grid wrote
    // them.
    for (int i = 0; i < item.GetSubItems().GetCount(); ++i)
        list += "<li>" + YTestText(item.GetSubItems()[i]->GetText()) + "</li>";
    // With no hints at all the comparison below could still pass without testing a single list
    // line.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(Body(grid), "<center invert=1 singleline=1><l2>Control meaning</l2></center>" + kSeparator +
                              "Chooses the steps.<p/><center invert=1 singleline=1><l2>General control "
                              "usage</l2></center><tr><td><justify></justify>" +
                              YTestText(item.GetAttribute(YString("control"), YString())) + list +
                              "</td></tr>");
}

// Sends real key events through the headless display, so the path from key press through the
// control under the pointer to the help window is covered. The second case goes on to the written
// page and the browser call.
TEST(YHelpWindowTest,
     HelpKeysOpenTheHelpOfTheControlUnderTheMouseAndDisplayInWebBrowserWritesTheDocumentation)
{
    // Declared before the window system so that the data folders are redirected before it starts
    // and until it is gone.
    YDocumentationData data;
    YRecordingPrograms programs({"xdg-open"});
    YHeadlessWindows gui(&data.module);
    YModalScript script(gui);
    auto window = gui.MakeWindow({100, 100}, {200, 120});
    window->Id = "Tester";
    auto* button = new AskingButton(window.get(), YString("run"), YContent::FromText(YString("Run")));
    button->Position = {20, 20};
    button->Size = {80, 30};
    button->SetHelp(YString("<name>Run</name> starts the test."));
    window->ShowWindow();
    gui.Pump();

    struct Case
    {
        const char* name;
        // Chooses how the script answers the help window: a click on its first button, or Return.
        bool generate;
        uint32_t keysym;
        uint32_t modifiers;
    };
    // The order matters: the first case expects no index file, and once the second has written one
    // it stays in the folder.
    for (const Case c : {Case{"F1, then OK closes the window", false, XK_F1, 0},
                         Case{"Ctrl+H, then the browser button documents", true, XK_h, YModifierCtrl}})
    {
        bool styled = false;
        // Each case must see just its own request, as the size is compared with 1 below.
        button->asked.clear();
        // Armed before the key is posted, because the help window is modal and has to be inspected
        // and answered while the pump is still running.
        script.Arm(
            [&](YControl& shown)
            {
                EXPECT_EQ(YTestText(shown.Id), "help");
                EXPECT_EQ(shown.MinimalClientSize.x, 400);
                EXPECT_FALSE(shown.Flags.Get(AutoSaveState));
                auto* viewer = dynamic_cast<YViewerWindow*>(&shown);
                // A failed assertion in here leaves only the lambda. The test then carries on with
                // styled still false, so the check after the pump fails too.
                ASSERT_NE(viewer, nullptr);
                const auto& row = viewer->GetButtons().layout->GetControls();
                ASSERT_EQ(row.size(), 2u);
                EXPECT_EQ(YTestText(row[0]->Id), "Generate");
                EXPECT_EQ(row[1], viewer->GetButtons().ok);
                // Read now, since the window no longer exists when the pump returns.
                styled = ShowsStyledText(shown);
                if (c.generate)
                    script.Click(*row[0]);
                else
                    script.Return(shown);
            });
        YDisplayEvent key;
        key.type = YDisplayEventType::KeyDown;
        key.window = gui.system->GetNativeWindow(window.get());
        key.keysym = c.keysym;
        // A function key carries no text, while the letter key brings its character along with the
        // key symbol.
        key.text = c.keysym == XK_h ? "h" : "";
        key.modifiers = c.modifiers;
        // The key goes to the window, but the pointer decides whose help is shown. Window position
        // plus the control's origin plus 10 puts it just inside the button.
        gui.display->SetPointer(window->Position.x + button->WindowOrigin.x + 10,
                                window->Position.y + button->WindowOrigin.y + 10);
        gui.display->PostEvent(key);
        gui.Pump();
        EXPECT_TRUE(script.ran) << c.name;
        EXPECT_TRUE(styled) << c.name;
        ASSERT_EQ(button->asked.size(), 1u) << c.name;
        // The request has to arrive with mode 0 and name the button itself, not the window that
        // received the key.
        EXPECT_EQ(button->asked[0], std::make_pair(0, static_cast<YControl*>(button))) << c.name;
        const std::string index = data.GlobalDocumentation("Tester") + "/index.htm";
        EXPECT_EQ(std::filesystem::exists(index), c.generate) << c.name;
        if (c.generate)
        {
            EXPECT_NE(
                YTemporaryFolder::ReadFile(index).find("<span class=\"name\">Run</span> starts the test."),
                std::string::npos);
        }
        // Waits only when a browser call is expected; otherwise the log is read at once and each
        // F1 run is spared the full 5 seconds.
        EXPECT_EQ(programs.Log("xdg-open", c.generate), c.generate ? "file://" + index + "\n" : "") << c.name;
    }
    // Shows that the modal windows were ended by the script and not by a timeout.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

// The same lack of help is treated in two ways: a click on the help button gets an answer in a
// window, whereas a key press over the control stays silent.
TEST(YHelpWindowTest, TheHelpButtonOfAControlWithoutHelpSaysSoWhileF1ShowsNothing)
{
    YHeadlessWindows gui;
    YModalScript script(gui);
    auto window = gui.MakeWindow({100, 100}, {200, 120});
    auto* plain = new YControl(window.get(), YString("plain"));
    plain->Position = {10, 10};
    plain->Size = {40, 40};
    window->ShowWindow();
    gui.Pump();

    std::string shownText;
    // Starts as true, so the expectation below can hold only if the script has really looked for
    // the button.
    bool hasGenerate = true;
    script.Arm(
        [&](YControl& shown)
        {
            shownText = ShownText(shown);
            hasGenerate = FindChild(shown, "Generate") != nullptr;
            script.Return(shown);
        });
    // Outside documentation mode even Ctrl, Alt and Shift only ask for help.
    gui.display->SetPointer(0, 0, 0, YModifierCtrl | YModifierAlt | YModifierShift);
    // Returns only after the script has closed the message, so the captured values are ready on
    // the next line.
    plain->OnHelpButton();
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(shownText, "Sorry, no help is defined for this control.");
    EXPECT_FALSE(hasGenerate);

    // F1 over it: nothing opens (the armed script would find no modal window).
    window->ShowHelp(0, plain);
    EXPECT_EQ(YModalScript::FindModalWindow(), nullptr);
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST(YHelpWindowTest, TheHelpWindowShowsTheStyledHelpAboveItsTwoButtons)
{
    YHeadlessWindows gui;
    YShotStyle shots(gui);
    gui.display->SetWorkArea({0, 0, 1599, 899});
    YModalScript script(gui);
    auto window = gui.MakeWindow({100, 100}, {300, 200});
    auto* grid = new YCheckGrid(window.get(), YString("steps"), {8, 2}, false);
    grid->Size = {200, 50};
    grid->SetHelp(YString("<name>Steps</name> choose where the filter opens: each lit step opens it for "
                          "one <value>sixteenth</value>."));
    window->ShowWindow();
    gui.Pump();
    // The help window is gone once it returns: what the test needs of it is read while it shows.
    bool generateFound = false, generateVisible = false;
    script.Arm(
        [&](YControl& shown)
        {
            if (YControl* generate = FindChild(shown, "Generate"))
            {
                // Whether the button exists and whether it is visible are kept apart, so that a
                // failure tells which of the two went wrong.
                generateFound = true;
                generateVisible = generate->Flags.Get(Visible);
            }
            const YBitmap shot = YShootDialog(gui, shown, "help-window");
            // 400 is the minimal client width that the help window sets for itself, so the picture
            // cannot be narrower.
            EXPECT_GE(shot.GetSize().x, 400);
            script.Return(shown);
        });
    // The control is passed in directly, so this test needs neither a key event nor a pointer
    // position.
    window->ShowHelpWindow(1, grid);
    // If the script never ran, the expectations inside it would be skipped without a word; this
    // check makes that visible.
    EXPECT_TRUE(script.ran);
    EXPECT_TRUE(generateFound);
    EXPECT_TRUE(generateVisible);
}

TEST(YHelpWindowTest, APageThatCannotBeWrittenIsReportedInAnErrorBox)
{
    YDocumentationData data;
    // Neither data folder can hold the page: each is a file.
    std::filesystem::create_directories(data.folder.Path() + "/global");
    std::filesystem::create_directories(data.folder.Path() + "/user");
    // A plain file where a folder is needed makes creating anything below it fail, even for a user
    // whom access rights would not stop.
    YTemporaryFolder::WriteFile(data.folder.Path() + "/global/Vornaxis", "file");
    YTemporaryFolder::WriteFile(data.folder.Path() + "/user/Vornaxis", "file");
    YHeadlessWindows gui(&data.module);
    YModalScript script(gui);
    auto window = gui.MakeWindow({100, 100}, {200, 120});
    window->ShowWindow();
    gui.Pump();
    std::string caption;
    // The caption is copied while the box is open, and Return closes it so that the call below can
    // finish.
    script.Arm(
        [&](YControl& shown)
        {
            caption = YTestText(shown.Caption);
            script.Return(shown);
        });
    // The failure has to end inside the function as a message to the user; an exception that gets
    // out would fail here.
    EXPECT_NO_THROW(YShowDocumentationInBrowser(window.get()));
    EXPECT_TRUE(script.ran);
    EXPECT_EQ(caption, "Error");
}

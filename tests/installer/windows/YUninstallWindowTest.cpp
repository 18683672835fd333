// Tests of the uninstaller window on the headless display: its face, the note of reasons to a service on
// 127.0.0.1, the removal with its completion messages, Cancel, Update and a missing record.
#include "installer/windows/YUninstallWindow.h"

#include "core/files/YFile.h"
#include "gui/dialogs/YNoteWindow.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/text/YEdit.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/windows/YWindowTestSupport.h"
#include "text/net/YTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Template of the record that the uninstaller window reads from the current folder. @ROOT@ becomes
// the test's temporary folder, @EXTRA@ takes attributes of the installation element and @ITEMS@
// further child elements, so a test can vary the record without a second template. Installation
// fills it in and must exist before the window is made, because the window's constructor already
// looks for the record.
const char* const kState = R"(<installation name="Quandel" mainpath="@ROOT@/main" adminrights="0" @EXTRA@>
<files enabled="1" currentpath="@ROOT@/main/files"><file name="a.txt" op="create"/></files>
@ITEMS@</installation>)";

// An installation of one file in root/main, made the current folder.
struct Installation
{
    // The default attribute makes the window offer its Update button, which several tests need;
    // pass an empty string for a record without it.
    explicit Installation(const std::string& extra = "update=\"1\"", const std::string& items = "")
    {
        std::filesystem::create_directories(root / "main/files");
        std::filesystem::create_directories(root / "main/setup.app/Contents/MacOS");
        YTemporaryFolder::WriteFile(root / "main/files/a.txt", "a");
        std::string state = YWithRoot(kState, root.Path());
        // Both markers are 7 characters long and stand in the template once. Without its marker,
        // find would give npos and replace would throw std::out_of_range.
        state.replace(state.find("@EXTRA@"), 7, extra);
        state.replace(state.find("@ITEMS@"), 7, items);
        YTemporaryFolder::WriteFile(root / "main/setup.state", state);
        // Made last, since root/main has to exist before it can become the current folder.
        current = std::make_unique<YCurrentFolder>(root / "main");
    }
    // The whole main folder has to be gone, with the record and setup.app in it, not just the
    // listed a.txt.
    bool Removed() const { return !std::filesystem::exists(root / "main"); }

    YEngineRoot root;
    // A pointer because it can be filled only after the constructor has created the folder.
    // Declared after root, it is destroyed before it.
    std::unique_ptr<YCurrentFolder> current;
};

// The value of a form field, percent-decoded.
std::string FormField(const std::string& body, const std::string& name)
{
    const size_t start = body.find(name + "=");
    // The marker keeps a missing field apart from one sent empty, which the email check relies on.
    if (start == std::string::npos)
        return "<none>";
    const size_t from = start + name.size() + 1;
    // For the last field find gives npos; npos - from is still larger than what remains, and
    // substr cuts it at the end of the body.
    const std::string value = body.substr(from, body.find('&', from) - from);
    std::string decoded;
    for (size_t i = 0; i < value.size(); ++i)
    {
        if (value[i] == '%' && i + 2 < value.size() + 1)
        {
            // For "%41" the digits "41" read as hexadecimal give 65, the letter A. Adding 2 here
            // and 1 in the loop header moves past all three characters.
            decoded += char(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            decoded += value[i];
    }
    return decoded;
}

// The note service's address on the test server.
YString NoteAddress(const YTestServer& server)
{
    // The port is known only once the server runs, so the address is put together for each server.
    return YString::FromUTF8(("127.0.0.1:" + std::to_string(server.Port()) + "/submitnoteprog.php").c_str());
}

std::string ContentText(YControl* control)
{
    // The cast is unchecked: the control passed in must really be a YControlContent.
    return YTestText(static_cast<YControlContent*>(control)->GetContentRef().GetText());
}

class YUninstallWindowTest : public ::testing::Test
{
protected:
    // The service address is static and outlives a window. Clearing it here keeps one test's
    // server from being used by the next, even when an assertion ended the test early.
    ~YUninstallWindowTest() override { YNoteWindow::SetServiceAddress(YString()); }
    YHeadlessWindows gui;
};
} // namespace

TEST_F(YUninstallWindowTest, TheWindowAsksWithTheReasonsTheCommentsAndItsThreeButtons)
{
    Installation installation;
    YShotStyle style(gui);
    YUninstallWindow window(nullptr);
    ASSERT_TRUE(window.IsBuilt());
    EXPECT_EQ(YTestText(window.Id), "uninstaller");
    for (int32_t i = 0; i < YUninstaller::kReasonCount; ++i)
    {
        ASSERT_NE(window.GetReason(i), nullptr);
        EXPECT_EQ(YTestText(window.GetReason(i)->Id), "option" + std::to_string(i));
        EXPECT_EQ(window.GetReason(i)->GetStateValue(), 0);
    }
    ASSERT_NE(window.GetUpdateButton(), nullptr);
    EXPECT_EQ(ContentText(window.GetStatus()), "Preparing...");
    window.ShowAndActivate();
    YModalScript(gui).Click(*window.GetReason(2));
    // Lets the window handle the click before the state of the check box is read.
    gui.Tick();
    EXPECT_EQ(window.GetReason(2)->GetStateValue(), 1);
    window.GetDetails()->SetText(YString("Too heavy for my old laptop."));
    YShootDialog(gui, window, "installer-uninstall");
    EXPECT_GE(window.Size.x, 400);
}

TEST_F(YUninstallWindowTest, UpdateIsOfferedOnlyWhenTheRecordAsksForIt)
{
    // No attribute and "0" both mean no button. "2" does offer it, so the value is not compared
    // with 1 alone.
    for (auto [extra, offered] : {std::pair{"", false}, {"update=\"0\"", false}, {"update=\"2\"", true}})
    {
        SCOPED_TRACE(extra);
        Installation installation(extra);
        YUninstallWindow window(nullptr);
        EXPECT_EQ(window.GetUpdateButton() != nullptr, offered);
        EXPECT_NE(window.GetUninstallButton(), nullptr);
        EXPECT_NE(window.GetCancelButton(), nullptr);
    }
}

TEST_F(YUninstallWindowTest, UninstallSendsTheNoteRemovesTheInstallationAndSaysSo)
{
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            // The request is read in full before the reply goes out. A reply with no body after
            // the blank line stands for an accepted note.
            connection.ReadRequest();
            connection.Send("HTTP/1.0 200 OK\r\n\r\n");
        });
    // Set before the window is made, because the window decides during construction whether to
    // show its text about a missing note service.
    YNoteWindow::SetServiceAddress(NoteAddress(server));
    Installation installation;
    YUninstallWindow window(nullptr);
    YModalScript script(gui);
    // One answer for each box expected, given as the index of the button to press. The texts of
    // the boxes are collected in the order they appear.
    YBoxAnswers answers(gui, {0});
    // Arm only stores the steps; they run once ShowModal below has entered its loop, so the
    // uninstallation happens in a window that is really modal.
    script.Arm(
        [&](YControl&)
        {
            window.GetReason(2)->Toggle();
            window.GetReason(5)->Toggle();
            // The spaces and the line break around the word must not reach the note: the text
            // expected below ends right after the word.
            window.GetDetails()->SetText(YString("  Ardour \n"));
            window.OnUninstall(nullptr);
        });
    EXPECT_EQ(window.ShowModal(nullptr), 1);
    EXPECT_EQ(answers.texts, std::vector<std::string>{"Uninstallation has been completed."});
    EXPECT_TRUE(installation.Removed());
    EXPECT_EQ(window.GetProgress()->GetPercent(), 100);
    EXPECT_EQ(ContentText(window.GetStatus()), "Done.");
    // With the installation gone, the button must not start a second removal.
    EXPECT_FALSE(window.GetUninstallButton()->IsEffectivelyEnabled());

    // ASSERT rather than EXPECT: without a request, Requests()[0] below would read past the end of
    // an empty vector.
    ASSERT_TRUE(server.WaitForRequests(1));
    const std::string request = server.Requests()[0];
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /submitnoteprog.php HTTP/1.0");
    // The 4 skips the two line ends that separate the headers from the body.
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    // Each ticked reason ends with a line break, in the order of the options, and two more line
    // breaks set the comment apart.
    EXPECT_EQ(FormField(body, "text"),
              "It is too slow.\nI use another software... <i>(please specify)</i>\n\n\nArdour");
    EXPECT_EQ(FormField(body, "subject"), "UNINSTALLATION - Quandel");
    EXPECT_EQ(FormField(body, "email"), "");
    // The expected value comes from ComputeCheckHash itself, so this checks which inputs go into
    // the hash (check text, subject, empty email) and not the algorithm.
    EXPECT_EQ(FormField(body, "hash"),
              YTestText(YNoteWindow::ComputeCheckHash(YUninstaller::GetNoteCheckText(),
                                                      YString("UNINSTALLATION - Quandel"), YString())));
}

TEST_F(YUninstallWindowTest, WithoutReasonsOrWithoutAServiceNoNoteIsSentAndAFailedNoteChangesNothing)
{
    struct Case
    {
        const char* name;
        bool addressSet;
        bool reason;
        const char* reply;
        int requests;
    };
    // The first case has an address but nothing to say; the second has a reason, so only the
    // missing address can hold the note back. In the third the note does go out, and the text in
    // the reply's body marks the refusal.
    const Case cases[] = {
        {"no reason and a blank comment", true, false, "HTTP/1.0 200 OK\r\n\r\n", 0},
        {"no note service set", false, true, "HTTP/1.0 200 OK\r\n\r\n", 0},
        {"the service refuses the note", true, true, "HTTP/1.0 200 OK\r\n\r\nWrong hash", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string reply = c.reply;
        YTestServer server(
            [reply](YTestServer::Connection& connection)
            {
                connection.ReadRequest();
                connection.Send(reply);
            });
        YNoteWindow::SetServiceAddress(c.addressSet ? NoteAddress(server) : YString());
        Installation installation;
        YUninstallWindow window(nullptr);
        YModalScript script(gui);
        YBoxAnswers answers(gui, {0});
        script.Arm(
            [&](YControl&)
            {
                if (c.reason)
                    window.GetReason(0)->Toggle();
                // Blank in all three cases: a comment of spaces and line breaks counts as none, so
                // the first case has nothing to send.
                window.GetDetails()->SetText(YString(" \n "));
                window.OnUninstall(nullptr);
            });
        // Same result, same message and same removal in each case: the note never decides whether
        // the uninstallation goes on.
        EXPECT_EQ(window.ShowModal(nullptr), 1);
        EXPECT_EQ(answers.texts, std::vector<std::string>{"Uninstallation has been completed."});
        EXPECT_TRUE(installation.Removed());
        // Waiting makes sense only where a request must come. The exact count below then also
        // catches a note sent twice or sent without need.
        if (c.requests > 0)
        {
            EXPECT_TRUE(server.WaitForRequests(size_t(c.requests)));
        }
        EXPECT_EQ(int(server.Requests().size()), c.requests);
    }
}

TEST_F(YUninstallWindowTest, WhatCouldNotBeRemovedChangesTheCompletionMessage)
{
    // A shortcut folder whose name leaves the menu folder is refused in both menu folders: one error.
    Installation installation("", "<shortcutdirectory name=\"../outside\"/>\n");
    YUninstallWindow window(nullptr);
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0});
    script.Arm([&](YControl&) { window.OnUninstall(nullptr); });
    EXPECT_EQ(window.ShowModal(nullptr), 1);
    // An error does not stop the removal or change the modal result of 1; it only replaces the
    // plain completion message with this one.
    EXPECT_EQ(answers.texts,
              std::vector<std::string>{
                  "<b>Uninstallation has been completed.</b><p><p>Some of the files could not be "
                  "deleted. You may delete them manually, but they are completely harmless."});
}

TEST_F(YUninstallWindowTest, CancelAndUpdateCloseTheWindowWithoutRemovingAnything)
{
    for (bool update : {false, true})
    {
        SCOPED_TRACE(update ? "Update" : "Cancel");
        Installation installation;
        YUninstallWindow window(nullptr);
        YModalScript script(gui);
        script.Arm([&](YControl&)
                   { script.Click(update ? *window.GetUpdateButton() : *window.GetCancelButton()); });
        // Cancel gives 2 and Update gives 1, the same value as a finished uninstallation.
        // WantsUpdateManager is therefore what tells a caller that the user chose Update.
        EXPECT_EQ(window.ShowModal(nullptr), update ? 1 : 2);
        EXPECT_EQ(window.WantsUpdateManager(), update);
        // Zero means that the click ended the modal loop, not the headless display's idle limit.
        EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
        EXPECT_TRUE(std::filesystem::exists(installation.root / "main/files/a.txt"));
        EXPECT_TRUE(std::filesystem::exists(installation.root / "main/setup.state"));
    }
}

TEST_F(YUninstallWindowTest, AMissingRecordIsShownAndNoWindowRuns)
{
    YEngineRoot root;
    YCurrentFolder current(root.Path());
    // Must stand before the window, since the box about the missing record opens inside the
    // window's constructor.
    YBoxAnswers answers(gui, {0});
    YUninstallWindow window(nullptr);
    EXPECT_FALSE(window.IsBuilt());
    EXPECT_EQ(answers.texts,
              std::vector<std::string>{"Sorry. The software definition file has not been found."});
    // ShowModal may still be called on a window that was not built: it returns 1 at once without
    // entering a loop.
    EXPECT_EQ(window.ShowModal(nullptr), 1);
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST_F(YUninstallWindowTest, WithoutANoteServiceTheWindowSaysThatNoNoteCanBeSent)
{
    YShotStyle style(gui);
    for (const bool serviceSet : {false, true})
    {
        SCOPED_TRACE(serviceSet ? "service set" : "no service");
        // Nothing is sent to this address: the test never uninstalls, so it matters only that an
        // address is set.
        YNoteWindow::SetServiceAddress(serviceSet ? YString("127.0.0.1:9/submitnoteprog.php") : YString());
        Installation installation;
        YUninstallWindow window(nullptr);
        ASSERT_TRUE(window.IsBuilt());
        EXPECT_EQ(window.GetNoNoteText() != nullptr, !serviceSet);
        // With a service set the text control is null, so the checks below would dereference a
        // null pointer.
        if (serviceSet)
            continue;
        EXPECT_EQ(ContentText(window.GetNoNoteText()),
                  "No note can be sent: no note service is set up on this computer, so your reasons and "
                  "comments stay here.");
        window.ShowAndActivate();
        // The position and size of the text are checked only after the window is shown and has had
        // a round to lay itself out.
        gui.Tick();
        EXPECT_TRUE(window.GetNoNoteText()->IsVisibleOnScreen());
        EXPECT_GT(window.GetNoNoteText()->Size.y, 0);
        YShootDialog(gui, window, "installer-uninstall-no-note-service");
    }
}

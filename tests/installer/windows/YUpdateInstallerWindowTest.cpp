// Tests of the update manager window on the headless display with a signed service on 127.0.0.1: the
// lists and the summary, the rows' texts, a run on the worker with its boxes shown on the main thread,
// an error, Exit, and package mode.
#include "installer/windows/YUpdateInstallerWindow.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YProgressBar.h"
#include "installer/update/YUpdateTestSupport.h"
#include "installer/windows/YWindowTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Reads what a control shows, so that the tests can compare the labels, buttons and summary of the
// update manager window as plain strings. The usual path is to serve an index, open the window,
// let CheckForUpdates fill the lists, and start OnProcess from a script inside ShowModal, where
// the main thread can show the boxes the worker asks for. The cast is unchecked, so the control
// must be a YControlContent.
std::string InstallerContentText(YControl* control)
{
    return YTestText(static_cast<YControlContent*>(control)->GetContentRef().GetText());
}

int32_t RowCount(YUpdateInstallerWindow::ListBoxType* list)
{
    // A list that has no Items object counts as empty.
    return list->Items ? list->Items->GetCount() : 0;
}

std::string RowText(YUpdateInstallerWindow::ListBoxType* list, int32_t index)
{
    // The index is not checked here; assert RowCount first.
    return YTestText(list->GetItem(index)->GetText());
}

class YUpdateInstallerWindowTest : public ::testing::Test
{
protected:
    // Serves IndexText.
    void ServeOffers(const std::string& updateExtra = "",
                     const std::string& updateTime = "2024-02-01 10:00:00")
    {
        // The default time is a month later than the installation's 2024-01-01 10:00:00, which is
        // why the update is offered.
        f.service.Set("/downloadupdate/?name=P1mac&op=getindex",
                      YTestWebService::Ok(IndexText(updateExtra, updateTime)));
    }
    // The index: the fixture's update "Patch 1.5" (attributes added), a new package "Drums" and the
    // package installed already ("Old"), each signed over the fixture's data.
    std::string IndexText(const std::string& updateExtra = "",
                          const std::string& updateTime = "2024-02-01 10:00:00")
    {
        YXmlItem index;
        // updateExtra goes into the XML as it stands, so special characters in its values must be
        // escaped already. The sizes are only figures to display: Drums claims 10 MB although the
        // fixture's small data is what gets signed.
        YParseXmlText(index,
                      "<index><update name=\"Patch 1.5\" time=\"" + updateTime +
                          "\" size=\"10240\" filename=\"sub/dir/Patch.1.5.zip\" " + updateExtra +
                          ">Fixes the\nfilter.</update><update name=\"Drums\" package=\"1\" "
                          "time=\"2024-03-05 09:07:05\" size=\"10485760\" filename=\"Drums.zip\">More "
                          "sounds</update><update name=\"Old\" package=\"1\" time=\"2023-05-05 05:05:05\" "
                          "size=\"1\" filename=\"Old.zip\"/></index>");
        // Signing comes last, when the entries have all their attributes, and covers f.data as it
        // is now. A test that replaces f.data must do so before it calls IndexText.
        for (int i = 0; i < index.GetSubItemCount(); ++i)
            f.key.SignEntry(*index.GetSubItemAt(i), &f.data);
        return YXmlText(index);
    }
    void ServeUpdate()
    {
        // The reply is stored under the exact path and query. The request carries Patch.1.5, with
        // a dot, where the offer shown to the user is called Patch 1.5.
        f.service.Set("/downloadupdate/?name=P1mac&op=getupdate&updatename=Patch.1.5",
                      YTestWebService::Ok(f.data));
    }
    // The window of the installation, asking the test's service.
    std::unique_ptr<YUpdateInstallerWindow> Open(YXmlItem* package = nullptr)
    {
        // A null package opens the window that asks the service for offers; an item switches it to
        // package mode.
        auto window = std::make_unique<YUpdateInstallerWindow>(package);
        // Set before any CheckForUpdates, which is the first call to contact the service.
        window->GetService().Settings.host = YString::FromUTF8(f.service.Host().c_str());
        return window;
    }

    // The headless modal loop never waits: while the worker runs it goes round many times (five million
    // rounds pass in about a second and a half on a quiet machine, as long as the dripping update's
    // deadline), so the limit is tens of seconds' rounds. Set after the scripts, which set their own limit.
    void WaitForTheWorker() { gui.system->SetModalIdleLimit(100000000); }

    YHeadlessWindows gui;
    YUpdateFixture f;
    // Declared after f because its initialiser uses f.root; it is therefore also destroyed before
    // f.
    YCurrentFolder current{f.root / "main"};
};
} // namespace

TEST_F(YUpdateInstallerWindowTest, TheOffersAreListedAndTickingAPackageUpdatesTheSummaryAtOnce)
{
    ServeOffers();
    YShotStyle style(gui);
    auto window = Open();
    EXPECT_EQ(YTestText(window->Id), "updateinstaller");
    EXPECT_EQ(InstallerContentText(window->GetProcessButton()), "Download and install");
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    ASSERT_EQ(RowCount(window->GetUpdatesList()), 1);
    ASSERT_EQ(RowCount(window->GetPackagesList()), 1) << "the installed package is not offered again";
    EXPECT_NE(RowText(window->GetPackagesList(), 0).find("<b>Drums</b>"), std::string::npos);
    EXPECT_TRUE(window->GetProcessButton()->IsEffectivelyEnabled());
    // The update counts as selected from the start, the package does not: 10240 bytes give 10 kB
    // and "0 of 1" packages.
    EXPECT_EQ(InstallerContentText(window->GetSummary()),
              "<tr><td><p>Number of updates: 1<p>Size: 10 kB</td><td><p>Number of packages: 0 of 1<p>Size: 0 "
              "B</td><td valign=center><p><b>To download: <cgreen>10 kB</cgreen></b>");

    window->GetPackagesList()->SetItemCheckState(0, 1, true);
    // Pending events have to run before the summary is read again.
    gui.Pump();
    EXPECT_NE(InstallerContentText(window->GetSummary()).find("Number of packages: 1 of 1<p>Size: 10 MB"),
              std::string::npos);
    // The update and the package ticked just now.
    EXPECT_EQ(window->GetService().GetSelectedCount(), 2);
    YShootDialog(gui, *window, "installer-update-manager");
}

TEST_F(YUpdateInstallerWindowTest, WithoutUpdatesTheProcessButtonFollowsTheTickedPackages)
{
    // The update is as old as the installation: only the package is offered.
    ServeOffers("", "2024-01-01 10:00:00");
    auto window = Open();
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    EXPECT_EQ(RowCount(window->GetUpdatesList()), 0);
    // Packages start unticked and there is no update, so there is nothing to process yet.
    EXPECT_FALSE(window->GetProcessButton()->IsEffectivelyEnabled());
    window->GetPackagesList()->SetItemCheckState(0, 1, true);
    gui.Pump();
    EXPECT_TRUE(window->GetProcessButton()->IsEffectivelyEnabled());
    // Unticking has to take the button back as well, so it follows the current selection and is
    // not just switched on once.
    window->GetPackagesList()->SetItemCheckState(0, 0, true);
    gui.Pump();
    EXPECT_FALSE(window->GetProcessButton()->IsEffectivelyEnabled());
}

TEST_F(YUpdateInstallerWindowTest, ARowShowsSizeDateNameAndTheDescriptionOnOneLine)
{
    struct Case
    {
        const char* size;
        const char* sizeText;
    };
    // A unit is used from ten of it upwards: 10239 stays in bytes, while 10240 is 10 * 1024 and
    // becomes 10 kB. The last size, 10 * 1024 * 1024 * 1024, does not fit in 32 bits.
    for (const Case& c :
         {Case{"10239", "10239 B"}, {"10240", "10 kB"}, {"10485760", "10 MB"}, {"10737418240", "10 GB"}})
    {
        YXmlItem entry;
        YParseXmlText(entry, std::string("<update name=\"Patch\" size=\"") + c.size +
                                 "\" time=\"2014-03-05 09:07:05.5\"/>");
        entry.SetText(YString("Line one\nline two"));
        // The date is written day first without leading zeros and loses its fraction: 2014-03-05
        // 09:07:05.5 becomes 5.3.2014 9:07:05.
        EXPECT_EQ(YTestText(YUpdateInstallerWindow::ListBoxType::GetRowText(entry)),
                  std::string("<tr><td valign=center width=140><center>") + c.sizeText +
                      "<center><i>5.3.2014 9:07:05</i></td><td><justify><b>Patch</b></justify>Line oneline "
                      "two</td></tr>");
    }
}

TEST_F(YUpdateInstallerWindowTest, NothingOfferedSaysSoAndClosesTheWindow)
{
    f.service.Set("/downloadupdate/?name=P1mac&op=getindex", YTestWebService::Ok("<index/>"));
    auto window = Open();
    window->ShowWindow();
    // Must be in place before CheckForUpdates, which opens the box itself, outside any ShowModal
    // of the test.
    YBoxAnswers answers(gui, {0});
    EXPECT_FALSE(window->CheckForUpdates());
    EXPECT_EQ(answers.texts, std::vector<std::string>{"No updates or packages are available at the moment."});
    EXPECT_FALSE(window->IsNativeWindowVisible());
}

TEST_F(YUpdateInstallerWindowTest, ProcessingRunsOnTheWorkerWhoseMessagesTheMainThreadShows)
{
    // The markup is escaped for the attribute; after parsing, the box shows it as <b>Read</b> me.
    ServeOffers("showinfo=\"&lt;b&gt;Read&lt;/b&gt; me\"");
    ServeUpdate();
    auto window = Open();
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    YModalScript script(gui);
    // Two boxes are expected: the update's own information first, then the message of success.
    YBoxAnswers answers(gui, {0, 0});
    WaitForTheWorker();
    // Started from inside the modal loop, because that loop is what shows the worker's boxes; a
    // worker waiting for an answer needs it to keep turning.
    script.Arm([&](YControl&) { window->OnProcess(nullptr); });
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    EXPECT_EQ(answers.texts,
              (std::vector<std::string>{"<b>Read</b> me", "Updates has been successfully installed."}));
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/new.txt"), "fresh");
    // The record takes over the update's time. An offer that is no newer than the record is left
    // out, so this update would not be offered again.
    EXPECT_NE(f.State().find("time=\"2024-02-01 10:00:00\""), std::string::npos);
    EXPECT_FALSE(window->IsProcessing());
    EXPECT_FALSE(window->GetProcessButton()->IsEffectivelyEnabled());
    EXPECT_TRUE(window->GetProcessingPanel()->Flags.Get(Visible));
    // The processing panel has taken the place of the settings and stays there after the run.
    EXPECT_FALSE(window->GetSettingsPanel()->Flags.Get(Visible));
    EXPECT_EQ(window->GetTotalProgress()->GetPercent(), 100);
    EXPECT_EQ(InstallerContentText(window->GetFileInfo()), "Updating installation state...");
    // The run ended the loop itself, before the raised idle limit was reached.
    EXPECT_EQ(gui.system->GetModalTimeouts(), 0);
}

TEST_F(YUpdateInstallerWindowTest, AnErrorDuringProcessingIsShownInsteadOfTheSuccess)
{
    // The index offers the update but the service does not deliver it.
    ServeOffers();
    // ServeUpdate is left out on purpose: the check succeeds and only the download fails.
    auto window = Open();
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0});
    WaitForTheWorker();
    script.Arm([&](YControl&) { window->OnProcess(nullptr); });
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    // Exactly one box: the error takes the place of the success message instead of coming before
    // it.
    EXPECT_EQ(answers.texts, std::vector<std::string>{"Could not download a file from the update server."});
    EXPECT_FALSE(std::filesystem::exists(f.root / "main/files/new.txt"));
    // The record keeps its old time, so the update will be offered again.
    EXPECT_NE(f.State().find("time=\"2024-01-01 10:00:00\""), std::string::npos);
}

TEST_F(YUpdateInstallerWindowTest, ExitBeforeProcessingAsksToCloseTheApplication)
{
    ServeOffers();
    auto window = Open();
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    YModalScript script(gui);
    // "No" keeps the window, "Yes" closes it.
    YBoxAnswers answers(gui, {1, 0});
    // Taken between the two calls: ModalResult is still 0 after "No", which means the loop goes
    // on.
    bool openAfterNo = false;
    script.Arm(
        [&](YControl&)
        {
            window->OnExit(nullptr);
            openAfterNo = window->ModalResult == 0;
            window->OnExit(nullptr);
        });
    // The result is 1 here too, although nothing was installed.
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(answers.texts, (std::vector<std::string>{"Are you sure you want to close the application?",
                                                       "Are you sure you want to close the application?"}));
    EXPECT_FALSE(std::filesystem::exists(f.root / "main/files/new.txt"));
}

TEST_F(YUpdateInstallerWindowTest, ExitDuringProcessingStopsTheRunAfterTheCurrentEntry)
{
    // The service holds the update back until the user has asked to terminate.
    std::mutex lock;
    // Guards release, which the script sets on the main thread while the server's handler waits
    // for it.
    std::condition_variable wake;
    bool release = false;
    // Built before the server starts, so the handler only reads a finished string.
    const std::string index = IndexText();
    YTestServer server(
        [&](YTestServer::Connection& connection)
        {
            const std::string request = connection.ReadRequest();
            // The first request is the check and is answered at once, or CheckForUpdates would
            // hang; only the download is held back.
            if (request.find("op=getindex") != std::string::npos)
            {
                connection.Send(YTestWebService::Ok(index));
                return;
            }
            std::unique_lock<std::mutex> guard(lock);
            // The condition also covers a release that came before the wait began. The 5 seconds
            // keep a failing test from blocking the server for ever.
            wake.wait_for(guard, std::chrono::seconds(5), [&] { return release; });
            connection.Send(YTestWebService::Ok(f.data));
        });
    YShotStyle style(gui);
    auto window = Open();
    // Replaces the host that Open has set, so that this test's own server is asked and not the
    // fixture's service.
    window->GetService().Settings.host =
        YString::FromUTF8(("127.0.0.1:" + std::to_string(server.Port())).c_str());
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    // Gives the run a second entry, which the stop must then leave out.
    window->GetPackagesList()->SetItemCheckState(0, 1, true);
    gui.Pump();
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0, 0, 0});
    WaitForTheWorker();
    script.Arm(
        [&](YControl&)
        {
            window->OnProcess(nullptr);
            // The second request proves that the worker is in the middle of the update. An Exit
            // before that could stop the run ahead of its first entry, and nothing would be
            // installed.
            EXPECT_TRUE(server.WaitForRequests(2));
            YShootDialog(gui, *window, "installer-update-processing");
            // Calling Exit during a run closes nothing: it asks, then announces that the current
            // update will be finished first.
            window->OnExit(nullptr);
            std::lock_guard<std::mutex> guard(lock);
            // Only now may the download go on, so the stop is certain to be recorded before the
            // entry ends.
            release = true;
            wake.notify_all();
        });
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    EXPECT_EQ(answers.texts, (std::vector<std::string>{"Are you sure you want to terminate the installation?",
                                                       "Program will terminate as soon as current update is "
                                                       "installed.",
                                                       "Updates has been successfully installed."}));
    // The entry under way is installed completely rather than broken off.
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/new.txt"), "fresh");
    EXPECT_EQ(f.State().find("name=\"Drums\""), std::string::npos)
        << "the ticked package waits for the next run";
    // The check and one download; Drums was not even requested.
    EXPECT_EQ(server.Requests().size(), 2u);
}

// Counts the rounds of the main thread's event processing while it lives.
class MainThreadRounds : public YDeferredPoster
{
public:
    // The processor keeps a bare pointer, so the destructor has to take it out again before the
    // object goes.
    MainThreadRounds() { YEventProcessor::GetGlobal().AddPoster(this); }
    ~MainThreadRounds() { YEventProcessor::GetGlobal().RemovePoster(this); }
    void PostDeferred() noexcept override { ++count; }
    std::atomic<int64_t> count{0};
};

TEST_F(YUpdateInstallerWindowTest, AnUpdateThatDripsIsEndedByItsDeadlineOnTheWorkerWhileTheMainThreadRuns)
{
    // The update (large enough for the bar to move) arrives half at once, the rest one byte every 100 ms.
    f.data = YPackageBytes(kTestUpdateDefinition,
                           {{"new.txt", std::string(20000, 'n')}, {"run.sh", "#!/bin/sh\n"}});
    // Has to follow the change of f.data above, because IndexText signs the data it finds there.
    const std::string index = IndexText();
    const std::string reply = YTestWebService::Ok(f.data);
    // The headers and the first half of the data. With 1000 bytes of data the last 500 would drip
    // for 50 seconds, far beyond the limit set below.
    const size_t half = reply.size() - f.data.size() / 2;
    YTestServer server(
        [&](YTestServer::Connection& connection)
        {
            const std::string request = connection.ReadRequest();
            if (request.find("op=getindex") != std::string::npos)
            {
                connection.Send(YTestWebService::Ok(index));
                return;
            }
            connection.Send(reply.substr(0, half));
            connection.Trickle(reply.substr(half), 100);
        });
    auto window = Open();
    window->GetService().Settings.host =
        YString::FromUTF8(("127.0.0.1:" + std::to_string(server.Port())).c_str());
    // In milliseconds and for the whole exchange: bytes that keep arriving do not extend it.
    window->GetService().Settings.exchangeTimeLimit = 1500;
    window->ShowWindow();
    ASSERT_TRUE(window->CheckForUpdates());
    YModalScript script(gui);
    YBoxAnswers answers(gui, {0});
    WaitForTheWorker();
    MainThreadRounds rounds;
    int64_t roundsAtStart = 0;
    const auto start = std::chrono::steady_clock::now();
    script.Arm(
        [&](YControl&)
        {
            // The starting count is taken here so that rounds made before the processing are not
            // credited to it.
            roundsAtStart = rounds.count;
            window->OnProcess(nullptr);
        });
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(answers.texts, std::vector<std::string>{"The HTTP exchange took too long."});
    // Just under the limit of 1.5 seconds, so an early failure for another reason does not pass.
    // The upper bound leaves room for a slow machine but not for the whole drip.
    EXPECT_GT(seconds, 1.4);
    EXPECT_LT(seconds, 4.0);
    // The main thread went on with its events all the while, and the file bar showed the first half.
    EXPECT_GT(rounds.count - roundsAtStart, 100);
    // About half the data came at once, so the bar stands near the middle; the bounds are wide
    // because only the rough position matters.
    EXPECT_GT(window->GetFileProgress()->GetPercent(), 30);
    EXPECT_LT(window->GetFileProgress()->GetPercent(), 100);
    // What had arrived is thrown away: no file is created and the record keeps its time.
    EXPECT_FALSE(std::filesystem::exists(f.root / "main/files/new.txt"));
    EXPECT_NE(f.State().find("time=\"2024-01-01 10:00:00\""), std::string::npos);
}

TEST_F(YUpdateInstallerWindowTest, PackageModeDescribesThePackageAndInstallsItFromTheInstallersPackage)
{
    YMemoryStream stream;
    stream.Write(f.data.data(), int32_t(f.data.size()));
    // Like the stream, declared before the window that is given its address, so both outlive the
    // window.
    YXmlItem item;
    YParseXmlText(item, "<updateinformation name=\"Drums\" package=\"1\" time=\"2024-03-05 09:07:05\">More "
                        "sounds</updateinformation>");
    YShotStyle style(gui);
    auto window = Open(&item);
    // The data comes from this stream, so the test neither serves an index nor calls
    // CheckForUpdates.
    window->SetPackageStream(&stream);
    EXPECT_EQ(InstallerContentText(window->GetProcessButton()), "Install");
    // Package mode has one thing to install and creates no list of updates; code that reads the
    // list must expect null here.
    EXPECT_EQ(window->GetUpdatesList(), nullptr);
    window->ShowAndActivate();
    YShootDialog(gui, *window, "installer-update-package");

    YModalScript script(gui);
    YBoxAnswers answers(gui, {0});
    WaitForTheWorker();
    bool exitDisabled = false;
    script.Arm(
        [&](YControl&)
        {
            window->OnProcess(nullptr);
            // Read right after OnProcess, while the run is on: in this mode Exit is disabled,
            // whereas a run from the service lets the user ask for a stop.
            exitDisabled = !window->GetExitButton()->IsEffectivelyEnabled();
        });
    EXPECT_EQ(window->ShowModal(nullptr), 1);
    EXPECT_TRUE(exitDisabled);
    EXPECT_EQ(answers.texts, std::vector<std::string>{"Updates has been successfully installed."});
    EXPECT_EQ(YTemporaryFolder::ReadFile(f.root / "main/files/new.txt"), "fresh");
    // The package is entered in the record, which is what keeps an installed package such as Old
    // out of later offers.
    EXPECT_NE(f.State().find("<package name=\"Drums\""), std::string::npos);
}

TEST_F(YUpdateInstallerWindowTest, AnUpdatePackageAlreadyInstalledIsRefusedWhenTheUserDoesNotReinstall)
{
    YMemoryStream stream;
    stream.Write(f.data.data(), int32_t(f.data.size()));
    YXmlItem item;
    // Without package="1" this is an update, and its time lies before the installation's
    // 2024-01-01, so it counts as installed already.
    YParseXmlText(item, "<updateinformation name=\"Patch\" time=\"2023-12-01 10:00:00\"/>");
    auto window = Open(&item);
    window->SetPackageStream(&stream);
    YModalScript script(gui);
    // Button 1 declines to install it again.
    YBoxAnswers answers(gui, {1});
    script.Arm([&](YControl&) { window->OnProcess(nullptr); });
    // Declining closes the window with 2, where a finished run gives 1.
    EXPECT_EQ(window->ShowModal(nullptr), 2);
    ASSERT_EQ(answers.texts.size(), 1u);
    // Position 0 means that the text starts this way; the rest of the message is left open.
    EXPECT_EQ(answers.texts[0].find("<b>The update has already been installed."), 0u);
    EXPECT_FALSE(std::filesystem::exists(f.root / "main/files/new.txt"));
}

TEST_F(YUpdateInstallerWindowTest, AMissingRecordEndsTheConstruction)
{
    // The fixture has already written the record, so it is removed before the window looks for it.
    std::filesystem::remove(f.root / "main/setup.state");
    // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE is
    // reached only if the constructor does not throw.
    try
    {
        Open();
        ADD_FAILURE();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YTestText(e.message),
                  "Software definition file has not been found. Please reinstall the application.");
    }
}

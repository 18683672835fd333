// Tests of the downloader against mirrors on 127.0.0.1: parts, resume, retries, signatures and confinement.
#include "installer/update/YDownloader.h"

#include "core/YRandom.h"
#include "gui/YFindControl.h"
#include "gui/dialogs/YProgressWindow.h"
#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YEngineTestSupport.h"
#include "installer/update/YUpdateTestSupport.h"
#include "installer/windows/YDialogInteraction.h"
#include "installer/windows/YWindowTestSupport.h"
#include "support/YTestText.h"
#include "text/codecs/YMD5Stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Runs YDownloader against a mirror in the same process and judges it by the requests that
// arrived, the files on disk and the calls made to the interaction. Fixture builds five parts,
// signs an index for them and publishes it; a test that changes the index afterwards has to call
// Publish again, because the mirror holds the text made at that moment. Folder, request list and
// recorded calls belong to the fixture, so they add up when one fixture is used for several runs,
// which is how resuming is tested.
YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// Turns the calls into lines of text, so that a test can compare their wording and order with
// plain strings.
class RecordingInteraction : public YSetupInteraction
{
public:
    void ShowProgress(const YString& text, int64_t maximum, const YString& title) override
    {
        Progress.push_back("show " + YTestText(text) + " " + std::to_string(maximum) + " \"" +
                           YTestText(title) + "\"");
    }
    void SetProgressText(const YString& text) override { Progress.push_back("text " + YTestText(text)); }
    void SetProgressStatistics(const YString& text) override
    {
        Progress.push_back("statistics " + YTestText(text));
    }
    void CloseProgress() override { Progress.push_back("close"); }
    // Answers yes, so a question does not stop a run; a test that expects none has to look at
    // Questions itself.
    bool AskQuestion(const YString& question) override
    {
        Questions.push_back(YTestText(question));
        return true;
    }
    void ShowMessage(const YString& text) override { Messages.push_back(YTestText(text)); }
    void ShowErrorMessage(const YString& text) override { Errors.push_back(YTestText(text)); }
    std::vector<std::string> Questions;
    std::vector<std::string> Messages;
    std::vector<std::string> Errors;
    // What the progress window was told, in order.
    std::vector<std::string> Progress;
};

std::string Md5(const std::string& bytes)
{
    return YTestText(YComputeMD5Text(bytes.data(), int64_t(bytes.size())));
}

// A mirror serving "INDEX.ZIP" for product "P" and a program of five parts; the run's bundle
// "<root>/Get Setup.app" downloads into "<root>/Get Setup".
struct Fixture
{
    // The path becomes the text of the signed "File", which lets a test ask for a place outside
    // the download folder while digests, parts and signature stay valid.
    Fixture(const std::string& path = "setup.app/Contents/MacOS/setup.bin")
    {
        // Part 0 has 10 bytes and the other four have 6, so the whole program is 34 bytes. The
        // number in the text gives those four parts different digests.
        for (int i = 0; i < 5; ++i)
            parts.push_back(i == 0 ? std::string("#!/bin/sh\n") : "part" + std::to_string(i) + "\n");
        std::string whole;
        for (const std::string& part : parts)
            whole += part;
        std::string index = "<INDEX Size=\"" + std::to_string(whole.size()) +
                            "\"><Directory>setup.app/Contents/MacOS</Directory><File ID=\"S\" md5=\"" +
                            Md5(whole) + "\">" + path + "";
        for (size_t i = 0; i < parts.size(); ++i)
            index += "<Part md5=\"" + Md5(parts[i]) + "\">" + std::to_string(i) + "</Part>";
        index += "</File></INDEX>";
        YParseXmlText(state, index);
        // Item 0 is the "Directory" and item 1 the "File". Signing has to come before Publish, or
        // the mirror would serve the index without the signature.
        key.SignFile(*state.GetSubItemAt(1), whole);
        Publish();
        for (size_t i = 0; i < parts.size(); ++i)
            mirror.Set("/P/S." + std::to_string(i) + ".zip", YTestWebService::Ok(parts[i]));
        // The first mirror is a port where nobody listens, so a run succeeds only by moving on to
        // the second. One address ends in a slash and the other does not; both forms have to work.
        description = "<D ID=\"P\"><Mirror>http://127.0.0.1:" + std::to_string(YTestServer::ClosedPort()) +
                      "</Mirror><Mirror>" + mirror.Host() + "/</Mirror></D>";
        this->whole = whole;
    }
    // Serves the state as the mirror's "INDEX.ZIP".
    void Publish() { mirror.Set("/P/INDEX.ZIP", YTestWebService::Ok(YXmlText(state, true))); }
    // Can be called again with another downloader: the description is written to a new stream, and
    // the same bundle path leads back to the folder of the run before.
    void Run(YDownloader& downloader)
    {
        YMemoryStream stream;
        stream.Write(description.data(), int32_t(description.size()));
        // Writing leaves the position behind the last byte, so the stream is rewound for the
        // downloader to read the description from its start.
        stream.Seek(0, YStream::SeekBegin);
        // Notes the program instead of starting it. The handler keeps a pointer to this fixture,
        // which therefore has to outlive the run.
        downloader.StartProgram = [this](const YString& program) { started.push_back(YTestText(program)); };
        downloader.Run(stream, Y(root / "Get Setup.app"));
    }
    // Leaves out the requests for the index. Repeated requests stay in the list, so its size shows
    // whether a part was fetched twice.
    std::vector<std::string> PartRequests()
    {
        std::vector<std::string> paths;
        for (const std::string& path : mirror.Paths())
            if (path.find(".zip") != std::string::npos && path.find("INDEX") == std::string::npos)
                paths.push_back(path);
        return paths;
    }

    YEngineRoot root;
    YTestUpdateKey key;
    YTestWebService mirror;
    // The index the mirror serves: a "Directory" and the signed "File".
    YXmlItem state;
    RecordingInteraction interaction;
    std::vector<std::string> parts;
    std::string whole;
    std::string description;
    std::vector<std::string> started;
};
} // namespace

TEST(YDownloaderTest, ACancelledDownloadResumesAtItsNextPartAndStartsTheVerifiedInstaller)
{
    Fixture f;
    {
        YDownloader downloader(f.interaction);
        int stored = 0;
        // Says yes at the third call. The three part requests counted below show that this call
        // comes after the third part is stored and before the fourth is asked for.
        downloader.CancelRequested = [&] { return ++stored == 3; };
        f.Run(downloader);
    }
    EXPECT_TRUE(f.interaction.Errors.empty());
    ASSERT_EQ(f.PartRequests().size(), 3u);
    YXmlItem state;
    state.LoadCompressedFromFile(Y(f.root / "Get Setup/downloader.dat"));
    // Parts 0, 1 and 2 are stored, so the next index is 3 and the size so far is 10 + 6 + 6 = 22
    // bytes.
    EXPECT_EQ(YTestText(state.GetSubItemAt(1)->GetAttribute("NextPartIndex", YString())), "3");
    EXPECT_EQ(YTestText(state.GetSubItemAt(1)->GetAttribute("NextPartSize", YString())),
              std::to_string(f.parts[0].size() + f.parts[1].size() + f.parts[2].size()));

    YDownloader again(f.interaction);
    f.Run(again);
    EXPECT_TRUE(f.interaction.Errors.empty()) << f.interaction.Errors[0];
    const std::vector<std::string> requests = f.PartRequests();
    // Three requests of the first run and two of the second: no part was fetched again, and the
    // entry at index 3 is the first one after resuming.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[3], "/P/S.3.zip");
    const std::string program = f.root / "Get Setup/setup.app/Contents/MacOS/setup.bin";
    EXPECT_EQ(YTemporaryFolder::ReadFile(program), f.whole);
    EXPECT_EQ(std::filesystem::status(program).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755));
    // The list covers both runs, so its single entry also shows that the cancelled run started
    // nothing.
    EXPECT_EQ(f.started, std::vector<std::string>{program});

    // A third run downloads nothing more; a changed program is no longer started.
    YTemporaryFolder::WriteFile(program, "#!/bin/sh\nevil\n");
    YDownloader third(f.interaction);
    f.Run(third);
    EXPECT_EQ(f.PartRequests().size(), 5u);
    // The one start is that of the second run; the changed file no longer matches its digest.
    EXPECT_EQ(f.started.size(), 1u);
}

TEST(YDownloaderTest, TheProgressWindowIsTitledByTheProductAndSaysWhatTheDownloadDoes)
{
    Fixture f;
    YDownloader downloader(f.interaction);
    f.Run(downloader);
    ASSERT_TRUE(f.interaction.Errors.empty()) << f.interaction.Errors[0];
    const std::vector<std::string>& shown = f.interaction.Progress;
    ASSERT_EQ(shown.size(), 6u);
    // The maximum is 0 as long as the total is unknown. The second call brings the 34 bytes that
    // the index gives as its Size.
    EXPECT_EQ(shown[0], "show Connecting the download server... 0 \"P downloader\"");
    EXPECT_EQ(shown[1], "show Downloading files... " + std::to_string(f.whole.size()) + " \"P downloader\"");
    // After four parts: the mean speed, the bytes of the four parts and the total size.
    const size_t four = f.parts[0].size() + f.parts[1].size() + f.parts[2].size() + f.parts[3].size();
    // The speed depends on the machine, so its value is skipped: the start of the line is compared
    // here and the part from "/s" onwards below, with 28 of 34 bytes downloaded.
    EXPECT_EQ(shown[2].rfind("statistics Speed: ", 0), 0u) << shown[2];
    EXPECT_NE(shown[2].find("/s\nDownloaded: " + std::to_string(four) +
                            " B\nTotal size: " + std::to_string(f.whole.size()) + " B"),
              std::string::npos)
        << shown[2];
    EXPECT_EQ(shown[3], "text Checking file integrity...");
    EXPECT_EQ(shown[4], "text Downloading...");
    EXPECT_EQ(shown[5], "close");
    // Status keeps the last text after the window has been closed.
    EXPECT_EQ(YTestText(downloader.Status), "Downloading...");
}

TEST(YDownloaderTest, TheProgressWindowOnScreenShowsTheTitleTheTextAndTheSpeed)
{
    YHeadlessWindows gui;
    YShotStyle style(gui);
    Fixture f;
    YDialogInteraction screen(nullptr);
    screen.SetProgressCancel(true);
    YDownloader downloader(screen);
    int stored = 0;
    // The checks sit in a callback, and without this flag the test would pass if that callback
    // never got as far as the window.
    bool looked = false;
    // After the fourth part the window is looked at, then the run is cancelled.
    downloader.CancelRequested = [&]
    {
        // The first three calls let the download go on.
        if (++stored < 4)
            return false;
        YProgressWindow* window = screen.GetProgressWindow();
        // Ends the run with the flag still false, so the test fails at its end instead of using a
        // null window. An ASSERT is not possible here, as it returns without a value.
        if (window == nullptr)
            return true;
        looked = true;
        EXPECT_EQ(YTestText(window->GetCaption()), "P downloader");
        EXPECT_EQ(YTestText(static_cast<YStatic*>(window->GetInfoLabel(0))->GetContentRef().GetText()),
                  "Downloading files...");
        auto* figures = static_cast<YStatic*>(YFindControlById(window, "CustomStatistics"));
        EXPECT_NE(figures, nullptr);
        if (figures != nullptr)
        {
            // Compared with the downloader's own text, since the speed in it differs from run to
            // run.
            EXPECT_EQ(YTestText(figures->GetContentRef().GetText()), YTestText(downloader.Statistics));
        }
        EXPECT_EQ(YTestText(downloader.Statistics).rfind("Speed: ", 0), 0u);
        YShootDialog(gui, *window, "installer-downloader-progress");
        return true;
    };
    f.Run(downloader);
    EXPECT_TRUE(looked);
    EXPECT_EQ(screen.GetProgressWindow(), nullptr);
}

TEST(YDownloaderTest, APartThatNeverArrivesWholeEndsTheRunWithItsProgressSaved)
{
    Fixture f;
    // The reply itself succeeds, but its bytes do not match the digest listed for part 1. Ten
    // tries alternate between two mirrors, and the five at the closed port never reach this
    // service, which leaves five requests to count.
    f.mirror.Set("/P/S.1.zip", YTestWebService::Ok("tampered"));
    YDownloader downloader(f.interaction);
    f.Run(downloader);
    EXPECT_EQ(f.interaction.Errors,
              std::vector<std::string>{"No mirrors are available. Please check your internet connection."});
    // Part 0 once, then part 1 from each mirror in turn, ten times.
    EXPECT_EQ(f.PartRequests().size(), 1u + 5u);
    YXmlItem state;
    state.LoadCompressedFromFile(Y(f.root / "Get Setup/downloader.dat"));
    // Part 0 stays stored although the run failed, so the saved position is part 1.
    EXPECT_EQ(YTestText(state.GetSubItemAt(1)->GetAttribute("NextPartIndex", YString())), "1");
    EXPECT_TRUE(f.started.empty());
}

TEST(YDownloaderTest, NamesLeavingTheDownloadFolderAndUnsignedFilesAreRefused)
{
    // One path climbs out of the folder and one is absolute. Both are properly signed by the
    // fixture, so the refusal comes from the path alone.
    for (const char* path : {"../outside.bin", "/tmp/absolute.bin"})
    {
        Fixture f(path);
        YDownloader downloader(f.interaction);
        f.Run(downloader);
        ASSERT_EQ(f.interaction.Errors.size(), 1u) << path;
        EXPECT_NE(f.interaction.Errors[0].find("leaves its installation folder"), std::string::npos) << path;
        EXPECT_TRUE(f.PartRequests().empty());
    }
    Fixture unsigned_;
    // The "File" keeps its signature; what is taken away is the key to check it with. This has to
    // follow the fixture's constructor, which still signs.
    YUpdateSignature::SetKeyForTests(nullptr);
    YDownloader downloader(unsigned_.interaction);
    unsigned_.Run(downloader);
    EXPECT_TRUE(unsigned_.PartRequests().empty());
    EXPECT_TRUE(unsigned_.started.empty());
}

TEST(YDownloaderTest, TheFirstMirrorFollowsTheClock)
{
    // From clock 0 one step of the generator gives 2531011. Its upper bits are 2531011 / 65536 =
    // 38, and 38 % 3 chooses mirror 2.
    EXPECT_EQ(YDownloader::ChooseMirror(0, 3), int32_t(((2531011u) >> 16) % 3));
    // Read before the next call, which would change the state.
    EXPECT_EQ(YGetRandomState(), 2531011u);
    EXPECT_EQ(YDownloader::ChooseMirror(1000, 1), 0);
    // 2 to the power of 32 has its low 32 bits at zero, so it gives the same choice as clock 0.
    EXPECT_EQ(YDownloader::ChooseMirror(int64_t(1) << 32, 7), YDownloader::ChooseMirror(0, 7));
}

TEST(YDownloaderTest, ARunThatFetchedNothingOrFailedAChecksumSaysWhatFailedInsteadOfSuccess)
{
    const std::string program = "setup.app/Contents/MacOS/setup.bin";
    struct Case
    {
        const char* name;
        // Runs on a fixture that is already published, so a change to the index needs its own
        // Publish, while a change of the key does not.
        std::function<void(Fixture&)> change;
        std::string error;
    };
    const Case cases[] = {
        {"no key", [](Fixture&) { YUpdateSignature::SetKeyForTests(nullptr); },
         "The download cannot be checked: this installer holds no key to verify the downloaded files with. "
         "Please download the full installer."},
        {"unsigned",
         [](Fixture& f)
         {
             f.state.GetSubItemAt(1)->RemoveAttribute("signature");
             f.Publish();
         },
         "The download cannot be trusted: the file \"" + program +
             "\" carries no valid signature and has not been downloaded. Please download the full "
             "installer."},
        {"no files",
         [](Fixture& f)
         {
             f.state.RemoveSubItems("File");
             f.Publish();
         },
         "The download index lists no files: nothing has been downloaded."},
        {"whole file not as signed",
         [](Fixture& f)
         {
             // Every part arrives as listed, but the whole file is not what its signed digest says.
             YXmlItem& file = *f.state.GetSubItemAt(1);
             // Digest and signature are both made for other bytes, so the signature holds and the
             // parts pass. The comparison of the joined file is the one that fails.
             file.SetAttribute("md5", YString::FromUTF8(Md5("something else").c_str()));
             f.key.SignFile(file, "something else");
             f.Publish();
         },
         "The downloaded file \"" + program +
             "\" does not match its checksum, also after 3 downloads. The file on the download server is "
             "probably damaged; please try again later."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.change(f);
        YDownloader downloader(f.interaction);
        f.Run(downloader);
        EXPECT_EQ(f.interaction.Errors, std::vector<std::string>{c.error});
        // A run that failed must not also report success or ask whether to go on.
        EXPECT_TRUE(f.interaction.Messages.empty());
        EXPECT_TRUE(f.interaction.Questions.empty());
        EXPECT_TRUE(f.started.empty());
    }
}

// Tests of YPresetManagerT: the presets file, its cache test and damage guard, operations on single
// presets, clipboard, random names, folders and import.
#include "presets/YPresetManagerT.h"

#include "YPresetTestSupport.h"
#include "core/YClipboard.h"
#include "core/YInProcessClipboard.h"
#include "core/YRandom.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/net/YTestServer.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A text shorter than `start` compares as different, so it gives false without a separate length
// check.
bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

using Manager = YPresetManagerT<YTestPresetOwner>;

// Gives each test its own folders, view, owner and manager. The members are built in the order
// they are declared, so the folders and the view exist before the manager and outlive it. Naming
// the family in the constructor reads no file yet, which lets a test write the presets file first.
class YPresetManagerTTest : public ::testing::Test
{
protected:
    YPresetManagerTTest() { manager.SetFamily(&owner, "YQuandel", nullptr); }

    // Writes the family's presets file.
    void WritePresets(const std::string& text) { folders.WriteUserFile("YQuandelpresets.xml", text); }
    std::string ReadPresets() const { return folders.ReadUserFile("YQuandelpresets.xml"); }
    // Names of the presets in preset order (randomizer folders included).
    std::string PresetNames()
    {
        YList<YXmlItem*> list;
        // Reads the store in memory, not the file; tests that care about what was saved use
        // ReadPresets as well.
        YPresetManagerBase::CollectPresets(&manager.Root, list, false);
        std::string out;
        for (YXmlItem* item : list)
            out += (out.empty() ? "" : " ") + YTestText(item->GetAttribute("name", "?"));
        return out;
    }
    // Sets the file's modification time (whole seconds since the epoch).
    static void SetFileTime(const std::string& path, int64_t seconds)
    {
        // The first entry is the access time and the second the modification time. The nanoseconds
        // are zero, so two calls with the same second give the same stamp.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        // An ASSERT in a helper leaves the helper only; the calling test would run on after a
        // failure.
        ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
    }

    YPresetDataFolders folders;
    YRecordingPresetView view;
    YTestPresetOwner owner;
    Manager manager;
};

// Three unpacked presets under a root that is not named after the family. The document has them as
// a, b, c, but preset order puts a folder's own presets first, so tests expect "a c b".
const char* const kThreePresets =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Stored><preset name=\"a\" "
    "value=\"1\"/><Directory Name=\"F\"><preset name=\"b\" value=\"2\"/></Directory>"
    "<preset name=\"c\" value=\"3\"/></Stored>\n";
} // namespace

// The family name decides both the file name and the name of the root element. Adding packs the
// new preset before it is written, and the comparison ends where the packed data begins, so it
// does not depend on the compressed bytes.
TEST_F(YPresetManagerTTest, AFamilyWritesItsOwnFileWithPackedPresets)
{
    Manager controllers;
    controllers.SetFamily(&owner, "YQuandel" + YString("Controllers"), nullptr);
    owner.value = 7;
    controllers.AddPreset("Warm");
    const std::string text = folders.ReadUserFile("YQuandelControllerspresets.xml");
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<YQuandelControllerspresets>\n"
                             "\t<preset compressed=\"1\" name=\"Warm\">\n\t\t78DA";
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_EQ("YQuandelControllerspresets", YTestText(controllers.Root.GetName()));
    // The current preset is not changed by adding.
    EXPECT_TRUE(controllers.CurrentPreset.ID.IsEmpty());
}

// A missing file is not a damaged one: loading gives an empty root named after the family, and
// saving stays allowed.
TEST_F(YPresetManagerTTest, AMissingFileLeavesAnEmptyStoreAndTheFirstSaveCreatesIt)
{
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_EQ("YQuandelpresets", YTestText(manager.Root.GetName()));
    EXPECT_EQ(0, manager.Root.GetSubItemCount());
    EXPECT_FALSE(manager.IsFileDamaged());
    manager.SavePresetsFile();
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<YQuandelpresets/>\n", ReadPresets());
}

// With no file of the user's own, the one for all users supplies the presets. Its root keeps the
// name "Stored" instead of taking the one that a new store would get.
TEST_F(YPresetManagerTTest, TheAllUsersFileIsCopiedOnFirstUse)
{
    YTemporaryFolder::WriteFile(folders.GlobalFile("YQuandelpresets.xml"), kThreePresets);
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_EQ("a c b", PresetNames());
    EXPECT_EQ("Stored", YTestText(manager.Root.GetName()));
}

TEST_F(YPresetManagerTTest, UnpackedPresetsArePackedAndWrittenBackOnce)
{
    WritePresets(kThreePresets);
    manager.LoadPresetsFile(false, nullptr);
    // Nothing was saved by hand, so packed presets in the file show that loading itself wrote them
    // back.
    const std::string packed = ReadPresets();
    EXPECT_NE(std::string::npos, packed.find("<preset compressed=\"1\" name=\"b\">"));
    EXPECT_EQ(3, manager.Root.CountSubItemsRecursive("preset"));

    // Unchanged size and second: the file is not parsed again, whatever it holds now.
    const int64_t stamp = 1700000000;
    SetFileTime(folders.UserFile("YQuandelpresets.xml"), stamp);
    // The file's time was changed from outside, so the manager has to take note of the new stamp.
    // Otherwise the next load would see a difference and parse the file again.
    manager.RememberFileStamp();
    std::string same = packed;
    // The replacement has the same eight characters in length, so the file size stays equal and
    // the time alone decides whether the file is read.
    same.replace(same.find("name=\"a\""), 8, "name=\"z\"");
    WritePresets(same);
    // Writing has given the file a new time; setting it back makes the changed file look like the
    // one already loaded.
    SetFileTime(folders.UserFile("YQuandelpresets.xml"), stamp);
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_EQ("a c b", PresetNames());
    // Another second: it is.
    SetFileTime(folders.UserFile("YQuandelpresets.xml"), stamp + 1);
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_EQ("z c b", PresetNames());
}

// Packing stops at the nameless preset, and the file is then left exactly as it was, although "a"
// could have been packed.
TEST_F(YPresetManagerTTest, ANamelessPresetWithContentStopsTheRewrite)
{
    const std::string text = "<r><preset name=\"a\" v=\"1\"/><preset v=\"2\"/></r>";
    WritePresets(text);
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_EQ(text, ReadPresets());
}

TEST_F(YPresetManagerTTest, ADamagedFileIsNeverWrittenAndTheStoreKept)
{
    WritePresets(kThreePresets);
    manager.LoadPresetsFile(false, nullptr);
    // The preset element is never closed before the root ends, so the document does not parse.
    const std::string damaged = "<?xml version=\"1.0\"?>\n<r><preset name=\"mine\" value=\"5\"></r>";
    WritePresets(damaged);
    // Gives the file a time other than the remembered one, so that the load cannot skip it as
    // unchanged.
    SetFileTime(folders.UserFile("YQuandelpresets.xml"), 1600000000);
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_TRUE(manager.IsFileDamaged());
    // The failed load leaves the presets read earlier in memory, so the user goes on working with
    // them while the file is protected.
    EXPECT_EQ("a c b", PresetNames());

    const std::string message = "The presets file \"" + folders.UserFile("YQuandelpresets.xml") +
                                "\" is damaged and was not changed.";
    YXmlItem source = YParsePresetXml("<r><preset name=\"new\"/></r>");
    // Each of these ends in a save. They are expected to fail with the same message, and the
    // checks further down show that neither the file nor the store has changed.
    const std::function<void()> changes[] = {
        [&] { manager.AddPreset("new"); },
        [&] { manager.ImportIntoFolder(&manager.Root, source, false, ""); },
        [&] { manager.ImportIntoFolder(&manager.Root, source, true, ""); },
        [&] { manager.AddFolder(&manager.Root, "F2"); },
        [&] { manager.SavePresetsFile(); },
    };
    for (const auto& change : changes)
        EXPECT_EQ(message, YTestText(YCatchException(change).message));
    // The server counts connections. The exchange has to notice the damage before it contacts
    // anyone, so the count is expected to stay at 0.
    YTestServer server([](YTestServer::Connection& connection) { connection.ReadRequest(); });
    const YString url =
        YString::FromUTF8(("http://127.0.0.1:" + std::to_string(server.Port()) + "/x").c_str());
    EXPECT_EQ(
        message,
        YTestText(YCatchException([&] { YPresetManagerBase::PerformOnlineExchange(manager, url, nullptr); })
                      .message));
    EXPECT_EQ(0, server.Connections());
    // A manager that never loaded finds out before its first save.
    Manager fresh;
    fresh.SetFamily(&owner, "YQuandel", nullptr);
    // This manager holds an empty store. Without a look at the file before the save, it would
    // overwrite the damaged presets with nothing.
    EXPECT_EQ(message, YTestText(YCatchException([&] { fresh.SavePresetsFile(); }).message));
    EXPECT_EQ(damaged, ReadPresets());
    EXPECT_EQ("a c b", PresetNames());

    // Once the file reads again, it is the store.
    WritePresets("<r><preset name=\"mended\"/></r>");
    // The repaired file differs in size and time from the remembered one, so it is read again. A
    // successful read clears the damaged state and lets changes through.
    manager.LoadPresetsFile(false, nullptr);
    EXPECT_FALSE(manager.IsFileDamaged());
    manager.AddPreset("new");
    EXPECT_EQ("mended new", PresetNames());
}

TEST_F(YPresetManagerTTest, TruncatedAndOversizedFilesAreLeftUnreadAndNamedForWhatTheyAre)
{
    const std::string path = folders.UserFile("YQuandelpresets.xml");
    WritePresets(kThreePresets);
    manager.LoadPresetsFile(false, nullptr);
    // Cut inside the root: none of it is loaded.
    const std::string truncated(kThreePresets, std::strlen(kThreePresets) - 10);
    WritePresets(truncated);
    Manager other;
    other.SetFamily(&owner, "YQuandel", nullptr);
    other.LoadPresetsFile(false, nullptr);
    EXPECT_TRUE(other.IsFileDamaged());
    // The presets before the cut are not taken over, since a partly loaded store could later be
    // saved as if it were whole.
    EXPECT_EQ(0, other.Root.GetSubItemCount());
    EXPECT_EQ("The presets file \"" + path + "\" is damaged and was not changed.",
              YTestText(YCatchException([&] { other.AddPreset("x"); }).message));

    // A file beyond the size limit is not read at all (a sparse file costs nothing to make).
    ASSERT_EQ(0, truncate(path.c_str(), YXmlItem::DataFileLimits().maxSize + 1));
    // The file has just been extended to one byte more than the limit allows, the smallest size
    // that is refused.
    Manager large;
    large.SetFamily(&owner, "YQuandel", nullptr);
    large.LoadPresetsFile(false, nullptr);
    EXPECT_TRUE(large.IsFileDamaged());
    // The size gets its own wording, so that the user is not told that a file is damaged which was
    // never parsed.
    EXPECT_EQ("The presets file \"" + path + "\" is too large and was not changed.",
              YTestText(YCatchException([&] { large.AddPreset("x"); }).message));
    // An unchanged size shows that the refused change wrote nothing to the file.
    EXPECT_EQ(YXmlItem::DataFileLimits().maxSize + 1, int64_t(std::filesystem::file_size(path)));
}

TEST_F(YPresetManagerTTest, AnotherFamilyEmptiesTheCurrentPresetAndTheStore)
{
    WritePresets(kThreePresets);
    manager.LoadPresetsFile(false, nullptr);
    manager.CurrentPreset = {"a", "a"};
    // The same family in another case is no change: the current preset stays and FamilyId keeps
    // its first spelling.
    manager.SetFamily(&owner, "yquandel", nullptr);
    EXPECT_EQ("a", YTestText(manager.CurrentPreset.Name));
    EXPECT_EQ("YQuandel", YTestText(manager.FamilyId));

    // A different family gives up the current preset, whose path would refer to presets of the
    // other store.
    manager.SetFamily(&owner, "YQuandelFilter", nullptr);
    EXPECT_TRUE(manager.CurrentPreset.Name.IsEmpty());
    EXPECT_TRUE(manager.CurrentPreset.ID.IsEmpty());
    manager.AddPreset("filter");
    // The three presets loaded for the first family must not be carried along; if they were, this
    // save would copy them into the second family's file.
    EXPECT_EQ("filter", PresetNames());
    EXPECT_NE(std::string::npos, ReadPresets().find("name=\"a\"")); // the first family's file
    EXPECT_EQ(std::string::npos, folders.ReadUserFile("YQuandelFilterpresets.xml").find("name=\"a\""));
}

// An owner that refuses makes the add end quietly, while one that throws passes its exception on
// to the caller. In both cases the half-made preset is gone and "kept" remains alone.
TEST_F(YPresetManagerTTest, AddingKeepsNothingWhenTheOwnerRefusesOrFails)
{
    owner.value = 4;
    manager.AddPreset("kept");
    owner.refuseSave = true;
    manager.AddPreset("refused");
    owner.refuseSave = false;
    owner.throwOnSave = true;
    EXPECT_EQ("save failed", YTestText(YCatchException([&] { manager.AddPreset("failed"); }).message));
    EXPECT_EQ("kept", PresetNames());
    EXPECT_TRUE(owner.lastSaveSilent);
    // For a new preset the owner is given index 0; when a stored one is replaced, it gets a
    // position counted from 1.
    EXPECT_EQ(0, owner.lastSaveIndex);
}

// Replacing takes the settings from the owner but keeps marks such as Favourite and info from the
// stored preset. The name comes back with a capital first letter: "soft pad" becomes "Soft pad".
TEST_F(YPresetManagerTTest, ReplacingKeepsTheMarksOfTheStoredPreset)
{
    WritePresets("<r><Directory Name=\"F\"><preset name=\"soft pad\" info=\"i\" value=\"1\"/></Directory>"
                 "<preset name=\"other\" value=\"9\"/></r>");
    manager.LoadPresetsFile(false, nullptr);
    // The mark is set on the packed element itself and not inside its packed text, and it has to
    // survive the replacement there.
    manager.Root.GetSubItemAt(0)->GetSubItemAt(0)->SetAttribute("Favourite", "1");
    manager.SavePresetsFile();

    EXPECT_EQ("No preset is selected.",
              YTestText(YCatchException([&] { manager.ReplaceCurrentPreset(nullptr, false); }).message));
    manager.CurrentPreset = {"soft pad", "F~soft pad"};
    owner.value = 42;
    EXPECT_TRUE(manager.ReplaceCurrentPreset(nullptr, true));
    // In preset order "other" comes first and "F~soft pad" second, although the folder stands
    // first in the file. The owner is given the position counted from 1, hence 2.
    EXPECT_EQ(2, owner.lastSaveIndex);
    YXmlItem* stored = manager.Root.GetSubItemAt(0)->GetSubItemAt(0);
    EXPECT_TRUE(StartsWith(YCompactXml(*stored),
                           "<preset compressed=\"1\" Favourite=\"1\" info=\"i\" name=\"Soft pad\">"));
    YXmlItem unpacked;
    YPresetManagerBase::UnpackPreset(stored, unpacked);
    EXPECT_EQ("42", YTestText(unpacked.GetAttribute("value", "")));

    // An owner that fails leaves the stored preset as it was.
    owner.throwOnSave = true;
    manager.CurrentPreset = {"other", "other"};
    // The exception itself is not examined; what matters is the value read back below, which must
    // still be the 9 from the file.
    YCatchException([&] { manager.ReplaceCurrentPreset(nullptr, false); });
    YXmlItem other;
    YPresetManagerBase::UnpackPreset(manager.Root.GetSubItemAt(1), other);
    EXPECT_EQ("9", YTestText(other.GetAttribute("value", "")));

    Manager empty;
    empty.SetFamily(&owner, "Empty", nullptr);
    // An empty store gives false, even though no preset is selected here either. The error about a
    // missing selection is for stores that have presets.
    EXPECT_FALSE(empty.ReplaceCurrentPreset(nullptr, false));
}

// Nothing is loaded by hand: the step reads the file itself. The order it works on is "a", "c",
// "F~b", with "r" left out.
TEST_F(YPresetManagerTTest, SteppingWrapsAndSkipsTheRandomizerFolders)
{
    WritePresets("<r><preset name=\"a\" value=\"1\"/><Directory Name=\"Randomizer\"><preset name=\"r\"/>"
                 "</Directory><Directory Name=\"F\"><preset name=\"b\" value=\"2\"/></Directory>"
                 "<preset name=\"c\" value=\"3\"/></r>");
    struct Case
    {
        const char* current;
        // Without a current preset a step back gives -1 - 1 + 3 = 1, which is "c". An ID that is
        // no longer found, such as "gone", counts as no current preset, so one step forward leads
        // to "a".
        int32_t step;
        const char* id;
        int value;
    } cases[] = {
        {"", 1, "a", 1},    {"", -1, "c", 3},   {"a", -1, "F~b", 2},
        {"F~b", 1, "a", 1}, {"c", 1, "F~b", 2}, {"gone", 1, "a", 1},
    };
    for (const Case& c : cases)
    {
        // The name stays empty on purpose: the position is found through the ID alone.
        manager.CurrentPreset = {"", c.current};
        EXPECT_TRUE(manager.StepPreset(nullptr, c.step));
        EXPECT_EQ(c.id, YTestText(manager.CurrentPreset.ID)) << c.current << " " << c.step;
        EXPECT_EQ(c.value, owner.value) << c.current << " " << c.step;
    }
    EXPECT_TRUE(view.captions.empty()); // no caption button
}

TEST_F(YPresetManagerTTest, AStepMakesThePresetCurrentEvenWhenTheOwnerRefusesIt)
{
    WritePresets("<r><preset name=\"a\" value=\"1\"/></r>");
    owner.throwOnLoad = true;
    // A non-null pointer is enough for the manager to report captions. No button is created, and
    // the test reads the captions back from the view.
    manager.CaptionButton = reinterpret_cast<YPresetManagerCaptionButton*>(&owner);
    // The exception thrown by the owner does not get out of the step, and the result is still
    // true. The preset counts as current, so that the next step moves on from it.
    EXPECT_TRUE(manager.StepPreset(nullptr, 1));
    EXPECT_EQ("a", YTestText(manager.CurrentPreset.Name));
    EXPECT_EQ(std::vector<std::string>{"a|0"}, view.captions);
    manager.CurrentPreset = {};
    manager.UpdateCaption();
    // Without a current preset the caption falls back to the general word "Presets".
    EXPECT_EQ("Presets|118", view.captions.back());
}

// Stepping and random loading leave the randomizer folders out, so they have no candidates here
// and return false. Replacing looks through the full list and finds "Randomizer~r".
TEST_F(YPresetManagerTTest, PresetsOnlyInRandomizerFoldersCannotBeStepped)
{
    WritePresets("<r><Directory Name=\"Randomizer\"><preset name=\"r\"/></Directory>"
                 "<Directory Name=\"Randomizer Multi\"><preset name=\"m\"/></Directory></r>");
    EXPECT_FALSE(manager.StepPreset(nullptr, 1));
    EXPECT_FALSE(manager.LoadRandomPreset(nullptr));
    // Replacing still finds them.
    manager.CurrentPreset = {"r", "Randomizer~r"};
    EXPECT_TRUE(manager.ReplaceCurrentPreset(nullptr, false));
}

TEST_F(YPresetManagerTTest, RandomPresetsDrawFromTheSharedStateAndTellTheirListeners)
{
    WritePresets(kThreePresets);
    // Records the sender of each event, so one comparison covers both who sent it and how often it
    // came.
    struct Listener : YEventTarget
    {
        void OnRandom(YOnNotifyParams* params) { senders.push_back(params->sender); }
        std::vector<void*> senders;
    } listener;
    manager.OnRandomPreset.AddHandler(&listener, &Listener::OnRandom);
    // (state * 214013 + 2531011) >> 16 mod 3 picks the preset.
    const uint32_t state = 77;
    YSetRandomState(state);
    // Worked out for state 77: 77 * 214013 + 2531011 = 19010012, shifted right by 16 bits this is
    // 290, and 290 mod 3 = 2. The preset drawn is therefore "F~b", the third in preset order.
    const uint32_t next = state * 214013u + 2531011u;
    const char* order[] = {"a", "c", "F~b"};
    EXPECT_TRUE(manager.LoadRandomPreset(nullptr));
    EXPECT_EQ(order[(next >> 16) % 3], YTestText(manager.CurrentPreset.ID));
    // This event names the manager as its sender, unlike OnPresetLoaded, which names the owner.
    EXPECT_EQ(std::vector<void*>{&manager}, listener.senders);
}

TEST_F(YPresetManagerTTest, PackedPresetsGetTheirFolderSharedAttributesPlainOnesNot)
{
    WritePresets(
        "<r><Directory Name=\"F\" SharedAttribute0=\"f\"><preset name=\"p\" value=\"1\"/></Directory></r>");
    manager.LoadPresetsFile(false, nullptr);
    // Added to the tree after loading, so this preset has not gone through packing and stays a
    // plain element next to the packed one.
    manager.Root.GetSubItemAt(0)->AddSubItem("preset")->SetAttribute("name", "plain");
    struct Listener : YEventTarget
    {
        void OnLoaded(YOnNotifyParams* params) { senders.push_back(params->sender); }
        std::vector<void*> senders;
    } listener;
    manager.OnPresetLoaded.AddHandler(&listener, &Listener::OnLoaded);
    // The pointer is compared for identity only; the test creates no control of its own.
    YControl* relayout = reinterpret_cast<YControl*>(&listener);
    // The family is the same as before, so the loaded store stays and just the control to lay out
    // again is new.
    manager.SetFamily(&owner, "YQuandel", relayout);

    YXmlItem* folder = manager.Root.GetSubItemAt(0);
    EXPECT_TRUE(manager.LoadPresetNode(folder->GetSubItemAt(0), nullptr));
    EXPECT_TRUE(manager.LoadPresetNode(folder->GetSubItemAt(1), nullptr));
    ASSERT_EQ(2u, owner.loaded.size());
    // The folder's shared attribute is applied after unpacking, so the owner receives it together
    // with the preset's own value. The plain preset below is handed over as it stands.
    EXPECT_EQ("<preset name=\"p\" SharedAttribute0=\"f\" value=\"1\"/>", YCompactXml(owner.loaded[0]));
    EXPECT_EQ("<preset name=\"plain\"/>", YCompactXml(owner.loaded[1]));
    EXPECT_EQ((std::vector<void*>{&owner, &owner}), listener.senders);
    EXPECT_EQ((std::vector<YControl*>{relayout, relayout}), view.relayouts);

    // A refusing or failing owner: false, no notification.
    owner.refuseLoad = true;
    EXPECT_FALSE(manager.LoadPresetNode(folder->GetSubItemAt(1), nullptr));
    owner.throwOnLoad = true;
    // An owner that throws has the same effect as one that refuses: the caller sees false and no
    // exception.
    EXPECT_FALSE(manager.LoadPresetNode(folder->GetSubItemAt(1), nullptr));
    // Still two events, from the two successful loads; failed loads notify nobody.
    EXPECT_EQ(2u, listener.senders.size());
}

// The texts fail in different ways, for instance by not being hexadecimal or by holding data that
// cannot be unpacked. What counts in each case is that the owner is never handed a preset.
TEST_F(YPresetManagerTTest, ADamagedPackedPresetIsAnErrorNotACrash)
{
    for (const char* text : {"ZZ", "78DA0102", "", "4142"})
    {
        YXmlItem* preset = manager.Root.AddSubItem("preset");
        preset->SetAttribute("name", "bad");
        preset->SetAttribute("compressed", "1");
        preset->SetText(text);
        YCatchException([&] { manager.LoadPresetNode(preset, nullptr); });
        EXPECT_TRUE(owner.loaded.empty()) << text;
    }
}

// Copy and paste go straight between owner and clipboard. Two managers of the same family exchange
// settings this way without touching the presets file or the preset that is current.
TEST_F(YPresetManagerTTest, ClipboardCarriesSettingsBetweenInstances)
{
    Manager other;
    YTestPresetOwner otherOwner;
    other.SetFamily(&otherOwner, "YQuandel", nullptr);
    other.CurrentPreset = {"kept", "kept"};

    YClipboard::SetBackend(nullptr);
    // Clears what an earlier test may have left behind, so that the first paste has nothing to
    // find and returns false without calling the owner.
    YInProcessClipboard::GetGlobal().Clear();
    EXPECT_FALSE(other.ClipboardPaste());
    EXPECT_TRUE(otherOwner.loaded.empty());

    owner.value = 31;
    EXPECT_TRUE(manager.ClipboardCopy());
    YXmlItem onClipboard;
    YClipboard::GetXml("YPresetManager", onClipboard);
    // The element on the clipboard carries the family name and the settings are not packed.
    EXPECT_EQ("<YQuandel value=\"31\"><Data value=\"31\"/></YQuandel>", YCompactXml(onClipboard));

    EXPECT_TRUE(other.ClipboardPaste());
    EXPECT_EQ(31, otherOwner.value);
    // Pasted settings belong to no stored preset, so the name of the receiving manager's current
    // preset stays as it was.
    EXPECT_EQ("kept", YTestText(other.CurrentPreset.Name));
    otherOwner.refuseLoad = true;
    EXPECT_FALSE(other.ClipboardPaste());
}

TEST_F(YPresetManagerTTest, RandomNamesAreTwoWordsWithOneCapital)
{
    folders.WriteUserFile("!wordlist.txt", "first\nAPPLE/fruit\nPEAR\ntwo\n");
    // Fixed seeds make each run draw the same words, so a failure can be repeated with the seed
    // shown.
    for (uint64_t seed : {1u, 2u, 3u, 99u, 12345u})
    {
        YSetRandomState64(seed);
        const std::string name = YTestText(Manager::GenerateRandomName());
        const size_t blank = name.find(' ');
        ASSERT_NE(std::string::npos, blank) << seed;
        const std::string words[] = {name.substr(0, blank), name.substr(blank + 1)};
        for (std::string word : words)
        {
            // Lowers the first letter only. A capital further inside a word would make the
            // comparison fail, which checks that "PEAR" really became "pear".
            word[0] = char(std::tolower(word[0]));
            EXPECT_TRUE(word == "first" || word == "apple" || word == "pear" || word == "two")
                << name << " " << seed;
        }
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        // Starts after the first character and takes in the second word, so the name has its one
        // capital at the very beginning, as in "Pear two".
        for (size_t i = 1; i < name.size(); ++i)
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(name[i]))) << name;
    }
}

TEST_F(YPresetManagerTTest, ARandomNamedPresetReportsAMissingWordList)
{
    // The hook below captures nothing, so it can reach the list only because the list is static.
    static std::vector<std::string> shown;
    const auto previous = YSetShowErrorMessageHook([](const YString& message, YControl*, const YString&)
                                                   { shown.push_back(YTestText(message)); });
    // The failure is shown through the message hook and turned into false, so the caller has no
    // exception to handle.
    EXPECT_FALSE(manager.SaveRandomNamedPreset(nullptr));
    // The former hook goes back before the first ASSERT, which could otherwise leave the test with
    // this one still installed.
    YSetShowErrorMessageHook(previous);
    ASSERT_EQ(1u, shown.size());
    EXPECT_NE(std::string::npos, shown[0].find("could not be open"));
    manager.LoadPresetsFile(false, nullptr);
    // The name is made before anything is added, so a missing word list leaves no half-finished
    // preset in the store.
    EXPECT_EQ(0, manager.Root.GetSubItemCount());

    folders.WriteUserFile("!wordlist.txt", "one\ntwo\n");
    EXPECT_TRUE(manager.SaveRandomNamedPreset(nullptr));
    EXPECT_EQ(1, manager.Root.CountSubItemsRecursive("preset"));
}

TEST_F(YPresetManagerTTest, APresetAddThatCannotBeSavedIsUndoneAndAFolderStaysForTheNextSave)
{
    owner.value = 4;
    manager.AddPreset("kept");
    // A folder where the lock file belongs: no save can go through.
    const std::string lock = folders.UserFile("YQuandelpresets.xml.lock");
    // The first save has left its lock file behind, and a directory of the same name can be
    // created only once that file is gone.
    std::filesystem::remove(lock);
    std::filesystem::create_directory(lock);
    const YException failure = YCatchException([&] { manager.AddPreset("lost"); });
    EXPECT_EQ("The file \"" + lock + "\" could not be locked.", YTestText(failure.message));
    // The folder cannot be saved either, but unlike the preset it is not taken out of the store
    // again.
    EXPECT_THROW(manager.AddFolder(&manager.Root, "pending"), YException);
    std::filesystem::remove(lock);
    EXPECT_EQ("kept", PresetNames());
    // The two items are the preset "kept" and the folder "pending"; "lost" has been removed from
    // memory.
    EXPECT_EQ(2, manager.Root.GetSubItemCount());
    EXPECT_EQ(std::string::npos, ReadPresets().find("pending"));
    // With the directory out of the way the save works, and it writes the whole store. That is how
    // the folder from the failed attempt reaches the file along with "next".
    manager.AddPreset("next");
    EXPECT_EQ(std::string::npos, ReadPresets().find("lost"));
    EXPECT_NE(std::string::npos, ReadPresets().find("<Directory Name=\"pending\"/>"));
    EXPECT_EQ("kept next", PresetNames());
}

// Each save has to combine the store in memory with what the other writer has put into the file
// since. If a save simply wrote its own store, the last writer would wipe out the other's presets.
TEST_F(YPresetManagerTTest, WritersOfOneFileKeepEachOthersPresets)
{
    // Two stores of the same family, as two instances have them, adding and removing at the same time.
    YTestPresetOwner otherOwner;
    Manager other;
    other.SetFamily(&otherOwner, "YQuandel", nullptr);
    manager.AddPreset("gone");
    // Both stores must know "gone" before the race begins, or the later check would not show that
    // a removal is passed on.
    other.LoadPresetsFile(false, nullptr);
    constexpr int kEach = 40;
    // This thread uses only `other` and its owner, and the main thread only `manager` and its
    // owner. What the two compete for is the presets file and its lock.
    std::thread second(
        [&]
        {
            for (int i = 0; i < kEach; ++i)
                other.AddPreset("b" + YString::FromInteger(i));
        });
    for (int i = 0; i < kEach; ++i)
        manager.AddPreset("a" + YString::FromInteger(i));
    // Both stores are used from the main thread after this point, so the second thread must have
    // finished first.
    second.join();
    // A removal by one store reaches the other's next save.
    YList<YXmlItem*> list;
    YPresetManagerBase::CollectPresets(&manager.Root, list, false);
    ASSERT_EQ("gone", YTestText(list[0]->GetAttribute("name", "?")));
    // The preset is deleted straight from the tree, so the save that follows has to find out by
    // itself that it was removed here and not added by someone else.
    YXmlItem::Delete(list[0]);
    manager.SavePresetsFile();
    // This store may still hold "gone" in memory. Its save must take over the removal instead of
    // writing the preset back.
    other.AddPreset("last");

    YXmlItem file;
    file.LoadFromFile(YString::FromUTF8(folders.UserFile("YQuandelpresets.xml").c_str()));
    // 40 presets from each writer and "last" make 81; "gone" is no longer among them.
    EXPECT_EQ(2 * kEach + 1, file.CountSubItemsRecursive("preset"));
    const std::string text = ReadPresets();
    EXPECT_EQ(std::string::npos, text.find("\"gone\""));
    // The first and last preset of both loops are looked up by name, since the count alone would
    // not show which ones were kept.
    for (const char* name : {"\"a0\"", "\"a39\"", "\"b0\"", "\"b39\"", "\"last\""})
        EXPECT_NE(std::string::npos, text.find(name)) << name;
}

TEST_F(YPresetManagerTTest, FolderEditsAreSavedAtOnce)
{
    manager.LoadPresetsFile(false, nullptr);
    manager.Root.AddSubItem("preset")->SetAttribute("name", "p");
    // The trailing blank in the name is kept, as the check of the file further down shows.
    YXmlItem* added = manager.AddFolder(&manager.Root, "New folder ");
    EXPECT_EQ(added, manager.Root.GetSubItemAt(1)); // after the presets
    YXmlItem* inner = manager.AddFolder(added, "");
    // The new name contains the path separator "~" and is stored unchanged.
    manager.RenameFolder(inner, "Inner~Name");
    EXPECT_NE(std::string::npos, ReadPresets().find("<Directory Name=\"Inner~Name\"/>"));
    EXPECT_NE(std::string::npos, ReadPresets().find("<Directory Name=\"New folder \">"));
    // The root is the store itself, so deleting it is refused with false.
    EXPECT_FALSE(manager.DeleteFolder(&manager.Root));
    EXPECT_TRUE(manager.DeleteFolder(added));
    // Deleting the outer folder takes the inner one with it, and the file is already up to date
    // without a further save.
    EXPECT_EQ(std::string::npos, ReadPresets().find("Directory"));
}

// Adding merges the source into the folder, while replacing exchanges the folder's contents. Both
// return the number of new presets and save at once.
TEST_F(YPresetManagerTTest, ImportReplacesOrAddsAndSaves)
{
    WritePresets("<r><Directory Name=\"F\" SharedAttribute0=\"s\"><preset name=\"Warm\" value=\"1\"/>"
                 "<Directory Name=\"Sub\"/></Directory></r>");
    manager.LoadPresetsFile(false, nullptr);
    YXmlItem* folder = manager.Root.GetSubItemAt(0);

    YXmlItem added = YParsePresetXml("<x><preset name=\"Warm\" info=\"deep\"/><Directory Name=\"Sub\">"
                                     "<preset name=\"s\"/></Directory><Other/></x>");
    // "Warm" and "s" make 2: a preset whose name is already present is added beside the old one.
    // The element "Other" is neither preset nor folder, and merging leaves it out.
    EXPECT_EQ(2, manager.ImportIntoFolder(folder, added, false, "Bass"));
    // Looked up again after the import, so the test does not rely on a pointer from before the
    // tree was changed.
    folder = manager.Root.GetSubItemAt(0);
    EXPECT_EQ("Warm Warm s", PresetNames());
    EXPECT_EQ(0, folder->CountSubItemsRecursive("Other"));
    EXPECT_NE(std::string::npos, ReadPresets().find("info=\"Bassdeep\""));

    YXmlItem replacing = YParsePresetXml("<x Name=\"ignored\"><preset name=\"r\"/><Other/></x>");
    // The folder keeps its own name and shared attribute and ignores those of the source's root.
    // Its former presets and its sub-folder "Sub" are gone.
    EXPECT_EQ(1, manager.ImportIntoFolder(folder, replacing, true, ""));
    folder = manager.Root.GetSubItemAt(0);
    EXPECT_TRUE(
        StartsWith(YCompactXml(*folder), "<Directory Name=\"F\" SharedAttribute0=\"s\"><preset compressed"));
    // Replacing takes over the source's children as they are, so here "Other" does arrive, unlike
    // in the merge above.
    EXPECT_EQ(1, folder->CountSubItemsRecursive("Other"));

    // A source whose merge fails leaves the folder as it was.
    YXmlItem broken = YParsePresetXml("<x><preset name=\"fine\"/><Directory/></x>");
    EXPECT_EQ(
        "Could not find required attribute (Name).",
        YTestText(YCatchException([&] { manager.ImportIntoFolder(folder, broken, false, ""); }).message));
    // "fine" stands before the nameless folder that causes the error. It is still absent, so a
    // failed import leaves no part of the source behind.
    EXPECT_EQ("r", PresetNames());
}

// A file that cannot be used is passed to the callback and the import goes on with the rest. One
// bad file fails to parse; the other parses but has a folder without a name.
TEST_F(YPresetManagerTTest, ImportAllSkipsBadFilesWhole)
{
    YTemporaryFolder source;
    std::filesystem::create_directories(source / "deep/er");
    YTemporaryFolder::WriteFile(source / "one.ypresets",
                                "<r><Directory Name=\"Drum Loops\"><preset name=\"d\"/>"
                                "</Directory></r>");
    YTemporaryFolder::WriteFile(source / "deep/er/TWO.YPRESETS", "<r><preset name=\"t\"/></r>");
    YTemporaryFolder::WriteFile(source / "deep/bad.ypresets", "<r><preset name=\"lost\"/><Directory/></r>");
    YTemporaryFolder::WriteFile(source / "deep/broken.ypresets", "<r><preset name=\"x\"></r>");
    YTemporaryFolder::WriteFile(source / "ignored.xml", "<r><preset name=\"no\"/></r>");
    manager.LoadPresetsFile(false, nullptr);
    std::vector<std::string> errors;
    const int32_t total = manager.ImportAllFiles(&manager.Root, YString::FromUTF8(source.Path().c_str()),
                                                 [&](const YString& path, const YException&)
                                                 { errors.push_back(YTestText(path)); });
    // "d" and "t" are the two presets counted. "lost" comes before the fault in its file and still
    // does not get in, since a file is taken whole or not at all.
    EXPECT_EQ(2, total);
    EXPECT_EQ(2u, errors.size());
    EXPECT_EQ(2, manager.Root.CountSubItemsRecursive("preset"));
    // The folder was called "Drum Loops" in its file, so importing many files sorts folders into
    // categories.
    EXPECT_NE(std::string::npos, ReadPresets().find("<Directory Name=\"Drums\">"));
    EXPECT_EQ(std::string::npos, ReadPresets().find("lost"));
}

TEST_F(YPresetManagerTTest, ExportWritesTheFolderAsTheRootOfAnIndentedDocument)
{
    WritePresets("<r LastOnlineExchange=\"2024-01-02 03:04:05\"><Directory Name=\"F\"><preset name=\"p\" "
                 "value=\"1\"/></Directory></r>");
    manager.LoadPresetsFile(false, nullptr);
    const std::string path = folders.Folder() / "out.ypresets";
    YPresetManagerBase::ExportFolder(*manager.Root.GetSubItemAt(0), YString::FromUTF8(path.c_str()));
    const std::string text = YTemporaryFolder::ReadFile(path);
    // The folder itself is the root of the exported document, so the LastOnlineExchange mark on
    // the store's root is not part of it. Presets stay packed in the export.
    EXPECT_TRUE(StartsWith(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Directory Name=\"F\">\n"
                                 "\t<preset compressed=\"1\" name=\"p\">\n\t\t78DA"))
        << text;

    YXmlItem loaded;
    YPresetManagerBase::LoadImportFile(YString::FromUTF8(path.c_str()), loaded);
    // The exported folder is now the root of the source, so its preset goes directly into the
    // store's root and not into a new folder "F". Hence there are two presets called "p".
    EXPECT_EQ(1, manager.ImportIntoFolder(&manager.Root, loaded, false, ""));
    EXPECT_EQ("p p", PresetNames());

    for (const char* bad : {"", "text", "\x78\xDA\x01\x02"})
    {
        YTemporaryFolder::WriteFile(path, bad);
        YXmlItem none;
        // Content that is no presets document must end in an exception with a message, not in an
        // empty tree that looks like a successful import.
        EXPECT_FALSE(YCatchException(
                         [&] { YPresetManagerBase::LoadImportFile(YString::FromUTF8(path.c_str()), none); })
                         .message.IsEmpty());
    }
}

TEST_F(YPresetManagerTTest, TheAutomaticExchangeRunsOnlyWhenDueAndReloadsTheStore)
{
    YTestServer server(
        [](YTestServer::Connection& connection)
        {
            // The request is read in full before the answer goes out, so that the client is not
            // cut off while it is still sending.
            connection.ReadRequest();
            const std::string body = "<p><preset name=\"in\" ExchangeIndex=\"1\"/></p>";
            connection.Send("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                            body);
        });
    manager.ExchangeUrl =
        YString::FromUTF8(("http://127.0.0.1:" + std::to_string(server.Port()) + "/x").c_str());
    // An exchange dated now is not due, whatever the day on which the test runs.
    const std::string recent =
        "<r LastOnlineExchange=\"" + YTestText(YDateTime::GetCurrent().ToText()) + "\"/>";
    struct Case
    {
        std::string file;
        bool exchange;
        // The server lives through the whole table, so this is the running total and not the
        // number for one row: the third row makes the first connection and the fourth the second.
        int connections;
    } cases[] = {
        {recent, true, 0},
        {"<r LastOnlineExchange=\"2001-01-01 00:00:00\"/>", false, 0},
        {"<r LastOnlineExchange=\"2001-01-01 00:00:00\"/>", true, 1},
        {"<r LastOnlineExchange=\"not a date\"/>", true, 2},
    };
    for (const Case& c : cases)
    {
        WritePresets(c.file);
        // Empties the store, so that a preset received in an earlier row cannot pass for the
        // result of this one.
        manager.Root.Clear();
        manager.LoadPresetsFile(c.exchange, nullptr);
        EXPECT_EQ(c.connections, server.Connections()) << c.file;
        // The received preset is expected only where an exchange was both allowed and due. It
        // shows that the store was brought up to date within the same load.
        EXPECT_EQ(c.exchange && c.connections > 0 ? "in" : "", PresetNames()) << c.file;
    }
}

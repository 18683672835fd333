// Tests of YPresetManagerT::RandomizeFromPresets: what the owner receives, the current preset, the caption,
// the events, the post-processing hook and the answer.
#include "core/YRandom.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "plugin/YTestDSPObject.h"
#include "presets/YPresetManagerT.h"
#include "presets/YPresetTestSupport.h"
#include "presets/YRandomTestSupport.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The test owner with the post-processing hook.
struct RandomizedOwner : YTestPresetOwner
{
    void AfterRandomize() { ++afterRandomize; }
    int afterRandomize = 0;
};

// Notes who sent each event, in order, so a test can check the number of events and their sender
// together.
struct Listener : YEventTarget
{
    void OnRandom(YOnNotifyParams* params) { randomSenders.push_back(params->sender); }
    void OnLoaded(YOnNotifyParams* params) { loadedSenders.push_back(params->sender); }
    std::vector<void*> randomSenders;
    std::vector<void*> loadedSenders;
};

class YPresetManagerTRandomizeTest : public ::testing::Test
{
protected:
    YPresetManagerTRandomizeTest()
    {
        // Neither the listener nor the owner is a real control. Their addresses serve as non-null
        // identities, and nothing in these tests may use them as controls.
        manager.SetFamily(&owner, "YQuandel", reinterpret_cast<YControl*>(&listener));
        manager.CaptionButton = reinterpret_cast<YPresetManagerCaptionButton*>(&owner);
        manager.OnRandomSettings.AddHandler(&listener, &Listener::OnRandom);
        manager.OnPresetLoaded.AddHandler(&listener, &Listener::OnLoaded);
        // The current preset starts filled, so a test can tell clearing it from leaving it alone.
        manager.CurrentPreset = {"old", "F~old"};
        YSetRandomState(2024);
    }

    void WritePresets(const std::string& store)
    {
        folders.WriteUserFile("YQuandelpresets.xml", "<r>" + store + "</r>");
    }

    YPresetDataFolders folders;
    YRecordingPresetView view;
    RandomizedOwner owner;
    Listener listener;
    YPresetManagerT<RandomizedOwner> manager;
};
} // namespace

TEST_F(YPresetManagerTRandomizeTest, TheOwnerGetsEditedSettingsAndNoPresetStaysCurrent)
{
    struct Case
    {
        const char* name;
        std::string store;
        // The answer grows with the candidates: five presets give 5 in a single run and 5 x 5 = 25
        // in a multi run.
        int32_t answer;
    } cases[] = {
        {"single run", "<Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 5) + "</Directory>", 5},
        {"multi run", "<Directory Name=\"Randomizer Multi\">" + YRandomizerPresets("m", 5) + "</Directory>",
         25},
    };
    for (const Case& c : cases)
    {
        // The owner's record is emptied for each case, while those of the listener and the view go
        // on, which is why two entries of each are expected after the loop.
        owner.loaded.clear();
        WritePresets(c.store);
        manager.CurrentPreset = {"old", "F~old"};
        EXPECT_EQ(c.answer, manager.RandomizeFromPresets()) << c.name;
        ASSERT_EQ(1u, owner.loaded.size()) << c.name;
        // The settings handed over are marked as edited. The "?" default makes a missing attribute
        // fail instead of passing for a value.
        YXmlItem* active = owner.loaded[0].FindSubItem("ActivePreset");
        ASSERT_NE(nullptr, active) << c.name;
        EXPECT_EQ("1", YTestText(active->GetAttribute("Edit", "?"))) << c.name;
        EXPECT_TRUE(manager.CurrentPreset.Name.IsEmpty()) << c.name;
        EXPECT_TRUE(manager.CurrentPreset.ID.IsEmpty()) << c.name;
        EXPECT_EQ("Presets|118", view.captions.back()) << c.name;
    }
    // The two events name different senders: the random event comes from the manager, the loaded
    // event from the owner.
    EXPECT_EQ((std::vector<void*>{&manager, &manager}), listener.randomSenders);
    EXPECT_EQ((std::vector<void*>{&owner, &owner}), listener.loadedSenders);
    EXPECT_EQ(2u, view.relayouts.size());
    EXPECT_EQ(2, owner.afterRandomize);
}

TEST_F(YPresetManagerTRandomizeTest, FewerThanTwoCandidatesLoadNothingButStillClearAndNotify)
{
    // Three more presets lie outside the Randomizer folder. The answer is still 1, so they do not
    // fill up the candidates once that folder exists.
    WritePresets("<Directory Name=\"Randomizer\">" + YRandomizerPresets("r", 1) + "</Directory>" +
                 YRandomizerPresets("a", 3));
    // An answer of 1 comes with no load at all, so a caller must not take a non-zero answer as
    // proof that the owner received something.
    EXPECT_EQ(1, manager.RandomizeFromPresets());
    EXPECT_TRUE(owner.loaded.empty());
    EXPECT_TRUE(manager.CurrentPreset.Name.IsEmpty());
    EXPECT_EQ(std::vector<std::string>{"Presets|118"}, view.captions);
    EXPECT_EQ(1, owner.afterRandomize);
    EXPECT_EQ(std::vector<void*>{&manager}, listener.randomSenders);
    EXPECT_EQ(std::vector<void*>{&owner}, listener.loadedSenders);
}

TEST_F(YPresetManagerTRandomizeTest, AnOwnerThatRefusesMakesTheAnswerZeroAndSkipsTheLoadedEvent)
{
    WritePresets(YRandomizerPresets("a", 4));
    // A refusal and an exception from the owner are treated alike: the answer is 0, the exception
    // does not reach the caller, and the current preset is cleared anyway.
    for (bool throwing : {false, true})
    {
        owner.refuseLoad = !throwing;
        owner.throwOnLoad = throwing;
        manager.CurrentPreset = {"old", "F~old"};
        EXPECT_EQ(0, manager.RandomizeFromPresets()) << throwing;
        EXPECT_TRUE(manager.CurrentPreset.ID.IsEmpty()) << throwing;
    }
    // The random event is raised in both rounds, while the loaded event and the new layout depend
    // on the owner having accepted the settings.
    EXPECT_EQ(2u, listener.randomSenders.size());
    EXPECT_TRUE(listener.loadedSenders.empty());
    EXPECT_TRUE(view.relayouts.empty());
}

TEST_F(YPresetManagerTRandomizeTest, TheChosenSubFolderCanForbidPostProcessing)
{
    struct Case
    {
        const char* allow;
        int runs;
    } cases[] = {{nullptr, 1}, {"1", 1}, {"0", 0}, {"256", 1}, {"-1", 1}, {"2", 1}};
    // Of these values just "0" forbids the hook, and an absent attribute allows it. 256 would
    // become zero if it were cut to eight bits, so it guards against a narrowing conversion.
    for (const Case& c : cases)
    {
        owner.afterRandomize = 0;
        std::string folder = "<Directory Name=\"S\"";
        if (c.allow != nullptr)
            folder += std::string(" AllowPostProcessing=\"") + c.allow + "\"";
        WritePresets("<Directory Name=\"Randomizer\">" + folder + ">" + YRandomizerPresets("s", 3) +
                     "</Directory></Directory>");
        manager.RandomizeFromPresets();
        EXPECT_EQ(c.runs, owner.afterRandomize) << (c.allow ? c.allow : "absent");
    }
}

TEST_F(YPresetManagerTRandomizeTest, ADamagedPresetChangesNothing)
{
    WritePresets("<Directory Name=\"Randomizer\" Merge=\"0\"><preset name=\"a\" compressed=\"1\">ZZ</preset>"
                 "<preset name=\"b\" compressed=\"1\">ZZ</preset></Directory>");
    // The exception may leave the manager here, unlike one thrown by the owner, so it is caught to
    // let the state be checked. Nothing has changed, which means that unpacking has to come before
    // the current preset is cleared and before any event or hook.
    YCatchException([&] { manager.RandomizeFromPresets(); });
    EXPECT_TRUE(owner.loaded.empty());
    EXPECT_EQ("F~old", YTestText(manager.CurrentPreset.ID));
    EXPECT_TRUE(view.captions.empty());
    EXPECT_EQ(0, owner.afterRandomize);
    EXPECT_TRUE(listener.randomSenders.empty());
    EXPECT_TRUE(listener.loadedSenders.empty());
}

TEST_F(YPresetManagerTRandomizeTest, GenerateRandomSettingsIsTheSameOperation)
{
    WritePresets("<Directory Name=\"Randomizer Multi\">" + YRandomizerPresets("m", 3) + "</Directory>");
    // Three presets in the multi folder give 3 x 3 = 9, the same rule as for RandomizeFromPresets.
    EXPECT_EQ(9, manager.GenerateRandomSettings());
    EXPECT_EQ(1u, owner.loaded.size());
}

TEST(YPresetManagerTRandomizeGroupTest, AParameterGroupTakesRandomSettingsFromItsPresetsQuietly)
{
    YPresetDataFolders folders;
    YTestDSPObject effect;
    auto* group = new YPresetManagerPluginGroup(&effect, YTestDSPObject::PanelSwitch, "YQuandelFilter", true);
    effect.records[YTestDSPObject::PanelSwitch].SetPresetManager(group);
    for (double level : {2.0, 4.0})
    {
        effect.records[YTestDSPObject::PanelLevel].number.value = level;
        group->AddPreset("L" + YString::FromInteger(int(level)));
    }
    // The level 9 belongs to neither preset, so ending at 2 or 4 proves that a preset's value was
    // taken, and not a mixture of the two.
    effect.records[YTestDSPObject::PanelLevel].number.value = 9.0;
    group->CurrentPreset = {"L2", "L2"};

    // Through the DSP object's own operation, which asks every panel's manager.
    YSetRandomState(7);
    effect.RandomizeFromPresets();
    const double level = effect.records[YTestDSPObject::PanelLevel].number.value;
    EXPECT_TRUE(level == 2.0 || level == 4.0) << level;
    EXPECT_TRUE(group->CurrentPreset.ID.IsEmpty());

    // A damaged store leaves the group as it was and lets nothing out.
    folders.WriteUserFile("YQuandelFilterpresets.xml",
                          "<r><preset name=\"a\" compressed=\"1\">ZZ</preset><preset name=\"b\" "
                          "compressed=\"1\">ZZ</preset></r>");
    effect.records[YTestDSPObject::PanelLevel].number.value = 9.0;
    // No exception is caught around this call, so one that escaped would fail the test. The level
    // of 9 set just before must survive.
    group->RandomizeFromPresets(false);
    EXPECT_EQ(9.0, effect.records[YTestDSPObject::PanelLevel].number.value);
}

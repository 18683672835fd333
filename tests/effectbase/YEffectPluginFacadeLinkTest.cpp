// Tests of YEffectPluginFacadeLink through the facade and the plug-in object: the changes the plug-in
// sends reach the host adapter as edit gestures, after a load only the changed values, nothing from a load
// the host asked for, and the host's changes of a parameter being edited are refused.
#include "effectbase/YEffectPluginFacadeLink.h"

#include "gui/windows/YPointerGesture.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string IndexText(int32_t index)
{
    return std::to_string(index);
}

class YEffectPluginFacadeLinkTest : public YConfiguredPluginTest
{
protected:
    void SetUp() override
    {
        YConfiguredPluginTest::SetUp();
        facade->SetAdapter(&host);
    }
    void TearDown() override
    {
        YPointerGesture::Cancel();
        facade->SetAdapter(nullptr);
    }
    // A change made inside the plug-in (the editor's way): the value set, then sent.
    void Edit(int32_t index, double value)
    {
        Plugin().SetParameter(index, true, value);
        Plugin().SendAutomation(index, value);
    }
    // One block of silence (the scheduled changes are applied in it).
    void ProcessBlock()
    {
        std::vector<float> input(64, 0.0f);
        std::vector<float> output(2 * 64, 0.0f);
        const float* inputs[16] = {input.data(), input.data(), input.data(), input.data()};
        float* outputs[8] = {output.data(), output.data() + 64};
        facade->ProcessBlock(inputs, outputs, 64, true);
    }
    YGestureRecordingHost host;
};
} // namespace

TEST_F(YEffectPluginFacadeLinkTest, ChangesBecomeGesturesOfThePointerOrOfTheirOwn)
{
    const std::string m = IndexText(mix);
    const std::string d = IndexText(depth);
    struct Case
    {
        const char* name;
        bool pointer;
        std::vector<std::pair<int32_t, double>> edits;
        std::vector<std::string> during;
        std::vector<std::string> afterRelease;
    } cases[] = {
        {"a key or a menu: each change is a gesture",
         false,
         {{mix, 0.25}, {depth, 0.625}},
         {"begin " + m, "send " + m + " 0.25", "end " + m, "begin " + d, "send " + d + " 0.625", "end " + d},
         {}},
        {"a drag: one begin per parameter, every value, the ends with the release",
         true,
         {{mix, 0.5}, {mix, 0.625}, {depth, 0.75}, {mix, 0.75}},
         {"begin " + m, "send " + m + " 0.5", "send " + m + " 0.625", "begin " + d, "send " + d + " 0.75",
          "send " + m + " 0.75"},
         {"end " + m, "end " + d}},
        {"a value the host knows already is no edit", false, {{mix, 0.75}}, {}, {}},
    };
    for (const Case& c : cases)
    {
        if (c.pointer)
            YPointerGesture::Press();
        for (const auto& [index, value] : c.edits)
            Edit(index, value);
        EXPECT_EQ(c.during, host.Take()) << c.name;
        YPointerGesture::Buttons(0);
        EXPECT_EQ(c.afterRelease, host.Take()) << c.name;
    }
}

TEST_F(YEffectPluginFacadeLinkTest, TheHostsChangesOfAParameterBeingDraggedAreRefused)
{
    YPointerGesture::Press();
    Edit(mix, 0.25);
    facade->SetParameter(mix, 0.875);
    facade->SetParameterIfChanged(mix, 0.875);
    facade->ScheduleParameterChange(0, mix, 0.875);
    facade->SetParameter(depth, 0.375);
    ProcessBlock();
    EXPECT_DOUBLE_EQ(0.25, facade->GetParameter(mix));
    EXPECT_DOUBLE_EQ(0.375, facade->GetParameter(depth));
    YPointerGesture::Buttons(0);
    facade->SetParameter(mix, 0.875);
    EXPECT_DOUBLE_EQ(0.875, facade->GetParameter(mix));
}

TEST_F(YEffectPluginFacadeLinkTest, ABatchTellsTheHostOnlyOfTheValuesItDoesNotKnow)
{
    // The host set one value itself; the plug-in changed two others without sending them.
    facade->SetParameter(mix, 0.125);
    Plugin().SetParameter(depth, true, 0.25);
    Plugin().SetParameter(cutoff, true, 0.5);
    host.Take();
    Plugin().SendAllAutomation();
    const std::vector<std::string> told = host.Take();
    // In the order of the parameters, each a gesture of its own, then once that many values changed.
    std::vector<std::string> expected;
    for (const auto& [index, value] : std::map<int32_t, const char*>{{depth, "0.25"}, {cutoff, "0.5"}})
        for (const std::string& call : {"begin " + IndexText(index), "send " + IndexText(index) + " " + value,
                                        "end " + IndexText(index)})
            expected.push_back(call);
    expected.push_back("values");
    EXPECT_EQ(expected, told);
    // Told once, a value is known: a second batch says nothing.
    Plugin().SendAllAutomation();
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(YEffectPluginFacadeLinkTest, ABatchTellsOfTinyChangesAndNotOfWhatNoFloatTellsApart)
{
    // A random step depth of a millionth is a change a host can hold; a change within one float is none.
    const struct
    {
        double from;
        double to;
        bool told;
    } cases[] = {{0.0, 1.2e-6, true}, {0.0, 1e-9, true}, {0.5, 0.5 + 1e-9, false}, {0.25, 0.25, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        facade->SetParameter(depth, c.from);
        Plugin().SendAllAutomation();
        host.Take();
        Plugin().SetParameter(depth, true, c.to);
        Plugin().SendAllAutomation();
        const std::vector<std::string> told = host.Take();
        EXPECT_EQ(c.told, !told.empty());
    }
}

TEST_F(YEffectPluginFacadeLinkTest, ALoadTheHostAskedForAnnouncesNothingAndTellsOnceThatValuesChanged)
{
    Edit(mix, 0.25);
    const std::vector<uint8_t> state = facade->SaveStateBytes();
    Edit(mix, 0.75);
    host.Take();
    ASSERT_TRUE(facade->LoadStateBytes(state.data(), state.size()));
    EXPECT_DOUBLE_EQ(0.25, facade->GetParameter(mix));
    EXPECT_EQ(std::vector<std::string>{"values"}, host.Take());
    // The loaded values are what the host knows now.
    Plugin().SendAllAutomation();
    EXPECT_TRUE(host.Take().empty());
    // Loading what is there changes nothing and tells nothing.
    ASSERT_TRUE(facade->LoadStateBytes(state.data(), state.size()));
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(YEffectPluginFacadeLinkTest, AThreadsBlockOutlastsABlockInsideItAndNoOtherThreadIsInIt)
{
    const std::string m = IndexText(mix);
    {
        YEffectPluginFacadeLink::BlockScope block;
        {
            // A block inside the block (a re-entrant call), with the marks its caller found.
            YEffectPluginFacadeLink::BlockScope inner(YThreadBlockMarks::OfThisThread());
        }
        Edit(mix, 0.5);
        // Another thread runs no block: its change is a gesture of its own.
        std::thread([&] { Edit(mix, 0.75); }).join();
    }
    Edit(mix, 0.25);
    EXPECT_EQ((std::vector<std::string>{"send " + m + " 0.5", "begin " + m, "send " + m + " 0.75", "end " + m,
                                        "begin " + m, "send " + m + " 0.25", "end " + m}),
              host.Take());
}

TEST_F(YEffectPluginFacadeLinkTest, WhatABlockSendsGoesToTheFormatAsItComes)
{
    YPointerGesture::Press();
    {
        YEffectPluginFacadeLink::BlockScope block;
        Plugin().SetParameter(mix, true, 0.5);
        Plugin().SendAutomation(mix, 0.5);
        Plugin().SendAllAutomation();
    }
    EXPECT_EQ((std::vector<std::string>{"send " + IndexText(mix) + " 0.5", "all"}), host.Take());
    // Without a host adapter nothing is sent and nothing fails.
    facade->SetAdapter(nullptr);
    Edit(mix, 0.25);
    EXPECT_TRUE(host.Take().empty());
}

// Tests of YArp: the arpeggiator's defaults, its stored record and its presets.
#include "effectbase/modulation/YArp.h"

#include "core/YStoreContext.h"
#include "plugin/YPluginTestText.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using YArp = YAudioEffectPluginToAudioPluginAdapter::YArp;

// The rows set in column `column` of a matrix, as digits ("18").
std::string RowsOf(const uint8_t* matrix, int rows, int column)
{
    // Rows are joined in rising order with commas, such as "0,2"; a column with no row set gives
    // an empty string.
    std::string out;
    for (int r = 0; r < rows; ++r)
        if (matrix[r * YArp::Columns + column] != 0)
            out += (out.empty() ? "" : ",") + std::to_string(r);
    return out;
}
} // namespace

TEST(YArpTest, ANewArpeggiatorPlaysUpOnSixteenthsWithDefaultMatrices)
{
    YArp arp;
    EXPECT_FALSE(arp.IsEnabled());
    EXPECT_EQ(8, arp.Steps.integer.value);
    // An index, not a count: rate 4 stands for four steps per beat.
    EXPECT_EQ(4, arp.Rate.integer.value);
    EXPECT_EQ(32, arp.SequenceLength.integer.value);
    EXPECT_TRUE(arp.IgnoreVelocity);
    // The two ends of the default 32-step sequence stand for the columns between them.
    for (int column : {0, 31})
    {
        EXPECT_EQ("18", RowsOf(arp.NoteMatrix, YArp::NoteRows, column));
        EXPECT_EQ("2", RowsOf(arp.OctaveMatrix, YArp::OctaveRows, column));
        EXPECT_EQ("0", RowsOf(arp.ProbabilityMatrix, YArp::FactorRows, column));
    }
}

TEST(YArpTest, LoadedSettingsAreClampedToTheirRanges)
{
    struct Case
    {
        const char* document;
        int32_t steps;
        int32_t rate;
        int32_t octaves;
        double shuffle;
    };
    // Values outside a range go to its nearest end: 40 steps become 32 and rate -2 becomes 0. A
    // shuffle that is not a number has no nearest end, since it compares false with both limits,
    // and loads as 0. Missing attributes give the defaults.
    const Case cases[] = {
        {R"(<Arp Steps="40" Rate="-2" Octaves="9" Shuffle="5"/>)", 32, 0, 5, 2.0},
        {R"(<Arp Steps="0" Rate="12" Octaves="0" Shuffle="nan"/>)", 1, 9, 1, 0.0},
        {R"(<Arp/>)", 8, 4, 1, 0.0},
    };
    for (const Case& c : cases)
    {
        YArp arp;
        YLoadFromText(arp, c.document, true);
        EXPECT_EQ(c.steps, arp.Steps.integer.value) << c.document;
        EXPECT_EQ(c.rate, arp.Rate.integer.value) << c.document;
        EXPECT_EQ(c.octaves, arp.Octaves.integer.value) << c.document;
        EXPECT_EQ(c.shuffle, arp.Shuffle.number.value) << c.document;
    }
}

TEST(YArpTest, MissingOrDamagedMatricesLoadTheirDefaults)
{
    YArp source;
    source.NoteMatrix[3] = 1;
    // Added to the default row 2 of column 0, so the stored text carries two rows there and can be
    // told apart from the defaults later.
    source.OctaveMatrix[0] = 1;
    YXmlItem stored("Arp");
    YStoreContext storing{1, &stored};
    source.Store(storing, true);
    // Taken from a real stored record, so the second load below has one valid matrix beside the
    // short one.
    const YString octaves = stored.FindSubItem("OctaveMatrix")->GetText();

    YArp arp;
    YLoadFromText(arp, R"(<Arp><Matrix></Matrix><OctaveMatrix>78DA</OctaveMatrix></Arp>)", true);
    // Each matrix falls back by itself to its default row: 18 for the notes, 2 for the octaves.
    EXPECT_EQ("18", RowsOf(arp.NoteMatrix, YArp::NoteRows, 3));
    EXPECT_EQ("2", RowsOf(arp.OctaveMatrix, YArp::OctaveRows, 0));

    // A short note matrix keeps what it read and leaves the rest empty; any byte not 0 sets its cell.
    YXmlItem shortMatrix("Arp");
    // The length is passed explicitly because the middle byte is 0 and would end a plain C string.
    // The byte 7 must come back as 1.
    shortMatrix.GetOrAddSubItem("Matrix")->SetBinaryData("\x07\x00\x01", 3, true);
    shortMatrix.GetOrAddSubItem("OctaveMatrix")->SetText(octaves);
    YStoreContext loading{0, &shortMatrix};
    // Loads into the object that already holds the defaults. Column 5 had row 18 set, so finding
    // it empty afterwards shows that a short matrix clears the old cells instead of laying its
    // bytes over them.
    arp.Store(loading, true);
    EXPECT_EQ(1, arp.NoteMatrix[0]);
    EXPECT_EQ(0, arp.NoteMatrix[1]);
    EXPECT_EQ(1, arp.NoteMatrix[2]);
    EXPECT_EQ("", RowsOf(arp.NoteMatrix, YArp::NoteRows, 5));
    EXPECT_EQ("0,2", RowsOf(arp.OctaveMatrix, YArp::OctaveRows, 0));
}

TEST(YArpTest, ItsPresetsLeaveTheSwitchAlone)
{
    YArp source;
    source.Enabled.boolean.value = true;
    source.Steps.integer.value = 3;
    YXmlItem preset("preset");
    // The source is switched on and has 3 steps. Only the steps may travel through the preset; the
    // target has to stay off.
    ASSERT_TRUE(source.SavePreset(preset, 0, nullptr, true));
    EXPECT_FALSE(preset.HasAttribute("Enabled"));

    YArp target;
    ASSERT_TRUE(target.LoadPreset(preset, nullptr));
    EXPECT_EQ(3, target.Steps.integer.value);
    EXPECT_FALSE(target.IsEnabled());
    // A full record, unlike a preset, does carry the switch, and EnabledCopy has to follow it on
    // loading.
    YLoadFromText(target, R"(<Arp Enabled="1"/>)", true);
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_EQ(1, target.EnabledCopy);
}

// Tests of the equalizer's band model and settings storage.
#include "dsp/equalizer/YEqualizerBase.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Runs both directions through the same StoreSettings call: 1 writes the equalizer into the item
// and 0 reads it back. The context only points to the caller's item.
void Store(YEqualizerBase& eq, YXmlItem& item, bool storing)
{
    YStoreContext context;
    context.direction = storing ? 1 : 0;
    context.item = &item;
    eq.StoreSettings(context);
}
} // namespace

TEST(YEqualizerBaseTest, DefaultBandsMatchTheirTable)
{
    YEqualizerBase eq;
    // The bands divide the three decades from 20 to 20000 Hz into seven equal steps of 3/7 on the
    // logarithmic axis. The first is at 20 * 10^(3/7), about 53.7 Hz. The table is rounded, hence
    // the tolerance of 0.2%.
    const double hz[] = {53.7, 144, 386, 1036, 2783, 7469};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(std::pow(10.0, eq.bands[i].x), hz[i], hz[i] * 0.002) << i;
        EXPECT_EQ(eq.bands[i].enabled, i == 3);
        // The field q holds a position on the control, not the Q itself, so it has to be converted
        // before comparing.
        EXPECT_NEAR(YEqualizerBandPoint::QFromPosition(eq.bands[i].q), 0.7071067811865476, 1e-9);
    }
    EXPECT_EQ(eq.bands[0].type, YAudioFilters::LowShelf);
    EXPECT_EQ(eq.bands[5].type, YAudioFilters::HighShelf);
}

TEST(YEqualizerBaseTest, StoringTheDefaultWritesSixPoints)
{
    YEqualizerBase eq;
    YXmlItem item("FollowerEq");
    Store(eq, item, true);
    YXmlItem* graph = item.FindSubItem("Graph");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->GetSubItemCount(), 6);
    for (int i = 0; i < 6; ++i)
    {
        YXmlItem* point = graph->GetSubItemAt(i);
        EXPECT_TRUE(point->GetName() == YString("point"));
        // The file holds the Q as text with six decimals, while the band holds a position. This
        // limits how exactly a stored q can come back.
        EXPECT_TRUE(point->GetAttribute("q", "") == YString("0.707107"));
        // Enabled is written only for bands that are off, so a missing attribute means on. By
        // default only the fourth band is on.
        EXPECT_TRUE(point->GetAttribute("Enabled", "absent") == YString(i == 3 ? "absent" : "0"));
        EXPECT_FALSE(point->GetAttribute("X", "").IsEmpty());
        ASSERT_NE(point->FindSubItem("Harmonics"), nullptr);
        EXPECT_EQ(point->FindSubItem("Harmonics")->GetAttributeCount(), 0);
    }
    EXPECT_TRUE(item.GetAttribute("type", "none") == YString("none"));
    EXPECT_TRUE(item.GetAttribute("AutoListenEnabled", "none") == YString("none"));
}

TEST(YEqualizerBaseTest, RoundTripKeepsEveryBandField)
{
    // Each field gets a value other than its default, so that a field left out of storing or
    // loading shows up as a difference.
    YEqualizerBase eq;
    YEqualizerBandPoint& b = eq.bands[2];
    b.x = 3.25;
    b.y = -7.5;
    b.q = 0.3;
    b.type = YAudioFilters::Notch;
    b.order = 4;
    b.harmonicsDepth = -0.25;
    b.harmonicsMaxCount = 5;
    b.harmonicsSemitones = 7;
    b.harmonicsLinear = true;
    b.left = false;
    b.harmonicOn[3] = false;
    eq.autoListenEnabled = true;
    YXmlItem item("Eq");
    Store(eq, item, true);
    YEqualizerBase loaded;
    Store(loaded, item, false);
    const YEqualizerBandPoint& l = loaded.bands[2];
    EXPECT_DOUBLE_EQ(l.x, 3.25);
    EXPECT_DOUBLE_EQ(l.y, -7.5);
    // The tolerance is wider here because q passes through the six decimals of the stored text.
    EXPECT_NEAR(l.q, 0.3, 1e-5);
    EXPECT_EQ(l.type, YAudioFilters::Notch);
    EXPECT_EQ(l.order, 4);
    EXPECT_DOUBLE_EQ(l.harmonicsDepth, -0.25);
    EXPECT_EQ(l.harmonicsMaxCount, 5);
    EXPECT_DOUBLE_EQ(l.harmonicsSemitones, 7);
    EXPECT_TRUE(l.harmonicsLinear);
    EXPECT_FALSE(l.left);
    EXPECT_TRUE(l.right);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(l.harmonicOn[i], i != 3) << i;
    }
    EXPECT_TRUE(loaded.autoListenEnabled);
    EXPECT_TRUE(loaded.bands[3].enabled);
    EXPECT_FALSE(loaded.bands[0].enabled);
}

TEST(YEqualizerBaseTest, LoadingClampsAndDefaults)
{
    struct Case
    {
        const char* attribute;
        const char* text;
        double x, y, q;
        int type, order, maxCount;
    };
    // The default position of the first band, one seventh of the way up the three decades. It is
    // expected wherever a row doesn't set X.
    const double defaultX = std::log10(20.0) + 3.0 / 7.0;
    // Each row sets one attribute and expects defaults for the rest. Numbers are clamped, such as
    // a Y of 40 to 24 and an Order of 5000 to 9, while a Y of nan gives 0. The Q text 0.707107
    // becomes the position 0.8746, whereas a missing or negative Q gives position 1.
    const Case cases[] = {
        {"Y", "40", defaultX, 24, 1, 1, 0, 16},
        {"Y", "nan", defaultX, 0, 1, 1, 0, 16},
        {"X", "9", std::log10(20000.0), 0, 1, 1, 0, 16},
        {"q", "0.707107", defaultX, 0, 0.8746168546108518, 1, 0, 16},
        {"q", "-300", defaultX, 0, 1, 1, 0, 16},
        {"type", "Notch", defaultX, 0, 1, 8, 0, 16},
        {"type", "AllPass", defaultX, 0, 1, 0, 0, 16},
        {"Order", "5000", defaultX, 0, 1, 1, 9, 16},
        {"Order", "-3", defaultX, 0, 1, 1, 0, 16},
        {"Harmonics.MaxCount", "99999", defaultX, 0, 1, 1, 0, 16},
    };
    for (const Case& c : cases)
    {
        YXmlItem item("Eq");
        YXmlItem* point = item.AddSubItem("Graph")->AddSubItem("point");
        point->SetAttribute(c.attribute, YString(c.text));
        YEqualizerBase eq;
        Store(eq, item, false);
        const YEqualizerBandPoint& b = eq.bands[0];
        EXPECT_NEAR(b.x, c.x, 1e-9) << c.attribute << c.text;
        EXPECT_DOUBLE_EQ(b.y, c.y) << c.attribute << c.text;
        EXPECT_NEAR(b.q, c.q, 1e-6) << c.attribute << c.text;
        EXPECT_EQ(int(b.type), c.type) << c.attribute << c.text;
        EXPECT_EQ(b.order, c.order) << c.attribute << c.text;
        EXPECT_EQ(b.harmonicsMaxCount, c.maxCount) << c.attribute << c.text;
        // Band 0 is off in a new equalizer, but its point has no Enabled attribute and so it is
        // switched on.
        EXPECT_TRUE(b.enabled);
        // Bands without a point in the item are switched off, including band 3, which is on by
        // default.
        for (int i = 1; i < 6; ++i)
        {
            EXPECT_FALSE(eq.bands[i].enabled);
        }
    }
}

TEST(YEqualizerBaseTest, HarmonicSwitchesLoadFromSubItemsAndAttributes)
{
    YXmlItem item("Eq");
    YXmlItem* harmonics = item.AddSubItem("Graph")->AddSubItem("point")->AddSubItem("Harmonics");
    // A switch can be given as an attribute or as a sub-item with a value. Both forms may appear
    // in one element, and switches that aren't mentioned are on.
    harmonics->SetAttribute("Item3", YString("0"));
    harmonics->AddSubItem("Item5")->SetAttribute("value", YString("0"));
    YEqualizerBase eq;
    Store(eq, item, false);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(eq.bands[0].harmonicOn[i], i != 3 && i != 5) << i;
    }
    // A sub-item without a value isn't taken as a default: the load throws, so callers have to
    // expect an exception from damaged settings.
    harmonics->AddSubItem("Item7");
    EXPECT_THROW(Store(eq, item, false), YException);
}

TEST(YEqualizerBaseTest, ABandWithEveryHarmonicOnStoresAnEmptyElementThatLoadsThemOn)
{
    YEqualizerBase stored;
    // Gives band 1 one switch that is off, so the item holds both an empty and a filled Harmonics
    // element.
    stored.bands[1].harmonicOn[4] = false;
    YXmlItem item("Eq");
    Store(stored, item, true);
    const YXmlItem* first = item.FindSubItem("Graph")->GetSubItemAt(0)->FindSubItem("Harmonics");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttributeCount(), 0);
    EXPECT_EQ(first->GetSubItemCount(), 0);
    YEqualizerBase loaded;
    // Switched off before loading to show that the empty element actively turns them on again and
    // doesn't just leave them alone.
    loaded.bands[0].harmonicOn[3] = false;
    loaded.bands[0].harmonicOn[15] = false;
    Store(loaded, item, false);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_TRUE(loaded.bands[0].harmonicOn[i]) << i;
        EXPECT_EQ(loaded.bands[1].harmonicOn[i], i != 4) << i;
    }
}

TEST(YEqualizerBaseTest, AttachedCutFrequenciesAreStoredAndClamped)
{
    YEqualizerBase eq;
    // The equalizer only gets pointers to these variables and reads and writes them directly, so
    // they have to outlive the calls that store and load.
    double low = 2.0, high = 4.0;
    eq.highPassFrequency = &low;
    eq.lowPassFrequency = &high;
    eq.highPassType = 3;
    YXmlItem item("Eq");
    Store(eq, item, true);
    EXPECT_TRUE(item.GetAttribute("HighPassType", "") == YString("HP 36"));
    EXPECT_TRUE(item.GetAttribute("LowPassType", "") == YString("LP 12"));
    item.SetAttribute("LowPassF", YString("inf"));
    // The values are cleared so that the results below can only come from the item. The infinite
    // frequency must end at the upper limit MaxX.
    low = high = 0;
    eq.highPassType = 0;
    Store(eq, item, false);
    EXPECT_DOUBLE_EQ(low, 2.0);
    EXPECT_DOUBLE_EQ(high, YEqualizerBase::MaxX);
    EXPECT_EQ(eq.highPassType, 3);
}

TEST(YEqualizerBaseTest, FrequencyAreasSurviveALoadAndStore)
{
    YXmlItem item("Eq");
    YXmlItem* areas = item.AddSubItem("Areas");
    areas->SetAttributeInt("RowHeight", 30);
    areas->AddSubItem("Item")->SetAttribute("Name", YString("Kick"));
    YEqualizerBase eq;
    Store(eq, item, false);
    // A new, empty item is used for storing, so the areas found in it can only come from what the
    // equalizer kept since loading.
    YXmlItem stored("Eq");
    Store(eq, stored, true);
    YXmlItem* copy = stored.FindSubItem("Areas");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetAttribute("RowHeight", "") == YString("30"));
    ASSERT_EQ(copy->GetSubItemCount(), 1);
    EXPECT_TRUE(copy->GetSubItemAt(0)->GetAttribute("Name", "") == YString("Kick"));
}

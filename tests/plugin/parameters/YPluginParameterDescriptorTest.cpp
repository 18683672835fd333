// Tests of YPluginParameterDescriptor: initialisers, copying, clamping and the value-text callbacks.
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include "plugin/YPluginTestText.h"
#include "plugin/parameters/YParameterTextCallbacks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct CountedGroup : YPluginPresetGroup
{
    explicit CountedGroup(int* c)
        : deleted(c)
    {
    }
    ~CountedGroup() override { ++*deleted; }
    int* deleted;
};
} // namespace

TEST(YPluginParameterDescriptorTest, FreshRecordsCarryTheDefaultFlagBytes)
{
    YPluginParameterDescriptor d;
    EXPECT_EQ(YPluginParameterDescriptor::Kind::None, d.kind);
    EXPECT_EQ(0x61u, d.flags & 0xff);
    EXPECT_EQ(0x05u, (d.flags >> 8) & 0xff);
    EXPECT_EQ(0x64u, (d.flags >> 16) & 0xff);
    EXPECT_EQ(0x03u, d.flags >> 24);
}

TEST(YPluginParameterDescriptorTest, SwitchInitialiserSetsOnlyTheLinkFlagsAndDropsTheOwnedObject)
{
    int deleted = 0;
    YPluginParameterDescriptor d;
    d.SetPresetManager(new CountedGroup(&deleted));
    const uint32_t before = d.flags;
    d.SetSwitch("Panel", "help", true, "panel", nullptr);
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(nullptr, d.presetManager);
    EXPECT_FALSE(d.panel.defaultState);
    const uint32_t links = YPluginParameterDescriptor::FlagLinkMode0 |
                           YPluginParameterDescriptor::FlagLinkMode1 |
                           YPluginParameterDescriptor::FlagLinkMode2;
    EXPECT_EQ(before | links, d.flags);
    EXPECT_EQ(1, d.layout.columns[0]);
    EXPECT_EQ(2, d.layout.columns[2]);
    EXPECT_EQ(100, d.layout.ratio[1]);
    bool on = true;
    d.SetSwitch("Panel", "help", false, "panel", &on);
    EXPECT_TRUE(d.panel.defaultState);
    EXPECT_EQ(before & ~links, d.flags);
}

TEST(YPluginParameterDescriptorTest, IntegerSmallRangeFlagAndEnumDefaults)
{
    const struct
    {
        int32_t minimum, maximum;
        bool small;
    } cases[] = {{-10, 10, false}, {-5, 5, true}, {0, 19, true}, {0, 20, false}};
    for (const auto& c : cases)
    {
        YPluginParameterDescriptor d;
        d.SetInteger("I", "I", "", c.minimum, c.maximum, 0, "", nullptr);
        EXPECT_EQ(c.small, d.integer.smallRange) << c.minimum << ".." << c.maximum;
    }
    static const char* const names[15] = {"a", "b", "c", "d", "e", "f", "g", "h",
                                          "i", "j", "k", "l", "m", "n", "o"};
    YPluginParameterDescriptor e;
    e.SetEnum("Length", "synclength__", "", names, 15, 9, nullptr);
    EXPECT_EQ(9, e.enumeration.value);
    EXPECT_EQ(9, e.enumeration.defaultIndex);
    EXPECT_TRUE(e.enumeration.storeByName);
    e.enumeration.value = 40;
    e.ClampValue();
    EXPECT_EQ(14, e.enumeration.value);
}

TEST(YPluginParameterDescriptorTest, RunTimeItemNamesAreOwnedCopiedAndDroppedForAStaticTable)
{
    YStringList items;
    items.Add(YString("Left"));
    items.Add(YString("Right"));
    YPluginParameterDescriptor source;
    source.SetEnum("Side", "side", "", items, 1, nullptr);
    items.Clear(); // the record keeps its own copy

    YPluginParameterDescriptor copy;
    copy.CopyDefinition(source);
    static const char* const fixed[1] = {"Only"};
    source.SetEnum("Fixed", "fixed", "", fixed, 1, 0, nullptr);
    const struct
    {
        const YPluginParameterDescriptor* record;
        int32_t index;
        const char* name;
    } cases[] = {{&copy, 0, "Left"}, {&copy, 1, "Right"},  {&copy, 2, ""},
                 {&copy, -1, ""},    {&source, 0, "Only"}, {&source, 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, YText(c.record->GetItemName(c.index))) << c.index;

    YPluginParameterDescriptor plain;
    plain.CopyDefinition(source);
    EXPECT_EQ("Only", YText(plain.GetItemName(0)));
}

TEST(YPluginParameterDescriptorTest, CopyFromTakesTheValueButNotTheHelp)
{
    YPluginParameterDescriptor source, target;
    source.SetNumber("Value", "Value", "source help", "", &YPercentTextCallback, 0.0, 1.0, 0.5);
    source.number.value = 0.75;
    target.SetNumber("Other", "Other", "target help", "", nullptr, 0.0, 1.0, 0.1);
    target.holdCount = 3;
    target.CopyFrom(source);
    EXPECT_EQ(0.75, target.number.value);
    EXPECT_EQ("target help", YText(target.help));
    EXPECT_EQ("Value", YText(target.name));
    EXPECT_EQ(0, target.holdCount);
    EXPECT_EQ(0.1, target.number.defaultValue);

    bool a = true, b = false;
    YPluginParameterDescriptor sa, sb, sn;
    sa.SetSwitch("A", "", false, "A", &a);
    sb.SetSwitch("B", "", false, "B", &b);
    sn.SetSwitch("N", "", false, "N", nullptr);
    sb.CopyFrom(sa);
    EXPECT_TRUE(b);
    EXPECT_EQ(&b, sb.panel.state);
    a = false;
    sn.CopyFrom(sa); // no pointer: nothing copied, nothing written
    EXPECT_EQ(nullptr, sn.panel.state);
}

TEST(YPluginParameterDescriptorTest, TextCallbacksParseAndFormat)
{
    const struct
    {
        YParameterTextCallback callback;
        const char* typed;
        double value;
    } cases[] = {{&YPercentTextCallback, "50", 0.5},
                 {&YTimeTextCallback, "250", 0.25},
                 {&YPhaseTextCallback, "90", 0.25},
                 {&YFrequencyLogTextCallback, "1000", 3.0},
                 {&YFrequencyTextCallback, "440", 440.0},
                 {&YGainTextCallback, "-20", 0.1},
                 {&YGainSquaredTextCallback, "-20", std::sqrt(0.1)}};
    for (const auto& c : cases)
    {
        YPluginParameterDescriptor d;
        d.SetNumber("N", "N", "", "", c.callback, 0.0, 1000.0, 7.0);
        EXPECT_TRUE(c.callback(d, YString::FromUTF8(c.typed)).IsEmpty());
        EXPECT_NEAR(c.value, d.number.value, 1e-12) << c.typed;
        EXPECT_EQ(d.number.value, d.number.previous);
        EXPECT_FALSE(c.callback(d, YString()).IsEmpty());
    }
    YPluginParameterDescriptor f;
    f.SetNumber("F", "F", "", "", &YFrequencyLogOffAtMinimumTextCallback, 1.0, 4.0, 1.0);
    EXPECT_EQ("Off", YText(f.GetValueText()));
    EXPECT_TRUE(YFrequencyTextCallback(f, "-5").IsEmpty());
    EXPECT_EQ(1.0, f.number.value); // a negative frequency leaves the value alone
    YPluginParameterDescriptor g;
    g.SetNumber("G", "G", "", "", &YGainTextCallback, 0.0, 1.0, 0.1);
    EXPECT_EQ("-20.0 dB", YText(g.GetValueText()));
}

// Tests of the target list: the value texts in the first target's units, the first entry's invariant and the
// stored targets.
#include "effectbase/parameters/YParameterToEditContainer.h"

#include "effectbase/YEffectBaseTestSupport.h"
#include "effectbase/modulation/YLFO.h"
#include "presets/YPresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

class TargetTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        facade = YMakeTestPlugin();
        ASSERT_NE(nullptr, facade);
        modulator = Plugin().LFOs[0];
        cutoff = YFindParameter(*facade, "Cutoff - Filter - Cutoff");
        ASSERT_GE(cutoff, 0);
        Adapter::SetTargetParameter(modulator->GetFirstTarget(), cutoff, Plugin());
    }
    Adapter& Plugin() { return facade->GetPlugin(); }

    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> facade;
    Adapter::YLFO* modulator = nullptr;
    int32_t cutoff = -1;
};
} // namespace

TEST_F(TargetTextTest, ASecondTargetShowsItsValueInTheUnitsOfTheFirstTargetsParameter)
{
    Adapter::YLFOParameter& second = modulator->AddTarget();
    second.Value.number.value = 0.25;
    EXPECT_EQ(YText(facade->GetParameterValueTextFrom01(cutoff, 0.25)), YText(second.Value.GetValueText()));
    EXPECT_EQ(0.25, second.Value.number.value);
}

TEST_F(TargetTextTest, ATypedTextSetsTheValueAndItsStoredCopyWithinZeroToOne)
{
    struct Case
    {
        const char* typed;
        double value;
    };
    const Case cases[] = {
        {"10010", 0.5},
        {"40000", 1.0}, // beyond the parameter's range: clamped
        {"abc", 0.3},   // unreadable: unchanged
        {"nan", 0.3},
    };
    YPluginParameterDescriptor& value = modulator->GetFirstTarget().MaxValue;
    for (const Case& c : cases)
    {
        value.number.value = 0.3;
        value.number.previous = 0.3;
        EXPECT_TRUE(value.valueText(value, c.typed).IsEmpty());
        EXPECT_DOUBLE_EQ(c.value, value.number.value) << c.typed;
        EXPECT_DOUBLE_EQ(c.value, value.number.previous) << c.typed;
    }
}

TEST_F(TargetTextTest, ANestedRequestOnTheSameListUsesPercent)
{
    // The first target drives its own list's "Value": asking that parameter's text comes back here.
    const int32_t own = YFindParameter(*facade, "LFO 1 - Value");
    Adapter::SetTargetParameter(modulator->GetFirstTarget(), own, Plugin());
    Adapter::YLFOParameter& second = modulator->AddTarget();
    second.Value.number.value = 0.25;
    EXPECT_EQ("25.0%", YText(second.Value.GetValueText()));
    YPluginParameterDescriptor& value = second.Value;
    value.valueText(value, "50");
    EXPECT_DOUBLE_EQ(0.5, value.number.value);
    EXPECT_EQ(0, modulator->TextDepth);
    EXPECT_EQ(0, modulator->ParseDepth);
}

TEST(YParameterToEditContainerTest, RemovingTheFirstTargetKeepsItsObjectWithTheSecondsContents)
{
    Adapter::YLFO modulator;
    Adapter::YLFOParameter* first = modulator.Targets[0];
    Adapter::YLFOParameter& second = modulator.AddTarget();
    second.ParameterIndex = 7;
    second.ParameterName = "Seven";
    second.ValueBackup = 0.4;
    second.Range.number.value = 0.2;
    modulator.RemoveTarget(0);
    ASSERT_EQ(1, modulator.GetTargetCount());
    EXPECT_EQ(first, modulator.Targets[0]);
    EXPECT_EQ(7, first->ParameterIndex);
    EXPECT_EQ("Seven", YText(first->ParameterName));
    EXPECT_EQ(0.4, first->ValueBackup);
    EXPECT_EQ(0.2, first->Range.number.value);
    EXPECT_EQ(&first->Range, modulator.TargetDescriptorTable[0][2]);

    first->ParameterEnabled = true;
    modulator.RemoveTarget(0); // a lone first target only stops driving
    EXPECT_EQ(1, modulator.GetTargetCount());
    EXPECT_FALSE(first->ParameterEnabled);
}

namespace
{
void LoadTargets(Adapter::YParameterToEditContainer<Adapter::YLFOParameter>& list, const std::string& text)
{
    YXmlItem item = YParsePresetXml(text);
    YStoreContext context{0, &item};
    list.StoreTargets(context);
}
} // namespace

TEST(YParameterToEditContainerTest, LoadedTargetsReplaceTheListButTheFirstObjectStays)
{
    Adapter::YLFO modulator;
    Adapter::YLFOParameter* first = modulator.Targets[0];
    modulator.AddTarget();
    modulator.AddTarget();
    LoadTargets(modulator, R"(<m><Parameter ParameterName="A" Value="1.7" MaxValue="-3" FullRange="9"/>)"
                           R"(<Parameter ParameterName="B" ValueBackup="-0.5"/>)"
                           R"(<Parameter ParameterName="C" ValueBackup="0.25" ParameterEnabled="256"/></m>)");
    ASSERT_EQ(3, modulator.GetTargetCount());
    EXPECT_EQ(first, modulator.Targets[0]);
    EXPECT_EQ("A", YText(first->ParameterName));
    EXPECT_EQ(-1, first->ParameterIndex); // no plug-in to find it in
    EXPECT_EQ(1.0, first->Value.number.value);
    EXPECT_EQ(0.0, first->MaxValue.number.value);
    EXPECT_EQ(Adapter::YRangeMode::Interval, first->RangeMode);
    EXPECT_EQ(-1.0, modulator.Targets[1]->ValueBackup);
    EXPECT_EQ(0.25, modulator.Targets[2]->ValueBackup);
    EXPECT_FALSE(modulator.Targets[2]->ParameterEnabled);
    EXPECT_EQ(&first->Value, modulator.TargetDescriptorTable[0][0]);
    EXPECT_EQ(modulator.Targets[1]->Value.context, &modulator);
}

TEST(YParameterToEditContainerTest, AnElementWithoutTargetsHoldsTheFirstInItsOwnKeys)
{
    Adapter::YLFO modulator;
    modulator.AddTarget();
    LoadTargets(modulator, R"(<m ParameterName="Old" Value="0.3" Range="0.6"/>)");
    ASSERT_EQ(1, modulator.GetTargetCount());
    EXPECT_EQ("Old", YText(modulator.GetFirstTarget().ParameterName));
    EXPECT_EQ(0.3, modulator.GetFirstTarget().Value.number.value);
    EXPECT_EQ(0.6, modulator.GetFirstTarget().Range.number.value);
    EXPECT_EQ(Adapter::YRangeMode::UpAndDown, modulator.GetFirstTarget().RangeMode);
}

TEST(YParameterToEditContainerTest, ATargetLoadedWithoutShapeElementKeepsItsShape)
{
    Adapter::YLFO modulator;
    Adapter::YLFOParameter& first = modulator.GetFirstTarget();
    first.ShapeEnabled = true;
    first.Shape.AddPoint(0.5, 0.9, 0);
    LoadTargets(modulator, R"(<m ParameterName="A"/>)");
    EXPECT_TRUE(first.ShapeEnabled);
    EXPECT_EQ(3, first.Shape.GetCount());

    // A new target of a target list starts from the straight line.
    LoadTargets(modulator, R"(<m><Parameter ParameterName="A"/></m>)");
    EXPECT_FALSE(first.ShapeEnabled);
    EXPECT_EQ(2, first.Shape.GetCount());
}

TEST(YParameterToEditContainerTest, StoringIntoAUsedElementReplacesItsTargets)
{
    Adapter::YLFO modulator;
    modulator.AddTarget();
    YXmlItem item("m");
    YStoreContext context{1, &item};
    modulator.StoreTargets(context);
    modulator.StoreTargets(context);
    EXPECT_EQ(2, item.CountSubItemsRecursive("Parameter"));
}

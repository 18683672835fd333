// Tests of the AAX kit's parameters: tapers, displays and how values reach the host.
#include "formats/YAAXHost.h"

#include <gtest/gtest.h>

// Checks single AAX parameters without an effect around them: how a taper and a display turn a
// normalized value into text, which typed setters a parameter accepts, and when a new value takes
// effect. Without an automation delegate a set value counts at once; with one it becomes a request
// to the host. The parameters are built on the stack with the same kinds of taper and display as
// in the effect tests.
TEST(YAAXCParameterTest, ShowsValuesThroughTheirDisplayWithinTheLengthAsked)
{
    const AAX_CParameter<float> number("0", "Cutoff", 0.25f, AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
                                       AAX_CNumberDisplayDelegate<float, 3u, 0u>(), true);
    const AAX_CParameter<bool> bypass(cDefaultMasterBypassID, "Master Bypass", false,
                                      AAX_CBinaryTaperDelegate<bool>(),
                                      AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    const struct
    {
        // The length cuts the finished text: 0.5 shows as "0.500" and three characters leave
        // "0.5". A value of 2.0 is limited to the taper's upper end and shows "1.000". The switch
        // turns on at exactly 0.5, while 0.49 is still off.
        const AAX_IParameter* parameter;
        double normalized;
        int32_t maxChars;
        const char* text;
    } cases[] = {
        {&number, 0.123456, 32, "0.123"}, {&number, 0.5, 3, "0.5"},      {&number, 2.0, 32, "1.000"},
        {&bypass, 0.0, 32, "bypass"},     {&bypass, 0.49, 32, "bypass"}, {&bypass, 0.5, 32, "on"},
        {&bypass, 1.0, 1, "o"},
    };
    for (const auto& c : cases)
    {
        AAX_CString text;
        EXPECT_TRUE(c.parameter->GetStringFromNormalizedValue(c.normalized, c.maxChars, &text));
        EXPECT_EQ(text.StdString(), c.text) << c.normalized;
    }
    AAX_CString current;
    // Formatting other values above did not move the parameter from its default.
    EXPECT_TRUE(number.GetValueString(32, &current));
    EXPECT_EQ(current.StdString(), "0.250");
}

TEST(YAAXCParameterTest, ALinearTaperFromZeroToOneKeepsTheNormalisedValue)
{
    AAX_CParameter<float> number("3", "Mix", 0.0f, AAX_CLinearTaperDelegate<float, 0>(0.0f, 1.0f),
                                 AAX_CNumberDisplayDelegate<float, 3u, 0u>(), true);
    for (double value : {0.0, 0.1, 0.333333, 0.75, 1.0})
    {
        number.UpdateNormalizedValue(value);
        // Compared as floats because the parameter stores a float, and 0.1 or 0.333333 changes
        // slightly on the way from double.
        EXPECT_FLOAT_EQ(float(number.GetNormalizedValue()), float(value));
    }
    // 0.625 is 5/8, which a float holds exactly, so the plain comparison below works. The setter
    // for another type is refused and leaves the value alone.
    EXPECT_TRUE(number.SetValueWithFloat(0.625f));
    EXPECT_FALSE(number.SetValueWithBool(true));
    EXPECT_EQ(number.GetValue(), 0.625f);
}

TEST(YAAXCParameterTest, SetsValuesThroughTheHostsAutomationWhenItHasOne)
{
    // The automation refers to the recorder and the parameter to the automation, so they are
    // declared in this order and destroyed in reverse.
    YCallRecorder recorder;
    YAAXHostAutomation automation(recorder);
    AAX_CParameter<bool> bypass(cDefaultMasterBypassID, "Master Bypass", false,
                                AAX_CBinaryTaperDelegate<bool>(),
                                AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    bypass.SetNormalizedValue(1.0);
    EXPECT_TRUE(bypass.GetValue());
    bypass.SetAutomationDelegate(&automation);
    bypass.SetNormalizedValue(0.0);
    // The request was only recorded, because this automation has no echo target, so the old value
    // stays.
    EXPECT_TRUE(bypass.GetValue());
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"SetValue MasterBypassID 0"});
}

// Tests of the gain, frequency, note, pan and phase texts.
#include "text/locale/YValueTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string Utf8(const YString& text)
{
    YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

struct NumberCase
{
    YString (*function)(const double&);
    double number;
    const char* expected;
};

const NumberCase kCases[] = {
    {YGetGainText, 0.0, "silence"},
    {YGetGainText, 1e-21, "silence"},
    {YGetGainText, 1.0, "0.00 dB"},
    {YGetGainText, 0.1, "-20.0 dB"},
    {YGetGainText, 10.0, "20.0 dB"},
    {YGetGainText, 0.5, "-6.02 dB"},
    {YGetGainNumberText, 0.1, "-20.0"},
    {YGetGainNumberText, 0.0, "silence"},
    {YGetFrequencyText, 0.0, "0 Hz"},
    {YGetFrequencyText, 9e-6, "0 Hz"},
    {YGetFrequencyText, 0.5, "0.5000 Hz"},
    {YGetFrequencyText, 1.0, "1.00 Hz"},
    {YGetFrequencyText, 10.0, "10.0 Hz"},
    {YGetFrequencyText, 100.0, "100 Hz"},
    {YGetFrequencyText, 440.5, "441 Hz"},
    {YGetFrequencyText, 9999.6, "10000 Hz"},
    {YGetFrequencyText, 10000.0, "10.0 kHz"},
    {YGetFrequencyText, -50.0, "-50.0 Hz"},
    {YGetFrequencyTextFromLog, 3.0, "1000 Hz"},
    {YGetNoteText, 440.0, "A5 (0 cents)"},
    {YGetNoteText, 466.16, "A#5 (0 cents)"},
    {YGetNoteText, 445.0, "A5 (+20 cents)"},
    {YGetNoteText, 0.0, ""},
    {YGetNoteText, -5.0, ""},
    {YGetPanText, -1.0, "100% left"},
    {YGetPanText, 0.999, "99% right"},
    {YGetPanText, 1e-21, "center"},
    {YGetPhaseText, 0.0, "0\xC2\xB0 (0%)"},
    {YGetPhaseText, 0.5, "180\xC2\xB0 (50.0%)"},
};
} // namespace

TEST(YValueTextsTest, NumbersGiveTheirTexts)
{
    for (const NumberCase& c : kCases)
        EXPECT_EQ(Utf8(c.function(c.number)), c.expected) << "number " << c.number;
}

TEST(YValueTextsTest, SeparatorStandsBetweenNumberAndUnit)
{
    EXPECT_EQ(Utf8(YGetFrequencyTextWithSeparator(0.0, "_")), "0_Hz");
    EXPECT_EQ(Utf8(YGetFrequencyTextWithSeparator(2.5, "")), "2.50Hz");
    EXPECT_EQ(Utf8(YGetFrequencyTextWithSeparator(12000.0, " ")), "12.0 kHz");
    EXPECT_EQ(Utf8(YGetFrequencyTextWithSeparator(440.0, " ")), Utf8(YGetFrequencyText(440.0)));
}

TEST(YValueTextsTest, EditorModeNamesIgnoreCase)
{
    const struct
    {
        YString name;
        int expected;
    } cases[] = {{"Sliders", 0}, {"knobs", 1}, {"KNOBS", 1}, {"Buttons", 2}, {"", 0}, {"Dials", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(YGetEditorModeFromName(c.name), c.expected) << Utf8(c.name);
}

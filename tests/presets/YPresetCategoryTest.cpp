// Tests of YPresetCategory: folder names turned into categories.
#include "presets/YPresetCategory.h"

#include "support/YTestText.h"

#include <gtest/gtest.h>

// Runs folder names through the categorizer and compares the category each one gets, including
// plurals, other cases, longer words and an empty name.
TEST(YPresetCategoryTest, TheFirstKeywordInTableOrderNamesTheCategory)
{
    // "Synth Pads" gives "Pad" although "Synthetic" gives "Synth", so the order of the keyword
    // table decides and not the position in the name.
    struct Case
    {
        const char* name;
        const char* category;
    } cases[] = {
        {"Basses & Leads", "Bass"}, {"Synth Pads", "Pad"},
        {"Keys FX", "FX"},          {"Effects", "FX"},
        {"Ambient", "Ambient"},     {"DRUMS", "Drums"},
        {"Arpeggios", "Arp"},       {"Lead", "Lead"},
        {"Keyboard", "Keyboards"},  {"organs", "Organ"},
        {"Bells", "Bells"},         {"Percussion", "Percussive"},
        {"Plucked", "Pluck"},       {"Synthetic", "Synth"},
        {"Brassy", "Brass"},        {"Gators", "Gator"},
        {"Sequencer", "Sequences"}, {"Drones", "Drones"},
        {"Strings", "Strings"},     {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.category, YTestText(YPresetCategory::Categorize(c.name))) << c.name;
}

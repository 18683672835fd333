// Tests of the documentation context: the used-controls dictionary.
#include "gui/help/YDocumentationContext.h"

#include "support/YTestText.h"

#include <gtest/gtest.h>

TEST(YDocumentationContextTest, AKindIsAddedOnceIgnoringCaseAndEachBucketStaysSorted)
{
    YDocumentationContext context(nullptr);
    EXPECT_EQ(context.level, 1);
    EXPECT_TRUE(context.AddUsedControl(YString("Check grid"), YString("first")));
    EXPECT_FALSE(context.AddUsedControl(YString("CHECK GRID"), YString("second")));
    // These thirteen names and "Check grid" make the total of 14 below; the refused second
    // spelling adds nothing.
    const char* names[] = {"Knob",     "List box",   "Tree control", "Progress-bar", "Button",
                           "Switcher", "Edit",       "Tracker",      "Menu",         "Tab set",
                           "Zoomer",   "Scroll bar", "Combo"};
    for (const char* name : names)
        EXPECT_TRUE(context.AddUsedControl(YString(name), YString(name)));
    int total = 0;
    for (const auto& bucket : context.usedControls)
    {
        total += int(bucket.size());
        // Strictly less, not less or equal, so two keys that differ only in case would fail here
        // too.
        for (size_t i = 1; i < bucket.size(); ++i)
            EXPECT_LT(YString::CompareNoCase(bucket[i - 1].first, bucket[i].first), 0);
        // The distance from the start of the array is the bucket's index, which must equal the
        // lowest five bits of the key's hash, a number from 0 to 31.
        for (const auto& pair : bucket)
            EXPECT_EQ(pair.first.GetHash() & 31u, unsigned(&bucket - context.usedControls));
    }
    EXPECT_EQ(total, 14);
    EXPECT_TRUE(context.HasUsedControl(YString("check GRID")));
}

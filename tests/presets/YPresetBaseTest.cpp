// Tests of the current-preset record's storage.
#include "presets/YPresetBase.h"

#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

// Checks how the current preset and a preset's name pass between memory and XML attributes. A
// store context with 1 writes and one with 0 reads. Writing puts down just the ID, so loading has
// to rebuild the name, either from a name attribute or from the ID itself. The last test covers
// the name of a single preset and the text that stands in for an empty one.
TEST(YPresetBaseTest, StoringWritesOnlyTheID)
{
    YXmlItem item("Settings");
    item.SetAttribute("CurrentPresetID", "old");
    YCurrentPreset current{"Warm", "Pads~Warm"};
    YPresetBaseT<YEmptyClass>::StoreCurrentPreset(current, YStoreContext{1, &item});
    EXPECT_EQ("Pads~Warm", YTestText(item.GetAttribute("CurrentPresetID", "")));
    EXPECT_FALSE(item.HasAttribute("CurrentPresetName"));
    YCurrentPreset none;
    YStoreCurrentPreset(none, YStoreContext{1, &item});
    // An empty ID removes the attribute written before, so no old preset stays current.
    EXPECT_FALSE(item.HasAttribute("CurrentPresetID"));
}

TEST(YPresetBaseTest, LoadingTakesTheNameOrTheLastPartOfTheID)
{
    // Without a name attribute, the name is the part of the ID after the last "~":
    // "Pads~Soft~Warm" gives "Warm" and "~3" gives "3". A given name wins over the ID.
    struct Case
    {
        const char* id;   // null: absent
        const char* name; // null: absent
        const char* loadedName;
    } cases[] = {
        {"Pads~Soft~Warm", nullptr, "Warm"},
        {"Warm", nullptr, "Warm"},
        {"Pads~Warm", "Given", "Given"},
        {nullptr, nullptr, ""},
        {"~3", nullptr, "3"},
    };
    for (const Case& c : cases)
    {
        YXmlItem item("Settings");
        if (c.id != nullptr)
            item.SetAttribute("CurrentPresetID", c.id);
        if (c.name != nullptr)
            item.SetAttribute("CurrentPresetName", c.name);
        // Both fields start filled, so the case without attributes shows that loading clears them.
        YCurrentPreset current{"before", "before"};
        YStoreCurrentPreset(current, YStoreContext{0, &item});
        EXPECT_EQ(c.id != nullptr ? c.id : "", YTestText(current.ID));
        EXPECT_EQ(c.loadedName, YTestText(current.Name));
    }
}

TEST(YPresetBaseTest, PresetNamesReadIntoOneLineContents)
{
    YContent content = YContent::FromText("before");
    YXmlItem none("preset");
    // A missing attribute is reported as false and leaves the content alone.
    EXPECT_FALSE(YReadPresetName(none, content));
    EXPECT_EQ(content.GetText(), YString("before"));
    YXmlItem named("preset");
    named.SetAttribute("name", YString("Warm"));
    EXPECT_TRUE(YReadPresetName(named, content));
    EXPECT_EQ(content.GetText(), YString("Warm"));
    EXPECT_EQ(content.GetTextFlags(), 24u);
    YXmlItem empty("preset");
    empty.SetAttribute("name", YString());
    // An empty name counts as present, and the content gets a substitute text.
    EXPECT_TRUE(YReadPresetName(empty, content));
    EXPECT_EQ(content.GetText(), YString("Unnamed preset"));
}

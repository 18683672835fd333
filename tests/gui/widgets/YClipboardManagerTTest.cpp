// Tests of YClipboardManagerT's caption buttons: their order and the gap after the last one.
#include "gui/files/YClipboardManagerT.h"

#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Setup wants a store function; the test only looks at the buttons and never copies or saves, so
// this one has nothing to do.
void StoreNothingForClipboardTest(int&, YStoreContext&)
{
}
} // namespace

TEST(YClipboardManagerTTest, TheLastButtonEndsTheGroupWithTheCaptionGapAndKeepsItsSize)
{
    struct Case
    {
        bool copyPaste;
        bool loadSave;
        std::vector<std::string> ids;
    } cases[] = {{true, false, {"copy", "paste"}},
                 {false, true, {"load", "save"}},
                 {true, true, {"copy", "paste", "load", "save"}}};
    for (const Case& c : cases)
    {
        YControl window(nullptr, YString("w"));
        // The manager gets this object's address, so it is declared first and outlives it.
        int object = 0;
        YClipboardManagerT<int> manager;
        manager.Setup(&object, &StoreNothingForClipboardTest, YString("Test"), YString("Test files"),
                      YString("*.test"), YString(), YString(), false);
        manager.AddButtons(&window, c.copyPaste, c.loadSave);
        // Stops the test on a wrong count, since the loop below indexes the buttons by the
        // expected ids.
        ASSERT_EQ(window.CaptionButtons.size(), c.ids.size());
        for (size_t i = 0; i < c.ids.size(); ++i)
        {
            const YCaptionButton& button = *window.CaptionButtons[i];
            EXPECT_EQ(YTestText(button.id), c.ids[i]);
            // Only the last button carries the flag. With both pairs added, "paste" at index 1 no
            // longer ends the group and "save" at index 3 does, so the flag cannot be tied to a
            // particular button.
            EXPECT_EQ(button.flags.Get(YCaptionButton::StyleOption), i + 1 == c.ids.size()) << c.ids[i];
            // No least size of its own: the icon decides.
            EXPECT_EQ(button.words[0], 0) << c.ids[i];
            EXPECT_EQ(button.words[1], 0) << c.ids[i];
        }
    }
}

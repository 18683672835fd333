// Tests of the vector editor: reading "value", normalising, pointing both ways up, and stored state.
#include "gui/widgets/pickers/YVector2DEditor.h"

#include "core/events/YEventProcessor.h"
#include "gui/widgets/YWidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Exercises an editor that holds a direction as a vector of length one, or zero where there is no
// direction. Input comes from XML, a bound or plain pair, the mouse or stored state, and the
// results are checked after normalising. The fixture lays the editor out by hand at 41 x 41, which
// puts the centre exactly on pixel (20, 20) with 20 pixels to each edge. Its Mouse method sends
// messages directly and runs the event processor, so the change count is current when it returns.
struct VectorEditorFixture
{
    YPaletteStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};
    YVector2DEditor* editor = new YVector2DEditor(&window, YString("vec"));
    YChangeCounter counter;

    VectorEditorFixture()
    {
        editor->Size = {41, 41};
        editor->InnerRect = editor->ClientRect = {0, 0, 40, 40};
        editor->OnChange.AddHandler(&counter, &YChangeCounter::Changed);
    }
    void Mouse(YControlMessageType type, int32_t x, int32_t y, bool held)
    {
        // No window tracks the buttons here, so the pressed state is set by hand before the
        // message; the editor follows a move only while this flag is set.
        held ? editor->Flags.Set(LeftPressed) : editor->Flags.Clear(LeftPressed);
        YControlMessage message;
        message.type = type;
        message.x = x;
        message.y = y;
        EXPECT_EQ(editor->ProcessMessage(&message), 1);
        YEventProcessor::GetGlobal().ProcessEvents();
    }
};
} // namespace

TEST(YVector2DEditorTest, AValueAttributeIsReadWithACommaOrASemicolonAndNormalised)
{
    struct Case
    {
        const char* text;
        double x;
        double y;
    };
    // 3 and 4 have length 5, hence 0.6 and 0.8. A missing second number counts as 0. The zero
    // vector stays zero instead of being divided by its length, and 1e999 overflows a double,
    // which makes the whole vector zero rather than (0, 1).
    const Case cases[] = {
        {"3,4", 0.6, 0.8}, {"3;4", 0.6, 0.8}, {"5", 1, 0}, {"0,0", 0, 0}, {"1e999,1", 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        VectorEditorFixture f;
        YXmlItem item = YParseXml(std::string("<vector2deditor value=\"") + c.text + "\"/>");
        f.editor->LoadXml(item);
        EXPECT_NEAR(f.editor->GetVector().x, c.x, 1e-12);
        EXPECT_NEAR(f.editor->GetVector().y, c.y, 1e-12);
    }
}

TEST(YVector2DEditorTest, AnEditorMadeWithoutAValueStartsAtZeroAndBindsOutsidePairs)
{
    VectorEditorFixture f;
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, 0}));
    YVector2DT<double> outside{0, -2};
    f.editor->SetVector(YValueRef<YVector2DT<double>>(&outside));
    EXPECT_EQ(outside, (YVector2DT<double>{0, -1}));
    // A plain pair does not undo the binding: it is normalised and written into `outside`, which
    // the editor still uses. Only the empty reference below returns the editor to its own pair,
    // which is still zero.
    f.editor->SetVector(YValueRef<YVector2DT<double>>(YVector2DT<double>{4, 0}));
    EXPECT_EQ(outside, (YVector2DT<double>{1, 0}));
    f.editor->SetVector(YValueRef<YVector2DT<double>>());
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, 0}));
    EXPECT_EQ(f.counter.changes, 0);
}

TEST(YVector2DEditorTest, PointingBelowTheCentreGivesAPositiveYUnlessYPointsUp)
{
    VectorEditorFixture f;
    f.Mouse(YControlMessageType::MouseMove, 20, 40, false);
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, 0}));
    EXPECT_EQ(f.counter.changes, 0);
    f.Mouse(YControlMessageType::LeftDown, 20, 40, true);
    // (20, 40) lies 20 pixels below the centre, so the offset (0, 20) normalises to (0, 1).
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, 1}));
    f.editor->SetYUp(true);
    f.Mouse(YControlMessageType::MouseMove, 20, 40, true);
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, -1}));
    f.Mouse(YControlMessageType::MouseMove, 20, 20, true);
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, 0}));
    // The press and the two held moves each changed the vector; the free move and SetYUp add
    // nothing.
    EXPECT_EQ(f.counter.changes, 3);
}

TEST(YVector2DEditorTest, StateKeepsTheDirectionAndIgnoresNumbersThatAreNotFinite)
{
    VectorEditorFixture f;
    f.editor->SetVector(YValueRef<YVector2DT<double>>(YVector2DT<double>{0, 1}));
    YXmlItem saved(YString("vec"));
    EXPECT_TRUE(f.editor->SaveState(saved));
    EXPECT_EQ(saved.GetAttribute(YString("y"), YString()), YString("1"));

    YXmlItem stored(YString("vec"));
    stored.SetAttribute(YString("x"), YString("nan"));
    stored.SetAttribute(YString("y"), YString("-3"));
    f.editor->LoadState(stored);
    // The unreadable x is passed over and stays 0, while y is still taken: (0, -3) normalises to
    // (0, -1).
    EXPECT_EQ(f.editor->GetVector(), (YVector2DT<double>{0, -1}));
}

TEST(YVector2DEditorTest, TheLineRunsFromTheCentreToTheRim)
{
    VectorEditorFixture f;
    f.editor->SetVector(YValueRef<YVector2DT<double>>(YVector2DT<double>{1, 0}));
    const YBitmap picture = YPaintControl(*f.editor, f.style, {41, 41}, "vector-editor");
    // The line in the shape colour (blending may round a channel by one), the rest background.
    const YColor line = picture.GetPixels()[20 * 41 + 30];
    EXPECT_NEAR(line.red, f.style.palette[1].red, 1);
    EXPECT_EQ(picture.GetPixels()[20 * 41 + 40], line);
    EXPECT_NE(picture.GetPixels()[10 * 41 + 10], line);
    EXPECT_NE(picture.GetPixels()[30 * 41 + 20], line);
}

// Tests of the content control: reading, sharing, measuring and painting its content, and the
// forwarded documentation request.
#include "gui/controls/YControlContent.h"

#include "graphics/YBitmap.h"
#include "graphics/fonts/YTestFont.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
// Members are destroyed in reverse order: the window goes first, with the controls the tests
// create in it by plain new, then the scope that made the style the default, then the style and
// the font it points to. Changing this order would let controls outlive the style they use.
struct Fixture
{
    YTestFont font; // characters 7 wide, lines 12 high
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl window{nullptr, YString("w")};

    Fixture() { style.font = &font; }
};

class DocListener : public YEventTarget
{
public:
    void OnDoc(YOnItemParams<YDocumentationContext*>* params) { sender = params->sender; }
    void* sender = nullptr;
};

// Notes who reset and whether the control was already back to its defaults then.
class ResetListener : public YEventTarget
{
public:
    // The state is read while the event runs, because the test can only look at the control after
    // ResetToDefault has returned, when a reset done too late would look the same.
    void OnReset(YOnNotifyParams* params)
    {
        sender = params->sender;
        auto* control = static_cast<YControl*>(params->sender);
        // The test clears Enabled and sets Collapsed beforehand, so this is true only if both have
        // been undone by the time of the call.
        enabledThen = control->Flags.Get(Enabled) && !control->IsCollapsed();
        ++calls;
    }
    void* sender = nullptr;
    bool enabledThen = false;
    int calls = 0;
};
} // namespace

TEST(YControlContentTest, ContentsReadFromXmlMeasureAndStayTheirOwn)
{
    Fixture f;
    YContent shared(YString("Gain"), 24);
    // Both controls start from the same content object. Loading XML into the first must leave the
    // second with "Gain", so a change has to separate the shared data first.
    auto* label = new YControlContent(&f.window, YString("label"), shared);
    auto* other = new YControlContent(&f.window, YString("other"), shared);
    YXmlItem item("static");
    item.SetAttribute("text", YString("Frequency"));
    label->LoadXml(item);
    EXPECT_EQ(label->GetContent().GetText(), YString("Frequency"));
    EXPECT_EQ(other->GetContent().GetText(), YString("Gain"));
    // "Frequency" has nine characters: 9 * 7 = 63 wide, and one line is 12 high.
    EXPECT_EQ(label->GetContentSize(), (YVector2DT<int>{63, 12}));

    label->Flags.Set(Plastic);
    label->GetContentRef().SetTextFlags(0);
    label->SetContentQuiet(YContent(YString("ab cd"), 0));
    // Wrapped at 20 pixels: two lines; the width that fits one line.
    EXPECT_EQ(label->ComputePlasticControlSize(0, 20), 24);
    // The first argument names the side being asked for: 0 takes a width and returns a height, 1
    // takes a height and returns a width. "ab cd" is 5 * 7 = 35 wide on one line. At 20 wide only
    // "ab" (14) fits before the break, which gives 2 * 12 = 24 above.
    EXPECT_EQ(label->ComputePlasticControlSize(1, 12), 35);
}

TEST(YControlContentTest, PaintingDrawsTheContentInTheContentRectangle)
{
    Fixture f;
    auto* c = new YControlContent(&f.window, YString("c"), YContent(YString("a"), 24));
    // This type leaves the black target as it is, so the pixels checked below can only come from
    // the content.
    c->ControlType = int32_t(YControlType::NoBackground);
    c->Size = {20, 12};
    // No layout pass runs here, so the size and the content rectangle are given by hand. The
    // rectangle's right and bottom are inclusive: 0 to 19 is 20 pixels.
    c->InnerRect = {0, 0, 19, 11};
    YBitmap target;
    target.SetSize({20, 12});
    target.Fill(YColor(0, 0, 0, 255));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(c, &f.style);
    drawer.target = &target;
    EXPECT_TRUE(c->PaintBackground(drawer));
    c->Paint(drawer);
    // The index is y * width + x, so these are the pixels (2, 6) and (10, 6). The single character
    // takes the first 7 columns, which puts the second pixel to its right.
    EXPECT_GE(target.GetPixels()[6 * 20 + 2].red, 254); // the glyph's box
    EXPECT_EQ(target.GetPixels()[6 * 20 + 10].red, 0);
}

TEST(YControlContentTest, WithoutBackgroundTheContrastFlagFillsTheControlWithTheShapesContrast)
{
    YPaletteStyle style; // shape grey 100: its contrast is white; other types the test style's frame
    YDefaultStyleScope scope(&style);
    YControl window(nullptr, YString("w"));
    struct Case
    {
        YControlType type;
        bool contrast;
        uint8_t red;
    };
    // Empty and NoBackground paint nothing themselves, so the flag decides between black and
    // white. Static has a background of its own, 60, and keeps it with or without the flag.
    const Case cases[] = {{YControlType::Empty, false, 0},        {YControlType::Empty, true, 255},
                          {YControlType::NoBackground, false, 0}, {YControlType::NoBackground, true, 255},
                          {YControlType::Static, false, 60},      {YControlType::Static, true, 60}};
    for (const Case& c : cases)
    {
        auto* control = new YControlContent(&window, YString("c"));
        control->ControlType = int32_t(c.type);
        control->Flags.Set(ContrastFill, c.contrast);
        const YBitmap shot = YPaintControl(*control, style, {6, 4}, "content-contrast");
        EXPECT_EQ(shot.GetPixels()[0].red, c.red) << int(c.type) << " " << c.contrast;
        // A 6 x 4 picture has 24 pixels, so 0 and 23 are opposite corners and show that the fill
        // covers the whole control.
        EXPECT_EQ(shot.GetPixels()[23].red, c.red) << int(c.type) << " " << c.contrast;
    }
}

TEST(YControlContentTest, TheDocumentationRequestGoesToTheEvent)
{
    YControlWithForwardGenerateDocCallback<YControlContent> button(nullptr, YString("b"));
    DocListener listener;
    button.OnGenerateDoc.AddHandler(&listener, &DocListener::OnDoc);
    // The handler reads only the sender, so a null context is enough to see that the request was
    // forwarded.
    button.GenerateDoc(nullptr);
    EXPECT_EQ(listener.sender, &button);
    EXPECT_TRUE(button.GetContent().IsEmpty());
}

TEST(YControlContentTest, AResetToDefaultTellsTheOwnerAtOnceAfterTheReset)
{
    YControlWithForwardGenerateDocCallback<YControlContent> plain(nullptr, YString("plain"));
    YButton button(nullptr, YString("button"), YContent(YString("Ok"), 24));
    // An initializer list needs one element type, so the button is cast to the base it shares with
    // the plain control. Both then run through the same checks.
    for (YControlWithForwardGenerateDocCallback<YControlContent>* control :
         {&plain, static_cast<YControlWithForwardGenerateDocCallback<YControlContent>*>(&button)})
    {
        SCOPED_TRACE(YTestText(control->Id));
        ResetListener listener;
        control->OnResetToDefault.AddHandler(&listener, &ResetListener::OnReset);
        control->Flags.Clear(Enabled);
        control->Flags.Set(Collapsed);
        control->ResetToDefault();
        EXPECT_EQ(listener.calls, 1); // called, not posted
        EXPECT_EQ(listener.sender, control);
        EXPECT_TRUE(listener.enabledThen);
    }
}

TEST(YControlContentTest, RotatedTextBecomesATurnedMaskOnce)
{
    Fixture f;
    auto* c = new YControlContent(&f.window, YString("c"));
    c->SetRotatedText(YString("ab"), true);
    // "ab" is 14 x 12 upright, 12 x 14 turned.
    EXPECT_EQ(c->GetContentSize(), (YVector2DT<int>{12, 14}));
    // This copy keeps sharing the data of the mask built by the first measurement. A mask built
    // again by the second measurement would be new data, and SharesWith would turn false.
    const YContent first = c->GetContent();
    EXPECT_EQ(first.GetData().imageKind, int32_t(YContentData::ImageAlphaMask));
    c->GetContentSize();
    EXPECT_TRUE(c->GetContent().SharesWith(first)); // built once
    // Measuring must still work after Deinitialize and give the same turned size, whatever has to
    // be rebuilt for it.
    c->Deinitialize();
    EXPECT_EQ(c->GetContentSize(), (YVector2DT<int>{12, 14}));
}

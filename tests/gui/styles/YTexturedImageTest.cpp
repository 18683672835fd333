// Tests of YTexturedImage: choosing state images and alphas, the read-time adjustments and painting.
#include "gui/styles/YTexturedImage.h"

#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YStyleTestPackage.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

namespace
{
// A style over the test package plus a 40 x 400 strip "strip" and a 4 x 4 image "grey" of 0, 255 pixels.
class Fixture : public ::testing::Test
{
protected:
    // m_home takes the path of m_folder, which works because m_folder is declared first. The
    // images are added to the writer before the style loads it, so they are found by their ids
    // like those of the package.
    Fixture()
        : m_home("YQ_USER_DATA_HOME", m_folder.Path())
    {
        YStartFontLibrary();
        YStylePackageWriter writer = YMakeTestPackageWriter();
        // Ten frames of 40 x 40, one below the other. Frame n has the red value n * 20, up to 180,
        // so a painted pixel tells which frame it came from.
        YBitmap strip({40, 400});
        for (int frame = 0; frame < 10; ++frame)
            for (int i = 0; i < 40 * 40; ++i)
                strip.GetPixels()[frame * 1600 + i] = YColor(uint8_t(frame * 20), 0, 0, 255);
        writer.AddResource("strip", YStylePackageWriter::EncodeTGA(strip));
        YBitmap grey({4, 4});
        for (int i = 0; i < 16; ++i)
            grey.GetPixels()[i] = i % 2 == 0 ? YColor(0, 0, 0, 255) : YColor(255, 255, 255, 255);
        writer.AddResource("grey", YStylePackageWriter::EncodeTGA(grey));
        style.Load(writer);
    }
    ~Fixture() override { YStopFontLibrary(); }

    // Reads a set from XML text against the fixture's style, which supplies the images by id. An
    // id the package does not have is no error; the layer test relies on that.
    YTexturedImage::StateImageSet Read(const char* xml)
    {
        YXmlItem item;
        YParseTestXml(item, xml);
        YTexturedImage::StateImageSet set;
        YTexturedImage::ReadStateImageSet(set, item, style);
        return set;
    }

    YTemporaryFolder m_folder;
    YScopedEnvironment m_home;
    YTestBaseStyle style;
};
} // namespace

using YTexturedImageTest = Fixture;

TEST_F(YTexturedImageTest, StatesFallBackToTheirNeighboursAndAlphasFollowTheStateAlone)
{
    const YTexturedImage::StateImageSet set =
        Read("<s HLalpha=\"10\" Clickedalpha=\"20\" ClickedHLalpha=\"30\" "
             "Disabledalpha=\"40\"><normal width=\"1\"/><clicked width=\"5\"/></s>");
    // Only a normal and a clicked image exist. State 5 (enabled, highlighted) falls back to the
    // normal image but takes the alpha 10. 13 (enabled, highlighted, clicked) uses the clicked
    // image with 30. 8 is clicked but not enabled, so it counts as disabled: normal image, alpha
    // 40. 3 has no alpha of its own and stays at 255.
    struct Case
    {
        uint8_t state;
        int32_t width;
        uint8_t alpha;
    };
    // 1 enabled, 2 focused, 4 highlighted, 8 clicked.
    for (const Case& c : {Case{1, 1, 255}, Case{5, 1, 10}, Case{9 | 0, 5, 20}, Case{13, 5, 30},
                          Case{8, 1, 40}, Case{3, 1, 255}})
    {
        EXPECT_EQ(YTexturedImage::SelectStateImage(set, c.state).naturalWidth, c.width) << int(c.state);
        EXPECT_EQ(YTexturedImage::GetStateAlpha(set, c.state), c.alpha) << int(c.state);
    }
}

TEST_F(YTexturedImageTest, ContrastAndBrightnessAreAppliedOnceWhileReading)
{
    // At 127 the full range 0 to 255 shrinks to 64 to 190, around the middle. The third call has
    // to stop at 255 and not run over.
    EXPECT_EQ(YTexturedImage::ContrastChannel(0, 127, 0), 64);
    EXPECT_EQ(YTexturedImage::ContrastChannel(255, 127, 0), 190);
    EXPECT_EQ(YTexturedImage::ContrastChannel(10, 255, 255), 255);
    const YTexturedImage::StateImageSet set =
        Read("<s><normal><image id=\"grey\" changecontrast=\"0.5\"/></normal></s>");
    const YBitmap& bitmap = set.images[0].layers.front()->bitmap;
    // The factor 0.5 gives the same values as 127 above. They already stand in the layer's bitmap,
    // and a second pass would move them still closer together.
    EXPECT_EQ(bitmap.GetPixels()[0], YColor(64, 64, 64, 255));
    EXPECT_EQ(bitmap.GetPixels()[1], YColor(190, 190, 190, 255));
    EXPECT_EQ(set.images[0].naturalWidth, 4);
}

TEST_F(YTexturedImageTest, ALayerIsUsedOnlyWhereItsCornersFit)
{
    const YTexturedImage::StateImageSet set = Read(
        "<s><normal><image id=\"grey\" hcorner=\"10\" minw=\"15\"/><image id=\"missing\"/></normal></s>");
    const auto& layers = set.images[0].layers;
    ASSERT_EQ(layers.size(), 2u);
    // Two corners of 10 and one pixel between them need 21, which wins over the smaller minw of
    // 15.
    EXPECT_EQ(layers[0]->parameters.minimalWidth, 21);
    // An unknown id leaves a layer with one transparent pixel, so painting needs no special case
    // for it.
    EXPECT_EQ(layers[1]->bitmap.GetSize(), (YVector2DT<int>{1, 1}));
    EXPECT_EQ(layers[1]->bitmap.GetPixels()[0].alpha, 0);

    YBitmap target({20, 4});
    target.Fill(YColor(0, 0, 255, 255));
    YDrawerToYBitmap drawer(&target);
    // Columns 0 to 19 make 20 pixels, one less than the first layer needs.
    YTexturedImage::PaintStateImage(set.images[0], drawer, {0, 0, 19, 3}, 255, true);
    // The 21-pixel layer is skipped; the transparent 1 x 1 layer leaves the blue.
    EXPECT_NEAR(target.GetPixels()[5].blue, 255, 1);
    // Either shade of the grey image would show here: black takes the blue away, white adds red.
    EXPECT_EQ(target.GetPixels()[5].red, 0);
}

TEST_F(YTexturedImageTest, AStripOfSquareFramesPaintsTheFrameOfTheValueAndAShortStripStaysInside)
{
    for (const double value : {0.5, 2.0, -1.0})
    {
        YTexturedImage::StateImageSet set = Read("<s><normal><image id=\"strip\"/></normal></s>");
        double frameValue = value;
        // The image keeps the address and not the number, so the variable has to live until the
        // painting is done.
        set.images[0].frameValue = &frameValue;
        // The natural size is that of one frame: a strip 40 wide and 400 high holds 400 / 40 = 10
        // squares.
        EXPECT_EQ(set.images[0].GetNaturalSize(), (YVector2DT<int>{40, 40}));
        YBitmap target({40, 40});
        YDrawerToYBitmap drawer(&target);
        YTexturedImage::PaintStateImage(set.images[0], drawer, {0, 0, 39, 39}, 255, true);
        // 0.5 * 10 chooses frame 5, with red 100. Values outside 0 to 1 stop at the last frame, 9,
        // or the first, 0.
        const int expected = value == 0.5 ? 5 : value > 1 ? 9 : 0;
        EXPECT_NEAR(target.GetPixels()[20 * 40 + 20].red, expected * 20, 1) << value;
    }
    EXPECT_EQ(YTexturedImage::FrameIndex(0.5, 10), 5);
    // Without frames the index is 0, not -1.
    EXPECT_EQ(YTexturedImage::FrameIndex(0.5, 0), 0);
}

TEST_F(YTexturedImageTest, ShapeColoursAreInvertedForEveryReadingAndTheShapePaintsOverTheLayer)
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("InvertColors", "1");
    YTestBaseStyle inverted;
    inverted.Load(writer, settings);
    YXmlItem item;
    YXmlItem* normal = item.AddSubItem("normal");
    normal->SetAttribute("color", "FFFFFFFF");
    YTexturedImage::StateImageSet onState;
    YTexturedImage::ReadStateImageSet(onState, item, inverted);
    // White becomes black, while the alpha stays at 255.
    EXPECT_EQ(onState.images[0].fillColour, YColor(0, 0, 0, 255));

    YXmlItem inherited;
    inherited.SetAttribute("color", "FFFFFFFF");
    YTexturedImage::StateImageSet fromSet;
    YTexturedImage::ReadStateImageSet(fromSet, inherited, inverted);
    // Here the colour stands on the set and there is no normal item. It is inverted when the set
    // is read and again when the state takes it over, so white comes out as white.
    EXPECT_EQ(fromSet.images[0].fillColour, YColor(255, 255, 255, 255));

    const YTexturedImage::StateImageSet plain =
        Read("<s><normal gradient=\"0\" color=\"FF000080\" op=\"Copy\">"
             "<image id=\"grey\" hcorner=\"1\" vcorner=\"1\"/></normal></s>");
    YBitmap target({8, 8});
    YDrawerToYBitmap drawer(&target);
    YTexturedImage::PaintSet(plain, drawer, {0, 0, 7, 7}, 1);
    // Copy with a half-transparent fill over a layer blends instead of writing the fill as it is.
    const YColor centre = target.GetPixels()[4 * 8 + 4];
    EXPECT_NE(centre, YColor(255, 0, 0, 128));
    // The layer beneath is opaque, so the blend is nearly opaque too, while the bare fill would
    // leave 128.
    EXPECT_GT(centre.alpha, 250);
    // The layer has equal channels, so more red than green can only come from the fill.
    EXPECT_GT(centre.red, centre.green);
}

TEST_F(YTexturedImageTest, InversionFollowsTheImageTheParentOrTheFillBrightness)
{
    YControl parent(nullptr, YString("p"));
    YControl child(&parent, YString("c"));
    YTexturedImage::StateImage image;
    image.inversion = YInversion::Inverted;
    // The result is not the inversion itself: it is false here although the parent becomes
    // inverted, and true below for an image that follows its parent.
    EXPECT_FALSE(YTexturedImage::ApplyInversion(image, &parent));
    EXPECT_TRUE(YTexturedImage::IsControlInverted(&parent));
    image.inversion = YInversion::ByTheParent;
    // Relies on the step before, which left the parent inverted; the child takes that over.
    EXPECT_TRUE(YTexturedImage::ApplyInversion(image, &child));
    EXPECT_TRUE(YTexturedImage::IsControlInverted(&child));
    // The fill decides: a brightest channel of 128 inverts and one of 127 does not. The child is
    // inverted before the last step, so that one also shows that an inversion is taken back.
    image.inversion = YInversion::Automatic;
    image.fillColour = YColor(20, 128, 0, 255);
    YTexturedImage::ApplyInversion(image, &child);
    EXPECT_TRUE(YTexturedImage::IsControlInverted(&child));
    image.fillColour = YColor(127, 0, 0, 255);
    YTexturedImage::ApplyInversion(image, &child);
    EXPECT_FALSE(YTexturedImage::IsControlInverted(&child));
}

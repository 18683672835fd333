// Tests of the corner layout: a scroll view's bands and corner, its size, and loading by "target".
#include "gui/layouts/YLayoutCorner.h"

#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YSpacer.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

namespace
{
// A scroll view: a horizontal bar in the bottom band, a vertical one in the right band and a filler in
// the bottom-right corner; the style's spacing is 2.
struct ScrollView
{
    YTestStyle style;
    YDefaultStyleScope scope{&style};
    YControl owner{nullptr, YString("view")};
    YLayoutCorner* corner = new YLayoutCorner(&owner);
    YControl* horizontal = Make({20, 10}, {100, 0});
    YControl* vertical = Make({10, 20}, {0, 100});
    YControl* filler = Make({10, 10}, {0, 0});

    ScrollView()
    {
        style.layoutSpace = 2;
        corner->bottomBand.AddControl(horizontal);
        corner->rightBand.AddControl(vertical);
        corner->SetCorner(3, filler);
    }
    YControl* Make(YVector2DT<int> size, YVector2DT<int> ratio)
    {
        YControl* c = new YControl(&owner, YString());
        c->Size = c->MinimalSize = size;
        c->LayoutRatio = ratio;
        return c;
    }
};
} // namespace

TEST(YLayoutCornerTest, BandsStopOneSpacingBeforeAShownCornerAndTheMiddleIsPassedOn)
{
    ScrollView v;
    // Each band is its bar plus one spacing thick (12); the middle keeps one more spacing from them.
    EXPECT_EQ(v.corner->Arrange(&v.owner, {0, 0, 99, 79}), (YRectT<int>{0, 0, 85, 65}));
    EXPECT_EQ(v.filler->Position, (YVector2DT<int>{89, 69})); // centred in its 12 x 12 cell
    EXPECT_EQ(v.vertical->Position.y, 0);
    EXPECT_EQ(v.vertical->Position.y + v.vertical->Size.y - 1, 65);
    EXPECT_EQ(v.horizontal->Position.x, 0);
    EXPECT_EQ(v.horizontal->Position.x + v.horizontal->Size.x - 1, 85);

    v.filler->Flags.Clear(Visible);
    EXPECT_EQ(v.corner->Arrange(&v.owner, {0, 0, 99, 79}), (YRectT<int>{0, 0, 85, 65}));
    EXPECT_EQ(v.vertical->Position.y + v.vertical->Size.y - 1, 67);
}

TEST(YLayoutCornerTest, TheSizeCountsBandsCornerSpacingAndTheBarsLeastLengths)
{
    ScrollView v;
    YLayoutSizes sizes;
    v.corner->ComputeMinimalSize(&v.owner, sizes);
    EXPECT_EQ(sizes.consumedX, 14);
    EXPECT_EQ(sizes.consumedY, 14);
    EXPECT_EQ(sizes.restX, 20);
    EXPECT_EQ(sizes.restY, 20);
    // A deleted corner control leaves its cell.
    delete v.filler;
    EXPECT_EQ(v.corner->corners[3], nullptr);
}

TEST(YLayoutCornerTest, DescriptionsPlaceControlsByTheirTarget)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    const std::string text =
        R"(<view><corner><control id="c" target="CORNER1"/><control id="r" target="right"/>)"
        R"(<control id="x" target="nowhere"/></corner></view>)";
    YXmlItem root;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    ASSERT_TRUE(root.Parse(stream));
    YControl view(nullptr, YString("view"));
    view.LoadChildrenXml(root, false);
    ASSERT_EQ(view.Layouts.size(), 1u);
    auto* corner = dynamic_cast<YLayoutCorner*>(view.Layouts[0].get());
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(view.Children.size(), 3u);
    EXPECT_EQ(corner->corners[1], view.Children[0]);
    EXPECT_EQ(view.Children[0]->LayoutPlacement, 0);
    EXPECT_EQ(corner->rightBand.GetControls(), std::vector<YControl*>{view.Children[1]});
    EXPECT_EQ(view.Children[2]->Layout, nullptr);
}

TEST(YLayoutCornerTest, ASpacerHoldsItsSizeWithoutStretching)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    YControl owner(nullptr, YString("o"));
    YSpacer spacer(&owner, YString("spacer"), 10, 0);
    spacer.ComputeMinimalSizes();
    EXPECT_EQ(spacer.MinimalSize, (YVector2DT<int>{10, 0}));
    EXPECT_EQ(spacer.LayoutRatio, (YVector2DT<int>{0, 0}));
    EXPECT_EQ(spacer.ControlType, int32_t(YControlType::Empty));
}

// Tests of the corner layout: a scroll view's bands and corner, its size, and loading by "target".
#include "gui/layouts/YLayoutCorner.h"

#include "gui/YTestStyle.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YSpacer.h"
#include "support/YCatchException.h"
#include "support/YTestText.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// Parses an XML text into an item.
YXmlItem Parsed(const std::string& text)
{
    YXmlItem root;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    EXPECT_TRUE(root.Parse(stream));
    return root;
}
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
    YXmlItem root = Parsed(R"(<view><corner><control id="c" target="CORNER1"/>)"
                           R"(<control id="r" target="right"/></corner></view>)");
    YControl view(nullptr, YString("view"));
    view.LoadChildrenXml(root, false);
    ASSERT_EQ(view.Layouts.size(), 1u);
    auto* corner = dynamic_cast<YLayoutCorner*>(view.Layouts[0].get());
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(view.Children.size(), 2u);
    EXPECT_EQ(corner->corners[1], view.Children[0]);
    EXPECT_EQ(view.Children[0]->LayoutPlacement, 0);
    EXPECT_EQ(corner->rightBand.GetControls(), std::vector<YControl*>{view.Children[1]});
}

TEST(YLayoutCornerTest, AnUnknownOrMissingTargetEndsTheLoadWithItsMessage)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    const struct
    {
        const char* child;
        const char* message;
    } cases[] = {
        {R"(<control id="x" target="nowhere"/>)", "Invalid target for corner layout."},
        {R"(<control id="x" target="corner4"/>)", "Invalid target for corner layout."},
        {R"(<control id="x"/>)", "Could not find required attribute (target)."},
    };
    for (const auto& c : cases)
    {
        YXmlItem root = Parsed(std::string(R"(<view><corner><control id="c" target="left"/>)") + c.child +
                               "</corner></view>");
        YControl view(nullptr, YString("view"));
        EXPECT_EQ(YTestText(YCatchException([&] { view.LoadChildrenXml(root, false); }).message), c.message);
        // What was read before stays.
        auto* corner = dynamic_cast<YLayoutCorner*>(view.Layouts[0].get());
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->leftBand.GetControls().size(), 1u) << c.child;
    }
}

TEST(YLayoutCornerTest, TheSizePassSpacesTheShownCornersOfTheFullerSide)
{
    // The right and bottom bands are 12 thick (a bar and the band's own spacing), the corner controls
    // have no size of their own; the layout's spacing is 2.
    struct Case
    {
        std::vector<int> corners;
        int32_t consumedX;
        int32_t consumedY;
    };
    const Case cases[] = {
        {{}, 12, 12},     // no corner control: no spacing at all
        {{3}, 14, 14},    // bottom-right
        {{1, 3}, 16, 14}, // both on the right: twice across, once down
        {{0, 1, 2, 3}, 16, 16},
    };
    for (const Case& c : cases)
    {
        ScrollView v;
        v.corner->SetCorner(3, nullptr);
        for (int corner : c.corners)
        {
            YControl* cell = v.Make({0, 0}, {0, 0});
            v.corner->SetCorner(corner, cell);
        }
        YLayoutSizes sizes;
        v.corner->ComputeMinimalSize(&v.owner, sizes);
        EXPECT_EQ(sizes.consumedX, c.consumedX) << c.corners.size();
        EXPECT_EQ(sizes.consumedY, c.consumedY) << c.corners.size();
    }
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

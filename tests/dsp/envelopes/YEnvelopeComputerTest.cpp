// Tests of the envelope computer: segment choice, smooth segments, corners, zero tracking, cursor and fills.
#include "dsp/envelopes/YEnvelopeComputer.h"

#include "core/YException.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputerItem.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <typeinfo>
#include <vector>

using Computer = YEnvelopeComputer;

namespace
{
// The members are in the order in which the tests write them in braces, so reordering them would
// silently change each point list. With just {x, y} the curvature is 0, which the value tests
// below expect to give a straight line.
struct P
{
    double x;
    double y;
    int type = YEnvelope::FourthOrder;
    double c = 0;
};

// The points are added in list order and are not validated here, so callers list them by ascending
// x. Only type and c are set on top of what AddPoint does, so tests that need smoothing change the
// returned envelope.
YEnvelope Make(const std::vector<P>& points)
{
    YEnvelope e;
    for (const P& p : points)
    {
        YEnvelope::Point& point = e.AddPoint(p.x, p.y, 0);
        point.type = p.type;
        point.c = p.c;
    }
    return e;
}

// GetValue moves the cursor only forwards, so the position is set first. This lets the tests ask
// for x in any order, at the price of hiding cursor behaviour, which has its own test.
double ValueAt(Computer& computer, double x)
{
    computer.SetPosition(x);
    return computer.GetValue(x);
}
} // namespace

TEST(YEnvelopeComputerTest, FewerThanTwoPointsGiveAConstant)
{
    YEnvelope empty;
    empty.minY = -1;
    empty.maxY = 3;
    // Without points the value is the middle of the range, (-1 + 3) / 2 = 1. A single point
    // supplies its own y instead.
    Computer a(empty);
    EXPECT_EQ(1, a.GetItemCount());
    EXPECT_EQ(1, a.GetValue(-100));
    EXPECT_EQ(1, a.GetValue(100));

    Computer b(Make({{0.3, 0.7}}));
    EXPECT_EQ(0.7, b.GetValue(0));
    EXPECT_EQ(0.7, b.GetValue(5));

    Computer unbuilt;
    EXPECT_EQ(0, unbuilt.GetValue(0.5));
    // The block starts with ones so that the zero read back must have been written by the fill.
    float block[4] = {1, 1, 1, 1};
    unbuilt.FillBlock(block, 4, 0, 0.1);
    EXPECT_EQ(0, block[3]);
}

TEST(YEnvelopeComputerTest, SegmentsGetTheShapeTheirStartPointAsks)
{
    struct Case
    {
        const char* name;
        std::vector<P> points;
        // A type_info cannot be copied, so the case holds a reference. The objects that typeid
        // yields last until the program ends.
        const std::type_info& segment;
    };
    // Geometry comes before the type. A width of 1e-9 counts as vertical, equal y values give a
    // constant despite c = 0.5, and type 12 is accepted because with c = 0 the segment is
    // straight. A curvature of 0.1 is too small for a second stair, so that segment is a constant
    // too.
    const Case cases[] = {
        {"straight", {{0, 0, 1, 0}, {1, 1}}, typeid(Computer::ItemLinear)},
        {"vertical", {{0.5, 0, 1, 0.5}, {0.5 + 1e-9, 1}}, typeid(Computer::ItemConstant)},
        {"flat", {{0, 0.4, 1, 0.5}, {1, 0.4}}, typeid(Computer::ItemConstant)},
        {"mode 1", {{0, 0, 0, 0.5}, {1, 1}}, typeid(Computer::ItemQuadratic)},
        {"mode 2", {{0, 0, 1, 0.5}, {1, 1}}, typeid(Computer::ItemFourthOrder)},
        {"mode 3", {{0, 0, 2, 0.5}, {1, 1}}, typeid(Computer::ItemExponencial)},
        {"free", {{0, 0, 3, 0.5}, {1, 1}}, typeid(Computer::ItemBezier)},
        {"double", {{0, 0, 4, 0.5}, {1, 1}}, typeid(Computer::ItemDouble)},
        {"smooth 1", {{0, 0, 5, 0}, {1, 1}}, typeid(Computer::ItemCubic)},
        {"smooth 2", {{0, 0, 6, 0}, {1, 1}}, typeid(Computer::ItemCubic)},
        {"one stair", {{0, 0, 7, 0.1}, {1, 1}}, typeid(Computer::ItemConstant)},
        {"stairs", {{0, 0, 7, 0.5}, {1, 1}}, typeid(Computer::ItemStairs)},
        {"pulses", {{0, 0, 8, 0}, {1, 1}}, typeid(Computer::ItemPulses)},
        {"saw", {{0, 0, 9, 0}, {1, 1}}, typeid(Computer::ItemSaw)},
        {"triangles", {{0, 0, 10, 0}, {1, 1}}, typeid(Computer::ItemTriangles)},
        {"sines", {{0, 0, 11, 0}, {1, 1}}, typeid(Computer::ItemSines)},
        {"unknown but straight", {{0, 0, 12, 0}, {1, 1}}, typeid(Computer::ItemLinear)},
    };
    for (const Case& c : cases)
    {
        Computer computer(Make(c.points));
        // One segment makes three items: a constant before the first point, the segment, and a
        // constant after the last point that never ends. This must be an ASSERT, since the lines
        // below index all three.
        ASSERT_EQ(3, computer.GetItemCount()) << c.name;
        EXPECT_EQ(typeid(Computer::ItemConstant), typeid(computer.GetItem(0))) << c.name;
        EXPECT_EQ(c.segment, typeid(computer.GetItem(1))) << c.name;
        EXPECT_EQ(typeid(Computer::ItemConstant), typeid(computer.GetItem(2))) << c.name;
        EXPECT_EQ(Computer::kEndless, computer.GetItem(2).end) << c.name;
    }
}

TEST(YEnvelopeComputerTest, UnknownCurvedTypesThrowAndLeaveAnEvaluableComputer)
{
    // Type 40 is rejected only because its curvature of 0.5 makes the segment curved. The first
    // segment is valid and gets built before the failure.
    YEnvelope e = Make({{0, 0, 1}, {0.5, 1, 40, 0.5}, {1, 0}});
    try
    {
        Computer computer(e);
        FAIL() << "no exception";
    }
    catch (const YException& error)
    {
        EXPECT_TRUE(error.message == YString("Invalid control point type."));
    }
    // A throwing constructor leaves no object to examine, so the failed build is repeated on an
    // existing computer.
    Computer computer;
    EXPECT_THROW(computer.Build(e), YException);
    // The items built so far stay: the first line is there, and nothing runs past the list's end.
    EXPECT_EQ(0.5, computer.GetValue(0.25));
    // The first line has slope 1 / 0.5 = 2 and is the last item built, so it is extended to 2 *
    // 100 = 200.
    EXPECT_EQ(200, computer.GetValue(100));
}

TEST(YEnvelopeComputerTest, ValuesFollowTheSegments)
{
    struct Case
    {
        const char* name;
        std::vector<P> points;
        double x;
        double expected;
    };
    // A curvature of 0.5 gives 16 stairs of 1/16. At 0.99 the stair index is floor(15.84) = 15,
    // hence 0.9375. The inverted sines are read just before 1, because at 1 itself the closing
    // constant takes over with the end point's y.
    const Case cases[] = {
        {"line inside", {{0, 0}, {1, 1}}, 0.25, 0.25},
        {"line after", {{0, 0}, {1, 1}}, 5, 1},
        {"line before", {{0, 0}, {1, 1}}, -5, 0},
        {"vertical step takes the new value", {{0, 0}, {0.5, 0}, {0.5, 1}, {1, 1}}, 0.5, 1},
        {"one stair", {{0, 0, 7, 0.1}, {1, 1}}, 0.99, 0},
        {"16 stairs half way", {{0, 0, 7, 0.5}, {1, 1}}, 0.5, 0.5},
        {"16 stairs near the end", {{0, 0, 7, 0.5}, {1, 1}}, 0.99, 0.9375},
        {"pulses start high", {{0, 0, 8, 0.5}, {1, 1}}, 0.001, 1},
        {"pulses start low", {{0, 0, 8, -0.5}, {1, 1}}, 0.001, 0},
        {"inverted sines start high", {{0, 0, 11, -0.5}, {1, 1}}, 0, 1},
        {"inverted sines end low", {{0, 0, 11, -0.5}, {1, 1}}, 1 - 1e-12, 0},
    };
    for (const Case& c : cases)
    {
        Computer computer(Make(c.points));
        EXPECT_NEAR(c.expected, ValueAt(computer, c.x), 1e-9) << c.name;
    }
}

TEST(YEnvelopeComputerTest, SmoothSegmentsTakeTheirSlopesFromTheNeighbours)
{
    // "Smooth 2" at a point below both neighbours: start slope 0; at a point above the lower one: the
    // mean of the two secants.
    Computer low(Make({{0, 1}, {0.5, 0, 6}, {1, 1}}));
    EXPECT_NEAR(0, low.GetItem(2).GetRightSlope(0.5), 1e-6);
    // The secants are 0.5 / 0.5 = 1 and 1.5 / 0.5 = 3, so the start slope is 2.
    Computer rising(Make({{0, 0}, {0.5, 0.5, 6}, {1, 2}}));
    EXPECT_NEAR((1 + 3) / 2.0, rising.GetItem(2).GetRightSlope(0.5), 1e-6);
    EXPECT_NEAR(0, rising.GetItem(2).GetLeftSlope(1), 1e-6); // the last segment ends flat

    // "Smooth 1" continues the line before it and ends with the slope of the line after it.
    Computer smooth(Make({{0, 0}, {0.5, 1, 5}, {1, 0, 1}, {2, -2}}));
    EXPECT_NEAR(2, smooth.GetItem(2).GetRightSlope(0.5), 1e-6);
    EXPECT_NEAR(-2, smooth.GetItem(2).GetLeftSlope(1), 1e-6);
    // Two smooth segments in a row: the first ends flat, the second starts with that slope.
    Computer chain(Make({{0, 0}, {0.5, 1, 5}, {1, 0, 5}, {2, -2}}));
    EXPECT_NEAR(0, chain.GetItem(2).GetLeftSlope(1), 1e-6);
    EXPECT_NEAR(0, chain.GetItem(3).GetRightSlope(1), 1e-6);
}

TEST(YEnvelopeComputerTest, ZeroFromMarksWhereTheEnvelopeStaysAtZero)
{
    struct Case
    {
        std::vector<P> points;
        double expected;
    };
    // The result is the start of the zero run that lasts to the end of the envelope. In the first
    // case it is 0.5. In the second the envelope ends at 1, so no such run exists and the answer
    // is kEndless. In the last one the early run is broken at 0.5, and only the final point at 1
    // counts.
    const Case cases[] = {
        {{{0, 1}, {0.5, 0}, {1, 0}}, 0.5},
        {{{0, 0}, {1, 1}}, Computer::kEndless},
        {{{0, 1}, {1, 0}}, 1},
        // A non-zero point coincident with a zero point ends the zero run too.
        {{{0, 0}, {0.4, 0}, {0.5, 0}, {0.5 + 1e-10, 0.5}, {1, 0}}, 1},
    };
    for (const Case& c : cases)
    {
        Computer computer(Make(c.points));
        EXPECT_EQ(c.expected, computer.GetZeroFrom());
    }
}

TEST(YEnvelopeComputerTest, SmoothedCornersInsertABezierOrACubic)
{
    YEnvelope e = Make({{0, 0}, {0.5, 1}, {1, 0}});
    e[1].flags = 0;
    // A smoothing of 1 reaches halfway into the neighbouring segment, from 0.5 back to 0.25 and on
    // to 0.75. The shortened lines, the corner and the two outer constants make five items.
    e[1].smoothLeft = 1;
    e[1].smoothRight = 1;
    Computer bezier(e);
    ASSERT_EQ(5, bezier.GetItemCount());
    EXPECT_EQ(typeid(Computer::ItemBezier), typeid(bezier.GetItem(2)));
    EXPECT_EQ(0.25, bezier.GetItem(1).end);
    EXPECT_EQ(0.75, bezier.GetItem(2).end);
    // The corner runs from (0.25, 0.5) to (0.75, 0.5) with its control at the point (0.5, 1), so
    // its middle is (0.5 + 2 * 1 + 0.5) / 4 = 0.75.
    EXPECT_NEAR(0.75, ValueAt(bezier, 0.5), 1e-12);
    EXPECT_NEAR(0.5, ValueAt(bezier, 0.25), 1e-12);
    EXPECT_NEAR(0.5, ValueAt(bezier, 0.75), 1e-12);

    e[1].smoothingType = YEnvelope::SmoothingCubic;
    Computer cubic(e);
    EXPECT_EQ(typeid(Computer::ItemCubic), typeid(cubic.GetItem(2)));
    // The midpoint is the mean of the end values plus width * (s0 - s1) / 8, that is 0.5 + 0.5 * 4
    // / 8 = 0.75.
    EXPECT_NEAR(0.75, ValueAt(cubic, 0.5), 1e-12); // Hermite with slopes 2, -2 over 0.5

    // A corner of a level line is flat: nothing is inserted.
    YEnvelope level = Make({{0, 0.5}, {0.5, 0.5}, {1, 0.5}});
    level[1].smoothLeft = 1;
    EXPECT_EQ(4, Computer(level).GetItemCount());
    // On a sloped line the corner is a cubic with the line's slope at both ends: the line again.
    YEnvelope straight = Make({{0, 0}, {0.5, 0.5}, {1, 1}});
    straight[1].smoothLeft = 1;
    Computer line(straight);
    EXPECT_EQ(5, line.GetItemCount());
    EXPECT_NEAR(0.4, ValueAt(line, 0.4), 1e-12);
}

TEST(YEnvelopeComputerTest, TheCursorMovesBackOnlyThroughSetPosition)
{
    Computer computer(Make({{0, 0}, {0.5, 1}, {1, 0}}));
    EXPECT_NEAR(0.2, computer.GetValue(0.9), 1e-12);
    EXPECT_NEAR(1.8, computer.GetValue(0.1), 1e-12); // the second line extended
    computer.GetValue(0.9);
    computer.SetPosition(0.1);
    EXPECT_NEAR(0.2, computer.GetValue(0.1), 1e-12);
    EXPECT_EQ(0.1, computer.GetPosition());
    computer.SetPosition(0.9); // forward: nothing changes
    // A forward SetPosition leaves the movement to the next GetValue, so the reported position is
    // still the last one evaluated.
    EXPECT_EQ(0.1, computer.GetPosition());
}

TEST(YEnvelopeComputerTest, FillBlockEndsAtTheNextX)
{
    Computer computer(Make({{0, 0}, {0.3, 1, 11, 0.4}, {0.6, 0.2, 7, 0.5}, {1, 1}}));
    std::vector<float> out(8192);
    // The step 1/8192 is a power of two, so adding it 8192 times gives exactly 1. The position
    // afterwards is the x following the last sample, which is where a next block would start.
    computer.FillBlock(out.data(), 8192, 0, 1.0 / 8192);
    EXPECT_EQ(1, computer.GetPosition());
    std::vector<double> d(8192);
    // The first fill left the cursor at the end, so it has to be moved back before filling from 0
    // again.
    computer.SetPosition(0);
    computer.FillBlock(d.data(), 8192, 0, 1.0 / 8192);
    EXPECT_NEAR(1, computer.GetPosition(), 1e-12);
}

TEST(YEnvelopeComputerTest, FillBlockMatchesValueByValueEvaluationOfRandomEnvelopes)
{
    // Two families: smooth shapes with rounded corners, and every shape with sharp corners. (Corners
    // and "Smooth 1" segments next to the periodic or exponential shapes take numeric slopes that can be
    // enormous; their cubics, held in the envelope's own x, then lose the precision this comparison needs.)
    const int kSmoothTypes[] = {0, 1, 3, 4, 5, 6};
    const int kSharpTypes[] = {0, 1, 2, 4, 7, 8, 9, 10, 11};
    // Each run draws a new seed, and the trace prints it on failure so that the same envelopes can
    // be generated again by putting it here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 80; ++round)
    {
        const bool rounded = round % 2 == 0;
        YEnvelope e;
        e.minY = -1;
        const int count = 2 + int(unit(random) * 8);
        for (int i = 0; i < count; ++i)
        {
            // The jitter stays below 0.3 of a slot, so x rises strictly, neighbours are at least
            // 0.7 / count apart, and the last point lies before 1.
            const double x = (i + 0.3 * unit(random)) / count;
            YEnvelope::Point& p = e.AddPoint(x, unit(random) * 2 - 1, uint8_t(unit(random) * 16));
            p.type = rounded ? kSmoothTypes[int(unit(random) * 6)] : kSharpTypes[int(unit(random) * 9)];
            p.smoothingType = unit(random) < 0.5 ? 0 : 1;
            p.c = unit(random) * 2 - 1;
            p.cx = unit(random) < 0.5 ? 0 : unit(random) - 0.5;
            p.smoothLeft = rounded && unit(random) < 0.5 ? 0.3 + 0.7 * unit(random) : 0;
            p.smoothRight = rounded ? 0.3 + 0.7 * unit(random) : 0;
        }
        e.ValidatePoints();
        // Each computer has its own cursor, so the block fills and the single reads need separate
        // ones. The single reads go forwards only and need no SetPosition.
        Computer block(e);
        Computer single(e);
        const int n = 1000;
        // The samples run from -0.05 to about 1.052, so the constants before the first and after
        // the last point are covered too.
        const double x0 = -0.05;
        const double dx = 1.1 / 997; // irregular, so samples hardly ever fall on an edge
        std::vector<double> d(n);
        std::vector<float> f(n);
        // Splitting the range at 400 checks that a second block carries on from the cursor the
        // first one left, wherever in a segment that falls.
        block.FillBlock(d.data(), 400, x0, dx);
        block.FillBlock(d.data() + 400, n - 400, x0 + 400 * dx, dx);
        block.SetPosition(x0);
        block.FillBlock(f.data(), n, x0, dx);
        // Mismatches are counted so that a broken round reports one failure and not thousands.
        int mismatches = 0;
        for (int i = 0; i < n; ++i)
        {
            const double expected = single.GetValue(x0 + i * dx);
            const double scale = 1 + std::fabs(expected);
            mismatches += std::fabs(expected - d[i]) > 1e-6 * scale;
            mismatches += std::fabs(double(float(expected)) - f[i]) > 1e-6 * scale;
        }
        EXPECT_EQ(0, mismatches) << "round " << round;
    }
}

TEST(YEnvelopeComputerTest, AssignCopiesItemsAndCursor)
{
    Computer source(Make({{0, 0, 0, 0.4}, {0.5, 1, 11, 0.3}, {1, 0}}));
    // This moves the cursor off the first segment, so that copying it can be told apart from
    // resetting it.
    source.GetValue(0.7);
    Computer copy(Make({{0, 1}, {1, 0}}));
    copy.Assign(source);
    EXPECT_EQ(source.GetItemCount(), copy.GetItemCount());
    EXPECT_EQ(source.GetCursor(), copy.GetCursor());
    EXPECT_EQ(source.GetPosition(), copy.GetPosition());
    // These positions lie beyond 0.7 and ascend, so both cursors simply move on from the copied
    // state.
    for (double x : {0.8, 0.9, 1.5})
        EXPECT_EQ(source.GetValue(x), copy.GetValue(x));
    // Rebuilding the source as a level line at 5 would show through in the copy if the items were
    // shared.
    source.Build(Make({{0, 5}, {1, 5}}));
    EXPECT_NE(5, ValueAt(copy, 0.25));

    Computer second = copy;
    EXPECT_EQ(copy.GetItemCount(), second.GetItemCount());
    // Self-assignment must keep the items. An Assign that cleared its target before reading the
    // source would lose them.
    second = second;
    EXPECT_EQ(copy.GetItemCount(), second.GetItemCount());
}

TEST(YEnvelopeComputerTest, RebuildingAndAssigningAKnownStructureAllocatesNothing)
{
    Y_REQUIRE_ALLOCATION_COUNTER();
    YEnvelope e = Make({{0, 0, 11, 0.3}, {0.3, 1, 6}, {0.6, 0.5, 0, 0.4}, {1, 0}});
    e[1].smoothLeft = 0.5;
    Computer computer(e);
    Computer voice;
    // All storage is obtained before the count is taken: the first build fills the computer's
    // slots, and Reserve prepares the copy's.
    voice.Reserve(computer.GetItemCount());
    const long before = YTestAllocationCount();
    for (int i = 0; i < 3; ++i)
    {
        // At i = 0 this y equals the last point's 0, so the segment between them is flat and
        // becomes a constant instead of a quadratic. The number of items stays the same, so a slot
        // has to accept a different shape without allocating.
        e[2].y = 0.1 * i;
        computer.Build(e);
        voice.Assign(computer);
        float block[64];
        voice.FillBlock(block, 64, 0, 1.0 / 64);
    }
    EXPECT_EQ(before, YTestAllocationCount());
}

TEST(YEnvelopeComputerTest, ItemsBeyondTheReservedRoomShareTheStorageWithIt)
{
    // Reserved slots come in one block and further ones one at a time; every slot is reused and freed.
    Y_REQUIRE_ALLOCATION_COUNTER();
    const YEnvelope large = Make({{0, 0}, {0.2, 1}, {0.4, -0.5}, {0.6, 0.25}, {0.8, 1}, {1, 0}});
    const YEnvelope small = Make({{0, 1}, {1, 0}});
    Computer reference(large);
    // The large envelope needs 7 items, 5 segments and 2 constants. Reserving 0 makes each slot a
    // single one, 2 mixes the block with five single slots, and 64 fits all items in the block.
    for (int reserved : {0, 2, 64})
    {
        SCOPED_TRACE(reserved);
        Computer computer;
        computer.Reserve(reserved);
        computer.Build(large);
        // The small envelope uses just 3 items. The slots beyond them must be kept, since the next
        // build of the large one may not allocate.
        computer.Build(small);
        const long before = YTestAllocationCount();
        computer.Build(large);
        EXPECT_EQ(before, YTestAllocationCount());
        EXPECT_EQ(reference.GetItemCount(), computer.GetItemCount());
        for (double x = 0; x <= 1; x += 0.125)
            EXPECT_EQ(ValueAt(reference, x), ValueAt(computer, x)) << x;
    }
}

// Tests of the envelope data model: points, validation, ordering, smoothing zones, names and labels.
#include "dsp/envelopes/YEnvelope.h"

#include "support/YStoreDirections.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Holds the three arguments of AddPoint, so that a test can write a whole envelope as one braced
// list. The member order is the order in those lists: x, y, flags.
struct EnvelopePoint
{
    double x;
    double y;
    uint8_t flags;
};

// The flag value of a fresh point, 12, which is LockSides and Proportional together. kEnd adds
// FixedX and makes 13, the value AddEndPoints gives its points.
constexpr uint8_t kFree = YEnvelope::Point::LockSides | YEnvelope::Point::Proportional;
constexpr uint8_t kEnd = YEnvelope::Point::FixedX | kFree;

// Adds the points in the order given and neither sorts nor validates them. The tests rely on this
// to hand unordered, equal or out of range points to the code under test. The range stays at its
// default of 0 to 1 on both axes.
YEnvelope MakeEnvelope(const std::vector<EnvelopePoint>& points)
{
    YEnvelope e;
    for (const EnvelopePoint& p : points)
        e.AddPoint(p.x, p.y, p.flags);
    return e;
}

// Collects the x positions in list order, so that a single comparison checks the count, the order
// and the exact values after an operation.
std::vector<double> Xs(const YEnvelope& e)
{
    std::vector<double> xs;
    for (int i = 0; i < e.GetCount(); ++i)
        xs.push_back(e[i].x);
    return xs;
}

// Narrows each character with a cast, which is right only for ASCII text. The names and labels
// compared here are all ASCII, and a std::string compares by content with a literal.
std::string Utf8(const YString& s)
{
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i)
        out += char(s[i]);
    return out;
}
} // namespace

// The range is changed before the call because the end points take their x from minX and maxX.
// With -1 and 2 they can't be mistaken for points placed at the default 0 and 1.
TEST(YEnvelopeTest, EndPointsCarryFixedXAndTheDefaultShape)
{
    YEnvelope e;
    e.minX = -1;
    e.maxX = 2;
    e.AddEndPoints(0.25, 0.75);
    ASSERT_EQ(2, e.GetCount());
    EXPECT_EQ(-1, e[0].x);
    EXPECT_EQ(0.25, e[0].y);
    EXPECT_EQ(2, e[1].x);
    EXPECT_EQ(0.75, e[1].y);
    for (int i = 0; i < 2; ++i)
    {
        // 13 is FixedX added to the default flags 12, which a fresh point shows below.
        EXPECT_EQ(13, e[i].flags);
        EXPECT_EQ(YEnvelope::FourthOrder, e[i].type);
        EXPECT_EQ(YEnvelope::SmoothingTangent, e[i].smoothingType);
        EXPECT_EQ(0, e[i].c);
        EXPECT_EQ(0, e[i].smoothLeft);
    }
    YEnvelope::Point fresh;
    EXPECT_EQ(12, fresh.flags);
    EXPECT_EQ(1, fresh.type);
}

// Each row runs on the default range 0 to 1. The positions are compared exactly, so the gap of
// 1e-10 is part of the contract and a change of its size breaks two rows.
TEST(YEnvelopeTest, ValidatePointsClampsSeparatesAndSorts)
{
    struct Case
    {
        const char* name;
        std::vector<EnvelopePoint> input;
        std::vector<double> expected;
    };
    // A point that lies at or beyond its right neighbour is moved to just below it, whatever the
    // distance: 0.8 followed by 0.5 becomes 0.5 - 1e-10. In the clamping row -0.5 becomes 0 and 3
    // becomes 1. In the deletion row two points share the range end at 1 and only one of them
    // remains, so callers can't expect the count to stay the same.
    const Case cases[] = {
        {"clamps into the range", {{-0.5, 0, kEnd}, {0.5, 0, kFree}, {3, 0, kEnd}}, {0, 0.5, 1}},
        // The first of two equal free points runs into the next one and moves below it.
        {"separates equal points",
         {{0, 0, kEnd}, {0.5, 0, kFree}, {0.5, 0, kFree}, {1, 0, kEnd}},
         {0, 0.5 - 1e-10, 0.5, 1}},
        {"deletes a point pushed past the range", {{0, 0, kEnd}, {1, 0, kEnd}, {1, 0, kFree}}, {0, 1}},
        {"moves a point before its smaller neighbour",
         {{0.2, 0, kFree}, {0.8, 0, kFree}, {0.5, 0, kFree}},
         {0.2, 0.5 - 1e-10, 0.5}},
        {"sorts fixed points", {{1, 0, kEnd}, {0, 0, kEnd}}, {0, 1}},
        {"leaves locked points",
         {{0.6, 0, YEnvelope::Point::Locked}, {0.4, 0, YEnvelope::Point::Locked}},
         {0.4, 0.6}},
        {"turns NaN into the range start", {{NAN, 0, kFree}, {0.5, 0, kFree}}, {0, 0.5}},
    };
    for (const Case& c : cases)
    {
        YEnvelope e = MakeEnvelope(c.input);
        e.ValidatePoints();
        EXPECT_EQ(c.expected, Xs(e)) << c.name;
    }

    // Values are clamped like positions: -3 rises to 0 and 9 falls to 1.
    YEnvelope e = MakeEnvelope({{0, -3, kFree}, {1, 9, kFree}});
    e.ValidatePoints();
    EXPECT_EQ(0, e[0].y);
    EXPECT_EQ(1, e[1].y);
}

// The result is -1, 0 or 1. At equal x a point goes first only if it has both FixedX and FixedY;
// FixedX alone still ties.
TEST(YEnvelopeTest, ComparePointsOrdersByXThenFixedPointsFirst)
{
    using Pt = YEnvelope::Point;
    struct Case
    {
        double ax;
        uint8_t aFlags;
        double bx;
        uint8_t bFlags;
        int expected;
    };
    // Adding 1e-21 to 0.5 gives 0.5 again in a double, so that row expects the result for equal
    // positions. With two fully fixed points at the same x the first argument wins, so swapping
    // them gives -1 again.
    const Case cases[] = {
        {0.1, 0, 0.2, 0, -1},
        {0.2, 0, 0.1, 0, 1},
        {0.5, 0, 0.5 + 1e-21, 0, 0},
        {0.5, Pt::FixedX | Pt::FixedY, 0.5, Pt::FixedX | Pt::FixedY, -1},
        {0.5, 0, 0.5, Pt::FixedX | Pt::FixedY, 1},
        {0.5, 0, 0.5, Pt::FixedX, 0},
        {0.5, Pt::FixedX, 0.5, 0, 0},
    };
    for (const Case& c : cases)
    {
        Pt a;
        a.x = c.ax;
        a.flags = c.aFlags;
        Pt b;
        b.x = c.bx;
        b.flags = c.bFlags;
        EXPECT_EQ(c.expected, YEnvelope::ComparePoints(a, b)) << c.ax << " " << int(c.aFlags) << " " << c.bx;
    }
}

// The y values 1 to 5 serve as tags that tell the points apart after sorting. Point 5 has the
// lowest x. At x = 0.3 the fully fixed point 4 goes ahead, then 2 and 3 keep their input order,
// and 1 at x = 0.7 comes last.
TEST(YEnvelopeTest, SortPointsIsStableAndPutsFullyFixedPointsFirst)
{
    using Pt = YEnvelope::Point;
    YEnvelope e =
        MakeEnvelope({{0.7, 1, 0}, {0.3, 2, 0}, {0.3, 3, 0}, {0.3, 4, Pt::FixedX | Pt::FixedY}, {0.1, 5, 0}});
    YEnvelope::SortPoints(e.points);
    std::vector<double> ys;
    for (int i = 0; i < e.GetCount(); ++i)
        ys.push_back(e[i].y);
    EXPECT_EQ((std::vector<double>{5, 4, 2, 3, 1}), ys);
}

// The zone is the widest span that smoothing may cover around a point. The smoothed values then
// scale each side of it by smoothLeft and smoothRight, where 1 reaches the zone's edge and 0 stays
// on the point.
TEST(YEnvelopeTest, SmoothingZoneFollowsNeighboursOrProportion)
{
    struct Case
    {
        uint8_t flags;
        int index;
        double smoothLeft;
        double smoothRight;
        double zoneLeft, zoneRight, left, right;
    };
    using Pt = YEnvelope::Point;
    // Without flags the zone of the middle point ends halfway to each neighbour, at 0.1 and 0.6.
    // Proportional uses the smaller half distance, 0.1, on both sides and gives 0.1 to 0.3.
    // LockSides applies smoothLeft to both sides: 0.5 gives 0.15 to 0.25 although smoothRight is
    // 0. An end point mirrors its only half distance, so the last one spans 1 - 0.4 to 1 + 0.4.
    const Case cases[] = {
        // Points at 0, 0.2, 1.
        {0, 1, 1, 1, 0.1, 0.6, 0.1, 0.6},
        {Pt::Proportional, 1, 1, 1, 0.1, 0.3, 0.1, 0.3},
        {Pt::Proportional | Pt::LockSides, 1, 0.5, 0.0, 0.1, 0.3, 0.15, 0.25},
        {0, 1, 0, 0.5, 0.1, 0.6, 0.2, 0.4},
        {0, 0, 1, 1, -0.1, 0.1, -0.1, 0.1},
        {0, 2, 1, 1, 0.6, 1.4, 0.6, 1.4},
    };
    for (const Case& c : cases)
    {
        YEnvelope e = MakeEnvelope({{0, 0, 0}, {0.2, 1, 0}, {1, 0, 0}});
        // With the range ending at 2, a zone that ran to the range end would differ from the
        // mirrored 1.4 expected for the last point. The first point's zone starts at -0.1, below
        // minX, so zones aren't clamped to the range either.
        e.maxX = 2;
        e[c.index].flags = c.flags;
        e[c.index].smoothLeft = c.smoothLeft;
        e[c.index].smoothRight = c.smoothRight;
        double l = 0;
        double r = 0;
        e.GetSmoothingZone(c.index, l, r);
        EXPECT_NEAR(c.zoneLeft, l, 1e-15) << int(c.flags) << " " << c.index;
        EXPECT_NEAR(c.zoneRight, r, 1e-15) << int(c.flags) << " " << c.index;
        // The same two variables are reused, so the zone has to be checked before this call
        // overwrites it.
        e.GetSmoothedPointValues(c.index, l, r);
        EXPECT_NEAR(c.left, l, 1e-15) << int(c.flags) << " " << c.index;
        EXPECT_NEAR(c.right, r, 1e-15) << int(c.flags) << " " << c.index;
    }
}

// The lowest value is 0.2 and the highest 0.8, a span of 0.6. The last point therefore lands at 2
// * 0.2 / 0.6, about 0.667. The first point counts towards the span although it isn't moved
// itself.
TEST(YEnvelopeTest, StretchValuesMapsTheLowestToMinYAndTheHighestToMaxY)
{
    YEnvelope e = MakeEnvelope({{0, 0.8, 0}, {0.5, 0.2, 0}, {1, 0.4, 0}});
    e.maxY = 2;
    e.StretchValuesToRange();
    EXPECT_EQ(0.8, e[0].y); // the first point keeps its value
    EXPECT_NEAR(0, e[1].y, 1e-15);
    EXPECT_NEAR(2 * (0.4 - 0.2) / 0.6, e[2].y, 1e-15);

    // Equal values have a span of zero, which can't be divided by, so they have to stay as they
    // are.
    YEnvelope flat = MakeEnvelope({{0, 0.3, 0}, {1, 0.3, 0}});
    flat.StretchValuesToRange();
    EXPECT_EQ(0.3, flat[1].y);
}

// Both operations shorten the list, so indexes taken before them no longer hold afterwards.
TEST(YEnvelopeTest, DuplicatesAndSelectedPointsAreDeleted)
{
    using Pt = YEnvelope::Point;
    // A duplicate must match in x and in y. The pair at 0 and the pair at (0.5, 0.5) each shrink
    // to one point, while (0.5, 1) stays although it shares its x with another point.
    YEnvelope e = MakeEnvelope({{0, 0, 0}, {0, 0, 0}, {0.5, 1, 0}, {0.5, 0.5, 0}, {0.5, 0.5, 0}});
    e.RemoveDuplicatePoints();
    EXPECT_EQ((std::vector<double>{0, 0.5, 0.5}), Xs(e));

    // A selected point is deleted only if neither FixedX nor FixedY is set. The points at 0 and
    // 0.6 are selected but fixed, so they stay with the unselected one at 0.4.
    YEnvelope s = MakeEnvelope({{0, 0, Pt::Selected | Pt::FixedX},
                                {0.2, 0, Pt::Selected},
                                {0.4, 0, 0},
                                {0.6, 0, Pt::Selected | Pt::FixedY},
                                {0.8, 0, Pt::Selected}});
    s.DeleteSelectedPoints();
    EXPECT_EQ((std::vector<double>{0, 0.4, 0.6}), Xs(s));
}

// The old points are dropped, not moved: none of them was at 0 or 1. The arguments are the values
// at the start and at the end of the range.
TEST(YEnvelopeTest, ResetToLineLeavesTwoEndPoints)
{
    YEnvelope e = MakeEnvelope({{0.1, 0, 0}, {0.2, 0, 0}, {0.3, 0, 0}});
    e.ResetToLine(0.5, 0.25);
    ASSERT_EQ(2, e.GetCount());
    EXPECT_EQ(0.5, e[0].y);
    EXPECT_EQ(1, e[1].x);
    EXPECT_EQ(0.25, e[1].y);
}

// An unknown name gives 0, which is also the number of "Mode 1", so the result alone can't tell a
// caller that parsing failed.
TEST(YEnvelopeTest, NamesParseIgnoringCaseAndUnknownNamesGiveZero)
{
    struct Case
    {
        YString text;
        int point;
        int smoothing;
    };
    // The whole name has to match: "Sine" and "Mode 22" give 0 although they resemble "Sines" and
    // "Mode 2". Smoothing has its own short list, where "Mode 3" is unknown and gives 0 while it
    // is point type 2.
    const Case cases[] = {
        {"Mode 1", 0, 0},     {"mode 2", 1, 1},   {"MODE 3", 2, 0}, {"Free 1", 3, 0}, {"Double 1", 4, 0},
        {"Smooth 1", 5, 0},   {"Smooth 2", 6, 0}, {"Stairs", 7, 0}, {"pulses", 8, 0}, {"Saw", 9, 0},
        {"Triangles", 10, 0}, {"Sines", 11, 0},   {"", 0, 0},       {"Sine", 0, 0},   {"Mode 22", 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.point, YEnvelope::ParsePointType(c.text)) << Utf8(c.text);
        EXPECT_EQ(c.smoothing, YEnvelope::ParseSmoothingType(c.text)) << Utf8(c.text);
    }
    // Checks that names and numbers agree in both directions. The loop runs to PointTypeCount, so
    // a type added later is covered only if the count grows with it.
    for (int type = 0; type < YEnvelope::PointTypeCount; ++type)
        EXPECT_EQ(type, YEnvelope::ParsePointType(YEnvelope::GetPointTypeName(type)));
    EXPECT_EQ("Mode 2", Utf8(YEnvelope::GetSmoothingTypeName(1)));
}

// The label depends on the type: a percentage of c, a pair of percentages for Free, a count with
// singular or plural for the repeating shapes, and nothing for the smooth and unknown types.
TEST(YEnvelopeTest, CurvatureTextNamesPercentagesAndRepetitions)
{
    struct Case
    {
        int type;
        double c;
        double cx;
        const char* expected;
    };
    // Percentages are rounded, so 0.125 shows as 13%. Free puts cx before c. The expected counts
    // fit 64 * c * c, rounded and at least 1: 0.2 gives 2.56 and so 3 teeth, while 0.05 gives 0.16
    // and still 1 wave. The square also makes the sign of c irrelevant.
    const Case cases[] = {
        {YEnvelope::Quadratic, -0.354, 0, "-35%"},
        {YEnvelope::FourthOrder, 0.5, 0, "50%"},
        {YEnvelope::Exponential, 0.125, 0, "13%"},
        {YEnvelope::Double, -1, 0, "-100%"},
        {YEnvelope::Free, 0.4, -0.12, "-12% x 40%"},
        {YEnvelope::Smooth1, 0.4, 0, ""},
        {YEnvelope::Smooth2, 0.4, 0, ""},
        {YEnvelope::Stairs, 0.1, 0, "1 stair"},
        {YEnvelope::Stairs, 0.5, 0, "16 stairs"},
        {YEnvelope::Pulses, 0, 0, "1 pulse"},
        {YEnvelope::Pulses, 1, 0, "64 pulses"},
        {YEnvelope::Saw, 0.125, 0, "1 tooth"},
        {YEnvelope::Saw, 0.2, 0, "3 teeth"},
        {YEnvelope::Triangles, -0.25, 0, "4 triangles"},
        {YEnvelope::Triangles, 0.1, 0, "1 triangle"},
        {YEnvelope::Sines, 0.05, 0, "1 wave"},
        {YEnvelope::Sines, -0.5, 0, "16 waves"},
        {42, 0.5, 0, ""},
    };
    for (const Case& c : cases)
    {
        YEnvelope::Point p;
        p.type = c.type;
        p.c = c.c;
        p.cx = c.cx;
        EXPECT_EQ(c.expected, Utf8(YEnvelope::GetCurvatureText(p))) << c.type << " " << c.c;
    }
}

// Halves go towards positive infinity, so -1.5 gives -1 where std::round would give -2. The count
// never drops to 0, even for a curvature of 0.
TEST(YEnvelopeTest, RepetitionCountRoundsHalfUp)
{
    EXPECT_EQ(1, YEnvelope::GetRepetitionCount(0));
    EXPECT_EQ(16, YEnvelope::GetRepetitionCount(0.5));
    EXPECT_EQ(16, YEnvelope::GetRepetitionCount(-0.5));
    EXPECT_EQ(64, YEnvelope::GetRepetitionCount(1));
    EXPECT_EQ(1, YEnvelope::RoundHalfUp(0.5));
    EXPECT_EQ(-1, YEnvelope::RoundHalfUp(-1.5));
    EXPECT_EQ(-2, YEnvelope::RoundHalfUp(-1.6));
}

// Covers the copy constructor and the assignment, since each has to duplicate the points by
// itself.
TEST(YEnvelopeTest, CopiesAreDeep)
{
    YEnvelope a = MakeEnvelope({{0, 0, kEnd}, {1, 1, kEnd}});
    YEnvelope b = a;
    b[0].y = 0.5;
    EXPECT_EQ(0, a[0].y);
    a = b;
    EXPECT_EQ(0.5, a[0].y);
    // Equal values would also result from two envelopes sharing one point, so the addresses are
    // compared as well.
    EXPECT_NE(&a[0], &b[0]);
}

// Two default points with no curvature form a straight line, so 0.25 maps to itself. Outside the
// points the nearest end value is held: 7 gives 1 and -7 gives 0.
TEST(YEnvelopeTest, GetValueAtEvaluatesOnce)
{
    YEnvelope e = MakeEnvelope({{0, 0, kEnd}, {1, 1, kEnd}});
    EXPECT_DOUBLE_EQ(0.25, e.GetValueAt(0.25));
    EXPECT_DOUBLE_EQ(1, e.GetValueAt(7));
    EXPECT_DOUBLE_EQ(0, e.GetValueAt(-7));
}

namespace
{
std::string EnvelopeAttribute(YXmlItem& item, const char* name)
{
    return item.HasAttribute(name) ? Utf8(item.GetAttribute()) : std::string("<none>");
}

// A point loaded from an item with the given attributes.
YEnvelope::Point LoadPoint(const std::vector<std::pair<const char*, const char*>>& attributes)
{
    YXmlItem item("Point");
    for (const auto& [name, value] : attributes)
        item.SetAttribute(name, YString(value));
    YEnvelope::Point p;
    YLoadFrom(p, item);
    return p;
}
} // namespace

// Attributes that are missing or out of range must still yield a usable point, since the text may
// come from an older layout or hold values such as nan.
TEST(YEnvelopeTest, PointsLoadTheirDefaultsAndClampTheirCurvatures)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
        int type;
        int flags;
        double c, cx, smoothLeft, smoothRight;
    };
    // Without a Type the curvature decides: a nonzero c gives type 2 and a zero c gives type 1. An
    // unknown Type gives 0 instead. A c of "nan" becomes 0 and is then treated as straight. With
    // LockSides the right side copies the left, so the stored 0.9 is ignored. In the older layout
    // fixed="1" leads to flags 13.
    const Case cases[] = {
        {"curved without type", {{"c", "0.3"}, {"Flags", "12"}}, 2, 12, 0.3, 0, 0, 0},
        {"straight without type", {{"Flags", "12"}}, 1, 12, 0, 0, 0, 0},
        {"named type", {{"Type", "sines"}, {"c", "-0.5"}, {"Flags", "0"}}, 11, 0, -0.5, 0, 0, 0},
        {"unknown type", {{"Type", "Wobble"}, {"Flags", "0"}}, 0, 0, 0, 0, 0, 0},
        {"older layout", {{"fixed", "1"}}, 1, 13, 0, 0, 0, 0},
        {"clamped curvatures", {{"c", "5"}, {"cx", "-7"}, {"Flags", "4"}}, 2, 4, 1, -1, 0, 0},
        {"locked sides", {{"SmoothX1", "0.4"}, {"SmoothX2", "0.9"}, {"Flags", "4"}}, 1, 4, 0, 0, 0.4, 0.4},
        {"free sides", {{"SmoothX1", "0.4"}, {"SmoothX2", "0.9"}, {"Flags", "0"}}, 1, 0, 0, 0, 0.4, 0.9},
        {"not a number", {{"c", "nan"}, {"x", "inf"}, {"SmoothX1", "3"}, {"Flags", "0"}}, 1, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        const YEnvelope::Point p = LoadPoint(c.attributes);
        EXPECT_EQ(c.type, p.type) << c.name;
        EXPECT_EQ(c.flags, p.flags) << c.name;
        EXPECT_EQ(c.c, p.c) << c.name;
        EXPECT_EQ(c.cx, p.cx) << c.name;
        EXPECT_EQ(c.smoothLeft, p.smoothLeft) << c.name;
        EXPECT_EQ(c.smoothRight, p.smoothRight) << c.name;
        // The position has no expected value in the table; the check matters for the row whose x
        // is "inf".
        EXPECT_TRUE(std::isfinite(p.x)) << c.name;
    }
    EXPECT_EQ(1, LoadPoint({{"SmoothingType", "Mode 2"}}).smoothingType);
}

// Type is left out exactly where loading would choose the same type from the curvature. The two
// rules must change together, or points would come back with another type.
TEST(YEnvelopeTest, PointsStoreOnlyWhatDiffersFromTheDefaults)
{
    struct Case
    {
        const char* name;
        int type;
        double c;
        uint8_t flags;
        double smoothLeft;
        const char* typeText;
        const char* smoothX2;
    };
    // Type 2 with a curve and type 1 without one need no Type. Type 1 with a curve does, because a
    // load would otherwise turn it into type 2.
    const Case cases[] = {
        {"curved mode 3", YEnvelope::Exponential, 0.3, 12, 0, "<none>", "<none>"},
        {"straight mode 2", YEnvelope::FourthOrder, 0, 12, 0, "<none>", "<none>"},
        {"curved mode 2", YEnvelope::FourthOrder, 0.3, 12, 0, "Mode 2", "<none>"},
        {"sines", YEnvelope::Sines, 0, 12, 0, "Sines", "<none>"},
        {"locked sides", YEnvelope::FourthOrder, 0, 4, 0.4, "<none>", "<none>"},
        {"free sides", YEnvelope::FourthOrder, 0, 0, 0.4, "<none>", "0.7"},
    };
    for (const Case& c : cases)
    {
        YEnvelope::Point p;
        p.type = c.type;
        p.c = c.c;
        p.flags = c.flags;
        p.smoothLeft = c.smoothLeft;
        // Differs from every smoothLeft in the table, so a locked point that kept its own right
        // side would be noticed.
        p.smoothRight = 0.7;
        YXmlItem item("Point");
        YStoreInto(p, item);
        EXPECT_EQ(c.typeText, EnvelopeAttribute(item, "Type")) << c.name;
        EXPECT_EQ(c.smoothX2, EnvelopeAttribute(item, "SmoothX2")) << c.name;
        // Flags is written in each case, even at its default of 12. The uint8_t is promoted to int
        // here, so the text is a number and not a character.
        EXPECT_EQ(std::to_string(c.flags), EnvelopeAttribute(item, "Flags")) << c.name;
        EXPECT_EQ("<none>", EnvelopeAttribute(item, "x")) << c.name;
        EXPECT_EQ("<none>", EnvelopeAttribute(item, "SmoothingType")) << c.name;
        YEnvelope::Point back;
        YLoadFrom(back, item);
        EXPECT_EQ(p.type, back.type) << c.name;
        EXPECT_EQ(p.c, back.c) << c.name;
        EXPECT_EQ(p.flags, back.flags) << c.name;
        EXPECT_EQ(p.smoothLeft, back.smoothLeft) << c.name;
        // SmoothX2 isn't stored for a locked point, so its right side comes back as the left one
        // and the 0.7 is lost.
        EXPECT_EQ((c.flags & YEnvelope::Point::LockSides) != 0 ? p.smoothLeft : 0.7, back.smoothRight)
            << c.name;
    }
}

TEST(YEnvelopeTest, EnvelopesRoundTripThroughXml)
{
    YEnvelope e;
    e.minX = -2;
    e.maxY = 4;
    e.storesRanges = 1;
    e.drawingMode = 1;
    e.overrideUnitsY = -3;
    e.AddEndPoints(0.5, 3);
    // The new point is appended behind the end point at x = 1. The reference is used to fill in
    // the remaining fields before the list is sorted.
    YEnvelope::Point& middle = e.AddPoint(0.25, 1.5, 0);
    middle.type = YEnvelope::Free;
    middle.c = -0.25;
    middle.cx = 0.5;
    middle.smoothingType = 1;
    middle.smoothLeft = 0.2;
    middle.smoothRight = 0.6;
    // Moves the middle point from index 2 to index 1, so that the comparison by index below
    // matches the order of the loaded envelope.
    YEnvelope::SortPoints(e.points);

    YXmlItem item("Envelope");
    YStoreInto(e, item);
    EXPECT_EQ("1", EnvelopeAttribute(item, "DrawingMode"));
    EXPECT_EQ("<none>", EnvelopeAttribute(item, "SnapToGridX"));
    EXPECT_EQ("-3", EnvelopeAttribute(item, "OverrideUnitsY"));
    EXPECT_EQ("-2", EnvelopeAttribute(item, "MinX"));
    // MaxX and MinY still have their defaults, 1 and 0, and are therefore not written. Only the
    // changed MinX and MaxY appear.
    EXPECT_EQ("<none>", EnvelopeAttribute(item, "MaxX"));
    EXPECT_EQ("<none>", EnvelopeAttribute(item, "MinY"));
    EXPECT_EQ("4", EnvelopeAttribute(item, "MaxY"));
    EXPECT_EQ(3, item.GetSubItemCount());

    YEnvelope loaded;
    // The flag has to be set on the target before loading, because the target's own flag decides
    // whether the ranges are read.
    loaded.storesRanges = 1;
    loaded.AddEndPoints(9, 9); // deleted by the load
    YLoadFrom(loaded, item);
    EXPECT_EQ(-2, loaded.minX);
    EXPECT_EQ(1, loaded.maxX);
    EXPECT_EQ(4, loaded.maxY);
    EXPECT_EQ(1, loaded.drawingMode);
    EXPECT_EQ(-3, loaded.overrideUnitsY);
    ASSERT_EQ(3, loaded.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(e[i].x, loaded[i].x) << i;
        EXPECT_EQ(e[i].y, loaded[i].y) << i;
        EXPECT_EQ(e[i].type, loaded[i].type) << i;
        EXPECT_EQ(e[i].c, loaded[i].c) << i;
        EXPECT_EQ(e[i].cx, loaded[i].cx) << i;
        EXPECT_EQ(e[i].flags, loaded[i].flags) << i;
        EXPECT_EQ(e[i].smoothingType, loaded[i].smoothingType) << i;
        EXPECT_EQ(e[i].smoothLeft, loaded[i].smoothLeft) << i;
        EXPECT_EQ(e[i].smoothRight, loaded[i].smoothRight) << i;
    }

    // Without storesRanges the ranges are neither written nor read.
    YEnvelope plain = e;
    // The copy keeps minX = -2 and maxY = 4, so the attributes are missing because of the flag and
    // not because the values are defaults.
    plain.storesRanges = 0;
    YXmlItem other("Envelope");
    YStoreInto(plain, other);
    EXPECT_EQ("<none>", EnvelopeAttribute(other, "MinX"));
    EXPECT_EQ("<none>", EnvelopeAttribute(other, "MaxY"));
    YEnvelope target;
    // Loads the first item, which does contain ranges. The target ignores them and fits the points
    // into its own range: x = -2 becomes 0 and y = 3 becomes 1.
    YLoadFrom(target, item);
    EXPECT_EQ(0, target.minX);
    EXPECT_EQ(1, target.maxY);
    EXPECT_EQ(3, target.GetCount()); // validated into 0..1
    EXPECT_EQ(0, target[0].x);
    EXPECT_EQ(1, target[2].y);
}

TEST(YEnvelopeTest, StorePointsAppendsAndLoadsOnlyItsElements)
{
    YXmlItem item("Envelope");
    item.AddSubItem("Other");
    YEnvelope e;
    e.AddEndPoints(0, 1);
    YStoreContext storing{1, &item};
    YEnvelope::StorePoints(storing, e.points, "Point", true);
    YEnvelope::StorePoints(storing, e.points, "Point", true);
    // One "Other" element and two points from each of the two calls: storing appends and doesn't
    // replace what an earlier call wrote.
    EXPECT_EQ(5, item.GetSubItemCount());
    item.AddSubItem("POINT")->SetAttribute("x", YString("0.5"));

    YEnvelope::PointList list;
    list.Add(new YEnvelope::Point);
    YStoreContext loading{0, &item};
    // The names match regardless of case, so the four stored points and "POINT" are read and
    // "Other" is skipped. The last argument clears the list first, which makes 5 points and not 6.
    YEnvelope::StorePoints(loading, list, "point", true);
    EXPECT_EQ(5, list.GetCount());
    // With false the five points are added to those already in the list.
    YEnvelope::StorePoints(loading, list, "Point", false);
    EXPECT_EQ(10, list.GetCount());
    YXmlItem empty("Envelope");
    YStoreContext loadingEmpty{0, &empty};
    // The list is cleared even if the item has no points to load.
    YEnvelope::StorePoints(loadingEmpty, list, "Point", true);
    EXPECT_EQ(0, list.GetCount());
}

// Tests of the envelope segment shapes: values, block fills in both precisions, slopes and copies.
#include "dsp/envelopes/YEnvelopeComputerItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using Computer = YEnvelopeComputer;

namespace
{
using ItemPtr = std::unique_ptr<Computer::Item>;

// Every shape over the segment (x0, y0) - (x1, y1) with curvature c.
std::vector<std::pair<const char*, ItemPtr>> AllShapes(double x0, double y0, double x1, double y1, double c)
{
    std::vector<std::pair<const char*, ItemPtr>> items;
    // A constant takes just its end and its value, so y1 plays no part in it.
    items.emplace_back("constant", std::make_unique<Computer::ItemConstant>(x1, y0));
    items.emplace_back("linear", std::make_unique<Computer::ItemLinear>(x0, y0, x1, y1));
    items.emplace_back("quadratic", std::make_unique<Computer::ItemQuadratic>(x0, y0, x1, y1, c));
    // The end slopes 0.3 and -2 are fixed, so this shape is the same for each c.
    items.emplace_back("cubic", std::make_unique<Computer::ItemCubic>(x0, y0, 0.3, x1, y1, -2));
    items.emplace_back("fourth order", std::make_unique<Computer::ItemFourthOrder>(x0, y0, x1, y1, c));
    items.emplace_back("double", std::make_unique<Computer::ItemDouble>(x0, y0, x1, y1, c));
    // The control point stays inside the segment only while x1 >= 2 * x0. The segments used below
    // satisfy this: (1, 3) puts it at 4/3 and (0.25, 1.75) at 2/3. A new segment further to the
    // right would need another formula.
    items.emplace_back("bezier", std::make_unique<Computer::ItemBezier>(x0, y0, (x0 + x1) / 3, y1, x1, y1));
    items.emplace_back("exponential", std::make_unique<Computer::ItemExponencial>(x0, y0, x1, y1, c));
    items.emplace_back("sines", std::make_unique<Computer::ItemSines>(x0, y0, x1, y1, c));
    items.emplace_back("triangles", std::make_unique<Computer::ItemTriangles>(x0, y0, x1, y1, c));
    items.emplace_back("saw", std::make_unique<Computer::ItemSaw>(x0, y0, x1, y1, c));
    items.emplace_back("pulses", std::make_unique<Computer::ItemPulses>(x0, y0, x1, y1, c));
    items.emplace_back("stairs", std::make_unique<Computer::ItemStairs>(x0, y0, x1, y1, c));
    return items;
}
} // namespace

TEST(YEnvelopeComputerItemTest, EverySegmentShapeRunsFromStartToEnd)
{
    // Shapes that start at y0 and arrive at y1 (the saw, pulses and stairs reach y1 only with the next
    // segment, and the constant never).
    for (double c : {-0.7, -0.2, 0.0, 0.3, 1.0})
    {
        for (auto& [name, item] : AllShapes(1, 2, 3, -1, c))
        {
            // The names are plain char pointers, and comparing those with == would compare
            // addresses. The string makes it compare text.
            const std::string n = name;
            if (n == "constant" || n == "saw" || n == "pulses" || n == "stairs")
                continue;
            // A negative curvature makes the sines and triangles run from y1 to y0, so their
            // expected end values change places. Zero counts as not inverted.
            const bool swapped = c < 0 && (n == "sines" || n == "triangles");
            EXPECT_NEAR(swapped ? -1 : 2, item->GetValue(1), 1e-12) << n << " c=" << c;
            EXPECT_NEAR(swapped ? 2 : -1, item->GetValue(3), 1e-9) << n << " c=" << c;
            EXPECT_EQ(3, item->end) << n;
        }
    }
}

TEST(YEnvelopeComputerItemTest, CurvedShapesFollowTheirFormulas)
{
    struct Case
    {
        const char* name;
        std::function<ItemPtr()> make;
        std::function<double(double)> expected; // over the unit segment (0, 0) - (1, 1)
    };
    // The periodic formulas need an odd number of half waves to finish at 1. With 31, 0.5 - 0.5
    // cos(31 pi) = 1, and with 7, fmod(7, 2) = 1 gives 1 - |1 - 1| = 1.
    const Case cases[] = {
        {"fourth order c=1", [] { return std::make_unique<Computer::ItemFourthOrder>(0, 0, 1, 1, 1.0); },
         [](double t) { return std::pow(t, 4); }},
        {"fourth order c=-1", [] { return std::make_unique<Computer::ItemFourthOrder>(0, 0, 1, 1, -1.0); },
         [](double t) { return 1 - std::pow(1 - t, 4); }},
        {"double c=0", [] { return std::make_unique<Computer::ItemDouble>(0, 0, 1, 1, 0.0); },
         [](double t) { return t; }},
        {"exponential c=0", [] { return std::make_unique<Computer::ItemExponencial>(0, 0, 1, 1, 0.0); },
         [](double t) { return t; }},
        {"quadratic c=0.5", [] { return std::make_unique<Computer::ItemQuadratic>(0, 0, 1, 1, 0.5); },
         [](double t) { return 0.5 * t * t + 0.5 * t; }},
        {"exponential c=0.4", [] { return std::make_unique<Computer::ItemExponencial>(0, 0, 1, 1, 0.4); },
         [](double t)
         {
             // At k = 1 the formula below collapses to t, which is the straight line that the c =
             // 0 case expects.
             const double k = std::exp(1.2);
             return 1 - std::pow(1 - std::pow(t, k), 1 / k);
         }},
        {"sines c=0.5", [] { return std::make_unique<Computer::ItemSines>(0, 0, 1, 1, 0.5); },
         [](double t) { return 0.5 - 0.5 * std::cos(31 * M_PI * t); }},
        {"triangles c=0.25", [] { return std::make_unique<Computer::ItemTriangles>(0, 0, 1, 1, 0.25); },
         [](double t) { return 1 - std::fabs(std::fmod(7 * t, 2.0) - 1); }},
    };
    for (const Case& c : cases)
    {
        const ItemPtr item = c.make();
        for (int i = 0; i <= 64; ++i)
        {
            const double t = i / 64.0;
            EXPECT_NEAR(c.expected(t), item->GetValue(t), 1e-12) << c.name << " t=" << t;
        }
    }
}

TEST(YEnvelopeComputerItemTest, PeriodicShapesCountAndStartAsTheCurvatureSays)
{
    // Sines with c = 0.5: 31 half waves from y0 to y1; with c = -0.5 from y1 to y0.
    Computer::ItemSines sines(0, 0, 1, 1, 0.5);
    // One half wave is 1/31 wide, so the first peak is at 1/31 and the curve is back at y0 at
    // 2/31.
    EXPECT_NEAR(1, sines.GetValue(1.0 / 31), 1e-12);
    EXPECT_NEAR(0, sines.GetValue(2.0 / 31), 1e-12);
    Computer::ItemSines inverted(0, 0, 1, 1, -0.5);
    EXPECT_NEAR(1, inverted.GetValue(0), 1e-12);
    EXPECT_NEAR(0, inverted.GetValue(1), 1e-12);

    // Pulses with c = 0 hold y0 for the first half, y1 for the second; with c = 0.5 32 pulses from y1.
    Computer::ItemPulses halves(0, 0, 1, 1, 0);
    EXPECT_EQ(0, halves.GetValue(0.25));
    EXPECT_EQ(1, halves.GetValue(0.75));
    Computer::ItemPulses pulses(0, 0, 1, 1, 0.5);
    int changes = 0;
    double previous = pulses.GetValue(0);
    EXPECT_EQ(1, previous);
    // The 640 positions put 20 samples in each of the 32 pulses, and the added 0.5 keeps them off
    // the edges at multiples of 20. Each inner edge is then counted once, which gives 32 - 1 = 31
    // changes.
    for (int i = 1; i < 64 * 10; ++i)
    {
        const double v = pulses.GetValue((i + 0.5) / 640);
        changes += v != previous;
        previous = v;
    }
    EXPECT_EQ(31, changes);

    // A saw with one tooth ends at hi; with three at lo.
    EXPECT_EQ(1, Computer::ItemSaw(0, 0, 1, 1, 0.1).GetValue(1));
    // The square of this curvature is 3/64, which yields the three teeth. The end value depends on
    // whether the count is one or more, so this case complements the single tooth above.
    EXPECT_EQ(0, Computer::ItemSaw(0, 0, 1, 1, std::sqrt(3.0 / 64)).GetValue(1));
    EXPECT_EQ(0.5, Computer::ItemSaw(0, 0, 1, 1, -0.1).GetValue(0.5));

    // Stairs with n = 4 give 0, 0.25, 0.5, 0.75.
    Computer::ItemStairs stairs(0, 0, 1, 1, 0.25);
    // The offset of 0.1 samples well inside each stair. The last stair holds 0.75, so y1 is not
    // reached within the segment.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(k * 0.25, stairs.GetValue(k * 0.25 + 0.1)) << k;
}

TEST(YEnvelopeComputerItemTest, BezierWithItsControlAtTheStartGivesTheStartValue)
{
    // The control point shares x0 = 0.1, which has no exact binary form, so the radicand at the
    // start may round slightly below zero and its root would be NaN. The root also magnifies
    // rounding, an error of 1e-16 becoming about 1e-8, hence the loose 1e-6 below.
    Computer::ItemBezier curve(0.1, 0.4, 0.1, 0.9, 0.7, 0.2);
    const double v = curve.GetValue(0.1);
    EXPECT_FALSE(std::isnan(v));
    EXPECT_NEAR(0.4, v, 1e-6);
}

TEST(YEnvelopeComputerItemTest, FillsMatchTheValuesAndFloatFillsAreTheirRounding)
{
    for (double c : {-0.6, 0.0, 0.35})
    {
        for (auto& [name, item] : AllShapes(0.25, -0.5, 1.75, 0.75, c))
        {
            const int n = 270; // stays below x1, where rounding decides which step a sample belongs to
            const double x0 = 0.25;
            const double step = 1.5 / 277; // not a divisor of the periods, so no sample lies on an edge
            // One extra element holds a sentinel that reveals a write past the count.
            std::vector<double> d(n + 1, 99);
            std::vector<float> f(n + 1, 99);
            item->Fill(d.data(), n, x0, step);
            item->Fill(f.data(), n, x0, step);
            EXPECT_EQ(99, d[n]) << name;
            EXPECT_EQ(99, f[n]) << name;
            // The position is accumulated by addition instead of computed as x0 + i * step, and
            // the comparison allows 1e-12 for rounding.
            double x = x0;
            for (int i = 0; i < n; ++i)
            {
                EXPECT_NEAR(item->GetValue(x), d[i], 1e-12) << name << " c=" << c << " i=" << i;
                // Exact equality requires the float fill to do its arithmetic in double and round
                // only when it stores a value. Accumulating in float would drift away from this.
                EXPECT_EQ(float(d[i]), f[i]) << name << " c=" << c << " i=" << i;
                x += step;
            }
            // Zero and negative counts must write nothing, so the marker survives both calls.
            d[0] = 42;
            item->Fill(d.data(), 0, x0, step);
            item->Fill(d.data(), -3, x0, step);
            EXPECT_EQ(42, d[0]) << name;
        }
    }
}

TEST(YEnvelopeComputerItemTest, FillSamplesOnAnInnerEdgeTakeTheEarlierPart)
{
    // Two pulses of half a segment, sampled exactly on the edge at 0.5: GetValue gives the later pulse,
    // the fill the earlier one.
    Computer::ItemPulses pulses(0, 0, 1, 1, -0.125);
    double out[3];
    pulses.Fill(out, 2, 0, 0.5);
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(0, out[1]);
    EXPECT_EQ(1, pulses.GetValue(0.5));

    Computer::ItemStairs stairs(0, 0, 1, 1, 0.25); // four stairs of 0.25
    // The samples fall at 0, 0.25 and 0.5. The one at 0.25 still reads the first stair, while the
    // one at 0.5 already reads the third, 2 * 0.25, so the choice of the earlier part does not
    // carry over to a run of consecutive edges.
    stairs.Fill(out, 3, 0, 0.25);
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(0, out[1]);
    EXPECT_EQ(0.5, out[2]);

    // The two halves meet at 0.5. Comparing with first and second exactly tells which polynomial
    // produced the value, even where the two differ only by rounding.
    Computer::ItemDouble twice(0, 0, 1, 1, 0.8);
    twice.Fill(out, 3, 0, 0.5);
    EXPECT_EQ(twice.first.Evaluate(0.5), out[1]);
    EXPECT_EQ(twice.second.Evaluate(0.5), twice.GetValue(0.5));
}

TEST(YEnvelopeComputerItemTest, LinearFillAccumulatesTheValue)
{
    Computer::ItemLinear line(0, 0, 3, 1);
    double out[1000];
    // The slope is 1/3, so its increments are inexact. The exact comparison below passes only if
    // the fill starts at the line's value and adds slope * step per sample. Evaluating each
    // position afresh would round differently.
    line.Fill(out, 1000, 0, 0.001);
    double v = 0;
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(v, out[i]);
        v += line.slope * 0.001;
    }
    EXPECT_NEAR(line.GetValue(0.999), out[999], 1e-12);
}

TEST(YEnvelopeComputerItemTest, SlopesAreDerivativesOrNumeric)
{
    for (double c : {-0.6, 0.35})
    {
        for (auto& [name, item] : AllShapes(0, 0, 2, 1, c))
        {
            const std::string n = name;
            // One expected slope serves both sides, so these positions must avoid jumps and kinks.
            // The middle of the segment at x = 1, where the double curve joins its halves, is left
            // out for that reason.
            for (double x : {0.3, 0.9, 1.7})
            {
                const double h = 1e-6;
                const double central = (item->GetValue(x + h) - item->GetValue(x - h)) / (2 * h);
                // Stepped shapes report a slope of zero and not the steepness of a nearby jump.
                const bool steps = n == "pulses" || n == "stairs" || n == "constant";
                // Sharp periodic shapes change fast; the numeric slopes are good to a few parts in 1e5.
                const double tolerance = 1e-4 * (1 + std::fabs(central));
                EXPECT_NEAR(steps ? 0 : central, item->GetLeftSlope(x), tolerance)
                    << n << " c=" << c << " x=" << x;
                EXPECT_NEAR(steps ? 0 : central, item->GetRightSlope(x), tolerance)
                    << n << " c=" << c << " x=" << x;
            }
        }
    }
}

TEST(YEnvelopeComputerItemTest, ClonesAreIndependentCopies)
{
    for (auto& [name, item] : AllShapes(0, 0.2, 1, 0.9, 0.4))
    {
        // Clone hands over a heap object that the caller owns, so it goes straight into a
        // unique_ptr.
        const ItemPtr copy(item->Clone());
        alignas(16) unsigned char slot[512];
        // This must hold before CloneInto runs, because the copy is constructed directly in the
        // stack buffer. ASSERT leaves the test at once, where EXPECT would go on and write past
        // the end.
        ASSERT_LE(Computer::kSlotSize, int(sizeof(slot)));
        Computer::Item* placed = item->CloneInto(slot);
        // Changing the source after both copies exist shows that they share no state. The values
        // must still agree, so GetValue may not depend on end.
        item->end = -1;
        for (double x : {0.05, 0.5, 0.95})
        {
            EXPECT_EQ(item->GetValue(x), copy->GetValue(x)) << name;
            EXPECT_EQ(item->GetValue(x), placed->GetValue(x)) << name;
        }
        EXPECT_EQ(1, copy->end) << name;
        EXPECT_EQ(1, placed->end) << name;
        // The object lives in the stack buffer, so its destructor is called by hand and the memory
        // is not deleted.
        placed->~Item();
    }
}

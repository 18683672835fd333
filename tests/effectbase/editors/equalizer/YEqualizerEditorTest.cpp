// Tests of YEqualizerEditor and its graphs: band gestures run as messages through the editor, the response
// curve, the frequency areas, the adapter's refresh, and a screenshot (build/screenshots/eqeditor.png).
#include "effectbase/editors/equalizer/YEqualizerEditor.h"

#include "core/YException.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "dsp/equalizer/YEqualizerProcessor.h"
#include "effectbase/editors/YEditorHelpSupport.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YControlMessage.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/help/YDocumentationContext.h"
#include "gui/styles/YStylePackageWriter.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "plugin/YPluginTestDoubles.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"
#include "tests/effectbase/editors/equalizer/YEqualizerTestSupport.h"
#include "tests/graphics/YScreenshot.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An equalizer prepared at 48 kHz with an adapter registered with a recording plug-in, and its editor
// part showing a 600 x 300 graph editor laid out without a window.
struct EqualizerFixture : YPreparedEqualizer
{
    // Does by hand what a window would do. The size and the client area, whose right and bottom
    // edges are inclusive, come before Initialize; OnZoomChanged then sets up the scale that the
    // pixel conversions below rely on.
    EqualizerFixture()
    {
        editor = part.CreateEditor(&holder);
        editor->Size = {600, 300};
        editor->ClientRect = {0, 0, 599, 299};
        editor->Initialize();
        editor->OnZoomChanged();
    }
    // Hands the message to the editor's own dispatch, so a gesture passes through hit testing and
    // dragging as in use. The result is the editor's answer; a press on a point gives 1.
    int32_t Send(YControlMessageType type, YVector2DT<int> p, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        YControlMessage m;
        m.type = type;
        m.x = p.x;
        m.y = p.y;
        m.modifiers = modifiers;
        m.wheelDelta = wheel;
        return editor->ProcessMessage(&m);
    }
    YVector2DT<int> Pixel(int band) const { return part.bandGraph.PointPixel(band); }
    YVector2DT<int> At(double x, double y) const
    {
        // Rounds to whole pixels as a real pointer does, so a value read back after a click at
        // this place is close to x and y but not equal.
        return {int(std::lround(part.bandGraph.XToPixel(x))), int(std::lround(part.bandGraph.YToPixel(y)))};
    }

    // The parent of the editor in place of a window; deleting its children deletes the editor.
    YControl holder{nullptr, YString("holder")};
    YEqualizerEditor part{eq, &adapter};
    YGraphEditor* editor = nullptr;
};

// An untouched band, used to read what a reset should restore.
const YEqualizerBandPoint kDefault;
} // namespace

TEST(YEqualizerEditorTest, TheEnabledOfTwoPointsAtOnePlaceIsPicked)
{
    EqualizerFixture f;
    // All bands are switched off first, so the one enabled below is the only candidate with an
    // advantage.
    for (YEqualizerBandPoint& b : f.eq.bands)
        b.enabled = false;
    f.eq.bands[1].x = f.eq.bands[4].x = 2.5;
    f.eq.bands[1].y = f.eq.bands[4].y = 3.0;
    f.eq.bands[4].enabled = true;
    const YVector2DT<int> p = f.Pixel(1);
    EXPECT_EQ(f.part.bandGraph.HitTestPoint(p.x, p.y), 4);
    f.eq.bands[4].enabled = false;
    // Of disabled points only, the last one hit.
    EXPECT_EQ(f.part.bandGraph.HitTestPoint(p.x, p.y), 4);
    // Forty pixels away in both directions is outside the reach of every point, and -1 stands for
    // no hit.
    EXPECT_EQ(f.part.bandGraph.HitTestPoint(p.x + 40, p.y + 40), -1);
}

TEST(YEqualizerEditorTest, ADynamicGainTipShowsTheGainWithItsSignInHundredths)
{
    YEqualizerBandPoint band;
    EXPECT_EQ(band.dynamicGain, 0.0);
    // Zero is shown without a sign, a gain above it with a plus, and the third decimal is rounded:
    // -12.345 reads -12.35.
    const std::pair<double, const char*> cases[] = {{0.0, "Dynamic gain\n0.00 dB"},
                                                    {1.5, "Dynamic gain\n+1.50 dB"},
                                                    {-12.345, "Dynamic gain\n-12.35 dB"}};
    for (const auto& [gain, text] : cases)
    {
        band.dynamicGain = gain;
        EXPECT_EQ(YTestText(YEqualizerBandGraph::GetDynamicGainText(band)), text) << gain;
    }
}

TEST(YEqualizerEditorTest, DraggingAPointFollowsTheModifiersAndStopsAtTheRange)
{
    const struct
    {
        uint8_t modifiers;
        YVector2DT<int> offset;
        bool xMoves, yMoves;
        const char* what;
    } cases[] = {
        {0, {40, -30}, true, true, "free"},
        {YModifierShift, {40, -30}, false, true, "Shift keeps x"},
        {YModifierAlt, {40, -30}, true, false, "Alt keeps y"},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own fixture, because the drag leaves the band in a corner of the
        // range.
        EqualizerFixture f;
        YEqualizerBandPoint& band = f.eq.bands[3];
        const double x0 = band.x, y0 = band.y;
        const YVector2DT<int> p = f.Pixel(3);
        EXPECT_EQ(f.Send(YControlMessageType::LeftDown, p), 1) << c.what;
        // The modifiers go with the moves and not with the press, so the constraint is taken from
        // each move. Pixels count downwards, so -30 raises the gain.
        f.Send(YControlMessageType::MouseMove, {p.x + c.offset.x, p.y + c.offset.y}, c.modifiers);
        EXPECT_EQ(band.x != x0, c.xMoves) << c.what;
        EXPECT_EQ(band.y != y0, c.yMoves) << c.what;
        // Far beyond the graph the point rests on the range's corner.
        f.Send(YControlMessageType::MouseMove, {5000, -5000}, c.modifiers);
        // Right and up lead to the largest x and +24 dB. An axis held by a modifier is not checked
        // here, as it stays at its starting value.
        if (c.xMoves)
        {
            EXPECT_DOUBLE_EQ(band.x, YEqualizerBase::MaxX) << c.what;
        }
        if (c.yMoves)
        {
            EXPECT_DOUBLE_EQ(band.y, 24.0) << c.what;
        }
        // The same drag goes on to the opposite corner, so a point that was stopped at one end can
        // still be moved away from it.
        f.Send(YControlMessageType::MouseMove, {-5000, 5000}, c.modifiers);
        if (c.xMoves)
        {
            EXPECT_DOUBLE_EQ(band.x, YEqualizerBase::MinX) << c.what;
        }
        if (c.yMoves)
        {
            EXPECT_DOUBLE_EQ(band.y, -24.0) << c.what;
        }
        f.Send(YControlMessageType::LeftUp, {0, 0});
    }
}

TEST(YEqualizerEditorTest, HoldingABandListensToItUntilTheRelease)
{
    EqualizerFixture f;
    // Pressing a point listens to its band when this switch is on; -1 after the release means that
    // no band is listened to.
    f.eq.autoListenEnabled = true;
    const YVector2DT<int> p = f.Pixel(3);
    f.Send(YControlMessageType::LeftDown, p);
    EXPECT_EQ(f.eq.listenedBand, 3);
    f.Send(YControlMessageType::LeftUp, p);
    EXPECT_EQ(f.eq.listenedBand, -1);
}

TEST(YEqualizerEditorTest, ABandDragSendsOnlyWhatMovedAndRebuildsTheFilters)
{
    EqualizerFixture f;
    const YVector2DT<int> p = f.Pixel(3);
    f.Send(YControlMessageType::LeftDown, p);
    // Cleared after the press, so the count below covers the move alone.
    f.host.automation.clear();
    f.Send(YControlMessageType::MouseMove, {p.x, p.y - 40}, YModifierShift);
    // Only the gain of band 4 (kind 2) moved.
    ASSERT_EQ(f.host.automation.size(), 1u);
    // Seven parameters for each band and offset 2 for the gain: 7 * 3 + 2 = 23 after the first.
    EXPECT_EQ(f.host.automation[0].first, f.adapter.firstIndex + 7 * 3 + 2);
    // The host gets the gain scaled from -24..24 dB to 0..1, so 12 dB would be sent as 0.75.
    EXPECT_NEAR(f.host.automation[0].second, (f.eq.bands[3].y + 24.0) / 48.0, 1e-12);
    // The rebuilt filters show the new gain at the band's frequency.
    YEqualizerFilters filters;
    // The snapshot is taken after the move, so it holds the new gain only if the drag itself
    // rebuilt the filters.
    f.eq.Snapshot(filters);
    EXPECT_NEAR(filters.Response(f.eq.bands[3].x, 48000.0), f.eq.bands[3].y, 0.05);
    f.Send(YControlMessageType::LeftUp, p);
}

TEST(YEqualizerEditorTest, DoubleClicksToggleResetAndBringADisabledBand)
{
    EqualizerFixture f;
    // On empty space with every band enabled nothing happens.
    for (YEqualizerBandPoint& b : f.eq.bands)
        b.enabled = true;
    const YVector2DT<int> empty = f.At(1.6, -18.0);
    // Makes sure that the spot is free; on a point the double click would toggle that band
    // instead.
    ASSERT_EQ(f.part.bandGraph.HitTestPoint(empty.x, empty.y), -1);
    f.Send(YControlMessageType::LeftDoubleClick, empty);
    for (const YEqualizerBandPoint& b : f.eq.bands)
        EXPECT_NE(b.y, -18.0);
    // With band 2 the only disabled one it comes to the pointer as an enabled Peak.
    f.eq.bands[1].enabled = false;
    // Notch and a q of 0.1 are both unlike the defaults, so the double click has to reset them and
    // not just enable the band.
    f.eq.bands[1].type = YAudioFilters::Notch;
    f.eq.bands[1].q = 0.1;
    f.Send(YControlMessageType::LeftDoubleClick, empty);
    EXPECT_TRUE(f.eq.bands[1].enabled);
    EXPECT_EQ(f.eq.bands[1].type, YAudioFilters::Peak);
    EXPECT_DOUBLE_EQ(f.eq.bands[1].q, kDefault.q);
    // The tolerances leave room for the rounding of the pointer to whole pixels.
    EXPECT_NEAR(f.eq.bands[1].x, 1.6, 0.01);
    EXPECT_NEAR(f.eq.bands[1].y, -18.0, 0.2);
    // The double click also starts a drag of the band it brought, so the button has to be released
    // before the next gesture.
    EXPECT_EQ(f.part.bandGraph.GetDraggedPoint(), 1);
    f.Send(YControlMessageType::LeftUp, empty);
    // On a point: its band is switched off.
    f.Send(YControlMessageType::LeftDoubleClick, f.Pixel(1));
    EXPECT_FALSE(f.eq.bands[1].enabled);
}

TEST(YEqualizerEditorTest, TheWheelAndTheWidthBarChangeTheQ)
{
    // One step is 0.025 for 120 units, and 240 units make two. Half a notch of 60 still counts as
    // a full step, and Ctrl makes the step fifty times finer.
    const struct
    {
        int32_t delta;
        uint8_t modifiers;
        double step;
    } cases[] = {
        {60, 0, 0.025}, {120, 0, 0.025}, {240, 0, 0.05}, {-240, 0, -0.05}, {120, YModifierCtrl, 0.0005}};
    for (const auto& c : cases)
    {
        EqualizerFixture f;
        f.eq.bands[3].q = 0.5;
        f.Send(YControlMessageType::MouseWheel, f.Pixel(3), c.modifiers, c.delta);
        EXPECT_NEAR(f.eq.bands[3].q, 0.5 + c.step, 1e-12) << c.delta;
    }
    EqualizerFixture f;
    f.eq.bands[3].q = 0.2;
    const YVector2DT<int> p = f.Pixel(3);
    // Twenty pixels beyond the point's own radius, so the press takes the width bar and not the
    // point.
    const YVector2DT<int> bar{p.x + f.part.bandGraph.radius + 20, p.y};
    ASSERT_EQ(f.part.bandGraph.HitTestWidthHandle(bar.x, bar.y), 3);
    // Dragging the right bar outwards widens the band.
    f.Send(YControlMessageType::LeftDown, bar);
    f.Send(YControlMessageType::MouseMove, {bar.x + 10, bar.y});
    // Ten pixels outwards add 0.05.
    EXPECT_NEAR(f.eq.bands[3].q, 0.25, 1e-12);
    // Without a native window the pointer stays where it is, and each move counts from the one before.
    f.Send(YControlMessageType::MouseMove, {bar.x + 20, bar.y});
    // Another ten pixels add 0.05 again. Measured from the press, this move would count twenty
    // pixels and end at 0.35.
    EXPECT_NEAR(f.eq.bands[3].q, 0.30, 1e-12);
    f.Send(YControlMessageType::LeftUp, bar);
    // A right click on the bar resets the Q to 0.7071.
    f.Send(YControlMessageType::RightDown, bar);
    f.Send(YControlMessageType::RightUp, bar);
    EXPECT_DOUBLE_EQ(f.eq.bands[3].q, YEqualizerBandGraph::DefaultQ);
}

TEST(YEqualizerEditorTest, TheDefaultCurveLiesOnZeroDecibels)
{
    EqualizerFixture f;
    YBitmap bitmap({600, 300});
    YDrawerToYBitmap drawer(&bitmap);
    // Painting fills the curve's list of points, so it has to come before they are read.
    f.editor->Paint(drawer);
    const YList<YVector2DT<double>>& points = f.part.curves[0].GetPoints();
    // Keeps the loops below from passing on an empty list.
    ASSERT_GT(points.GetCount(), 300);
    const double zero = f.part.curves[0].YToPixel(0.0);
    for (int i = 0; i < points.GetCount(); ++i)
        ASSERT_NEAR(points[i].y, zero, 1e-9) << i;
    // The 0 dB peak section's coefficients round to a few 1e-12 dB.
    for (int i = 0; i < points.GetCount(); i += 37)
        EXPECT_NEAR(f.part.curves[0].Evaluate(f.part.curves[0].PixelToX(nullptr, points[i].x, false)), 0.0,
                    1e-11);
    // The second curve is hidden as long as nothing turns it on.
    EXPECT_FALSE(f.part.curves[1].GraphFlags.Get(GraphVisible));
}

TEST(YEqualizerEditorTest, TheCurveFollowsTheFiltersResponse)
{
    EqualizerFixture f;
    double lowCut = 1.6, highCut = 4.2;
    // The two cut filters belong to the response as well, so the curve has to include them beside
    // the six bands.
    f.eq.highPassFrequency = &lowCut;
    f.eq.lowPassFrequency = &highCut;
    const YAudioFilters::FilterType types[6] = {YAudioFilters::LowShelf, YAudioFilters::Peak,
                                                YAudioFilters::Notch,    YAudioFilters::LowPass,
                                                YAudioFilters::BandPass, YAudioFilters::HighShelf};
    for (int i = 0; i < 6; ++i)
    {
        YEqualizerBandPoint& b = f.eq.bands[i];
        b.enabled = true;
        b.type = types[i];
        b.x = 1.5 + 0.5 * i;
        // Gains alternate between 9 and -7 dB while the q rises from 0.2 to 0.7, so boosts and
        // cuts of different widths overlap.
        b.y = i % 2 == 0 ? 9.0 : -7.0;
        b.order = i == 3 ? 2 : 0;
        b.q = 0.2 + 0.1 * i;
    }
    f.eq.bands[1].harmonicsDepth = 0.5;
    // The bands were written directly and not through a gesture, so the filters have to be rebuilt
    // before the snapshot is taken.
    f.eq.UpdateFilters();
    YEqualizerFilters filters;
    f.eq.Snapshot(filters);
    // Nothing is painted in this test, so the curve is prepared by hand before it is evaluated.
    f.part.curves[0].BeginPaint();
    for (int i = 0; i <= 997; ++i)
    {
        const double x = YEqualizerBase::MinX + 3.0 * i / 997.0;
        const double expected = filters.Response(x, 48000.0);
        // The tolerance grows with the size of the response: up to 1 dB it is 1e-9, and at -40 dB
        // it is 4e-8.
        EXPECT_NEAR(f.part.curves[0].Evaluate(x), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << x;
    }
}

TEST(YEqualizerEditorTest, AreasComeFromTheStoredItemAndInvertRowsReversesTheirOrder)
{
    EqualizerFixture f;
    auto areas = std::make_unique<YXmlItem>(YString("Areas"));
    areas->SetAttributeInt("InvertRows", 1);
    // The ranges are 2.0 to 2.4, 2.5 to 2.9 and 3.0 to 3.4, in rows 0 to 2.
    for (int row = 0; row < 3; ++row)
    {
        YXmlItem* item = areas->AddSubItem(YString("Item"));
        item->AddSubItem(YString("Min"))->SetAttribute("Value", 2.0 + row * 0.5);
        item->AddSubItem(YString("Max"))->SetAttribute("Value", 2.4 + row * 0.5);
        item->SetAttributeInt("Row", row);
        item->SetAttribute("Name", YString("A") + YString::FromInteger(row));
        item->SetAttribute("Color", YString("00A0FFC0"));
    }
    // The equalizer becomes the owner of the item, and the local pointer is empty from here on.
    f.eq.SetAreasItem(std::move(areas));
    f.part.LoadAreas();
    ASSERT_EQ(f.part.areasGraph.GetAreaCount(), 3);
    EXPECT_TRUE(f.part.areasGraph.InvertRows);
    YBitmap bitmap({600, 300});
    YDrawerToYBitmap drawer(&bitmap);
    f.editor->Paint(drawer);
    // The positions are read after painting. With three rows inverted, row 0 is drawn at 2, row 1
    // stays at 1 and row 2 goes to 0.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(f.part.areasGraph.GetArea(row).rowPosition, 2 - row) << row;
    // Stored back, the areas read the same.
    f.part.StoreAreas();
    ASSERT_NE(f.eq.GetAreasItem(), nullptr);
    // Three and not six: storing replaces the earlier item and doesn't add to it.
    EXPECT_EQ(f.eq.GetAreasItem()->GetSubItemCount(), 3);
}

namespace
{
// Counts message boxes from a plain function given to the hook; a test that checks the count sets
// it to zero first.
int g_errorBoxes = 0;
void CountErrorBox(const YString&, YControl*, const YString&)
{
    ++g_errorBoxes;
}
} // namespace

TEST(YEqualizerEditorTest, AMissingBandImageShowsOneErrorAndTheOthersLoad)
{
    YStylePackageWriter writer;
    const YBitmap image({7, 7});
    // The names count from one, so leaving out 3 leaves the image at index 2 empty.
    for (int k : {1, 2, 4, 5, 6})
        writer.AddResource(YString("eqeqpoint") + YString::FromInteger(k),
                           YStylePackageWriter::EncodeTGA(image));
    writer.AddResource(YString("eqpeak"), YStylePackageWriter::EncodeTGA(image));
    std::vector<uint8_t> bytes = writer.ToBytes();
    auto* module = new YModule();
    YMemoryStream stream;
    // The stream is given the address of the buffer, which stays in scope until the module has
    // been destroyed.
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    module->Resources.Open(stream);
    // Installed before the fixture is made, because the editor part looks for its pictures in the
    // current module.
    YSetModuleInstance(module);
    g_errorBoxes = 0;
    const YShowErrorMessageHook previous = YSetShowErrorMessageHook(&CountErrorBox);
    {
        EqualizerFixture f;
        // The one box is for the missing band picture. Most type pictures are missing as well, but
        // those are not reported.
        EXPECT_EQ(g_errorBoxes, 1);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(f.part.bandImages[k].GetSize().x, k == 2 ? 0 : 7) << k;
        EXPECT_EQ(f.part.typeImages[0].GetSize().x, 7);
        EXPECT_EQ(f.part.typeImages[8].GetSize().x, 0);
        // Loaded once per equalizer part: a second editor shows no more errors.
        f.part.CreateEditor(&f.holder);
        EXPECT_EQ(g_errorBoxes, 1);
    }
    YSetShowErrorMessageHook(previous);
    YDestroyModuleInstance();
}

TEST(YEqualizerEditorTest, ABandWithAnImageIsHitWithinHalfTheImageWidth)
{
    // Band 1 has a 17-pixel picture (radius 8); band 2 has none and keeps the circle's radius 5.
    YStylePackageWriter writer;
    // The other five band pictures are missing, so the hook below also keeps their error boxes off
    // the screen.
    writer.AddResource(YString("eqeqpoint1"), YStylePackageWriter::EncodeTGA(YBitmap({17, 17})));
    std::vector<uint8_t> bytes = writer.ToBytes();
    auto* module = new YModule();
    YMemoryStream stream;
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    module->Resources.Open(stream);
    YSetModuleInstance(module);
    const YShowErrorMessageHook previous = YSetShowErrorMessageHook(&CountErrorBox);
    {
        EqualizerFixture f;
        const struct
        {
            // For each of the two sizes, the last offset that hits and the first one that misses.
            int band, offset;
            bool hit;
        } cases[] = {{0, 8, true}, {0, 9, false}, {1, 5, true}, {1, 6, false}};
        for (const auto& c : cases)
        {
            const YVector2DT<int> p = f.Pixel(c.band);
            // The offset is applied to both axes. A hit at (8, -8) is about 11.3 pixels from the
            // centre, so the area is a square and not a circle of radius 8.
            EXPECT_EQ(f.part.bandGraph.HitTestPoint(p.x + c.offset, p.y - c.offset), c.hit ? c.band : -1)
                << c.band << " " << c.offset;
        }
        // The width bar starts beyond the picture: q 0.5 gives round(20 + 8 + 10) = 38 pixels.
        f.eq.bands[0].enabled = true;
        f.eq.bands[0].q = 0.5;
        EXPECT_EQ(f.part.bandGraph.BarHalfWidth(0), 38);
        const YVector2DT<int> p = f.Pixel(0);
        // The bar's handle reaches 20 pixels beyond the half width: 38 + 20 = 58 is still a hit
        // and 59 is not. It has some height too, as 8 pixels below the centre still hits.
        EXPECT_EQ(f.part.bandGraph.HitTestWidthHandle(p.x + 58, p.y + 8), 0);
        EXPECT_EQ(f.part.bandGraph.HitTestWidthHandle(p.x + 59, p.y), -1);
    }
    YSetShowErrorMessageHook(previous);
    YDestroyModuleInstance();
}

namespace
{
// Collects trace texts apart from the error boxes, so a test can show that neither way of
// reporting was used.
std::vector<std::string> g_eqTraces;
void RecordEqTrace(const YString& text)
{
    g_eqTraces.push_back(YTestText(text));
}
} // namespace

TEST(YEqualizerEditorTest, TypeImagesLoadWithThePartAndAMissingOrDamagedOneStaysEmptyWithoutAWord)
{
    YStylePackageWriter writer;
    const YBitmap image({7, 5});
    for (const char* name : {"eqpeak", "eqlowshelf", "eqhighshelf", "eqlowpass", "eqbandpass"})
        writer.AddResource(YString(name), YStylePackageWriter::EncodeTGA(image));
    // "eqhighpass" is missing; "eqnotch" is cut short in its header.
    const std::vector<uint8_t> damaged = {0, 0, 2, 0, 0};
    // Five bytes are fewer than the 18 of a TGA header, so the resource is found but cannot be
    // decoded.
    writer.AddResource(YString("eqnotch"), damaged);
    std::vector<uint8_t> bytes = writer.ToBytes();
    auto* module = new YModule();
    YMemoryStream stream;
    stream.Attach(bytes.data(), int32_t(bytes.size()));
    module->Resources.Open(stream);
    YSetModuleInstance(module);
    g_errorBoxes = 0;
    g_eqTraces.clear();
    const YShowErrorMessageHook previousBox = YSetShowErrorMessageHook(&CountErrorBox);
    const YTraceHook previousTrace = YSetTraceHook(&RecordEqTrace);
    {
        YPreparedEqualizer prepared;
        // No editor yet: the part itself has its type images, the 6 dB passes sharing the 12 dB ones.
        YEqualizerEditor part(prepared.eq, &prepared.adapter);
        // Two pictures fail but three places stay empty, because the missing one serves two types.
        const int widths[9] = {7, 7, 7, 7, 0, 7, 0, 7, 0};
        for (int t = 0; t < 9; ++t)
            EXPECT_EQ(part.typeImages[t].GetSize().x, widths[t]) << t;
    }
    // Put back once the part is gone, so whatever it reports while loading or ending is still
    // recorded.
    YSetTraceHook(previousTrace);
    YSetShowErrorMessageHook(previousBox);
    EXPECT_EQ(g_errorBoxes, 0);
    // Compared with an empty list, so a failure prints the texts that were traced.
    EXPECT_EQ(g_eqTraces, std::vector<std::string>{});
    YDestroyModuleInstance();
}

TEST(YEqualizerEditorTest, AHostChangeRefreshesTheEditorAtTheNextEditorTimerAndNeverADeletedOne)
{
    auto f = std::make_unique<EqualizerFixture>();
    // Offset 7 * 2 + 2 is the gain of band index 2, and 0.75 stands for 0.75 * 48 - 24 = 12 dB.
    f->adapter.SetValue(7 * 2 + 2, false, 0.75);
    // The host's change only marks the refresh as pending; the editor timer does the work and
    // clears the mark.
    EXPECT_TRUE(f->adapter.editorUpdatePending.load());
    f->plugin.OnEditorTimer();
    EXPECT_FALSE(f->adapter.editorUpdatePending.load());
    EXPECT_DOUBLE_EQ(f->eq.bands[2].y, 12.0);
    // The editor goes with its parent; the part forgets it first, so a later refresh is harmless.
    f->holder.DeleteChildren(0);
    // The part's own pointer is cleared when the editor is deleted, which is what lets the timer
    // below run without one.
    EXPECT_EQ(f->part.GetEditor(), nullptr);
    f->adapter.SetValue(7 * 2 + 2, false, 0.5);
    f->plugin.OnEditorTimer();
}

#ifdef Y_STYLES_FOLDER
TEST(YEqualizerEditorTest, AHeadlessWindowShowsBandsAreasCurveAndAListenedBand)
{
    // The style is declared ahead of the window that uses its address, so it is destroyed after
    // it.
    YEqualizerScreenshotStyle look;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {640, 360});
    window->SetStyle(&look.style);
    YEqualizerProcessor eq;
    YEqualizerPrepareSettings settings;
    settings.sampleRate = 48000.0;
    const double xs[6] = {1.7, 2.2, 2.7, 3.1, 3.6, 4.05};
    const double ys[6] = {6.0, -9.0, 4.0, 10.0, -6.0, 3.0};
    const YAudioFilters::FilterType types[6] = {YAudioFilters::LowShelf, YAudioFilters::Peak,
                                                YAudioFilters::Peak,     YAudioFilters::Peak,
                                                YAudioFilters::Notch,    YAudioFilters::HighShelf};
    for (int i = 0; i < 6; ++i)
    {
        eq.bands[i].enabled = true;
        eq.bands[i].x = xs[i];
        eq.bands[i].y = ys[i];
        eq.bands[i].type = types[i];
    }
    eq.bands[4].q = 0.3;
    // Called after the bands are filled in, so the filters are built from these values.
    eq.Prepare(settings);
    // The part works without an adapter; gestures then have no host to report to.
    YEqualizerEditor part(eq, nullptr);
    const char* names[] = {"Bass", "Mids", "Presence"};
    for (int i = 0; i < 3; ++i)
    {
        // The reference is filled in at once and not kept, as the next round adds another area to
        // the same graph.
        auto& area = part.areasGraph.AddArea();
        area.name = YString(names[i]);
        area.minimum = 1.4 + i * 1.0;
        area.maximum = 2.3 + i * 1.0;
        area.row = i % 2;
        area.colour = YColor(uint8_t(60 * i), 120, uint8_t(255 - 60 * i), 200);
    }
    YGraphEditor* editor = part.CreateEditor(window.get());
    window->SetClientControl(editor);
    window->ShowWindow();
    gui.Tick();
    // Band 4 is held, so it is listened to, and its drag text shows.
    eq.autoListenEnabled = true;
    // Read after the window has been shown and ticked, because the pixel depends on the final
    // layout.
    const YVector2DT<int> p = part.bandGraph.PointPixel(3);
    // The graph counts pixels from its own corner and the window from the window's, so the
    // editor's origin is added.
    gui.Press(*window, p.x + editor->WindowOrigin.x, p.y + editor->WindowOrigin.y);
    gui.Tick();
    EXPECT_EQ(eq.listenedBand, 3);
    window->Invalidate();
    gui.Tick();
    const YBitmap shot = YCaptureWindow(gui, *window, "eqeditor");
    // Stops here on an empty picture, since the pixel below is read by a computed index.
    ASSERT_GT(shot.GetSize().x, 0);
    // Band 1's point is drawn in its band colour (reddish: red above blue).
    const YVector2DT<int> b1 = part.bandGraph.PointPixel(0);
    // Row times width plus column, three pixels to the right of the centre and so still on the
    // point.
    const YColor c = shot.GetPixels()[(b1.y + editor->WindowOrigin.y) * shot.GetSize().x + b1.x +
                                      editor->WindowOrigin.x + 3];
    EXPECT_GT(int(c.red), int(c.blue));
    gui.Release(*window, p.x + editor->WindowOrigin.x, p.y + editor->WindowOrigin.y);
    gui.Tick();
    EXPECT_EQ(eq.listenedBand, -1);
    window.reset();
    // Destroying the window takes the editor with it, and the part, which lives on, has to notice.
    EXPECT_EQ(part.GetEditor(), nullptr);
}
#endif

TEST(YEqualizerEditorTest, TheGraphsHelpAxisTextsAndLayersAndTheBandWindowInItsDocumentation)
{
    // Comes first, so that the documentation texts are there when the editor picks up its help.
    YShippedDocumentation documentation;
    YHeadlessWindows gui;
    YShotStyle style(gui);
    // The module has no band pictures: their error boxes are not shown.
    const YShowErrorMessageHook previous =
        YSetShowErrorMessageHook([](const YString&, YControl*, const YString&) {});
    YPreparedEqualizer prepared;
    YEqualizerEditor part(prepared.eq, &prepared.adapter);
    auto window = gui.MakeWindow({10, 10}, {640, 360});
    YGraphEditor* editor = part.CreateEditor(window.get());
    window->SetClientControl(editor);
    window->ShowWindow();
    gui.Tick();

    // The help is the module's documentation text; F1 over the graph shows it.
    EXPECT_EQ(YTestText(editor->Help), YShippedDocumentation::Text("E_EqGraph"));
    const std::string shownHelp = YHelpUnderF1(gui, *editor, {20, 20});
    EXPECT_NE(shownHelp.find(YShippedDocumentation::Text("E_EqGraph")), std::string::npos) << shownHelp;
    // The band points' usage follows under their name.
    EXPECT_NE(shownHelp.find("Equalizer bands"), std::string::npos) << shownHelp;
    EXPECT_NE(
        shownHelp.find("<control>Right mouse button</control> can be used to change filter type of a band."),
        std::string::npos);
    // Both gain axes read in hundredths of a decibel with the sign.
    for (double gain : {24.0, -6.5, 0.0})
    {
        const std::string expected = gain == 24.0 ? "+24.00 dB" : gain < 0 ? "-6.50 dB" : "0.00 dB";
        // The left and the right axis have functions of their own, so both are asked for the same
        // text.
        EXPECT_EQ(YTestText(editor->TextY(editor, gain)), expected) << gain;
        EXPECT_EQ(YTestText(editor->TextYRight(editor, gain)), expected) << gain;
    }
    // The band points, both curves and the frequency areas are painted in the second pass.
    for (YGraph* graph :
         std::initializer_list<YGraph*>{&part.bandGraph, &part.curves[0], &part.curves[1], &part.areasGraph})
        EXPECT_TRUE(graph->GraphFlags.Get(GraphOnTop));
    EXPECT_FALSE(part.autoListenGraph.GraphFlags.Get(GraphOnTop));
    YShootDialog(gui, *window, "eqeditor-gain-axis");

    // Documenting the editor documents the settings window of the first band as a sub-window, which goes
    // again.
    YDocumentationContext::SettleMilliseconds = 0;
    // The page is declared outside the block, so it can still be read after the context that
    // writes to it has gone.
    YMemoryStream page;
    {
        YDocumentationContext context(&page);
        YTemporaryFolder images;
        context.imagesFolder = YString::FromUTF8(images.Path().c_str());
        context.depth = 1;
        editor->GenerateDoc(&context);
        // Without an entry there would be nothing to read on the next line, so the test stops.
        ASSERT_EQ(context.documentedWindows.GetCount(), 1);
        EXPECT_EQ(YTestText(context.documentedWindows[0]), "EqBandSettings");
    }
    // The delay is shared by all contexts, so the value for later tests is set back here.
    YDocumentationContext::SettleMilliseconds = 2500;
    EXPECT_EQ(part.GetBandWindow(), nullptr);
    // Built with an explicit size, as the stream's bytes need not end in a zero.
    const std::string written(static_cast<const char*>(page.GetData()), size_t(page.GetSize()));
    EXPECT_NE(written.find("subwindow"), std::string::npos) << written;
    window->HandleWindowHidden();
    YSetShowErrorMessageHook(previous);
}

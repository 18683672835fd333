// Tests of the meters panel's axis controls: their marks, and a panel of axes and bar meters fed a sine,
// painted on the headless display.
#include "effectbase/meters/YMeterAxis.h"

#include "YMeterTestSignals.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSourcePeak.h"
#include "effectbase/meters/YMeterSourceStereo.h"
#include "graphics/YBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YTestText.h"
#include "tests/graphics/YScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Checks the axes first as data and then as paint. Labels joins the text and position of an axis'
// marks into one string to compare. The second test shows two axes and two bar meters in a window
// and shoots it into a bitmap, in which Brightness and TopmostMarkedRow find the top lit segment
// of a bar and the top tick of each axis. Its order matters: the fonts start first, controls are
// created before they are updated and refreshed, and the window goes before the fonts stop.
int Brightness(const YBitmap& shot, int x, int y)
{
    // Pixels are indexed row by row: in a shot 300 wide, (5, 2) is entry 2 * 300 + 5 = 605. Both
    // coordinates must lie inside the shot.
    const YColor c = shot.GetPixels()[y * shot.GetSize().x + x];
    return (c.red + c.green + c.blue) / 3;
}

// The topmost row of column x within rows top..bottom whose brightness differs from `background` by more
// than 40; -1 when none does.
int TopmostMarkedRow(const YBitmap& shot, int x, int top, int bottom, int background)
{
    for (int y = top; y <= bottom; ++y)
        if (std::abs(Brightness(shot, x, y) - background) > 40)
            return y;
    return -1;
}

std::string Labels(YAxisRendererList& renderer)
{
    // Positions are cut after four characters, not rounded: 0.125 prints as "0.125000" and appears
    // as "0.12".
    std::string out;
    for (const YAxisMark& mark : renderer.GetMarks())
        out += YTestText(mark.content.GetText()) + "@" + std::to_string(mark.position).substr(0, 4) + " ";
    return out;
}
} // namespace

TEST(YMeterAxisTest, TheLevelAxisMarksEveryTenDecibelsAndTheStereoAxisItsFiveWidths)
{
    YContainer parent(nullptr, YString("Meters"));
    auto* level = new YMeters::YAxisdBLog(&parent, YString("Axis"));
    auto* stereo = new YMeters::YAxisStereo(&parent, YString("StereoAxis"));
    EXPECT_EQ(Labels(*level->GetRenderer()), "-80 dB@0.00 -70 dB@0.12 -60 dB@0.25 -50 dB@0.37 -40 dB@0.50 "
                                             "-30 dB@0.62 -20 dB@0.75 -10 dB@0.87 0 dB@1.00 ");
    EXPECT_EQ(Labels(*stereo->GetRenderer()), "mono@0.00 33%@0.25 66%@0.50 100%@0.75 inv@1.00 ");
}

TEST(YMeterAxisTest, APanelOfAxesAndMetersFedASineShowsTheLevelsOnTheHeadlessDisplay)
{
    YStartFontLibrary();
    {
        YMeterRig rig(2, 48000.0);
        auto* peak = rig.Add<YMeters::YSourcePeak>();
        auto* width = rig.Add<YMeters::YSourceStereo>();
        auto ownedPeak = std::make_unique<YMeters::YMeterClassic>(peak, "Out");
        auto ownedWidth = std::make_unique<YMeters::YMeterStereo>(width, "Width");
        // Taken before the moves below, which leave the unique pointers empty; the meters
        // themselves stay where they are.
        YMeters::YMeterClassic* peakMeter = ownedPeak.get();
        YMeters::YMeterClassic* widthMeter = ownedWidth.get();
        rig.meters.AddMeter(std::move(ownedPeak));
        rig.meters.AddMeter(std::move(ownedWidth));
        YMeterRig::Feed(
            *peak,
            YMeterChannels({YMeterSine(1000.0, 48000.0, 4800, 0.5), YMeterSine(1000.0, 48000.0, 4800, 0.1)}),
            64);
        YMeterRig::Feed(
            *width,
            YMeterChannels({YMeterSine(1000.0, 48000.0, 4800, 0.5), YMeterSine(1000.0, 48000.0, 4800, 0.3)}),
            64);

        YHeadlessWindows gui;
        YShotStyle shotStyle(gui);
        std::unique_ptr<YWindow> window = gui.MakeWindow({40, 40}, {300, 260});
        auto* panel = new YContainer(window.get(), YString("Meters"));
        window->SetClientControl(panel);
        auto* row = new YLayoutHorizontal(panel);
        row->AddControl(new YMeters::YAxisdBLog(panel, YString("Axis")));
        for (YMeters::YMeterClassic* meter : {peakMeter, widthMeter})
        {
            row->AddControl(meter->CreateControl(panel));
            meter->Update();
            meter->Refresh();
        }
        row->AddControl(new YMeters::YAxisStereo(panel, YString("StereoAxis")));
        window->Flags.Set(AutoDetectMinimalSize);
        window->ShowWindow();
        // Full scale on the first bar: its top lit segment stands at the level axis' "0 dB" tick.
        peakMeter->SetValues(0, 1.0, 1.0);
        // Shot after SetValues, so the picture has the first bar at full scale and not at the
        // level of the sine.
        const YBitmap shot = YShootDialog(gui, *window, "meters-panel");
        EXPECT_EQ(peakMeter->GetValueBox()->GetContent().GetText(), peakMeter->GetReadoutText());
        EXPECT_GT(peakMeter->GetBar(0)->Size.y, 50);
        EXPECT_FALSE(peakMeter->GetBar(2)->Flags.Get(Visible));

        YBarMeter* bar = peakMeter->GetBar(0);
        // The bar's middle column is searched, from its first row to its last, both included. A
        // background of 0 means that a segment counts as lit once its brightness exceeds 40.
        const int barX = bar->WindowOrigin.x + bar->Size.x / 2;
        const int barTop = bar->WindowOrigin.y;
        const int barBottom = barTop + bar->Size.y - 1;
        const int lit = TopmostMarkedRow(shot, barX, barTop, barBottom, 0);
        for (YControl* child : panel->Children)
        {
            // The axes were created with the panel as parent, so they are found among its
            // children, between controls of other types that the cast turns into null.
            auto* axis = dynamic_cast<YMeters::YAxisBase*>(child);
            if (axis == nullptr)
                continue;
            SCOPED_TRACE(YTestText(axis->GetRenderer()->GetMarks().back().content.GetText()));
            // The ticks face the meters: the right edge of an axis before them, the left edge of one
            // after them; the background is the axis' top left corner.
            const bool after = axis->WindowOrigin.x > bar->WindowOrigin.x;
            // Both cases pick the third column from the edge facing the meters: an axis at x = 10
            // with a width of 40 ends at column 49 and is probed at 47.
            const int tickX = axis->WindowOrigin.x + (after ? 2 : axis->Size.x - 3);
            const int background = Brightness(shot, axis->WindowOrigin.x, axis->WindowOrigin.y);
            const int tick = TopmostMarkedRow(shot, tickX, axis->WindowOrigin.y,
                                              axis->WindowOrigin.y + axis->Size.y - 1, background);
            ASSERT_GE(tick, 0) << "the axis paints no tick";
            // The topmost tick is that of the last mark, at position 1.00. The bar lights in whole
            // segments, so its top may differ from the tick by up to one segment.
            EXPECT_NEAR(tick, lit, bar->SegmentSize);
        }
        window.reset();
    }
    YStopFontLibrary();
}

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

#include <string>

namespace
{
std::string Labels(YAxisRendererList& renderer)
{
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
        YShootDialog(gui, *window, "meters-panel");
        EXPECT_EQ(peakMeter->GetValueBox()->GetContent().GetText(), peakMeter->GetReadoutText());
        EXPECT_GT(peakMeter->GetBar(0)->Size.y, 50);
        EXPECT_FALSE(peakMeter->GetBar(2)->Flags.Get(Visible));
        window.reset();
    }
    YStopFontLibrary();
}

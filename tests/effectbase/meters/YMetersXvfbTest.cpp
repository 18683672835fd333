// The meters of a real plug-in object on a real X server (Xvfb): a sine fed through the processing entry
// reaches the meters, and the editor's own timer shows the readings the sources hold, in the meters view and
// in the time graphs. Needs an X display (label x11).
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterViewSet.h"
#include "graphics/YScreenshot.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/dialogs/YDialogTestSupport.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/windows/YWindowSystemX11.h"
#include "gui/windows/YWindows.h"
#include "gui/windows/YX11TestSupport.h"
#include "platform/x11/YX11Display.h"
#include "platform/x11/YXlibDisplay.h"
#include "support/YTestText.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kBlock = 480;

// The process's windows on the X server of DISPLAY, in the build's "Default" style, painted by the bitmap
// drawer.
class XvfbWindows
{
public:
    XvfbWindows()
    {
        auto xlib = std::make_unique<YXlibDisplay>();
        opened = xlib->Open() == YDisplaySeam::Ok;
        if (!opened)
        {
            error = xlib->GetErrorText();
            return;
        }
        YGPUMode = 0;
        YStartFontLibrary();
        system = new YWindowSystemX11(std::move(xlib));
        windows = std::make_unique<YWindows>();
        YWindowsInstance = windows.get();
        windows->Initialize(nullptr, nullptr, YNewDefaultStyle(), system);
    }
    ~XvfbWindows()
    {
        if (!opened)
            return;
        YEventProcessor::GetGlobal().ProcessEvents();
        windows.reset();
        YStopFontLibrary();
        YGPUMode = 1;
    }

    // What the server shows of `window`, saved as build/screenshots/<name>.png.
    void Shoot(YControl& window, const std::string& name)
    {
        Display* x = YX11Display::Get();
        const auto native = Window(system->GetNativeWindow(&window));
        XSync(x, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(x, native, &attributes);
        XImage* image = XGetImage(x, native, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr) << name;
        YBitmap shot(YVector2DT<int>{attributes.width, attributes.height});
        for (int y = 0; y < attributes.height; ++y)
            for (int col = 0; col < attributes.width; ++col)
            {
                const unsigned long pixel = XGetPixel(image, col, y);
                shot.GetPixels()[size_t(y) * size_t(attributes.width) + size_t(col)] =
                    YColor(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255);
            }
        XDestroyImage(image);
        YSaveScreenshot(shot, name);
    }

    bool opened = false;
    std::string error;
    YWindowSystemX11* system = nullptr;
    std::unique_ptr<YWindows> windows;
};

// The decibels of a readout text ("-6.02"); NaN for a text that is not a number.
double Decibels(const YString& text)
{
    const std::string s = YTestText(text);
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    return end != s.c_str() && *end == 0 ? value : std::nan("");
}

class YMetersXvfbTest : public ::testing::Test
{
protected:
    YAudioEffectPluginToAudioPluginAdapter& Plugin() { return facade->GetPlugin(); }
    YMeterViewSet& Views() { return Plugin().MeterViews; }

    // Runs the editor as a host's idle timer does, and the window work and posted events as the module's
    // timer does, until `done` holds or ten seconds passed.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit)
        {
            facade->PumpEditor();
            x11.windows->OnTimer();
            YEventProcessor::GetGlobal().ProcessEvents();
            if (done())
                return true;
            x11.system->GetDisplay().Wait(10);
        }
        return false;
    }

    // `seconds` of a 1 kHz sine of `amplitude` in both channels through the processing entry, in host
    // blocks (the side chain silent).
    void FeedSine(double seconds, float amplitude)
    {
        YHostBuffers in(facade->GetInputBusCount(), 2, kBlock), out(1, 2, kBlock);
        for (int block = 0; block < int(seconds * kRate / kBlock); ++block)
        {
            for (int i = 0; i < kBlock; ++i)
            {
                const float value =
                    amplitude * float(std::sin(6.283185307179586 * 1000.0 * double(phase + i) / kRate));
                in.Channel(0, 0)[size_t(i)] = value;
                in.Channel(0, 1)[size_t(i)] = value;
            }
            phase += kBlock;
            facade->ProcessBlock(in.Table(), out.Table(), kBlock, true);
        }
    }

    YEffectBaseConfiguration configuration;
    XvfbWindows x11;
    std::unique_ptr<YEffectPluginFacade> facade;
    int64_t phase = 0;
};
} // namespace

TEST_F(YMetersXvfbTest, ASineThroughThePluginReadsAsItsSourcesInTheMetersAndTheTimeGraphs)
{
    ASSERT_TRUE(x11.opened) << x11.error << " (run the x11 tests under xvfb-run)";
    // The editor's window may stand over the windows that tests beside this one click on the same server.
    YX11InputLock input;
    facade = YMakeTestPlugin();
    ASSERT_NE(facade, nullptr);
    YConfigure(*facade, kRate, kBlock);
    YAudioEffectPluginToAudioPluginAdapter& plugin = Plugin();
    plugin.CrestMeter = true;
    plugin.LoudnessMeter = true;
    plugin.StereoWidthMeter = true;
    plugin.CollapsedRightPanel = false;
    // The DSP object halves the signal, so the output reads 6 dB below the input; its gain glides there
    // before the editor opens (the meters are fed only while it is open).
    YDspOf(*facade).records[YTestDSPObject::Gain].number.value = 0.5;
    FeedSine(0.5, 0.5f);
    ASSERT_TRUE(facade->CreateEditor());
    ASSERT_NE(facade->OpenEditorView(), 0u);
    facade->ResizeEditor(1000, 640);
    YWindow* window = facade->GetEditorWindow();
    ASSERT_NE(window, nullptr);

    YMeters::YMeterClassic* in = Views().InputPeak.GetMeter();
    YMeters::YMeterClassic* out = Views().OutputPeak.GetMeter();
    YMeters::YMeterCrest* crest = Views().Crest.GetMeter();
    auto* loudness = Views().Loudness.GetMeter();
    auto* stereo = Views().Stereo.GetMeter();
    ASSERT_TRUE(in != nullptr && out != nullptr && crest != nullptr && loudness != nullptr &&
                stereo != nullptr);
    // The editor's timer finds the meters on screen before the first block is measured.
    ASSERT_TRUE(PumpUntil([&] { return plugin.Meters.IsMeterActive(*out); }));

    // Amplitude 0.5 is -6.02 dB; a sine's RMS lies 3.01 dB below its peak.
    FeedSine(3.0, 0.5f);
    ASSERT_TRUE(PumpUntil([&] { return YTestText(in->GetValueBox()->GetContent().GetText()) != "silence"; }));
    const struct
    {
        YMeters::YMeterClassic* meter;
        const char* name;
        double decibels; // NaN: compared as text only
        const char* text;
    } readings[] = {
        {in, "In", -6.02, nullptr},
        {out, "Out", -12.04, nullptr},
        {crest, "Crest", -3.01, nullptr},
        {stereo, "Width", std::nan(""), "mono"},
        {loudness, "Loudness", std::nan(""), nullptr},
    };
    for (const auto& r : readings)
    {
        SCOPED_TRACE(r.name);
        const YString shown = r.meter->GetValueBox()->GetContent().GetText();
        // What the box shows is the source's own text of its maximum.
        EXPECT_EQ(YTestText(shown), YTestText(r.meter->GetReadoutText()));
        if (!std::isnan(r.decibels))
        {
            // Two decimals below 10 dB, one above.
            EXPECT_NEAR(Decibels(shown), r.decibels, std::fabs(r.decibels) < 10.0 ? 0.006 : 0.051);
        }
        if (r.text != nullptr)
        {
            EXPECT_EQ(YTestText(shown), r.text);
        }
    }
    // The output's loudness: both channels of a -12.04 dBFS sine at 1 kHz are -12.0 LUFS, 11.0 LU on the
    // scale of -23 LUFS.
    EXPECT_NEAR(Decibels(loudness->GetValueBox()->GetContent().GetText()), 11.0, 0.15);
    // Each channel's bar stands where the source puts the channel's peak.
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_NEAR(in->GetValueRange2(channel).End, Views().InputPeak.GetSourceBase()->Transform(0.5), 1e-4);
        EXPECT_NEAR(out->GetValueRange2(channel).End, Views().OutputPeak.GetSourceBase()->Transform(0.25),
                    1e-4);
    }
    x11.Shoot(*window, "meters-xvfb-meters");

    // The time graphs, scrolling: the newest column of the output's waveform spans the halved sine's
    // -0.25 .. 0.25, drawn at (s + 1) / 2.
    plugin.Meters.GetButton(YString("TimeGraphSwitch"))->Click(0, 0);
    ASSERT_TRUE(PumpUntil([&] { return plugin.Meters.IsTimeGraphViewSelected(); }));
    plugin.Meters.GetButton(YString("StaticMode"))->Click(0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !plugin.Meters.IsStaticMode(); }));
    ASSERT_TRUE(PumpUntil([&] { return plugin.Meters.GetGraphWidth() > 100; }));
    auto* waveform = Views().OutputWaveform.GetTimeGraph();
    const auto newest = [&](bool upper)
    {
        const YList<float>& values =
            upper ? waveform->GetLayer().GetSecondValues() : waveform->GetLayer().GetValues();
        return values.GetCount() > 0 ? double(values[values.GetCount() - 1]) : -1.0;
    };
    FeedSine(1.0, 0.5f);
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(newest(true) - 0.625) < 0.002; }));
    EXPECT_NEAR(newest(false), 0.375, 0.002);
    EXPECT_EQ(waveform->GetLayer().GetValues().GetCount(), plugin.Meters.GetHistoryLength());
    x11.Shoot(*window, "meters-xvfb-timegraphs");

    facade.reset();
}

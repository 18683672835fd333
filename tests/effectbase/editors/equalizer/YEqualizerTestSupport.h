// Test support: an equalizer prepared for its editor tests, the default textured style for screenshots of the
// equalizer's windows, and the capture of a headless window into build/screenshots.
#pragma once

#include "dsp/equalizer/YEqualizerProcessor.h"
#include "graphics/YBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/windows/YHeadlessWindows.h"
#include "plugin/YEqualizerAutomationAdapter.h"
#include "plugin/YPluginTestDoubles.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "tests/graphics/YScreenshot.h"
#include "text/xml/YXmlItem.h"

#include <cstring>
#include <string>

// An equalizer prepared at 48 kHz whose adapter, its cache filled, reports to a recording plug-in.
struct YPreparedEqualizer
{
    YPreparedEqualizer()
    {
        plugin.adapter = &host;
        plugin.AddAutomationAdapter(&adapter);
        plugin.FinishAutomationAdapters();
        YEqualizerPrepareSettings settings;
        settings.sampleRate = 48000.0;
        eq.Prepare(settings);
        adapter.FillParameterCache();
    }
    YRecordingHost host;
    YCountingPlugin plugin;
    YEqualizerProcessor eq;
    YEqualizerAutomationAdapter adapter{eq};
};

#ifdef Y_STYLES_FOLDER
// The "Default" style package, with the data folders in a temporary home.
struct YEqualizerScreenshotStyle
{
    YEqualizerScreenshotStyle()
    {
        YStartFontLibrary();
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
    }
    ~YEqualizerScreenshotStyle() { YStopFontLibrary(); }

    YTemporaryFolder home;
    YScopedEnvironment user{"YQ_USER_DATA_HOME", home.Path()};
    YTexturedStyle style;
};
#endif

// The window's pixels as the headless display shows them, saved as <name>.png; an empty bitmap when the
// window has no native window.
inline YBitmap YCaptureWindow(YHeadlessWindows& gui, YControl& window, const std::string& name)
{
    const YHeadlessDisplay::Window* native = gui.display->FindWindow(gui.system->GetNativeWindow(&window));
    if (native == nullptr)
        return YBitmap();
    YBitmap shot({native->request.width, native->request.height});
    std::memcpy(shot.GetPixels(), native->pixels.data(), native->pixels.size());
    YSaveScreenshot(shot, name);
    return shot;
}

// Fuzz target: arbitrary bytes as a style package: the textured style reads it with empty settings,
// and every control type's background is painted into a headless window's bitmap in a few states.
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YTexturedStyle.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// libFuzzer calls this once, before the first input, so the folder and the font library are shared
// by all runs of the process.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The font lookup keeps a cache in the user data folder: never the real home.
    char folder[] = "/tmp/yq-style-fuzz-XXXXXX";
    // mkdtemp fills in the X characters in place, hence the writable array. The variable is set
    // before the font library starts, so that the start already sees it.
    if (mkdtemp(folder) != nullptr)
        setenv("YQ_USER_DATA_HOME", folder, 1);
    YStartFontLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 21))
        return 0;
    YTexturedStyle style;
    try
    {
        YMemoryStream stream;
        stream.Attach(data, int32_t(size));
        style.LoadResources(stream);
        YXmlItem settings("StyleConfiguration");
        // The qualified name calls the base class version directly, even if a derived style
        // overrides it.
        style.YBaseStyle::LoadSettings(settings);
        style.Initialize(nullptr);
    }
    catch (const YException&)
    {
        return 0;
    }

    YBitmap bitmap({160, 96});
    YControl window(nullptr, YString("w"));
    window.MakeWindow();
    window.Size = {160, 96};
    // Every type gets a fresh control under the same window, so no control state carries over from
    // one type to the next.
    for (int32_t type = 0; type < YBaseStyle::kTypeCount; ++type)
    {
        YControl control(&window, YString("c"));
        control.ControlType = type;
        control.CaptionType = type % 4;
        // Types 0 to 3 already give all four shapes: 160x96, 7x5, 160x5 and 7x96. The small sizes
        // leave little or no room for borders and content.
        control.Size = {type % 2 == 0 ? 160 : 7, type % 3 == 0 ? 96 : 5};
        for (const uint8_t state : {uint8_t(1), uint8_t(0), uint8_t(13)})
        {
            // The drawer is new for each state, but the bitmap is not cleared, so later states
            // paint over earlier ones.
            YDrawerToYBitmap drawer(&bitmap);
            drawer.SetPaintState(state);
            // Caught per state: an exception skips the remaining calls for this state only, and
            // the next state and type still run.
            try
            {
                style.PreparePaint(&control);
                style.PaintBackground(&control, drawer);
                style.PaintCheckBox(&control, drawer, {0, 0, 30, 20}, state);
                // Divided as floating point, so the knob's value grows with the type: 0 for type
                // 0, a third for type 7.
                style.PaintKnob(style.knob, drawer, &control, state, type / 21.0);
                style.PaintSlider(style.tracker, drawer, &control, {0, 0, 100, 20}, state, 0.25, 0.75);
                YRectT<int> inner;
                YRectT<int> client;
                // The results of these last calls are not checked; they only have to return or
                // throw a YException.
                style.ComputeControlRects(&control, inner, client);
                style.GetSliderValueAt(&control, 40);
                style.GetCollapsedSize(&control);
            }
            catch (const YException&)
            {
            }
        }
    }
    return 0;
}

// Speed of the textured style: painting a button's background from a three-layer nine-slice set beside the
// drawer's blits of the same slices, and loading the Default package beside opening its archive and
// decoding its images.
#include "gui/styles/YTexturedStyle.h"

#include "core/module/YResourceArchive.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YPaintBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "tests/gui/styles/YStyleTestPackage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

namespace
{
// The font lookup's cache lives in the user data folder: a temporary one, never the real home.
struct Environment
{
    Environment()
    {
        char folder[] = "/tmp/yq-style-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr)
            setenv("YQ_USER_DATA_HOME", folder, 1);
        YStartFontLibrary();
    }
} gEnvironment;

// A 24 x 24 bevel-like layer: a frame of 6 pixels around a gradient.
std::vector<uint8_t> LayerImage(uint8_t shade)
{
    YBitmap image({24, 24});
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const bool frame = x < 6 || y < 6 || x >= 18 || y >= 18;
            image.GetPixels()[y * 24 + x] =
                frame ? YColor(40, 40, 40, 255) : YColor(shade, uint8_t(shade - y), 90, 255);
        }
    return YStylePackageWriter::EncodeTGA(image);
}

// A style whose button set has three layers; only the last fits a 120 x 32 button.
struct ButtonStyle
{
    ButtonStyle()
    {
        YStylePackageWriter writer = YMakeTexturedPackageWriter();
        writer.AddResource("wide", LayerImage(200));
        writer.AddResource("tall", LayerImage(180));
        writer.AddResource("plain", LayerImage(160));
        YParseTestXml(*writer.Description().AddSubItem("button"),
                      "<button><image><normal>"
                      "<image id=\"wide\" hcorner=\"6\" vcorner=\"6\" minw=\"200\"/>"
                      "<image id=\"tall\" hcorner=\"6\" vcorner=\"6\" minh=\"64\"/>"
                      "<image id=\"plain\" hcorner=\"6\" vcorner=\"6\"/>"
                      "</normal></image></button>");
        YLoadTestPackage(style, writer);
    }
    YTexturedStyle style;
};

void TexturedButtonBackground(benchmark::State& state)
{
    ButtonStyle button;
    YControl control(nullptr, YString("b"));
    control.ControlType = int32_t(YControlType::Button);
    control.Size = {120, 32};
    YBitmap target({120, 32});
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        button.style.PaintBackground(&control, drawer);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(TexturedButtonBackground);

// The baseline: the same slices blitted straight through the drawer.
void BaselineNineSliceBlits(benchmark::State& state)
{
    ButtonStyle button;
    const YBitmap& layer = button.style.button.image.images[0].layers.back()->bitmap;
    YBitmap target({120, 32});
    YDrawerToYBitmap drawer(&target);
    for (auto _ : state)
    {
        YPaintBitmapBorder(drawer, {0, 0, 119, 31}, layer, {0, 0, 23, 23}, {6, 6}, 0, 0, 0, 255,
                           YColorOp::Alphablend);
        benchmark::DoNotOptimize(target.GetPixels());
    }
}
BENCHMARK(BaselineNineSliceBlits);

void LoadDefaultPackage(benchmark::State& state)
{
    for (auto _ : state)
    {
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        benchmark::DoNotOptimize(style.GetIcon(0, nullptr, 0));
    }
}
BENCHMARK(LoadDefaultPackage)->Unit(benchmark::kMillisecond);

// The baseline: the archive opened and every image in it decoded (masks and TGA images).
void BaselineOpenAndDecode(benchmark::State& state)
{
    const YString path = YString(Y_STYLES_FOLDER) + "/Default.ystyle";
    for (auto _ : state)
    {
        YResourceArchive archive;
        archive.OpenFile(path);
        for (int i = 0; i < archive.GetResourceCount(); ++i)
        {
            YResourceArchive::Resource* resource = archive.GetResourceAt(i);
            // Masks ("icon..." and the item check marks) end in "_mask" or begin with "icon"; the rest is
            // TGA.
            const YString& id = resource->Id;
            if (id.Left(4).EqualsNoCase("icon") || id.Right(5).EqualsNoCase("_mask"))
            {
                YAlphaMask mask;
                mask.Load(*resource->GetStream());
                benchmark::DoNotOptimize(mask.GetBytes());
            }
            else
            {
                YBitmap bitmap;
                bitmap.LoadTGA(*resource->GetStream());
                benchmark::DoNotOptimize(bitmap.GetPixels());
            }
        }
    }
}
BENCHMARK(BaselineOpenAndDecode)->Unit(benchmark::kMillisecond);
} // namespace

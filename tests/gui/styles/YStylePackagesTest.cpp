// Tests of the style packages this build makes: both load, carry every resource and paint a sample sheet
// (build/screenshots/style-<name>.png, for a person to look at).
#include "core/files/YFile.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFontLibrary.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YCheckBox.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
// Paints a control of a type into the sheet at a position, as the controls core would.
void PaintSample(YTexturedStyle& style, YBitmap& sheet, YControl& parent, int32_t type, int32_t caption,
                 YRectT<int> rect, uint8_t state)
{
    YControl control(&parent, YString());
    control.ControlType = type;
    control.CaptionType = caption;
    // The rectangle's right and bottom pixels belong to it, hence the + 1: {220, 40, 320, 64}
    // gives a control of 101 x 25.
    control.Size = {rect.right - rect.left + 1, rect.bottom - rect.top + 1};
    YDrawerToYBitmap target(&sheet);
    YDrawer drawer;
    // The drawer passes its output to the sheet shifted by the offset, so the size, the clip and
    // the rectangles below are all in the control's own coordinates, starting at 0, 0.
    drawer.parent = &target;
    drawer.offset = {rect.left, rect.top};
    drawer.size = control.Size;
    drawer.SetClipRect({0, 0, control.Size.x - 1, control.Size.y - 1});
    style.PreparePaint(&control);
    // A plain YControl holds no value, so the knob and the tracker are painted through their own
    // methods with fixed positions, 0.3 and 0.6; types without a branch here get their background
    // only.
    if (type == int32_t(YControlType::Knob))
        style.PaintKnob(style.knob, drawer, &control, state, 0.3);
    else if (type == int32_t(YControlType::Tracker))
        style.PaintSlider(style.tracker, drawer, &control, {0, 0, control.Size.x - 1, control.Size.y - 1},
                          state, YTexturedStyle::kNoValue, 0.6);
    else if (type == int32_t(YControlType::CheckBox))
    {
        // PaintCheckBox takes a real check box, so one with the value 1 stands in for the plain
        // control and takes over its size.
        YCheckBox box(&parent, YString(), YContent(), YValueRef<char>(char(1)));
        box.Size = control.Size;
        style.PaintCheckBox(&box, drawer, {0, 0, control.Size.x - 1, control.Size.y - 1}, state);
    }
    else
        style.PaintBackground(&control, drawer);
}
} // namespace

TEST(YStylePackagesTest, BothPackagesLoadWithEveryResourceAndPaintASampleSheet)
{
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YStartFontLibrary();
    const std::filesystem::path screenshots =
        std::filesystem::path(Y_STYLES_FOLDER).parent_path() / "screenshots";
    std::filesystem::create_directories(screenshots);
    for (const char* name : {"Default", "Minimalistic"})
    {
        // Each package gets a fresh style. The folder has to be set before LoadSettings looks for
        // the named package, and the resources are asked for only after Initialize.
        YTexturedStyle style;
        style.SetStylesFolder(Y_STYLES_FOLDER);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", name);
        style.LoadSettings(settings);
        style.Initialize(nullptr);
        // A package that fails to load can be replaced by the other one, so the name shows that
        // the checks below really look at the package asked for.
        EXPECT_EQ(style.GetStyleName(), name);
        for (int32_t i = 0; i < YBaseStyle::kIconCount; ++i)
            ASSERT_GT(style.GetIcon(i, nullptr, 0)->GetWidth(), 0) << name << " icon " << i;
        // The first icon's width differs between the packages, which tells their icon sets apart.
        EXPECT_EQ(style.GetIcon(0, nullptr, 0)->GetWidth(), YString(name) == "Default" ? 14 : 12);
        for (int32_t i = 0; i < YBaseStyle::kCursorCount; ++i)
            EXPECT_EQ(style.GetCursor(i)->GetImage()->GetSize(), (YVector2DT<int>{32, 32}))
                << name << " cursor " << i;
        for (int32_t i = 0; i < YBaseStyle::kBitmapCount; ++i)
            EXPECT_EQ(style.GetBitmap(i, nullptr, 0)->GetSize(), (YVector2DT<int>{32, 32}))
                << name << " bitmap " << i;
        for (int32_t i = 0; i < YBaseStyle::kFontCount; ++i)
            EXPECT_TRUE(style.GetFont(i, nullptr, 0)->IsOpen()) << name << " font " << i;
        EXPECT_GT(style.checkIconOn.GetWidth(), 0);

        YBitmap sheet({430, 300});
        sheet.Fill(YColor(255, 255, 255, 255));
        YControl window(nullptr, YString("w"));
        using T = YControlType;
        // Later samples paint over earlier ones, so the order matters: the window fills the whole
        // 430 x 300 sheet, then the panel, then the edit, tracker and check box that lie inside
        // the panel.
        PaintSample(style, sheet, window, int32_t(T::Window), 2, {0, 0, 429, 299}, 1);
        PaintSample(style, sheet, window, int32_t(T::Panel), 1, {10, 40, 200, 160}, 1);
        PaintSample(style, sheet, window, int32_t(T::Button), 0, {220, 40, 320, 64}, 1);
        PaintSample(style, sheet, window, int32_t(T::Button), 0, {220, 72, 320, 96}, 5);
        PaintSample(style, sheet, window, int32_t(T::Button), 0, {220, 104, 320, 128}, 9);
        PaintSample(style, sheet, window, int32_t(T::Edit), 0, {20, 70, 190, 92}, 3);
        PaintSample(style, sheet, window, int32_t(T::Tracker), 0, {20, 100, 190, 120}, 1);
        PaintSample(style, sheet, window, int32_t(T::CheckBox), 0, {20, 126, 190, 146}, 1);
        PaintSample(style, sheet, window, int32_t(T::Knob), 0, {340, 40, 400, 100}, 1);
        PaintSample(style, sheet, window, int32_t(T::HScrollBar), 0, {10, 180, 200, 192}, 1);
        PaintSample(style, sheet, window, int32_t(T::TabSet), 0, {220, 180, 400, 204}, 1);
        YDrawerToYBitmap drawer(&sheet);
        // Icons stand in cells of 16 x 16, 26 to a row: icon 27 goes to x = 26, y = 216. Six rows
        // fit, the last at y = 280; from icon 156 on (y = 296) they are left out of the picture,
        // though their widths were checked above.
        for (int32_t i = 0; i < YBaseStyle::kIconCount; ++i)
        {
            YAlphaMask* icon = style.GetIcon(i, nullptr, 0);
            const int x = 10 + (i % 26) * 16;
            const int y = 200 + (i / 26) * 16;
            if (y + 16 < 300)
                drawer.AlphaMask({x, y, x + icon->GetWidth() - 1, y + icon->GetHeight() - 1}, *icon, {0, 0},
                                 YColor(20, 20, 20, 255), YColorOp::Alphablend);
        }
        sheet.SaveToPNGFile(
            YString::FromUTF8((screenshots / (std::string("style-") + name + ".png")).c_str()));
    }
    YStopFontLibrary();
}

TEST(YStylePackagesTest, FlippedBitsInTheDataOfTheDefaultPackageLoadItOrTheNextOneNeverAnError)
{
    YStartFontLibrary();
    YTemporaryFolder home;
    YScopedEnvironment user("YQ_USER_DATA_HOME", home.Path());
    YTemporaryFolder styles;
    // Works on copies, so the build's packages stay intact. The second package has to be there as
    // the one to fall back to.
    for (const char* name : {"Default.ystyle", "Minimalistic.ystyle", "settings.xml"})
        std::filesystem::copy_file(std::string(Y_STYLES_FOLDER) + "/" + name, styles / name);
    const std::string intact = YTemporaryFolder::ReadFile(styles / "Default.ystyle");
    // The archive: a 12-byte header {0, index length, data length}, the index, then the data area.
    const auto word = [&](size_t at)
    {
        // Reads four bytes, lowest first. Each goes through uint8_t because char may be signed:
        // 0x80 would otherwise spread ones over the higher bytes. The bytes 0x10, 0x02, 0, 0 give
        // 528.
        return uint32_t(uint8_t(intact[at])) | uint32_t(uint8_t(intact[at + 1])) << 8 |
               uint32_t(uint8_t(intact[at + 2])) << 16 | uint32_t(uint8_t(intact[at + 3])) << 24;
    };
    const size_t dataStart = 12 + word(4);
    ASSERT_LT(dataStart, intact.size());
    const size_t dataSize = intact.size() - dataStart;
    int fellBack = 0;
    constexpr int kFlips = 40;
    for (int i = 0; i < kFlips; ++i)
    {
        // Spreads the flips evenly over the data area, with a shift of 0 to 63 bytes to vary the
        // position. With 40000 bytes of data, flip 3 hits byte 3000 + 111 % 64 = 3047 of the area.
        // The last flip lies 35 bytes past 39/40 of it, so the area must be longer than 1400 bytes
        // for the index to stay inside the file.
        const size_t at = dataStart + dataSize * size_t(i) / kFlips + size_t(i * 37) % 64;
        std::string damaged = intact;
        // Starts from the intact bytes in every round, so exactly one bit is wrong at a time; i %
        // 8 takes each bit position in turn.
        damaged[at] = char(damaged[at] ^ (1 << (i % 8)));
        YTemporaryFolder::WriteFile(styles / "Default.ystyle", damaged);
        YTexturedStyle style;
        style.SetStylesFolder(YString::FromUTF8(styles.Path().c_str()));
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        EXPECT_NO_THROW({
            style.LoadSettings(settings);
            style.Initialize(nullptr);
        }) << "byte "
           << at;
        // Either name passes, as a flip need not stop the package from loading. How often the
        // other package stepped in is only counted and printed, not checked.
        EXPECT_TRUE(style.GetStyleName() == "Default" || style.GetStyleName() == "Minimalistic") << at;
        fellBack += style.GetStyleName() == "Minimalistic" ? 1 : 0;
    }
    std::printf("%d of %d flips fell back to the next package\n", fellBack, kFlips);
    YStopFontLibrary();
}

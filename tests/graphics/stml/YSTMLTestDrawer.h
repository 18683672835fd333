// Test support: a bitmap drawer whose style slots answer styled text with test fonts, colours and icons.
#pragma once

#include "../fonts/YTestFont.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/stml/YSTML.h"
#include "graphics/stml/YSTMLItem.h"

#include <map>
#include <memory>

// Paints into its own bitmap. Fonts: 7-pixel test fonts with line height 12 (font 1, bold, advances 8;
// font 4, large, line height 20); colours: text black, shape dark grey, red, green, blue; icons: 8 x 8
// boxes; metrics: 10 per number; scaling unchanged.
class YSTMLTestDrawer : public YDrawerToYBitmap
{
public:
    YSTMLTestDrawer(int width, int height, YColor background = YColor(255, 255, 255, 255))
        : picture(YVector2DT<int>{width, height})
    {
        picture.Fill(background);
        target = &picture;
        fonts[-1] = std::make_unique<YTestFont>();
        fonts[0] = std::make_unique<YTestFont>();
        fonts[1] = std::make_unique<YTestFont>(8);
        fonts[2] = std::make_unique<YTestFont>();
        fonts[4] = std::make_unique<YTestFont>(7, 15, 5, 20);
        icon.SetSize(YVector2DT<int>{8, 8});
        icon.Fill(255);
        icon.BuildRuns();
    }

    YFont* GetFont(int32_t number) override
    {
        const auto found = fonts.find(number);
        return found == fonts.end() ? fonts[0].get() : found->second.get();
    }
    YColor GetColor(int32_t number) override
    {
        static const YColor kColours[] = {YColor(0, 0, 0, 255), YColor(60, 60, 60, 255),
                                          YColor(255, 0, 0, 255), YColor(0, 255, 0, 255),
                                          YColor(0, 0, 255, 255)};
        return number >= 0 && number < 5 ? kColours[number] : YColor(0, 0, 0, 255);
    }
    YAlphaMask* GetIcon(int32_t) override { return &icon; }
    int32_t GetMetric(int32_t number) override { return number * 10; }

    // A paint context on this drawer for `document`, default font 0 and black.
    YSTMLPaintContext Context(const YSTML* document)
    {
        return YSTMLPaintContext{document, this, 0, YColor(0, 0, 0, 255)};
    }
    YColor Pixel(int x, int y) const { return picture.GetPixels()[y * picture.GetWidth() + x]; }

    YBitmap picture;
    std::map<int32_t, std::unique_ptr<YFont>> fonts;
    YAlphaMask icon;
};

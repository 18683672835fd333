// Test support for widgets: a style with a colour per identifier, painting a control into a bitmap,
// pictures as text grids, and XML parsing.
#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "gui/YTestStyle.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The test style with a palette: colour 1 ("shape") is opaque grey unless a test changes it, the
// identifiers 2 to 5 red, green, blue and yellow.
class YPaletteStyle : public YTestStyle
{
public:
    std::map<int32_t, YColor> palette{{0, YColor(0, 0, 0, 255)},   {1, YColor(100, 100, 100, 255)},
                                      {2, YColor(255, 0, 0, 255)}, {3, YColor(0, 255, 0, 255)},
                                      {4, YColor(0, 0, 255, 255)}, {5, YColor(255, 255, 0, 255)}};
    YColor GetColor(int32_t id, YControl*, uint8_t) override
    {
        auto found = palette.find(id);
        return found == palette.end() ? YColor(255, 255, 255, 255) : found->second;
    }
};

// A control laid out at `size` and painted (background, then itself) into a black bitmap through the
// style; the picture is also saved as a screenshot for a person to look at.
inline YBitmap YPaintControl(YControl& control, YStyle& style, YVector2DT<int> size, const std::string& name)
{
    control.Size = size;
    control.InnerRect = control.ClientRect = {0, 0, size.x - 1, size.y - 1};
    YBitmap bitmap;
    bitmap.SetSize(size);
    bitmap.Fill(YColor(0, 0, 0, 255));
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(&control, &style);
    drawer.target = &bitmap;
    control.PaintBackground(drawer);
    control.Paint(drawer);
    YSaveScreenshot(bitmap, "widgets-" + name);
    return bitmap;
}

// The picture as rows of letters, one per pixel, from a key of colours (opaque); '?' for others.
inline std::vector<std::string> YPictureGrid(const YBitmap& bitmap, const std::map<char, YColor>& key)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
    {
        std::string row;
        for (int x = 0; x < bitmap.GetWidth(); ++x)
        {
            const YColor p = bitmap.GetPixels()[y * bitmap.GetWidth() + x];
            char letter = '?';
            for (const auto& [c, colour] : key)
                if (colour.red == p.red && colour.green == p.green && colour.blue == p.blue)
                    letter = c;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts the OnChange notifications it receives.
class YChangeCounter : public YEventTarget
{
public:
    void Changed(YOnNotifyParams*) { ++changes; }
    int changes = 0;
};

inline YXmlItem YParseXml(const std::string& text)
{
    YXmlItem item;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    EXPECT_TRUE(item.Parse(stream));
    return item;
}

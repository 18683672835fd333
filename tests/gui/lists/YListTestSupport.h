// Test support for lists, trees and menus: XML from text, and a headless window's pixels as a bitmap.
#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YScreenshot.h"
#include "gui/windows/YHeadlessWindows.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <string>

// The element tree of an XML text (a parse failure fails the test).
inline YXmlItem YParseTestXml(const std::string& text)
{
    YXmlItem item;
    YMemoryStream stream;
    stream.Write(text.data(), int32_t(text.size()));
    stream.Seek(0, YStream::SeekBegin);
    EXPECT_TRUE(item.Parse(stream));
    return item;
}

// What the headless display shows of `window` (opaque), saved as build/screenshots/<name>.png.
inline YBitmap YShootWindow(YHeadlessWindows& gui, YControl& window, const std::string& name)
{
    const YHeadlessDisplay::Window* native = gui.display->FindWindow(gui.system->GetNativeWindow(&window));
    EXPECT_NE(native, nullptr);
    const YVector2DT<int> size = window.Size;
    YBitmap shot(size);
    if (native != nullptr && native->pixels.size() >= size_t(size.x * size.y) * 4)
        for (int i = 0; i < size.x * size.y; ++i)
            shot.GetPixels()[i] = YColor(native->pixels[size_t(i) * 4], native->pixels[size_t(i) * 4 + 1],
                                         native->pixels[size_t(i) * 4 + 2], 255);
    YSaveScreenshot(shot, name);
    return shot;
}

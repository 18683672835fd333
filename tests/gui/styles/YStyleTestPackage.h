// Test support: a small style package (sizes, DejaVu faces, one-pixel cursors) written in memory, and a
// base style with fixed borders and captions over it.
#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YStylePackageWriter.h"
#include "gui/styles/YTexturedStyle.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstring>
#include <vector>

// A writer holding a description every base style reads: control sizes, the eight fonts on "DejaVu
// Sans" and the 14 cursors as 2 x 2 images (the arrow with its hot spot at 1, 1).
inline YStylePackageWriter YMakeTestPackageWriter()
{
    YStylePackageWriter writer;
    YXmlItem& d = writer.Description();
    d.AddSubItem("defaultcontrolsizes");
    d.AddSubItem("minimalcontrolsizes");
    YXmlItem* fonts = d.AddSubItem("fonts");
    for (const char* name : {"normal", "bold", "italic", "small", "large1", "large2", "large3"})
    {
        YXmlItem* font = fonts->AddSubItem(name);
        font->SetAttributeInt("height", 12);
        font->AddSubItem("face")->SetAttribute("name", "DejaVu Sans");
    }
    YBitmap image({2, 2});
    image.Fill(YColor(10, 20, 30, 255));
    const std::vector<uint8_t> tga = YStylePackageWriter::EncodeTGA(image);
    const char* const* cursors = YStdCursorNames();
    for (int i = 0; i < YBaseStyle::kCursorCount; ++i)
    {
        YXmlItem& entry = writer.AddResource(YString("cursor") + cursors[i], tga);
        if (i == 0)
        {
            entry.SetAttributeInt("hotx", 1);
            entry.SetAttributeInt("hoty", 1);
        }
    }
    return writer;
}

// The "MASK" bytes of a w x h mask whose byte (x, y) is y * w + x + 1.
inline std::vector<uint8_t> YMakeNumberedMask(int w, int h)
{
    YAlphaMask mask;
    mask.SetSize({w, h});
    for (int i = 0; i < w * h; ++i)
        mask.GetBytes()[i] = uint8_t(i + 1);
    return YStylePackageWriter::EncodeMask(mask);
}

// A base style with borders (2, 2) and (3, 3), captions 15 pixels high; paints nothing.
class YTestBaseStyle : public YBaseStyle
{
public:
    int32_t GetCaptionHeight(int32_t, int32_t, bool) override { return 15; }
    YVector2DT<int> GetBorder(int32_t, int which) override
    {
        return which == 0 ? YVector2DT<int>{2, 2} : YVector2DT<int>{3, 3};
    }
    bool PaintBackground(YControl*, YDrawer&) override { return true; }

    // Installs the writer's package, applies the settings and reads the description.
    void Load(YStylePackageWriter& writer, YXmlItem settings = YXmlItem("StyleConfiguration"));
};

// Installs the writer's package in the style, applies the base style's settings and reads the description.
inline void YLoadTestPackage(YBaseStyle& style, YStylePackageWriter& writer,
                             YXmlItem settings = YXmlItem("StyleConfiguration"))
{
    std::vector<uint8_t> bytes = writer.ToBytes();
    YMemoryStream stream;
    stream.Write(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, YStream::SeekBegin);
    style.LoadResources(stream);
    style.YBaseStyle::LoadSettings(settings);
    style.Initialize(nullptr);
}

inline void YTestBaseStyle::Load(YStylePackageWriter& writer, YXmlItem settings)
{
    YLoadTestPackage(*this, writer, settings);
}

// The test package plus what a textured style requires: the three captions of the captioned sections
// (caption height 20), the scroll bars' arrow size and the item check icon ids.
inline YStylePackageWriter YMakeTexturedPackageWriter()
{
    YStylePackageWriter writer = YMakeTestPackageWriter();
    YXmlItem& d = writer.Description();
    for (const char* section : {"window", "panel", "control", "edit", "menu"})
    {
        YXmlItem* item = d.AddSubItem(section);
        for (const char* caption : {"smallcaption", "normalcaption", "largecaption"})
            item->AddSubItem(caption)->SetAttributeInt("captionheight", 20);
    }
    d.AddSubItem("hscrollbar")->SetAttributeInt("arrowsize", 12);
    d.AddSubItem("vscrollbar")->SetAttributeInt("arrowsize", 12);
    YXmlItem* checks = d.AddSubItem("controlcheckbox");
    checks->SetAttribute("iconon", "checkon");
    checks->SetAttribute("iconoff", "checkoff");
    checks->SetAttribute("icongrayed", "checkgrayed");
    return writer;
}

// Parses an XML text into an item.
inline void YParseTestXml(YXmlItem& item, const char* xml)
{
    YMemoryStream stream;
    stream.WriteString(xml);
    stream.Seek(0, YStream::SeekBegin);
    item.LoadFromStream(stream);
}

// The build's package `name` (from Y_STYLES_FOLDER) as an initialised textured style; the caller owns it.
inline YTexturedStyle* YLoadBuiltStyle(const char* name)
{
    auto* style = new YTexturedStyle();
    style->SetStylesFolder(Y_STYLES_FOLDER);
    YXmlItem settings("StyleConfiguration");
    settings.SetAttribute("Style", name);
    style->LoadSettings(settings);
    style->Initialize(nullptr);
    return style;
}

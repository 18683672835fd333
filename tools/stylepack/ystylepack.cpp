// ystylepack: builds the style packages, their colour schemes and "settings.xml" from the sources here.
//
//   ystylepack SOURCE-FOLDER OUTPUT-FOLDER
//
// For each description template "<Style>.xml" of the source folder ("Default", "Minimalistic") it writes
// "<Style>.ystyle": the template's description with every icon of "shapes.ysrc" as "MASK" masks at the
// sizes the description marks ("IconSize" followed by the size), the 14 cursors and 5 message bitmaps as
// 32-bit TGA images, and the images the template's "generate" item asks for (bevels, knob frame strips,
// marks). The template's "colorschemes" item becomes "StyleSettings_<Style>presets.xml". "settings.xml"
// is copied. The same sources always give the same bytes.
#include "core/YException.h"
#include "core/files/YFile.h"
#include "graphics/YBitmap.h"
#include "gui/styles/YStylePackageWriter.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/stylepack/YShapeSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Renders the shapes and drawn images of each style and packs them with the style's description.
// main loads the shape source once and hands it to BuildStyle for one style after the other.
// BuildStyle loads the template into the writer's own description, follows the recipes in it, adds
// the fixed sets of icons, cursors and message bitmaps, and serialises the writer last. The
// drawing functions share one pattern: YShapeSource produces a block of coverage, and Composite
// lays a colour through it onto a transparent bitmap. A YException from any of these steps ends
// the run in main.
constexpr double kPi = 3.14159265358979323846;

std::string ToStd(const YString& text)
{
    const YCHARBuffer bytes = text.ToUTF8(false);
    return std::string(static_cast<const char*>(bytes.GetBytes()), size_t(bytes.GetSize()));
}

// The fallback is text in the same form as the attribute and goes through the same FromText.
YColor ReadColour(YXmlItem& item, const char* name, const char* fallback)
{
    YColor colour;
    colour.FromText(item.GetAttribute(name, fallback));
    return colour;
}

int ReadInt(YXmlItem& item, const char* name, int fallback)
{
    // GetAttribute without a name reads the attribute that HasAttribute has just found, so the two
    // calls must stay together in this order.
    return item.HasAttribute(name) ? int(item.GetAttribute().ToInteger(10)) : fallback;
}

// `colour` laid over the bitmap where the coverage says (source over, straight alpha).
void Composite(YBitmap& target, const std::vector<uint8_t>& coverage, const std::vector<YColor>& rowColours)
{
    // rowColours needs one entry per bitmap row and coverage one byte per pixel; i / w is the row.
    YColor* pixels = target.GetPixels();
    const int w = target.GetWidth();
    for (int i = 0; i < w * target.GetHeight(); ++i)
    {
        const YColor s = rowColours[size_t(i / w)];
        const int as = coverage[size_t(i)] * s.alpha / 255;
        // Besides saving work, this keeps a from being 0 in the divisions below, since a is never
        // less than as.
        if (as == 0)
            continue;
        YColor& d = pixels[i];
        // The old pixel counts only as far as the new one lets it through. White with as = 128
        // over opaque black gives ad = 127, a = 255 and red = 255 * 128 / 255 = 128. Over a fully
        // transparent pixel ad is 0, so the colour is taken unchanged and only alpha carries the
        // soft edge.
        const int ad = d.alpha * (255 - as) / 255;
        const int a = as + ad;
        d.red = uint8_t((s.red * as + d.red * ad) / a);
        d.green = uint8_t((s.green * as + d.green * ad) / a);
        d.blue = uint8_t((s.blue * as + d.blue * ad) / a);
        d.alpha = uint8_t(a);
    }
}

void Composite(YBitmap& target, const std::vector<uint8_t>& coverage, YColor colour)
{
    Composite(target, coverage, std::vector<YColor>(size_t(target.GetHeight()), colour));
}

YColor Mix(YColor a, YColor b, double t)
{
    // The difference is computed as int, so falling channels work too: 192 to 128 at t = 0.5 gives
    // 160. t must lie in 0..1 for the result to fit a byte.
    const auto lerp = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return YColor(lerp(a.red, b.red), lerp(a.green, b.green), lerp(a.blue, b.blue), lerp(a.alpha, b.alpha));
}

// A rounded rectangle with a vertical gradient from `top` to `bottom` inside a `line`-wide frame.
YBitmap Bevel(YXmlItem& recipe)
{
    // The clamps keep a recipe from asking for an empty or huge bitmap. BuildStyle relies on the
    // width never being 0 here.
    const int w = std::clamp(ReadInt(recipe, "w", 16), 1, 1024);
    const int h = std::clamp(ReadInt(recipe, "h", 16), 1, 1024);
    const double radius = ReadInt(recipe, "radius", 0);
    const double line = ReadInt(recipe, "line", 1);
    YBitmap bitmap({w, h});
    bitmap.Fill(YColor(0, 0, 0, 0));
    std::vector<uint8_t> outer(size_t(w) * h, 0);
    std::vector<uint8_t> inner(size_t(w) * h, 0);
    YShapeSource::AddPolygon(YShapeSource::RoundedRectangle(0, 0, w, h, radius), w, h, outer);
    // Taking the line width off the radius keeps the frame equally wide around the corners. If
    // that makes the radius negative, RoundedRectangle uses 0.
    YShapeSource::AddPolygon(YShapeSource::RoundedRectangle(line, line, w - line, h - line, radius - line), w,
                             h, inner);
    const YColor top = ReadColour(recipe, "top", "C0C0C0FF");
    const YColor bottom = ReadColour(recipe, "bottom", "808080FF");
    std::vector<YColor> rows;
    // The gradient spans the full height, including the rows under the frame. A bitmap one row
    // high would divide by zero, so it takes the top colour.
    for (int y = 0; y < h; ++y)
        rows.push_back(Mix(top, bottom, h > 1 ? double(y) / (h - 1) : 0.0));
    Composite(bitmap, inner, rows);
    std::vector<uint8_t> frame(outer.size());
    // The frame gets what the inner area leaves of the outer one: an edge pixel with outer 255 and
    // inner 128 gets 127. The subtraction is done in int, so a negative result reaches the maximum
    // and becomes 0.
    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = uint8_t(std::max(0, outer[i] - inner[i]));
    Composite(bitmap, frame, ReadColour(recipe, "border", "404040FF"));
    return bitmap;
}

// A vertical strip of square knob frames: rim, face and a pointer turned by the frame's value.
YBitmap KnobStrip(YXmlItem& recipe)
{
    // The minimum of 8 keeps the face, inset by 4 on each side, from turning inside out and keeps
    // s - 1 above 0 in the gradient.
    const int s = std::clamp(ReadInt(recipe, "size", 48), 8, 256);
    const int frames = std::clamp(ReadInt(recipe, "frames", 32), 1, 256);
    const YColor rim = ReadColour(recipe, "rim", "303030FF");
    const YColor light = ReadColour(recipe, "top", "E0E0E0FF");
    const YColor dark = ReadColour(recipe, "bottom", "909090FF");
    const YColor pointer = ReadColour(recipe, "pointer", "202020FF");
    YBitmap strip({s, s * frames});
    strip.Fill(YColor(0, 0, 0, 0));
    const double c = s / 2.0;
    for (int f = 0; f < frames; ++f)
    {
        YBitmap frame({s, s});
        frame.Fill(YColor(0, 0, 0, 0));
        std::vector<uint8_t> cover(size_t(s) * s, 0);
        // A radius of s is more than half the side, so RoundedRectangle cuts it down and the rim
        // becomes a disc.
        YShapeSource::AddPolygon(YShapeSource::RoundedRectangle(1, 1, s - 1, s - 1, s), s, s, cover);
        Composite(frame, cover, rim);
        // AddPolygon keeps the larger value, so without clearing, the face would also cover the
        // rim's ring.
        std::fill(cover.begin(), cover.end(), 0);
        YShapeSource::AddPolygon(YShapeSource::RoundedRectangle(4, 4, s - 4, s - 4, s), s, s, cover);
        std::vector<YColor> rows;
        for (int y = 0; y < s; ++y)
            rows.push_back(Mix(light, dark, double(y) / (s - 1)));
        Composite(frame, cover, rows);
        // The first frame stands for 0 and the last for 1; a single frame shows 0.
        const double v = frames > 1 ? double(f) / (frames - 1) : 0.0;
        // The pointer sweeps 270 degrees, from 135 to 405. With y growing downwards it starts at
        // the lower left, points straight up at v = 0.5 and ends at the lower right.
        const double a = kPi / 4 + v * (2 * kPi - kPi / 2) + kPi / 2;
        const double r0 = s * 0.12;
        const double r1 = s * 0.40;
        // The lower limit keeps the pointer visible on small knobs: at size 48 it is 3.36 pixels
        // wide, at size 16 it would be only 1.12 and is drawn 1.5 wide.
        const double width = std::max(1.5, s * 0.07);
        const double nx = -std::sin(a) * width / 2;
        const double ny = std::cos(a) * width / 2;
        // A rectangle around the line from r0 to r1, moved by half the width to each side. It
        // starts away from the centre.
        YList<YVector2DT<double>> stroke;
        stroke.Add({c + r0 * std::cos(a) + nx, c + r0 * std::sin(a) + ny});
        stroke.Add({c + r1 * std::cos(a) + nx, c + r1 * std::sin(a) + ny});
        stroke.Add({c + r1 * std::cos(a) - nx, c + r1 * std::sin(a) - ny});
        stroke.Add({c + r0 * std::cos(a) - nx, c + r0 * std::sin(a) - ny});
        std::fill(cover.begin(), cover.end(), 0);
        YShapeSource::AddPolygon(stroke, s, s, cover);
        Composite(frame, cover, pointer);
        // The strip is as wide as a frame, so frame f fills one unbroken run of s * s pixels
        // starting at f * s * s and can be copied in one go.
        std::copy(frame.GetPixels(), frame.GetPixels() + s * s, strip.GetPixels() + size_t(f) * s * s);
    }
    return strip;
}

// A shape of the source in one colour on a transparent square.
YBitmap Mark(const YShapeSource& shapes, YXmlItem& recipe)
{
    const int size = std::clamp(ReadInt(recipe, "size", 16), 2, 256);
    YAlphaMask mask;
    // The empty kind lets a recipe name any shape; an unknown name throws.
    shapes.Render(shapes.Find("", ToStd(recipe.GetRequiredAttribute("shape"))), size, mask);
    YBitmap bitmap({size, size});
    bitmap.Fill(YColor(0, 0, 0, 0));
    Composite(bitmap, std::vector<uint8_t>(mask.GetBytes(), mask.GetBytes() + size * size),
              ReadColour(recipe, "color", "FFFFFFFF"));
    return bitmap;
}

// A cursor: the shape in black inside a white outline two pixels wide.
YBitmap Cursor(const YShapeSource& shapes, const YShapeSource::Shape& shape)
{
    const int size = 32;
    YAlphaMask mask;
    shapes.Render(shape, size, mask);
    // m points into mask, which therefore has to live until the last Composite.
    const uint8_t* m = mask.GetBytes();
    std::vector<uint8_t> outline(size_t(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    // The limit of 5 keeps offsets such as (2, 1) and drops only the four corners
                    // (2, 2) with a sum of 8, which rounds the outline. Neighbours outside the
                    // image are skipped, so a shape that touches the border has no outline there.
                    // Reading from m and writing to outline keeps the widening from feeding on
                    // itself.
                    if (sx >= 0 && sy >= 0 && sx < size && sy < size && dx * dx + dy * dy <= 5)
                        outline[size_t(y * size + x)] =
                            std::max(outline[size_t(y * size + x)], m[sy * size + sx]);
                }
    YBitmap bitmap({size, size});
    bitmap.Fill(YColor(0, 0, 0, 0));
    // White has to go first: the outline also covers the shape itself, and the black laid over it
    // leaves just the rim white.
    Composite(bitmap, outline, YColor(255, 255, 255, 255));
    Composite(bitmap, std::vector<uint8_t>(m, m + size * size), YColor(0, 0, 0, 255));
    return bitmap;
}

// A message bitmap: a coloured disc (a triangle for the exclamation) with a white glyph.
YBitmap MessageBitmap(const YShapeSource& shapes, int index)
{
    const int size = 32;
    // Both tables are indexed by the position in YStdBitmapNames, so their order has to follow
    // that list and index must stay below 5.
    static const char* const kGlyphs[] = {"ok", "close", "information", "help", "exclamation"};
    static const YColor kColours[] = {YColor(46, 160, 67), YColor(200, 52, 52), YColor(52, 110, 200),
                                      YColor(52, 110, 200), YColor(230, 160, 20)};
    YBitmap bitmap({size, size});
    bitmap.Fill(YColor(0, 0, 0, 0));
    std::vector<uint8_t> cover(size_t(size) * size, 0);
    if (index == 4)
    {
        YList<YVector2DT<double>> triangle;
        triangle.Add({16, 1});
        triangle.Add({31, 30});
        triangle.Add({1, 30});
        YShapeSource::AddPolygon(triangle, size, size, cover);
    }
    else
        YShapeSource::AddPolygon(YShapeSource::RoundedRectangle(1, 1, 31, 31, 15), size, size, cover);
    Composite(bitmap, cover, kColours[index]);
    YAlphaMask glyph;
    shapes.Render(shapes.Find("", kGlyphs[index]), 22, glyph);
    std::vector<uint8_t> placed(size_t(size) * size, 0);
    // A glyph of 22 pixels is centred in 32 by an offset of 5. In the triangle it sits 2 rows
    // lower, where there is more width, and still ends at row 28.
    const int offset = index == 4 ? 7 : 5;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            placed[size_t((y + offset) * size + x + 5)] = glyph.GetBytes()[y * 22 + x];
    Composite(bitmap, placed, YColor(255, 255, 255, 255));
    return bitmap;
}

void WriteFile(const YString& path, const std::vector<uint8_t>& bytes)
{
    // Created under a temporary name and renamed over the old file on Close.
    YFileStream file(path, 6);
    file.Write(bytes.data(), int32_t(bytes.size()));
    file.Close();
}

void BuildStyle(const YShapeSource& shapes, const YString& source, const YString& output,
                const YString& style)
{
    YStylePackageWriter writer;
    // d refers to the description inside the writer, so every change to it ends up in the package.
    YXmlItem& d = writer.Description();
    d.LoadFromFile(YFile::CombinePath(source, style + ".xml"));
    d.SetName("ystyle");

    if (YXmlItem* generate = d.FindSubItem("generate"))
    {
        for (int i = 0; i < generate->GetSubItemCount(); ++i)
        {
            YXmlItem& recipe = *generate->GetSubItemAt(i);
            const YString kind = recipe.GetName();
            if (kind.EqualsNoCase("alphamask"))
            {
                YAlphaMask mask;
                shapes.Render(shapes.Find("", ToStd(recipe.GetRequiredAttribute("shape"))),
                              std::clamp(ReadInt(recipe, "size", 14), 2, 256), mask);
                writer.AddResource(recipe.GetRequiredAttribute("id"), YStylePackageWriter::EncodeMask(mask),
                                   true);
                continue;
            }
            YBitmap image = kind.EqualsNoCase("bevel")       ? Bevel(recipe)
                            : kind.EqualsNoCase("knobstrip") ? KnobStrip(recipe)
                            : kind.EqualsNoCase("mark")      ? Mark(shapes, recipe)
                                                             : YBitmap();
            // A default bitmap with width 0 marks an unknown kind; the three drawing functions
            // never return one that narrow.
            if (image.GetWidth() == 0)
                YThrowFormatted("Unknown image kind {0}.", YException::CodeGeneral, kind);
            writer.AddResource(recipe.GetRequiredAttribute("id"), YStylePackageWriter::EncodeTGA(image),
                               true);
        }
        // Removed only after the loop, which reads its sub-items. The packed description then
        // carries no recipes.
        d.RemoveSubItems("generate");
    }
    if (YXmlItem* schemes = d.FindSubItem("colorschemes"))
    {
        // Works on a copy, so the new element name does not touch the description. The file is
        // written before the original item is removed.
        YXmlItem presets(*schemes);
        presets.SetName("Presets");
        presets.SaveToFile(YFile::CombinePath(output, "StyleSettings_" + style + "presets.xml"), false);
        d.RemoveSubItems("colorschemes");
    }

    const char* const* iconNames = YStdIconNames();
    // Only sizes with an attribute such as "IconSize16" are built, and each is rendered afresh
    // from the vector shapes. An icon name without a shape makes Find throw and ends the build.
    for (int size = 2; size <= 64; ++size)
    {
        if (!d.HasAttribute("IconSize" + YString::FromInteger(size)))
            continue;
        for (int i = 0; i < YEnumNames<YStdIcon>::kCount; ++i)
        {
            YAlphaMask mask;
            shapes.Render(shapes.Find("icon", iconNames[i]), size, mask);
            writer.AddResource("icon" + YString::FromInteger(size) + "_" + iconNames[i],
                               YStylePackageWriter::EncodeMask(mask), true);
        }
    }
    const char* const* cursorNames = YStdCursorNames();
    for (int i = 0; i < YEnumNames<YStdCursor>::kCount; ++i)
    {
        const YShapeSource::Shape& shape = shapes.Find("cursor", cursorNames[i]);
        YXmlItem& entry = writer.AddResource(YString("cursor") + cursorNames[i],
                                             YStylePackageWriter::EncodeTGA(Cursor(shapes, shape)));
        // The hot spot is passed on as read from the source, without the scaling the primitives
        // get. The attributes have to be set before ToBytes below.
        entry.SetAttributeInt("hotx", shape.hotX);
        entry.SetAttributeInt("hoty", shape.hotY);
        entry.SetAttributeInt("minalpha", 50);
    }
    const char* const* bitmapNames = YStdBitmapNames();
    for (int i = 0; i < YEnumNames<YStdBitmap>::kCount; ++i)
        writer.AddResource(YString("bitmap") + bitmapNames[i],
                           YStylePackageWriter::EncodeTGA(MessageBitmap(shapes, i)), true);
    // Everything is rendered before this file is opened, so an earlier exception leaves an
    // existing package as it was. The presets file may already be new by then.
    WriteFile(YFile::CombinePath(output, style + ".ystyle"), writer.ToBytes());
}
} // namespace

int main(int argc, char** argv)
{
    // Wrong usage returns 2, which scripts can tell from a failed build returning 1.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: ystylepack SOURCE-FOLDER OUTPUT-FOLDER\n");
        return 2;
    }
    try
    {
        const YString source = YString::FromUTF8(argv[1]);
        const YString output = YString::FromUTF8(argv[2]);
        YFile::CreatePath(output);
        YShapeSource shapes;
        shapes.Load(YFile::CombinePath(source, "shapes.ysrc"));
        // A failure in the second style leaves the first one's files written.
        for (const char* style : {"Default", "Minimalistic"})
            BuildStyle(shapes, source, output, style);
        YXmlItem table;
        // The table is parsed and saved again, so the result need not match the source byte for
        // byte.
        table.LoadFromFile(YFile::CombinePath(source, "settings.xml"));
        table.SaveToFile(YFile::CombinePath(output, "settings.xml"), false);
        return 0;
    }
    catch (const YException& e)
    {
        std::fprintf(stderr, "ystylepack: %s\n", ToStd(e.message).c_str());
        return 1;
    }
}

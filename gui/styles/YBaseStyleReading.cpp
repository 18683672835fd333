// YBaseStyle: reading the style description into the tables (settings, sizes, metrics, icons, bitmaps,
// fonts, cursors, colours, alphas and text shadows), in the description's order.
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YResourceArchive.h"
#include "gui/styles/YBaseStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// How often a font that refuses its size is tried again at 0.9 of the height.
constexpr int kFontSizeTries = 20;

// The position is the font number in m_fonts; ReadFonts relies on 6 and 7 being "large3" and
// "large4".
const char* const kFontItemNames[] = {"normal", "bold",   "italic", "small",
                                      "large1", "large2", "large3", "large4"};

// Tried in this order once the replacement face has failed too; the first that loads is taken.
const char* const kFallbackFaces[] = {"Arial",    "Tahoma",       "Geneva",         "MS Serif",
                                      "New York", "Lucinda Sans", "Lucinda Grande", "Arial Narrow",
                                      "Courier",  "Courier New"};

// Fractions are cut off, so 12.7 gives 12. The finite test comes first because a NaN would pass
// through clamp, and converting it to an integer is undefined.
int32_t ClampLength(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int32_t(std::clamp(value, 0.0, double(YBaseStyle::kMaximumLength)));
}

// The result has no range and may be non-finite, so callers bound it themselves. GetAttribute
// without a name reads the attribute that HasAttribute has just found, so no other lookup on the
// item may come between the two.
double ReadNumber(YXmlItem& item, const char* name, double defaultValue)
{
    if (!item.HasAttribute(name))
        return defaultValue;
    return item.GetAttribute().ToDouble();
}

// A missing flag reads as off; a flag that is on by default, such as EnableUpperCase, therefore
// needs its own read with "1".
bool ReadFlag(YXmlItem& item, const char* name)
{
    return item.HasAttribute(name) && item.GetAttribute().ToInteger(10) != 0;
}

YColor ReadColor(YXmlItem& item, const YString& name, const char* defaultText)
{
    YColor colour;
    colour.FromText(item.GetAttribute(name, defaultText));
    return colour;
}

// This is the value part of HSV: red 10, green 120, blue 60 gives 120.
uint8_t Brightest(const YColor& c)
{
    return std::max({c.red, c.green, c.blue});
}

// The replacement of a face name that did not load, by the family rules of the description.
YString ReplacementFace(const YString& last)
{
    if (last.EqualsNoCase("Tahoma"))
        return "Geneva";
    if (last.EqualsNoCase("Geneva"))
        return "Tahoma";
    if (last.EqualsNoCase("MS Serif"))
        return "New York";
    if (last.EqualsNoCase("New York"))
        return "MS Serif";
    // Compares over the shorter of the two lengths, so it matches both a longer name such as
    // "Lucinda Sans Unicode" and a shortened one. "Lucinda" fits both families below, and the
    // first test wins.
    const auto prefixOf = [&last](const YString& family)
    {
        const int k = std::min(last.GetLength(), family.GetLength());
        return YString::CompareNoCase(last, 0, family, 0, k) == 0;
    };
    if (prefixOf("Lucinda Sans"))
        return "Lucinda Grande";
    if (prefixOf("Lucinda Grande"))
        return "Lucinda Sans Unicode";
    return "Arial";
}

// The index item of a resource (its "hotx", "hoty", "minalpha" live there); null when none.
YXmlItem* FindResourceItem(YXmlItem& description, const YString& id)
{
    YXmlItem* resources = description.FindSubItem("resources");
    if (resources == nullptr)
        return nullptr;
    for (int i = 0; i < resources->GetSubItemCount(); ++i)
    {
        YXmlItem* item = resources->GetSubItemAt(i);
        if (item->GetAttribute("id", "").EqualsNoCase(id))
            return item;
    }
    return nullptr;
}
} // namespace

// Rebuilds all the tables from the description, so it can be run again after the description has
// changed. An exception from one of the readers leaves the tables after it as they were.
void YBaseStyle::Initialize(YWindowsStyles* owner)
{
    YStyle::Initialize(owner);
    if (m_resources == nullptr)
    {
        // Set only after LoadResources returns, so a missing owner or module and a YException
        // while loading all lead to the same fallback with empty settings.
        bool installed = false;
        try
        {
            YModule* module = owner != nullptr ? owner->GetModule() : nullptr;
            if (module != nullptr)
            {
                LoadResources(*module->Resources.GetResource("ystyle")->GetStream());
                installed = true;
            }
        }
        catch (const YException&)
        {
        }
        if (!installed)
        {
            YXmlItem empty;
            LoadSettings(empty);
        }
    }
    YXmlItem& d = GetDescriptionItem();

    m_invertColors = ReadFlag(d, "InvertColors");
    m_enableUpperCase = d.GetAttribute("EnableUpperCase", "1").ToInteger(10) != 0;
    // The user colour keeps what the description says, while the effective colour carries the
    // inversion. Starting from the description each time stops repeated initialising from
    // inverting an already inverted colour.
    for (int i = 0; i < 4; ++i)
    {
        const YColor colour = ReadColor(d, "MainColor" + YString::FromInteger(i), "FFFFFFFF");
        m_userMainColors[i] = m_mainColors[i] = colour;
        if (m_invertColors)
            m_mainColors[i].InvertLightness();
    }
    // Both factors must be set before the readers below, which scale sizes, metrics, icons,
    // bitmaps and fonts with them.
    m_resizeX = SanitizeResize(ReadNumber(d, "ResizeX", 1.0));
    m_resizeY = SanitizeResize(ReadNumber(d, "ResizeY", 1.0));

    ReadControlSizes(d);
    ReadMetrics(d);
    ReadIcons(d);
    ReadBitmaps(d);
    ReadFonts(d);
    ReadCursors(d);
    ReadColors(d);
}

void YBaseStyle::ReadControlSizes(YXmlItem& d)
{
    YXmlItem* standard = d.GetRequiredSubItem("defaultcontrolsizes");
    YXmlItem* minimal = d.GetRequiredSubItem("minimalcontrolsizes");
    const int32_t dx = ReadClamped(*standard, "x", 12, 0, kMaximumLength);
    const int32_t dy = ReadClamped(*standard, "y", 12, 0, kMaximumLength);
    const int32_t mx = ReadClamped(*minimal, "x", 12, 0, kMaximumLength);
    const int32_t my = ReadClamped(*minimal, "y", 12, 0, kMaximumLength);
    const char* const* names = YControlTypeNames();
    for (int t = 0; t < kTypeCount; ++t)
    {
        m_standardSizes[t] = m_minimalSizes[t] = m_layoutBorders[t] = {0, 0};
        // Types before Panel keep zero sizes and borders, and their names are not looked up.
        if (t < int(YControlType::Panel))
            continue;
        const YString x = YString(names[t]) + "x";
        const YString y = YString(names[t]) + "y";
        // A type without a minimal entry takes the plain "x" or "y" of the standard item. Without
        // a standard entry it takes the larger of its minimum and the plain value of the minimal
        // item. With plain x of 20 in standard and 8 in minimal and no entries for the type, the
        // minimum is 20 and the standard is max(20, 8) = 20, then scaled. The minimum itself is
        // stored unscaled.
        YVector2DT<int>& least = m_minimalSizes[t];
        least = {ReadClamped(*minimal, x, dx, 0, kMaximumLength),
                 ReadClamped(*minimal, y, dy, 0, kMaximumLength)};
        m_standardSizes[t] = {ScaleX(ReadClamped(*standard, x, std::max(least.x, mx), 0, kMaximumLength)),
                              ScaleY(ReadClamped(*standard, y, std::max(least.y, my), 0, kMaximumLength))};
    }
}

void YBaseStyle::ReadMetrics(YXmlItem& d)
{
    const char* const* names = YStdMetricNames();
    for (int i = 0; i < kMetricCount; ++i)
        m_metrics[i] = ReadClamped(d, names[i], 0, -kMaximumLength, kMaximumLength);
    // These indices follow the order of YStdMetricNames. Those listed here scale with the width
    // and those in the next loop with the height; the rest stay as read. An index in both lists,
    // or twice in one, would be scaled twice.
    for (int i : {23, 0, 2, 24, 18, 20})
        m_metrics[i] = ScaleX(m_metrics[i]);
    for (int i : {22, 19, 21})
        m_metrics[i] = ScaleY(m_metrics[i]);
}

void YBaseStyle::ReadIcons(YXmlItem& d)
{
    const int32_t base = ReadClamped(d, "IconSizeBase", 10, 0, kMaximumLength);
    // Scaling down does not lower the wanted size below the base, since the larger of the two is
    // taken.
    const int32_t wanted = std::min(std::max(base, ScaleY(base)), kMaximumLength);
    int32_t size = 0;
    // Looks downwards for the largest size the description offers that does not exceed the wanted
    // one. With base 10 scaled to 15 and sizes 10 and 12 on offer, 15, 14 and 13 miss and 12 is
    // chosen, giving the prefix "icon12_".
    for (int32_t n = wanted; n >= 2 && size == 0; --n)
        if (d.HasAttribute("IconSize" + YString::FromInteger(n)))
            size = n;
    if (size != 0)
    {
        const YString prefix = "icon" + YString::FromInteger(size) + "_";
        const char* const* names = YStdIconNames();
        for (int i = 0; i < kIconCount; ++i)
            LoadIcon(m_icons[i], prefix + names[i]);
    }
    // Icon 38 is optional: when it has no pixels it is made by turning icon 37. LoadIcon frees a
    // mask the package lacks, so after a change of size it is turned anew from the newly loaded
    // icon 37.
    YAlphaMask& collapseH = m_icons[38];
    if (collapseH.GetWidth() <= 0 || collapseH.GetHeight() <= 0)
    {
        collapseH.Free();
        if (m_icons[37].GetWidth() > 0 && m_icons[37].GetHeight() > 0)
            m_icons[37].RotateClockwise(collapseH);
    }
}

void YBaseStyle::ReadBitmaps(YXmlItem& d)
{
    const bool invert = ReadFlag(d, "invertbitmaps");
    const char* const* names = YStdBitmapNames();
    for (int i = 0; i < kBitmapCount; ++i)
    {
        // Each bitmap is loaded afresh before the inversion, so initialising the style twice does
        // not turn the colours back.
        LoadBitmap(m_bitmaps[i], YString("bitmap") + names[i], true);
        if (invert)
            m_bitmaps[i].InvertColors();
    }
}

void YBaseStyle::ReadFonts(YXmlItem& d)
{
    YXmlItem* fonts = d.GetRequiredSubItem("fonts");
    for (int c = 0; c < kFontCount; ++c)
    {
        double factor = 1.0;
        YXmlItem* item = nullptr;
        // "large4" may be missing; it is then built from "large3" at three times the size, so a
        // height of 16 becomes 48 before scaling.
        if (c == 7 && !fonts->HasSubItem(kFontItemNames[7]))
        {
            item = fonts->GetRequiredSubItem(kFontItemNames[6]);
            factor = 3.0;
        }
        else
            item = fonts->GetRequiredSubItem(kFontItemNames[c]);
        ReadFont(c, *item, factor);
    }
}

// Looks for a font in stages: the listed system faces, the package font named by "id", the
// replacement of the last face, the fallback faces and finally the first font in the system list.
// The size and adjustments are applied once, to whichever font was loaded.
void YBaseStyle::ReadFont(int index, YXmlItem& item, double factor)
{
    YFont& font = m_fonts[index];
    m_fontInPackage[index] = false;
    double width = 0.0;
    double height = 12.0;
    // The size of the item is the starting value; a face without its own height leaves it
    // untouched.
    ReadSize(item, width, height, factor);

    bool loaded = false;
    YString lastFace;
    YXmlItem* modelFace = nullptr;
    for (int i = 0; i < item.GetSubItemCount() && !loaded; ++i)
    {
        YXmlItem* face = item.GetSubItemAt(i);
        if (!face->GetName().EqualsNoCase("face"))
            continue;
        // lastFace moves on with each face and later picks the replacement, while modelFace stays
        // at the first named face and lends a substitute its bold, italic and size.
        lastFace = face->GetAttribute("name", "");
        if (lastFace.IsEmpty())
            continue;
        if (modelFace == nullptr)
            modelFace = face;
        try
        {
            font.LoadSystemFont(lastFace, ReadFlag(*face, "bold"), ReadFlag(*face, "italic"), true);
        }
        catch (const YException&)
        {
            continue;
        }
        loaded = true;
        m_fontSources[index] = lastFace;
        // Read only after the face has loaded, so the size given for a face that failed does not
        // reach the next one.
        ReadSize(*face, width, height, factor);
    }

    if (!loaded && item.HasAttribute("id"))
    {
        try
        {
            const YString id = item.GetAttribute();
            YMemoryStream* bytes = GetResources().GetResource(id)->GetMemoryStream();
            font.LoadFromMemory(bytes->GetData(), int32_t(bytes->GetSize()));
            font.SetSyntheticStyle(ReadFlag(item, "bold"), ReadFlag(item, "italic"));
            // Set after both calls that may throw, so a damaged package font still goes on to the
            // replacement stage.
            loaded = true;
            // Tells that m_fontSources holds a resource id here and not a face name.
            m_fontInPackage[index] = true;
            m_fontSources[index] = id;
        }
        catch (const YException&)
        {
        }
    }

    if (!loaded)
    {
        const bool bold = modelFace != nullptr && ReadFlag(*modelFace, "bold");
        const bool italic = modelFace != nullptr && ReadFlag(*modelFace, "italic");
        const YString replacement = ReplacementFace(lastFace);
        try
        {
            font.LoadSystemFont(replacement, bold, italic, true);
            loaded = true;
            m_fontSources[index] = replacement;
        }
        catch (const YException&)
        {
            for (const char* name : kFallbackFaces)
            {
                try
                {
                    font.LoadSystemFont(name, bold, italic, true);
                    loaded = true;
                    m_fontSources[index] = name;
                    break;
                }
                catch (const YException&)
                {
                }
            }
        }
        if (!loaded)
        {
            static bool scanned = false;
            // The flag is static, so the rescan runs once for all styles and fonts together; later
            // failures use the list as it stands.
            if (!scanned)
            {
                scanned = true;
                YFont::ReScanSystemFonts();
            }
            const auto& list = YFont::GetSystemFontList();
            if (list.GetCount() == 0)
                YThrow("No fonts are available on the system.");
            // No handler surrounds this last resort, so a failure here leaves ReadFont and ends
            // Initialize.
            font.LoadFromFile(*list.GetAt(0));
            font.SetSyntheticStyle(bold, italic);
            m_fontSources[index] = list.GetAt(0)->name;
        }
        if (modelFace != nullptr)
            ReadSize(*modelFace, width, height, factor);
    }

    // Each refusal cuts the height by a tenth while the width stays: 20, 18, 16.2 and so on. The
    // loop ends at the first accepted size, after the last try, or when both values are below 1;
    // running out of tries raises no error.
    for (int attempt = 0; attempt < kFontSizeTries && (height >= 1.0 || width >= 1.0); ++attempt)
    {
        try
        {
            font.SetSize(height, width);
            break;
        }
        catch (const YException&)
        {
            height *= 0.9;
        }
    }
    font.SetAdjustments(float(ReadNumber(item, "spacebetweenchars", 0.0)),
                        ReadClamped(item, "verticalshift", 0, -kMaximumLength, kMaximumLength),
                        ReadClamped(item, "verticalspace", 0, -kMaximumLength, kMaximumLength));
}

void YBaseStyle::ReadCursors(YXmlItem& d)
{
    const char* const* names = YStdCursorNames();
    for (int i = 0; i < kCursorCount; ++i)
    {
        const YString id = YString("cursor") + names[i];
        YResourceArchive::Resource* resource = GetResources().GetResource(id);
        // The index entry is optional: without one the hot spot is 0, 0 and the minimal alpha 50.
        YXmlItem* entry = FindResourceItem(d, id);
        int32_t hotX = 0;
        int32_t hotY = 0;
        int32_t minimalAlpha = 50;
        if (entry != nullptr)
        {
            hotX = ReadClamped(*entry, "hotx", 0, -kMaximumLength, kMaximumLength);
            hotY = ReadClamped(*entry, "hoty", 0, -kMaximumLength, kMaximumLength);
            minimalAlpha = ReadClamped(*entry, "minalpha", 50, 0, 255);
        }
        // The image is loaded into a local bitmap before the cursor is cleared, so an exception
        // while loading leaves the previous cursor whole.
        auto image = std::make_unique<YBitmap>();
        image->LoadTGAFromArchive(*resource);
        YCursor& cursor = m_cursors[i];
        cursor.Clear();
        cursor.SetImage(std::move(image));
        cursor.HotX = int16_t(hotX);
        cursor.HotY = int16_t(hotY);
        cursor.MinimalAlpha = uint8_t(minimalAlpha);
        cursor.Tags.SetValue(kCursorTag, i);
    }
}

void YBaseStyle::ReadColors(YXmlItem& d)
{
    m_colors[0] = m_colors[1] = m_mainColors[2];
    YColor contrast = m_mainColors[2];
    YGetContrastColor(contrast);
    m_colors[5] = m_colors[6] = contrast;
    // Puts the brighter side into 0 and 1 when the main colour is dark. A colour of 20, 40, 60 has
    // 60 as its brightest part, so it moves to 5 and 6 and its contrast colour takes 0 and 1.
    if (Brightest(m_mainColors[2]) < 128)
    {
        std::swap(m_colors[0], m_colors[5]);
        std::swap(m_colors[1], m_colors[6]);
    }
    // Must follow the swap, since the colours below take their brightness from whichever colour
    // ended up in 0.
    const uint8_t value = Brightest(m_colors[0]);

    // Adds an empty "colors" item to the description when there is none, so reading can change the
    // description.
    YXmlItem* colors = d.GetOrAddSubItem("colors");
    const char* const* names = YStdColorNames();
    for (int i = 2; i <= 4; ++i)
    {
        const YColor parsed = ReadColor(*colors, names[i], "");
        uint8_t hue = 0;
        uint8_t saturation = 0;
        uint8_t ignored = 0;
        parsed.ToHSV(hue, saturation, ignored);
        // Hue and saturation come from the description, but its brightness is dropped. With value
        // 200, a pure red of 255 becomes red at 200 in entry 2 and at 128 in entry 7. Alpha is
        // copied separately because HSV does not carry it.
        m_colors[i].FromHSV(hue, saturation, value);
        m_colors[i].alpha = parsed.alpha;
        m_colors[i + 5].FromHSV(hue, saturation, 128);
        m_colors[i + 5].alpha = parsed.alpha;
    }
    const char* const alphaNames[] = {"disabledalpha", "focusedalpha", "highlightedalpha", "clickedalpha"};
    for (int i = 0; i < 4; ++i)
    {
        const double alpha = ReadNumber(*colors, alphaNames[i], 1.0);
        // A NaN would pass through clamp unchanged, so non-finite input becomes 1 instead.
        m_alphas[i] = std::isfinite(alpha) ? float(std::clamp(alpha, 0.0, 255.0)) : 1.0f;
    }

    YXmlItem* rendering = d.GetOrAddSubItem("contentrendering");
    const char* const* types = YControlTypeNames();
    for (int t = 0; t < kTypeCount; ++t)
        m_textShadowAlphas[t] = ReadTextShadowAlpha(*rendering->GetOrAddSubItem(types[t]));
}

// --- Readers ----------------------------------------------------------------------------------------------

void YBaseStyle::ReadSize(YXmlItem& item, double& width, double& height, double factor)
{
    // Without a height both values stay as the caller set them, even if a width is given; ReadFont
    // relies on this to keep the earlier size.
    if (!item.HasAttribute("height"))
        return;
    height = item.GetAttribute().ToDouble() * factor;
    width = item.HasAttribute("width") ? item.GetAttribute().ToDouble() * factor : 0.0;
    // Written as a negation so that NaN also falls back to the height, as a missing width does. A
    // height of 16 with factor 3 and no width gives 48 by 48, and then each side is scaled.
    if (!(width >= 1.0))
        width = height;
    width = ScaleX(ClampLength(width));
    height = ScaleY(ClampLength(height));
}

// A missing icon empties the mask, and a YException while loading is swallowed, so one bad icon
// does not stop the style from initialising.
void YBaseStyle::LoadIcon(YAlphaMask& mask, const YString& id)
{
    YResourceArchive& resources = GetResources();
    if (!resources.HasResource(id))
    {
        mask.Free();
        return;
    }
    try
    {
        mask.Load(*resources.GetResource(id)->GetStream());
    }
    catch (const YException&)
    {
    }
}

void YBaseStyle::LoadBitmap(YBitmap& bitmap, const YString& id, bool scale)
{
    YResourceArchive& resources = GetResources();
    if (!resources.HasResource(id))
    {
        // One transparent pixel stands in for a missing bitmap, so that it still has a valid size.
        bitmap.SetSize({1, 1});
        bitmap.Fill(YColor(0, 0, 0, 0));
        return;
    }
    YResourceArchive::Resource* resource = resources.GetResource(id);
    try
    {
        // Tries TGA first and JPEG only when that throws.
        bitmap.LoadTGAFromArchive(*resource);
    }
    catch (const YException&)
    {
        try
        {
            bitmap.LoadJPEG(*resource->GetStream());
        }
        catch (const YException&)
        {
            // The flag is set before the exception goes on, so it outlives the failed Initialize,
            // which stops here before fonts, cursors and colours are read.
            m_damagedImage = true;
            throw;
        }
    }
    // Factors from 1.0 up to just under 1.5 leave the bitmap at its own size. At 1.25 on both axes
    // a 16 x 16 bitmap stays as it is; at 1.5 by 1.0 it is resized to 24 x 16. The lower bound
    // keeps a thin bitmap from shrinking to nothing.
    if (scale && (std::min(m_resizeX, m_resizeY) < 1.0 || std::max(m_resizeX, m_resizeY) >= 1.5))
        bitmap.Resize({std::clamp(ScaleX(bitmap.GetWidth()), 1, kMaximumLength),
                       std::clamp(ScaleY(bitmap.GetHeight()), 1, kMaximumLength)});
}

uint8_t YBaseStyle::ReadTextShadowAlpha(YXmlItem& item)
{
    // The range 0 to 255 makes the narrowing cast lossless.
    return uint8_t(ReadClamped(item, "textshadowalpha", 100, 0, 255));
}

// YTexturedImage: reading state image sets with their adjustments, choosing a state's image and painting it.
#include "gui/styles/YTexturedImage.h"

#include "core/YException.h"
#include "graphics/YPlacementNames.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/drawing/YFramedRectangle.h"
#include "graphics/drawing/YPaintBitmap.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YBaseStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns a style description into images for the states of a control and paints the one that suits
// the current state. Keys on a set's item are the defaults for its states, and keys on a state's
// item are the defaults for its image layers. Contrast, saturation and main colours are worked
// into the bitmaps and colours during the reading, so a changed main colour needs a new reading.
// Painting then picks a state image and an alpha, draws the first layer that fits the target and
// lays the framed shape over it.
constexpr int32_t kMax = YBaseStyle::kMaximumLength;

int32_t ReadInt(YXmlItem& item, const YString& name, int32_t defaultValue, int32_t lo = -kMax,
                int32_t hi = kMax)
{
    // Callers that read sizes pass 0 as the lower limit; offsets use the default limits and may be
    // negative.
    return YBaseStyle::ReadClamped(item, name, defaultValue, lo, hi);
}

uint8_t ReadByte(YXmlItem& item, const YString& name, uint8_t defaultValue)
{
    // HasAttribute also selects the attribute that GetAttribute without a name reads afterwards,
    // so no other look-up on the item may come between the two.
    if (!item.HasAttribute(name))
        return defaultValue;
    // Out-of-range integers keep the field's width, as the description format defines.
    return uint8_t(item.GetAttribute().ToInteger(10));
}

bool ReadBool(YXmlItem& item, const YString& name, bool defaultValue)
{
    return item.HasAttribute(name) ? item.GetAttribute().ToInteger(10) != 0 : defaultValue;
}

double ReadReal(YXmlItem& item, const YString& name, double defaultValue)
{
    if (!item.HasAttribute(name))
        return defaultValue;
    const double value = item.GetAttribute().ToDouble();
    // Infinity and NaN are replaced here because the callers convert the value to an integer, and
    // std::clamp lets a NaN through.
    return std::isfinite(value) ? value : defaultValue;
}

uint8_t ReadFill(YXmlItem& item, const char* name, uint8_t defaultValue)
{
    const YString text = item.GetAttribute(name, "");
    // An empty attribute counts as an absent one here, unlike in ReadByte, where the presence
    // alone decides.
    return text.IsEmpty() ? defaultValue : uint8_t(YBitmapFill::Parse(text));
}

bool ReadColour(YXmlItem& item, const char* name, YColor& colour)
{
    const YString text = item.GetAttribute(name, "");
    // The colour is left untouched when there is no text, so the caller has to put the default
    // into it beforehand.
    if (text.IsEmpty())
        return false;
    colour.FromText(text);
    return true;
}

template <typename E>
E ReadEnum(YXmlItem& item, const char* name, E defaultValue)
{
    if (!item.HasAttribute(name))
        return defaultValue;
    return E(YEnumNames<E>::Parse(item.GetAttribute()));
}

uint8_t Brightest(const YColor& c)
{
    // This is the highest channel and not the perceived brightness: pure blue (0, 0, 255) counts
    // as 255.
    return std::max({c.red, c.green, c.blue});
}

// The second colour of a gradient: darker by g for a bright colour, brighter for a dark one.
YColor GradientPartner(YColor c, int32_t g)
{
    // The channels are scaled by one factor, which keeps their proportions. With g = 50 the colour
    // (200, 100, 40) becomes (150, 75, 30), and the dark (100, 50, 0) becomes (150, 75, 0). The
    // alpha stays as it is.
    const int x = Brightest(c);
    if (x >= 128)
    {
        const int t = std::max(0, x - g);
        c.red = uint8_t(c.red * t / x);
        c.green = uint8_t(c.green * t / x);
        c.blue = uint8_t(c.blue * t / x);
    }
    else
    {
        const int t = std::min(255, x + g);
        // Black has no proportions to keep and would divide by zero, so it becomes a grey of the
        // brightness g.
        if (x == 0)
            c.red = c.green = c.blue = uint8_t(t);
        else
        {
            c.red = uint8_t(c.red * t / x);
            c.green = uint8_t(c.green * t / x);
            c.blue = uint8_t(c.blue * t / x);
        }
    }
    return c;
}

void PaintFitted(YDrawer& drawer, const YBitmap& bitmap, const YRectT<int>& target, uint8_t alpha,
                 YColorOp op)
{
    // Rectangles include their right and bottom edges, hence the + 1 here and the - 1 in the
    // destination.
    const int32_t tw = target.right - target.left + 1;
    const int32_t th = target.bottom - target.top + 1;
    const int32_t bw = bitmap.GetWidth();
    const int32_t bh = bitmap.GetHeight();
    if (tw < 1 || th < 1 || bw < 1 || bh < 1)
        return;
    int32_t w = bw;
    int32_t h = bh;
    // The bitmap is made smaller when it does not fit but not larger when there is room. One of 64
    // x 32 in a target of 32 x 32 gets the factor 0.5 and is painted as 32 x 16, 8 pixels below
    // the top.
    if (bw > tw || bh > th)
    {
        const double g = std::min(double(tw) / bw, double(th) / bh);
        // A long, thin bitmap could shrink to a side of 0, so at least one pixel is kept.
        w = std::max(1, int32_t(bw * g));
        h = std::max(1, int32_t(bh * g));
    }
    const int32_t left = target.left + (tw - w) / 2;
    const int32_t top = target.top + (th - h) / 2;
    const YRectT<int> dest{left, top, left + w - 1, top + h - 1};
    if (w == bw && h == bh)
        drawer.BitBlt(dest, bitmap, {0, 0}, alpha, op);
    else
        drawer.StretchBlt(dest, bitmap, {0, 0, bw - 1, bh - 1}, alpha, op);
}
} // namespace

// --- Records
// ------------------------------------------------------------------------------------------------

YVector2DT<int> YTexturedImage::StateImage::GetNaturalSize() const
{
    // With a frame value the bitmap is a column of square frames, so one frame is as high as the
    // strip is wide: 32 x 320 counts as 32 x 32.
    return {naturalWidth, frameValue != nullptr ? naturalWidth : naturalHeight};
}

YTexturedImage::StateImageSet::StateImageSet(const StateImageSet& other)
{
    *this = other;
}

// The layers are held by unique pointers, so they are copied one by one with bitmaps of their own.
// The frame value is copied as a pointer: both sets then show the same number, which has to
// outlive both. A field added to the set must be added here by hand.
YTexturedImage::StateImageSet& YTexturedImage::StateImageSet::operator=(const StateImageSet& other)
{
    // Without this test a self-assignment would clear the layers before copying them.
    if (&other == this)
        return *this;
    for (size_t i = 0; i < images.size(); ++i)
    {
        StateImage& image = images[i];
        const StateImage& source = other.images[i];
        image.layers.clear();
        // This copies the shape part as a whole, so new members of ShapeParameters are carried
        // along; the members of StateImage itself follow separately.
        static_cast<ShapeParameters&>(image) = source;
        image.present = source.present;
        image.frameValue = source.frameValue;
        for (const auto& layer : source.layers)
        {
            auto copy = std::make_unique<ImageLayer>();
            copy->parameters = layer->parameters;
            copy->bitmap.CopyFrom(layer->bitmap);
            image.layers.push_back(std::move(copy));
        }
    }
    alphas = other.alphas;
    borderX = other.borderX;
    borderY = other.borderY;
    contentOffsetX = other.contentOffsetX;
    contentOffsetY = other.contentOffsetY;
    layoutBorderX = other.layoutBorderX;
    layoutBorderY = other.layoutBorderY;
    invertWhenClicked = other.invertWhenClicked;
    return *this;
}

// --- Reading
// --------------------------------------------------------------------------------------------------

void YTexturedImage::ReadLayerParameters(LayerParameters& target, YXmlItem& item,
                                         const LayerParameters& defaults)
{
    // The target and the defaults may be the same object, as ReadStateImage passes them. This
    // works because a field's new value depends on no default other than its own; a rule that
    // mixes fields would break it.
    target.minimalWidth = ReadInt(item, "minw", defaults.minimalWidth, 0, kMax);
    target.minimalHeight = ReadInt(item, "minh", defaults.minimalHeight, 0, kMax);
    target.horizontalCorner = ReadInt(item, "hcorner", defaults.horizontalCorner, 0, kMax);
    target.verticalCorner = ReadInt(item, "vcorner", defaults.verticalCorner, 0, kMax);
    target.topBottomFill = ReadFill(item, "hfill", defaults.topBottomFill);
    target.sideFill = ReadFill(item, "vfill", defaults.sideFill);
    target.centreFill = ReadFill(item, "fill", defaults.centreFill);
    for (int i = 0; i < 4; ++i)
    {
        // The four amounts belong to the style's main colours 0 to 3, and the digit is part of the
        // key, as in "changecolortomain0".
        const YString digit = YString::FromInteger(i);
        target.backgroundAmounts[i] =
            ReadByte(item, "changecolortomain" + digit, defaults.backgroundAmounts[i]);
        target.outlineAmounts[i] =
            ReadByte(item, "changerectcolortomain" + digit, defaults.outlineAmounts[i]);
    }
    target.withSaturation = ReadBool(item, "colorizewithsaturation", defaults.withSaturation);
    target.withBrightness = ReadBool(item, "colorizewithbrightness", defaults.withBrightness);
}

void YTexturedImage::ReadShape(ShapeParameters& target, YXmlItem& item, YBaseStyle& style,
                               const ShapeParameters& defaults)
{
    target.naturalWidth = ReadInt(item, "width", defaults.naturalWidth, 0, kMax);
    target.naturalHeight = ReadInt(item, "height", defaults.naturalHeight, 0, kMax);
    target.minimalSizeByCorners = ReadBool(item, "minimalsizebycorners", defaults.minimalSizeByCorners);
    target.cornerSize = ReadInt(item, "cornersize", defaults.cornerSize, 0, kMax);
    target.lineWidth = ReadInt(item, "linewidth", defaults.lineWidth, 0, kMax);
    const YString op = item.GetAttribute("op", "");
    target.op = op.IsEmpty() ? defaults.op : YColorOp::Parse(op);
    target.alpha = ReadByte(item, "alpha", defaults.alpha);
    // The defaults go in first, since ReadColour leaves the colour alone when its key is absent.
    target.fillColour = defaults.fillColour;
    target.outlineColour = defaults.outlineColour;
    ReadColour(item, "color", target.fillColour);
    ReadColour(item, "rectanglecolor", target.outlineColour);
    target.insetX = ReadInt(item, "rectangleborderx", defaults.insetX, 0, kMax);
    target.insetY = ReadInt(item, "rectanglebordery", defaults.insetY, 0, kMax);
    target.offsetX = ReadInt(item, "rectangleofsx", defaults.offsetX);
    target.offsetY = ReadInt(item, "rectangleofsy", defaults.offsetY);
    // The whole integer range is let through here. PaintStateImage uses the lowest 8 bits, so 256
    // gives no gradient and -1 gives 255.
    target.gradientAmount = ReadInt(item, "gradient", defaults.gradientAmount, INT32_MIN, INT32_MAX);
    target.gradientType = ReadEnum(item, "gradienttype", defaults.gradientType);
    target.cornerType = ReadEnum(item, "cornertype", defaults.cornerType);
    target.inversion = ReadEnum(item, "inversion", defaults.inversion);
    // Every reading of shape keys inverts, so a colour inherited from the set is inverted twice.
    if (style.GetInvertColors())
    {
        target.fillColour.InvertLightness();
        target.outlineColour.InvertLightness();
    }
}

void YTexturedImage::ReadImageLayer(ImageLayer& layer, YXmlItem& item, YBaseStyle& style,
                                    const LayerParameters& defaults)
{
    LayerParameters& p = layer.parameters;
    ReadLayerParameters(p, item, defaults);
    // The minimal size must leave at least one pixel between the corners: a corner of 8 raises the
    // minimal width to 17. PaintStateImage relies on this when it passes over layers too large for
    // the target.
    if (p.minimalWidth <= 2 * p.horizontalCorner)
        p.minimalWidth = 2 * p.horizontalCorner + 1;
    if (p.minimalHeight <= 2 * p.verticalCorner)
        p.minimalHeight = 2 * p.verticalCorner + 1;

    YBitmap& bitmap = layer.bitmap;
    // The adjustments from here on build on each other in a fixed order: inversion, contrast and
    // brightness, saturation, main colours. Another order would give other colours for the same
    // description.
    style.LoadBitmap(bitmap, item.GetRequiredAttribute("id"), false);
    if (style.GetInvertColors())
        bitmap.InvertLightness();
    bool changed = false;

    const double contrast = ReadReal(item, "changecontrast", 1.0);
    const double brightness = ReadReal(item, "changebrightness", 0.0);
    // A contrast of 1 and a brightness of 0 change nothing, so the walk over the pixels is left
    // out for them.
    if (std::fabs(contrast - 1.0) > 1e-20 || std::fabs(brightness) > 1e-20)
    {
        // Both values are scaled so that 255 stands for 1.0: a contrast of 1.5 becomes 382 and a
        // brightness of 0.5 becomes 127. The wide limits keep the conversion to an integer defined
        // for extreme input.
        const int32_t c = int32_t(std::clamp(contrast * 255.0, -1e6, 1e6));
        const int32_t b = int32_t(std::clamp(brightness * 255.0, -1e6, 1e6));
        if (YColor* pixels = bitmap.GetPixels())
        {
            // The count is formed in 64 bits, so that the product of width and height cannot
            // overflow. The alpha of the pixels is not touched.
            for (int64_t i = 0; i < int64_t(bitmap.GetWidth()) * bitmap.GetHeight(); ++i)
            {
                YColor& px = pixels[i];
                px.red = ContrastChannel(px.red, c, b);
                px.green = ContrastChannel(px.green, c, b);
                px.blue = ContrastChannel(px.blue, c, b);
            }
            changed = true;
        }
    }
    const double shift = ReadReal(item, "changesaturation", 0.0);
    const double factor = ReadReal(item, "multiplysaturation", 1.0);
    if (std::fabs(shift) > 1e-20 || std::fabs(factor - 1.0) > 1e-20)
    {
        bitmap.AdjustSaturation(int32_t(std::clamp(shift, -255.0, 255.0)),
                                float(std::clamp(factor, -256.0, 256.0)));
        changed = true;
    }
    // The main colours are applied one after the other, so a later one works on the result of the
    // earlier ones.
    for (int i = 0; i < 4; ++i)
    {
        if (p.backgroundAmounts[i] == 0)
            continue;
        YColor toward = style.GetMainColor(i);
        // The main colour's alpha and the amount together give the strength: alpha 255 with amount
        // 128 gives 128, alpha 127 with the same amount gives 64.
        toward.alpha = uint8_t(((toward.alpha + 1) * p.backgroundAmounts[i]) >> 8);
        bitmap.Colorize(toward, p.withSaturation, p.withBrightness);
        changed = true;
    }
    if (changed)
        bitmap.SetChanged(true);
}

void YTexturedImage::ReadStateImage(StateImage& image, YXmlItem& item, YBaseStyle& style, Template& defaults)
{
    ReadShape(image, item, style, defaults.shape);
    // The state's layer keys are written into the caller's template, so that the images below
    // inherit them. The caller must therefore pass a template of its own for each state, or one
    // state's keys would reach the next.
    ReadLayerParameters(defaults.layer, item, defaults.layer);
    image.layers.clear();
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        if (!sub->GetName().EqualsNoCase("image"))
            continue;
        auto layer = std::make_unique<ImageLayer>();
        ReadImageLayer(*layer, *sub, style, defaults.layer);
        image.layers.push_back(std::move(layer));
    }
    // The last layer decides the natural size, as PaintStateImage tries it after the others. A
    // given width of 20 with a last bitmap 32 pixels wide becomes 32.
    if (!image.layers.empty())
    {
        const YBitmap& last = image.layers.back()->bitmap;
        image.naturalWidth = std::max(image.naturalWidth, last.GetWidth());
        image.naturalHeight = std::max(image.naturalHeight, last.GetHeight());
    }
    image.present = true;
    // These are the state's own amounts after the inheritance. Amounts given on a single image
    // change that image's bitmap but not the shape's colours.
    const LayerParameters& p = defaults.layer;
    for (int i = 0; i < 4; ++i)
    {
        const YColor main = style.GetMainColor(i);
        if (p.backgroundAmounts[i] != 0)
            image.fillColour =
                Recolour(image.fillColour, main, p.backgroundAmounts[i], p.withSaturation, p.withBrightness);
        if (p.outlineAmounts[i] != 0)
            image.outlineColour =
                Recolour(image.outlineColour, main, p.outlineAmounts[i], p.withSaturation, p.withBrightness);
    }
    // This replaces the sizes found above, even a given width or height, by the largest minimal
    // size among the layers. Corners of 8 and 5 without other minimal widths give 17 and 11, so
    // the natural width is 17.
    if (!image.layers.empty() && image.minimalSizeByCorners)
    {
        int32_t w = 0;
        int32_t h = 0;
        for (const auto& layer : image.layers)
        {
            w = std::max(w, layer->parameters.minimalWidth);
            h = std::max(h, layer->parameters.minimalHeight);
        }
        image.naturalWidth = w;
        image.naturalHeight = h;
    }
}

void YTexturedImage::ReadStateImageSet(StateImageSet& set, YXmlItem& item, YBaseStyle& style)
{
    Template base;
    ReadLayerParameters(base.layer, item, base.layer);
    const ShapeParameters start;
    ReadShape(base.shape, item, style, start);

    // Both tables are walked with the index that also picks the image and the alpha, so their
    // order must stay that of the StateImageSet indices.
    static const char* const kStates[] = {"normal",  "focused",   "hl",      "focusedhl",
                                          "clicked", "clickedhl", "disabled"};
    static const char* const kAlphas[] = {"normalalpha",  "Focusedalpha",   "HLalpha",      "FocusedHLalpha",
                                          "Clickedalpha", "ClickedHLalpha", "Disabledalpha"};
    for (int i = 0; i < 7; ++i)
    {
        StateImage& image = set.images[i];
        YXmlItem* sub = item.FindSubItem(kStates[i]);
        // The normal image is read even without an item, from an empty one, and then consists of
        // the set's own keys. SelectStateImage relies on this when it falls back to it without a
        // test.
        if (sub != nullptr || i == 0)
        {
            YXmlItem empty("normal");
            // The template is copied for each state because ReadStateImage changes it.
            Template fresh = base;
            ReadStateImage(image, sub != nullptr ? *sub : empty, style, fresh);
        }
        else
        {
            // The set may have been filled before, so old layers are dropped; clearing the mark
            // sends SelectStateImage on to another image.
            image.layers.clear();
            image.present = false;
        }
        // The alpha is read for absent states too: a set without a clicked image can still fade
        // the image shown in its place through "Clickedalpha".
        set.alphas[i] = ReadByte(item, kAlphas[i], 255);
    }
    set.borderX = ReadInt(item, "borderx", 0, 0, kMax);
    set.borderY = ReadInt(item, "bordery", 0, 0, kMax);
    // Content offsets may be negative, to move the content left or up, while the borders start at
    // 0.
    set.contentOffsetX = ReadInt(item, "contentoffsetx", 0);
    set.contentOffsetY = ReadInt(item, "contentoffsety", 0);
    set.layoutBorderX = ReadInt(item, "deflayoutborderx", 0, 0, kMax);
    set.layoutBorderY = ReadInt(item, "deflayoutbordery", 0, 0, kMax);
    set.invertWhenClicked = ReadBool(item, "invertclicked", false);
}

// --- Choosing and painting
// ----------------------------------------------------------------------------------

const YTexturedImage::StateImage& YTexturedImage::SelectStateImage(const StateImageSet& set, uint8_t state)
{
    // The state bits are 1 enabled, 2 focused, 4 highlighted and 8 clicked, and the tests run from
    // the strongest state to the weakest. State 13 tries the clicked highlighted image, then the
    // clicked one, then the highlighted one and at last the normal one.
    const auto& im = set.images;
    const bool highlighted = (state & 4) != 0;
    // A disabled control looks at no other bit, so focus or highlight does not change its image.
    if ((state & 1) == 0)
        return im[StateImageSet::Disabled].present ? im[StateImageSet::Disabled] : im[StateImageSet::Normal];
    if ((state & 8) != 0)
    {
        if (highlighted && im[StateImageSet::ClickedHighlighted].present)
            return im[StateImageSet::ClickedHighlighted];
        if (im[StateImageSet::Clicked].present)
            return im[StateImageSet::Clicked];
    }
    if ((state & 2) != 0)
    {
        if (highlighted && im[StateImageSet::FocusedHighlighted].present)
            return im[StateImageSet::FocusedHighlighted];
        if (im[StateImageSet::Focused].present)
            return im[StateImageSet::Focused];
    }
    if (highlighted && im[StateImageSet::Highlighted].present)
        return im[StateImageSet::Highlighted];
    return im[StateImageSet::Normal];
}

uint8_t YTexturedImage::GetStateAlpha(const StateImageSet& set, uint8_t state)
{
    // Unlike SelectStateImage this does not ask whether the image is present: state 13 in a set
    // with just a normal image paints that image with the clicked highlighted alpha.
    const bool highlighted = (state & 4) != 0;
    if ((state & 1) == 0)
        return set.alphas[StateImageSet::Disabled];
    if ((state & 8) != 0)
        return set.alphas[highlighted ? StateImageSet::ClickedHighlighted : StateImageSet::Clicked];
    if ((state & 2) != 0)
        return set.alphas[highlighted ? StateImageSet::FocusedHighlighted : StateImageSet::Focused];
    return set.alphas[highlighted ? StateImageSet::Highlighted : StateImageSet::Normal];
}

int32_t YTexturedImage::FrameIndex(double value, int32_t frames)
{
    // A NaN must be sorted out before the clamp, which would pass it on to the integer conversion.
    if (frames <= 1 || !std::isfinite(value))
        return 0;
    const double clamped = std::clamp(value, 0.0, 1.0);
    // The value is rounded to the nearest frame: with 10 frames 0.5 gives 0.5 * 9 + 0.5 = 5, and
    // 1.0 gives frame 9, the last one.
    return std::clamp(int32_t(std::floor(clamped * (frames - 1) + 0.5)), 0, frames - 1);
}

void YTexturedImage::PaintStateImage(const StateImage& image, YDrawer& drawer, YRectT<int> target,
                                     uint8_t alpha, bool nineSlice)
{
    const int32_t w = target.right - target.left + 1;
    const int32_t h = target.bottom - target.top + 1;
    if (w < 1 || h < 1)
        return;
    // The first layer that fits is painted and ends the loop, so layers with larger minimal sizes
    // must stand before smaller ones; a layer that fits everywhere hides those behind it. If none
    // fits, the shape below is painted alone.
    for (const auto& layer : image.layers)
    {
        const LayerParameters& p = layer->parameters;
        if (p.minimalWidth > w || p.minimalHeight > h)
            continue;
        const YBitmap& bitmap = layer->bitmap;
        // Adding 1 to one factor keeps full strength exact: 255 and 255 give 255, while 128 with
        // an image alpha of 127 gives 64.
        const uint8_t layerAlpha = uint8_t((alpha * (image.alpha + 1)) >> 8);
        if (!nineSlice)
            PaintFitted(drawer, bitmap, target, layerAlpha, image.op);
        else
        {
            YRectT<int> source{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
            if (image.frameValue != nullptr && bitmap.GetWidth() > 0)
            {
                const int32_t side = bitmap.GetWidth();
                // Frames are squares stacked from the top, and a rest at the bottom is ignored. A
                // strip of 32 x 320 has 10 frames; the value 0.5 selects frame 5, the rows 160 to
                // 191.
                const int32_t frames = bitmap.GetHeight() / side;
                // A strip shorter than one square shows what it has, inside the bitmap.
                if (frames >= 1)
                {
                    const int32_t frame = FrameIndex(*image.frameValue, frames);
                    source = {0, frame * side, side - 1, frame * side + side - 1};
                }
            }
            // Corners larger than half the source would reach outside it: a package may say anything.
            const YVector2DT<int> corner{std::min(p.horizontalCorner, (source.right - source.left + 1) / 2),
                                         std::min(p.verticalCorner, (source.bottom - source.top + 1) / 2)};
            YPaintBitmapBorder(drawer, target, bitmap, source, corner, p.centreFill, p.topBottomFill,
                               p.sideFill, layerAlpha, image.op);
        }
        break;
    }

    // Two fully transparent colours mean that the image has no shape. Otherwise the shape is
    // painted after the layer and so lies over it.
    if (image.fillColour.alpha == 0 && image.outlineColour.alpha == 0)
        return;
    YFramedRectangle shape;
    // The inset draws in both sides while the offset moves the whole shape: a target from 0 to 99
    // with an inset of 2 and an offset of 1 gives 3 to 98.
    shape.rect = {target.left + image.insetX + image.offsetX, target.top + image.insetY + image.offsetY,
                  target.right - image.insetX + image.offsetX, target.bottom - image.insetY + image.offsetY};
    shape.fillColour = image.fillColour;
    shape.fillColour.alpha = uint8_t(((image.fillColour.alpha + 1) * alpha) >> 8);
    shape.borderColour = image.outlineColour;
    shape.borderColour.alpha = uint8_t(((image.outlineColour.alpha + 1) * alpha) >> 8);
    const int32_t g = image.gradientAmount & 0xff;
    // The partner is derived from the fill colour; an amount of 0 makes both ends equal, which
    // paints an even area whatever the gradient type.
    shape.gradientColour = g >= 1 ? GradientPartner(shape.fillColour, g) : shape.fillColour;
    shape.gradientColour.alpha = shape.fillColour.alpha;
    shape.gradientType = image.gradientType;
    shape.cornerType = image.cornerType;
    shape.lineWidth = image.lineWidth;
    shape.cornerSize = image.cornerSize;
    // Copying a translucent shape over a layer would replace the bitmap's pixels instead of
    // letting them show through, so such colours are blended. Without layers the copy operation
    // stays.
    const bool blendCopies = image.op == YColorOp::Copy && !image.layers.empty();
    shape.fillOp = blendCopies && shape.fillColour.alpha < 255 ? YColorOp(YColorOp::Alphablend) : image.op;
    shape.borderOp =
        blendCopies && shape.borderColour.alpha < 255 ? YColorOp(YColorOp::Alphablend) : image.op;
    YPaintFramedRectangle(drawer, shape);
}

void YTexturedImage::PaintSet(const StateImageSet& set, YDrawer& drawer, YRectT<int> target, uint8_t state,
                              bool nineSlice)
{
    PaintStateImage(SelectStateImage(set, state), drawer, target, GetStateAlpha(set, state), nineSlice);
}

bool YTexturedImage::IsControlInverted(const YControl* control)
{
    if (control == nullptr)
        return false;
    // The cast is there because the look-up is made on a control that is not const; the tag is
    // read and not changed.
    YTagBase* tag = const_cast<YControl*>(control)->Tags.Find(YBaseStyle::kInvertedTag);
    return tag != nullptr && tag->GetValue() != 0;
}

void YTexturedImage::SetControlInverted(YControl* control, bool inverted)
{
    if (control == nullptr)
        return;
    // Not inverted is stored as no tag at all, which IsControlInverted reads in the same way as a
    // value of 0.
    if (inverted)
        control->Tags.SetValue(YBaseStyle::kInvertedTag, 1);
    else
        control->Tags.Clear(YBaseStyle::kInvertedTag);
}

bool YTexturedImage::ApplyInversion(const StateImage& image, YControl* control)
{
    // The result is true just for the case that depends on the parent, so a caller can tell that
    // the mark may go stale when the parent's changes.
    switch (image.inversion)
    {
    case YInversion::NotInverted:
        SetControlInverted(control, false);
        return false;
    case YInversion::Inverted:
        SetControlInverted(control, true);
        return false;
    case YInversion::ByTheParent:
        // The parent's mark is read as it stands, so the parent has to be handled before its
        // children. A control without a parent counts as not inverted.
        SetControlInverted(control, control != nullptr && IsControlInverted(control->Parent));
        return true;
    case YInversion::Automatic:
    default:
        // The limit is the same 128 as for gradients: a fill of (128, 0, 0) marks the control as
        // inverted, a grey of 127 does not. Unknown values are treated as automatic.
        SetControlInverted(control, Brightest(image.fillColour) >= 128);
        return false;
    }
}

// --- Colour rules ------------------------------------------------------------------------------------------

YColor YTexturedImage::Recolour(YColor c, YColor k, uint8_t amount, bool withSaturation, bool withBrightness)
{
    // The hue comes from k, and a is the strength of the mix, made of k's alpha and the amount.
    // The alpha of c is kept.
    const int a = ((k.alpha + 1) * amount) >> 8;
    uint8_t hC = 0, sC = 0, vC = 0, hK = 0, sK = 0, vK = 0;
    c.ToHSV(hC, sC, vC);
    k.ToHSV(hK, sK, vK);
    // Without the saturation option the two saturations are multiplied, so a grey stays nearly
    // grey: 200 and 128 give 100.
    const int s = withSaturation ? sK : (sK * (sC + 1)) >> 8;
    int v = vC;
    // A main colour darker than 128 darkens and a brighter one lightens, with the middle nearly
    // neutral. For vC = 200, a vK of 64 gives 101, 127 gives 200 and 200 gives 231.
    if (withBrightness)
        v = vK < 128 ? ((2 * vK + 1) * (vC + 1)) >> 8 : 255 - (((511 - 2 * vK) * (256 - vC)) >> 8);
    YColor n;
    n.FromHSV(hK, uint8_t(s), uint8_t(std::clamp(v, 0, 255)));
    // The weights add up to 255 but the sum is divided by 256, so even a strength of 0 turns 200
    // into 199. ReadStateImage therefore leaves out amounts of 0 instead of calling this for them.
    c.red = uint8_t((n.red * a + c.red * (255 - a)) >> 8);
    c.green = uint8_t((n.green * a + c.green * (255 - a)) >> 8);
    c.blue = uint8_t((n.blue * a + c.blue * (255 - a)) >> 8);
    return c;
}

uint8_t YTexturedImage::ContrastChannel(uint8_t c, int32_t contrast, int32_t brightness)
{
    // The contrast spreads the values around 127, which stays fixed. With a contrast of 382 and no
    // brightness 200 becomes 236 and 50 becomes 12; the limits then keep an overshoot from
    // wrapping around in the byte.
    const int64_t value = (int64_t(c) - 127) * contrast / 255 + brightness + 127;
    return uint8_t(std::clamp<int64_t>(value, 0, 255));
}

// YTexturedStyle: painting captioned backgrounds, sliders, knobs, check boxes and scroll bar locators.
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YControl.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/widgets/YCheckBox.h"

#include <algorithm>
#include <cmath>

namespace
{
// The drawer's clip narrowed to a rectangle; restored when the scope ends. Empty tells that nothing shows.
class ClipScope
{
public:
    // Bounds are inclusive, so a single pixel has right == left and only right < left is empty: 50
    // to 49 shows nothing. In the empty case the drawer keeps its old clip, so callers must test
    // IsEmpty before painting or they would paint the whole of it.
    ClipScope(YDrawer& drawer, const YRectT<int>& kept, const YRectT<int>& rect)
        : m_drawer(drawer)
        , m_kept(kept)
    {
        const YRectT<int> r{std::max(kept.left, rect.left), std::max(kept.top, rect.top),
                            std::min(kept.right, rect.right), std::min(kept.bottom, rect.bottom)};
        m_empty = r.right < r.left || r.bottom < r.top;
        if (!m_empty)
            drawer.SetClipRect(r);
    }
    ~ClipScope()
    {
        // Puts back the caller's rectangle only if the constructor replaced it, so consecutive
        // scopes each start from the same clip.
        if (!m_empty)
            m_drawer.SetClipRect(m_kept);
    }
    bool IsEmpty() const { return m_empty; }

private:
    YDrawer& m_drawer;
    YRectT<int> m_kept;
    bool m_empty = true;
};

int32_t FirstLayerHeight(const YTexturedImage::StateImage& image)
{
    return image.layers.empty() ? 0 : image.layers.front()->bitmap.GetHeight();
}
} // namespace

void YTexturedStyle::PaintCaptionedBackground(const CaptionedSection& section, YControl* c, YDrawer& drawer,
                                              YRectT<int> target, uint8_t state)
{
    const int32_t kind = c->CaptionType;
    // Kinds 1 to 3 index the section's captions as kind - 1; any other kind has no caption and the
    // body fills the whole target.
    if (kind < 1 || kind > 3)
    {
        YTexturedImage::PaintSet(section.body, drawer, target, state);
        return;
    }
    PaintCaptionBand(section, c, drawer, target, state);
    // Comes after the band so that the caption lies on top of it.
    PaintCaption(c, drawer);
}

// Relies on the caller for a caption type of 1 to 3, since the index below is not checked again.
void YTexturedStyle::PaintCaptionBand(const CaptionedSection& section, YControl* c, YDrawer& drawer,
                                      YRectT<int> target, uint8_t state)
{
    const int32_t kind = c->CaptionType;
    const CaptionDescription& caption = section.captions[kind - 1];
    const YRectT<int> band{target.left, target.top, target.right, target.top + caption.imageHeight - 1};
    // Here band and body do not overlap: with a top of 0 and an image height of 20 the band covers
    // rows 0 to 19 and the body starts at row 20. Otherwise the body fills the whole target and
    // shows through translucent parts of the band painted over it.
    if (caption.backgroundUnderCaption)
    {
        YTexturedImage::PaintSet(caption.set, drawer, band, state);
        YTexturedImage::PaintSet(section.body, drawer,
                                 {target.left, band.bottom + 1, target.right, target.bottom}, state);
        return;
    }
    YTexturedImage::PaintSet(section.body, drawer, target, state);
    ClipScope clip(drawer, drawer.GetClipRect(), band);
    if (clip.IsEmpty())
        return;
    // A high caption is laid out from the target's top down to 256 pixels below it, while the clip
    // lets only the band through. The image is thus cut off at the band's height instead of being
    // squeezed into it.
    const YRectT<int> laid = caption.paintHighCaption
                                 ? YRectT<int>{target.left, target.top, target.right, target.top + 256}
                                 : band;
    YTexturedImage::PaintSet(caption.set, drawer, laid, state);
}

// Painting, the mapping of a coordinate to a value and the value button's rectangle all use this
// one computation, so what is drawn and what is hit agree. The track is what the images cover;
// start and end bound the narrower range of the values.
YTexturedStyle::SliderGeometry YTexturedStyle::ComputeSliderGeometry(const SliderSection& section,
                                                                     YRectT<int> r, bool showsValueButton)
{
    SliderGeometry g;
    const int32_t buttonWidth = section.valueButton.images[0].GetNaturalSize().x;
    // The button appears only if the slider is at least 1.3 times as wide: a 30 pixel button needs
    // 39 pixels. The track then ends just left of it.
    if (section.valueButtonEnabled && showsValueButton && (r.right + 1 - r.left) >= 1.3 * buttonWidth)
    {
        g.valueButton = {r.right - buttonWidth, r.top, r.right, r.bottom};
        r.right = g.valueButton.left - 1;
    }
    g.start = r.left + section.borderSize;
    r.left = g.start;
    r.right -= section.borderSize;
    g.end = r.right;
    if (section.pointerEnabled)
    {
        YVector2DT<int> p = section.pointer.images[0].GetNaturalSize();
        const int32_t hr = r.bottom + 1 - r.top;
        // A pointer of height 0 has no aspect to keep: it is not resized.
        if (section.resizePointerY != 0 && p.y > 0 && p.y < hr)
        {
            // The width has to be computed while p.y still holds the natural height. With 30 rows,
            // a 10 by 20 pointer becomes (30 * 11 - 1) / 20 = 16 wide. The 64-bit product avoids
            // overflow, and a pointer already as high as the slider keeps its size.
            if (section.resizePointerX != 0)
                p.x = int32_t((int64_t(hr) * (1 + p.x) - 1) / p.y);
            p.y = hr;
        }
        g.pointerSize = p;
        // Half a pointer is kept free at both ends so that it stays on the track at 0 and 1. For
        // pixels 0 to 99, a border of 2, a pointer 10 wide and a value border of 1, the track is 2
        // to 97, start is 8 and end is 91.
        g.start += p.x / 2;
        g.end -= p.x / 2;
    }
    g.start += section.valueBorderSize;
    g.end -= section.valueBorderSize;
    g.track = r;
    return g;
}

// Returns true if the control's content is still to be painted. With a pointer the content has to
// lie between track and pointer, so the control is painted here and the result is false.
bool YTexturedStyle::PaintSlider(const SliderSection& section, YDrawer& drawer, YControl* c,
                                 YRectT<int> target, uint8_t state, double value1, double value2)
{
    const YRectT<int> kept = drawer.GetClipRect();
    SliderGeometry g = ComputeSliderGeometry(section, target, ShowsValueButton(c));
    if (g.valueButton.right >= g.valueButton.left)
        YTexturedImage::PaintSet(section.valueButton, drawer, g.valueButton, state);
    YRectT<int>& t = g.track;
    const int32_t n = g.end - g.start - 1;
    const auto position = [&](double value, int32_t otherwise)
    {
        // A missing or non-finite value takes the track's edge, so a slider with only value2 is
        // selected from the left. With start 8 and end 91, n is 82 and a value of 0.5 lands on
        // pixel 49.
        return value == kNoValue || !std::isfinite(value)
                   ? otherwise
                   : g.start + int32_t(n * std::clamp(value, 0.0, 1.0));
    };
    const int32_t p1 = position(value1, t.left);
    const int32_t p2 = position(value2, t.right);
    // A pointer that is not fitted to the height may be taller than the track, so the track
    // shrinks to its natural height and is centred: in rows 0 to 29 a track 10 high takes rows 10
    // to 19.
    if (section.pointerEnabled && section.resizePointerY == 0)
    {
        const int32_t h = section.track.images[0].GetNaturalSize().y;
        t.top = (t.top + t.bottom + 1 - h) / 2;
        t.bottom = t.top + h - 1;
    }
    // As an overlay the selector is blended over a complete track. Otherwise the track is left out
    // between p1 and p2, so a translucent selector does not mix with it.
    if (section.selectorOverlay != 0)
        YTexturedImage::PaintSet(section.track, drawer, t, state);
    else
    {
        if (p1 > kept.left)
        {
            // The clip selects the part while the image is still laid out over the whole track;
            // painting into the smaller rectangle would squeeze the image into that part.
            ClipScope clip(drawer, kept, {t.left, t.top, p1 - 1, t.bottom});
            if (!clip.IsEmpty())
                YTexturedImage::PaintSet(section.track, drawer, t, state);
        }
        if (p2 < kept.right)
        {
            ClipScope clip(drawer, kept, {p2 + 1, t.top, t.right, t.bottom});
            if (!clip.IsEmpty())
                YTexturedImage::PaintSet(section.track, drawer, t, state);
        }
    }
    {
        ClipScope clip(drawer, kept, {p1, t.top, p2, t.bottom});
        if (!clip.IsEmpty())
            YTexturedImage::PaintSet(section.selector, drawer, t, state);
    }
    drawer.SetClipRect(kept);
    if (!section.pointerEnabled)
        return true;
    if (c != nullptr)
        c->Paint(drawer);
    const YVector2DT<int> p = g.pointerSize;
    const int32_t top = (t.top + t.bottom + 1 - p.y) / 2;
    const auto paintPointer = [&](int32_t at)
    {
        YTexturedImage::PaintSet(section.pointer, drawer,
                                 {at - p.x / 2, top, at - p.x / 2 + p.x - 1, top + p.y - 1}, state);
    };
    // The second pointer goes first, so the first one is on top where they meet. A value of
    // kNoValue gets no pointer.
    if (value2 != kNoValue)
        paintPointer(p2);
    if (value1 != kNoValue)
        paintPointer(p1);
    return false;
}

double YTexturedStyle::GetSliderValueAt(YControl* c, int32_t coordinate)
{
    const YVector2DT<int> size = c->GetEffectiveSize();
    const SliderGeometry g =
        ComputeSliderGeometry(tracker, {0, 0, size.x - 1, size.y - 1}, ShowsValueButton(c));
    // An empty range has no position: 0, never a division by zero.
    if (g.end <= g.start)
        return 0.0;
    // Not limited to 0 to 1: with start 8 and end 91, coordinate 0 gives -8 / 83, about -0.1. The
    // coordinate is relative to the control's left edge, because the geometry starts at 0.
    return double(coordinate - g.start) / double(g.end - g.start);
}

YRectT<int> YTexturedStyle::GetSliderValueButtonRect(YControl* c)
{
    const YVector2DT<int> size = c->GetEffectiveSize();
    return ComputeSliderGeometry(tracker, {0, 0, size.x - 1, size.y - 1}, ShowsValueButton(c)).valueButton;
}

// With several images the bitmap holds square frames, so its width is the side of one frame;
// otherwise the height is the side. ScaleY is used for both, as in PaintKnob, which must arrive at
// the same side.
int32_t YTexturedStyle::KnobSide(const KnobSection& section)
{
    const YTexturedImage::StateImage& normal = section.body.images[0];
    if (normal.layers.empty())
        return 0;
    const YBitmap& bitmap = normal.layers.front()->bitmap;
    return ScaleY(section.severalImages ? bitmap.GetWidth() : bitmap.GetHeight());
}

YRectT<int> YTexturedStyle::GetKnobContentRect(const KnobSection& section, YControl* c)
{
    const YVector2DT<int> size = c->GetEffectiveSize();
    const int32_t s = KnobSide(section);
    const int32_t top = (size.y - s) / 2;
    const YVector2DT<int> border = GetBorder(c->ControlType, 0);
    const int32_t bx = ScaleX(border.x);
    const int32_t by = ScaleY(border.y);
    // With a value button the knob sits at the left edge and the content starts at its last
    // column, where PaintKnob also places the button before its offset.
    const int32_t left = section.valueButtonEnabled ? s - 1 : 0;
    return {left + bx, top + by, size.x - 1 - bx, top + s - 1 - by};
}

void YTexturedStyle::PaintKnob(KnobSection& section, YDrawer& drawer, YControl* c, uint8_t state,
                               double value)
{
    // NaN and infinities are shown as 0, which keeps them out of the angle and the pixel casts
    // below.
    const double v = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    const YVector2DT<int> size = c->GetEffectiveSize();
    const YTexturedImage::StateImage& normal = section.body.images[0];
    YVector2DT<int> b{0, 0};
    if (!normal.layers.empty())
    {
        b = normal.layers.front()->bitmap.GetSize();
        if (section.severalImages)
            b.y = b.x;
    }
    const int32_t s = ScaleY(b.y);
    const int32_t top = (size.y - s) / 2;
    const int32_t bottom = top + s - 1;
    const int32_t left = section.valueButtonEnabled ? 0 : (size.x - s) / 2;
    const int32_t right = left + s - 1;
    const int32_t cy = (top + bottom) / 2;
    const double pi = 3.14159265358979323846;
    // The base angle is the gap on either side of the bottom, and the pointer runs clockwise
    // between the gaps. With a gap of pi/4, values 0, 0.5 and 1 give -pi/4, pi/2 and 5pi/4;
    // through the negated cosine and sine below, these are lower left, top and lower right.
    const double a = section.baseAngle + v * (2 * pi - 2 * section.baseAngle) - pi / 2;

    if (section.valueButtonEnabled)
    {
        const int32_t vh = ScaleY(FirstLayerHeight(section.valueButton.images[0]));
        const int32_t y0 = cy - vh / 2 + section.valueButtonOffsetY;
        YTexturedImage::PaintSet(section.valueButton, drawer,
                                 {s - 1 + section.valueButtonOffsetX, y0, size.x - 1, y0 + vh - 1}, state);
    }
    YVector2DT<int> f = b;
    if (b.x > 0 && b.y > 0 && s >= 1)
    {
        // The larger ratio decides, so the frame fits the side and keeps its proportions: 40 by 60
        // on a side of 90 gives 60 by 90. The test above keeps zero sizes out of the divisions.
        const double g = 1.0 / std::max(double(b.x) / s, double(b.y) / s);
        f = {int32_t(b.x * g), int32_t(b.y * g)};
    }
    // Stored before the painting because a state image can refer to a frame value by pointer; this
    // write is why the section is not const.
    section.frameValue = v;
    YTexturedImage::PaintSet(section.body, drawer, {left, cy - f.y / 2, right, cy - f.y / 2 + f.y - 1},
                             state);

    if (!section.pointerEnabled)
        return;
    const YTexturedImage::StateImage& pointer = section.selector.images[0];
    YVector2DT<int> p{0, 0};
    if (!pointer.layers.empty())
    {
        p = pointer.layers.front()->bitmap.GetSize();
        // An image with a frame value holds several square frames, so one frame is as high as the
        // bitmap is wide.
        if (pointer.frameValue != nullptr)
            p.y = p.x;
    }
    const int32_t cx = (left + right) / 2;
    // Truncated once before and once after the ratio: for a frame 60 wide, a ratio of 0.8 and a
    // cosine of -0.707, 21.2 becomes 21, then 16.8 becomes 16.
    const int32_t dx = int32_t(std::trunc(-std::cos(a) * (f.x / 2)) * section.selectorRatio);
    const int32_t dy = int32_t(std::trunc(-std::sin(a) * (f.y / 2)) * section.selectorRatio);
    const int32_t x0 = cx + dx - p.x / 2;
    const int32_t y0 = cy + dy - p.y / 2;
    YTexturedImage::PaintSet(section.selector, drawer, {x0, y0, x0 + p.x - 1, y0 + p.y - 1}, state);
}

void YTexturedStyle::PaintCheckBox(YControl* control, YDrawer& drawer, YRectT<int> target, uint8_t state)
{
    // A control that is not a YCheckBox is painted as an unchecked check box.
    auto* box = dynamic_cast<YCheckBox*>(control);
    const bool radio =
        box != nullptr && (box->GetRadioGroup() != nullptr || box->Flags.Get(CheckBoxRadioButton));
    const int32_t value = box != nullptr ? box->GetPaintState() : 0;
    const SwitchSection& section = radio ? radioButton : checkBox;
    YTexturedImage::PaintSet(section.box, drawer, target, state);
    const int32_t bx = section.box.borderX;
    // Radio buttons use the check box's mark width as well, so both kinds centre their marks in a
    // slot of the same width.
    const int32_t onWidth = checkBox.on.images[0].GetNaturalSize().x;
    // A state image of the box's own replaces the mark but still lies on the box background; its
    // slot widens if the image is wider than the mark.
    if (const YContent* image = box != nullptr ? box->GetStateImage(value) : nullptr)
    {
        const int32_t width = YContentGetSize(*image, drawer).x;
        YPaintContent(*image, drawer, {bx, 0, bx + std::max(onWidth, width), target.bottom});
        return;
    }
    const StateImageSet& mark = value == 2 ? section.grayed : value == 0 ? section.off : section.on;
    const YVector2DT<int> m = mark.images[0].GetNaturalSize();
    // Centres the mark in the slot behind the border: with a slot of 16, a mark of 10 and a border
    // of 3, (17 - 10 + 6) / 2 = 6.
    const int32_t x0 = (onWidth + 1 - m.x + 2 * bx) / 2;
    const int32_t y0 = (target.bottom + 1 - m.y) / 2;
    YTexturedImage::PaintSet(mark, drawer, {x0, y0, x0 + m.x - 1, y0 + m.y - 1}, state, false);
}

void YTexturedStyle::PaintScrollBarLocator(YControl* c, YDrawer& drawer, int32_t start, int32_t end,
                                           uint8_t state)
{
    const bool horizontal = c->ControlType == int32_t(YControlType::HScrollBar);
    const ScrollBarSection& section = horizontal ? hScrollBar : vScrollBar;
    bool dark = false;
    if (c->Parent != nullptr)
    {
        const YColor parent = GetColor(1, c->Parent, c->Parent->GetState());
        // The brightest channel decides, not the luminance: (100, 127, 0) counts as dark, while
        // (0, 0, 200) does not. Without a parent the normal locator is used.
        dark = std::max({parent.red, parent.green, parent.blue}) < 128;
    }
    const YVector2DT<int> size = c->GetEffectiveSize();
    // Start and end are inclusive positions along the bar; across it the locator takes the
    // control's full thickness.
    const YRectT<int> rect =
        horizontal ? YRectT<int>{start, 0, end, size.y - 1} : YRectT<int>{0, start, size.x - 1, end};
    YTexturedImage::PaintSet(dark ? section.darkLocator : section.locator, drawer, rect, state);
}

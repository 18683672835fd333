// YTexturedStyle: reading the description's sections in their table order and registering their sizes.
#include "core/YException.h"
#include "gui/styles/YTexturedStyle.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns the XML description of a textured style into image sets, borders and flags, and registers
// how much room control types need. ReadSections drives it: a Read method fills a section, then
// the size is taken from the images just loaded, so reading has to come before registering.
// Sub-items fetched with GetOrAddSubItem are added when missing, so reading can extend the
// description passed in. The first image of a set is the normal state, and the registered sizes
// come from it.
constexpr int32_t kMax = YBaseStyle::kMaximumLength;

// The default range is symmetric because offsets may be negative. Callers that read a length pass
// 0 as the lower bound, and a few slider values pass the full int32 range instead.
int32_t ReadInt(YXmlItem& item, const char* name, int32_t defaultValue, int32_t lo = -kMax, int32_t hi = kMax)
{
    return YBaseStyle::ReadClamped(item, name, defaultValue, lo, hi);
}

bool ReadBool(YXmlItem& item, const char* name, bool defaultValue)
{
    // GetAttribute() takes no name because it returns the attribute that HasAttribute has just
    // found, so no other lookup on the item may come between the two calls. Any number other than
    // 0 counts as true.
    return item.HasAttribute(name) ? item.GetAttribute().ToInteger(10) != 0 : defaultValue;
}

double ReadReal(YXmlItem& item, const char* name, double defaultValue)
{
    if (!item.HasAttribute(name))
        return defaultValue;
    const double value = item.GetAttribute().ToDouble();
    // Infinity and not-a-number are replaced by the default, so they cannot spread into later
    // arithmetic with the angle or ratio.
    return std::isfinite(value) ? value : defaultValue;
}

// A set read from the named sub-item, which is added empty when missing.
void ReadSet(YTexturedStyle::StateImageSet& set, YXmlItem& section, const char* name, YBaseStyle& style)
{
    YTexturedImage::ReadStateImageSet(set, *section.GetOrAddSubItem(name), style);
}
} // namespace

void YTexturedStyle::ReadSections(YXmlItem& d)
{
    using T = YControlType;
    // The window section is only read; unlike the panel after it, it registers no size.
    ReadCaptionedSection(window, *d.GetOrAddSubItem("window"));
    ReadCaptionedSection(panel, *d.GetOrAddSubItem("panel"));
    RaiseSizesTo(int32_t(T::Panel), panel.body);
    ReadCaptionedSection(control, *d.GetOrAddSubItem("control"));
    RaiseSizesTo(int32_t(T::Control), control.body);
    ReadCaptionedSection(edit, *d.GetOrAddSubItem("edit"));
    RaiseSizesTo(int32_t(T::Edit), edit.body);
    ReadCaptionedSection(menu, *d.GetOrAddSubItem("menu"));
    RaiseSizesTo(int32_t(T::Menu), menu.body);
    ReadButtonSection(button, *d.GetOrAddSubItem("button"));
    RaiseSizesTo(int32_t(T::Button), button.image);
    ReadButtonSection(captionButton, *d.GetOrAddSubItem("captionbutton"));
    RaiseSizesTo(int32_t(T::CaptionButton), captionButton.image);
    ReadSwitchSection(radioButton, *d.GetOrAddSubItem("radiobutton"), int32_t(T::CheckBox));
    ReadSwitchSection(checkBox, *d.GetOrAddSubItem("checkbox"), int32_t(T::CheckBox));
    ReadSliderSection(tracker, *d.GetOrAddSubItem("tracker"));
    // Sliders and knobs have their own registering methods because an enabled value button also
    // counts towards their size.
    RegisterSliderSize(tracker, int32_t(T::Tracker));
    ReadSliderSection(progressBar, *d.GetOrAddSubItem("progressbar"));
    RegisterSliderSize(progressBar, int32_t(T::ProgressBar));
    ReadKnobSection(rotator, *d.GetOrAddSubItem("rotator"));
    RegisterKnobSize(rotator, int32_t(T::Rotator));
    ReadKnobSection(knob, *d.GetOrAddSubItem("knob"));
    RegisterKnobSize(knob, int32_t(T::Knob));
    ReadScrollBarSection(hScrollBar, *d.GetOrAddSubItem("hscrollbar"));
    RaiseSizesTo(int32_t(T::HScrollBar), hScrollBar.track);
    ReadScrollBarSection(vScrollBar, *d.GetOrAddSubItem("vscrollbar"));
    RaiseSizesTo(int32_t(T::VScrollBar), vScrollBar.track);
    ReadTabSetSection(tabSet, *d.GetOrAddSubItem("tabset"));
    // The bar and the item both raise the same control type; the selected item's images do not
    // take part.
    RaiseSizesTo(int32_t(T::TabSet), tabSet.bar);
    RaiseSizesTo(int32_t(T::TabSet), tabSet.item);
    ReadTabSetSection(menuBar, *d.GetOrAddSubItem("menubar"));
    RaiseSizesTo(int32_t(T::MenuBar), menuBar.bar);
    RaiseSizesTo(int32_t(T::MenuBar), menuBar.item);

    YXmlItem& checks = *d.GetOrAddSubItem("controlcheckbox");
    LoadIcon(checkIconOn, checks.GetRequiredAttribute("iconon"));
    LoadIcon(checkIconOff, checks.GetRequiredAttribute("iconoff"));
    LoadIcon(checkIconGrayed, checks.GetRequiredAttribute("icongrayed"));
    checkIconAlpha = uint8_t(checks.HasAttribute("alpha") ? checks.GetAttribute().ToInteger(10) : 255);

    YXmlItem& list = *d.GetOrAddSubItem("listcontrol");
    ReadSet(listSelector, list, "selector", *this);
    ReadSet(listSelectedItem, list, "selecteditem", *this);
    // This is the same sub-item that filled the menu section above, now read for its two selection
    // sets.
    YXmlItem& menuItem = *d.GetOrAddSubItem("menu");
    ReadSet(menuSelector, menuItem, "selector", *this);
    ReadSet(menuSelectedItem, menuItem, "selecteditem", *this);
    YXmlItem& tree = *d.GetOrAddSubItem("treecontrol");
    treeInvertLineColour = uint8_t(ReadBool(tree, "invertlinecolor", false) ? 1 : 0);
    treeCrossOffset = ReadInt(tree, "parentcrossoffset", 3);
    YXmlItem& splitter = *d.GetOrAddSubItem("splitter");
    ReadSet(vSplitter, splitter, "vimage", *this);
    ReadSet(hSplitter, splitter, "himage", *this);
}

void YTexturedStyle::RaiseSizesTo(int32_t type, const StateImageSet& set)
{
    RaiseSizes(type, set.images[0].GetNaturalSize());
}

// The order of the names fixes the index: captions[0] is the small caption, captions[1] the normal
// one and captions[2] the large one.
void YTexturedStyle::ReadCaptionedSection(CaptionedSection& section, YXmlItem& item)
{
    ReadSet(section.body, item, "image", *this);
    const char* const names[] = {"smallcaption", "normalcaption", "largecaption"};
    for (int i = 0; i < 3; ++i)
        ReadCaption(section.captions[i], *item.GetOrAddSubItem(names[i]));
}

void YTexturedStyle::ReadCaption(CaptionDescription& caption, YXmlItem& item)
{
    // The caption's images are described on the item itself, not in an "image" sub-item as in the
    // other sections.
    YTexturedImage::ReadStateImageSet(caption.set, item, *this);
    caption.textBlackOrWhite = ReadBool(item, "captiontextcolorbw", true);
    caption.font = YEnumNames<YStdFont>::Parse(item.GetAttribute("captionfont", ""));
    const int32_t height =
        int32_t(std::clamp<int64_t>(item.GetRequiredAttribute("captionheight").ToInteger(10), 0, kMax));
    caption.topBorder = ReadInt(item, "topborder", 0, 0, kMax);
    // The default is the caption height before scaling. With captionheight 20 and no
    // captionimageheight, both start at 20 and are each scaled once at the end; scaling the height
    // earlier would scale the image height twice.
    const int32_t imageHeight = ReadInt(item, "captionimageheight", height, 0, kMax);
    caption.contentTop = ReadInt(item, "contenttopborder", 0, 0, kMax);
    caption.contentBottom = ReadInt(item, "contentbottomborder", 0, 0, kMax);
    caption.contentLeft = ReadInt(item, "contentleftborder", 0, 0, kMax);
    caption.contentRight = ReadInt(item, "contentrightborder", 0, 0, kMax);
    caption.textOffset = ReadInt(item, "captiontextoffset", 0);
    caption.backgroundUnderCaption = ReadBool(item, "backgroundundercaption", false);
    caption.paintHighCaption = ReadBool(item, "painthighcaption", true);
    caption.centreText = ReadBool(item, "centertext", true);
    caption.imageHeight = ScaleY(imageHeight);
    caption.captionHeight = ScaleY(height);
}

void YTexturedStyle::ReadButtonSection(ButtonSection& section, YXmlItem& item)
{
    ReadSet(section.image, item, "image", *this);
    section.contentMoveX = ReadInt(item, "contentmovex", 0);
    section.contentMoveY = ReadInt(item, "contentmovey", 0);
}

// Registers its own sizes, which is why it takes the type: the box and the "on" images raise it,
// while the "off" and "grayed" images are only read.
void YTexturedStyle::ReadSwitchSection(SwitchSection& section, YXmlItem& item, int32_t type)
{
    ReadSet(section.box, item, "image", *this);
    RaiseSizesTo(type, section.box);
    ReadSet(section.on, item, "on", *this);
    RaiseSizesTo(type, section.on);
    ReadSet(section.off, item, "off", *this);
    ReadSet(section.grayed, item, "grayed", *this);
    section.contentSpace = ReadInt(item, "contentspace", 2, 0, kMax);
}

// Reads the value button and widens its normal state to at least 60 before scaling: a width of 40
// is scaled as 60, while 80 is scaled as 80. The result is then limited to kMax.
void YTexturedStyle::ReadValueButton(StateImageSet& set, YXmlItem& item)
{
    ReadSet(set, item, "valuebutton", *this);
    YTexturedImage::StateImage& normal = set.images[0];
    // An image without layers has no front layer to adjust, but its natural width below is still
    // raised.
    if (!normal.layers.empty())
    {
        int32_t& minimal = normal.layers.front()->parameters.minimalWidth;
        minimal = std::min(ScaleX(std::max(minimal, 60)), kMax);
    }
    normal.naturalWidth = std::min(ScaleX(std::max(normal.naturalWidth, 60)), kMax);
}

void YTexturedStyle::ReadSliderSection(SliderSection& section, YXmlItem& item)
{
    ReadSet(section.track, item, "image", *this);
    ReadSet(section.selector, item, "selector", *this);
    section.selectorOverlay = ReadInt(item, "selectoroverlay", 0, INT32_MIN, INT32_MAX);
    section.borderSize = ReadInt(item, "bordersize", 0, 0, kMax);
    section.valueBorderSize = ReadInt(item, "valuebordersize", 0, 0, kMax);
    section.valueButtonEnabled = ReadBool(item, "enablevaluebutton", false);
    // When the flag is off, the value button set is not touched and may hold what it held before.
    // Code using it has to test valueButtonEnabled first, as RegisterSliderSize does. The pointer
    // fields below follow the same rule with pointerEnabled.
    if (section.valueButtonEnabled)
        ReadValueButton(section.valueButton, item);
    section.pointerEnabled = ReadBool(item, "enablepointer", false);
    if (section.pointerEnabled)
    {
        section.resizePointerX = ReadInt(item, "resizepointerx", 0, INT32_MIN, INT32_MAX);
        section.resizePointerY = ReadInt(item, "resizepointery", 0, INT32_MIN, INT32_MAX);
        ReadSet(section.pointer, item, "pointer", *this);
    }
}

void YTexturedStyle::ReadKnobSection(KnobSection& section, YXmlItem& item)
{
    // Both sets are emptied first because their sub-items are optional here: FindSubItem can
    // return null, and images from an earlier read would otherwise remain.
    section.body = StateImageSet();
    section.selector = StateImageSet();
    if (YXmlItem* body = item.FindSubItem("image"))
        YTexturedImage::ReadStateImageSet(section.body, *body, *this);
    if (YXmlItem* selector = item.FindSubItem("selector"))
        YTexturedImage::ReadStateImageSet(section.selector, *selector, *this);
    section.baseAngle = ReadReal(item, "baseangle", 0.7853981633974483);
    section.selectorRatio = ReadReal(item, "selectorratio", 0.5);
    section.valueButtonEnabled = ReadBool(item, "enablevaluebutton", false);
    section.pointerEnabled = ReadBool(item, "enablepointer", false);
    section.severalImages = ReadBool(item, "enablemultiimage", false);
    section.frameValue = 0.0;
    // With several images, each body state points at this section's own frameValue, so one change
    // of that number reaches all of them. The section must stay where it is: a copy's images would
    // still point at the original's value. Without the flag the pointer is cleared.
    for (YTexturedImage::StateImage& image : section.body.images)
        image.frameValue = section.severalImages ? &section.frameValue : nullptr;
    section.valueButtonOffsetX = ReadInt(item, "valuebuttonoffsetx", 0);
    section.valueButtonOffsetY = ReadInt(item, "valuebuttonoffsety", 0);
    if (section.valueButtonEnabled)
        ReadValueButton(section.valueButton, item);
}

void YTexturedStyle::ReadScrollBarSection(ScrollBarSection& section, YXmlItem& item)
{
    ReadSet(section.track, item, "image", *this);
    ReadSet(section.locator, item, "locator", *this);
    // The dark sets are optional and fall back to a copy of the ordinary ones, so the track and
    // locator have to be read before this point.
    if (YXmlItem* dark = item.FindSubItem("imagedark"))
        YTexturedImage::ReadStateImageSet(section.darkTrack, *dark, *this);
    else
        section.darkTrack = section.track;
    if (YXmlItem* dark = item.FindSubItem("locatordark"))
        YTexturedImage::ReadStateImageSet(section.darkLocator, *dark, *this);
    else
        section.darkLocator = section.locator;
    section.arrowSize =
        int32_t(std::clamp<int64_t>(item.GetRequiredAttribute("arrowsize").ToInteger(10), 0, kMax));
    const YTexturedImage::StateImage& normal = section.locator.images[0];
    // Stays 0 when the normal locator image has no layers.
    section.locatorLength = 0;
    if (!normal.layers.empty())
    {
        const YBitmap& bitmap = normal.layers.front()->bitmap;
        // Depends on whether the image is driven by a frame value. A 16 by 40 bitmap gives 16 with
        // a frame value and 40 without one.
        section.locatorLength = normal.frameValue != nullptr ? bitmap.GetWidth() : bitmap.GetHeight();
    }
}

void YTexturedStyle::ReadTabSetSection(TabSetSection& section, YXmlItem& item)
{
    ReadSet(section.bar, item, "image", *this);
    ReadSet(section.item, item, "item", *this);
    ReadSet(section.selectedItem, item, "selecteditem", *this);
}

void YTexturedStyle::RegisterSliderSize(const SliderSection& section, int32_t type)
{
    // The value button is counted beside the track: widths add up and the larger height wins. A
    // 100 by 20 track with a 60 by 24 button gives 160 by 24.
    YVector2DT<int> size = section.track.images[0].GetNaturalSize();
    if (section.valueButtonEnabled)
    {
        const YVector2DT<int> button = section.valueButton.images[0].GetNaturalSize();
        size.x = std::min(size.x + button.x, kMax);
        size.y = std::max(size.y, button.y);
    }
    RaiseSizes(type, size);
}

void YTexturedStyle::RegisterKnobSize(const KnobSection& section, int32_t type)
{
    YVector2DT<int> size{0, 0};
    const YTexturedImage::StateImage& normal = section.valueButton.images[0];
    // Only the value button's first bitmap counts here, not the knob body. Without an enabled
    // button that has a layer, the size stays 0 by 0.
    if (section.valueButtonEnabled && !normal.layers.empty())
        size = normal.layers.front()->bitmap.GetSize();
    // The minimal size is overwritten, even with 0 by 0, while the standard size below can only
    // grow.
    m_minimalSizes[type] = size;
    YVector2DT<int>& standard = m_standardSizes[type];
    standard.x = std::max(standard.x, size.x);
    standard.y = std::max(standard.y, ScaleY(size.y));
}

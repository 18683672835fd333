// YTexturedImage: the state image sets of the textured style: reading, recolouring, choosing and painting.
#pragma once

#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "graphics/YColorOp.h"
#include "graphics/YRectT.h"
#include "text/YControlVocabulary.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class YBaseStyle;
class YControl;
class YDrawer;
class YXmlItem;

// The unit of every textured section: one image per paint state (normal, focused, highlighted, focused
// and highlighted, clicked, clicked and highlighted, disabled), each a list of nine-slice bitmap layers
// under a generated rectangle shape, with alphas, borders and content offsets. Every recolouring,
// contrast, brightness, saturation and lightness change is applied once while reading; painting only
// chooses, slices and blends. Main thread.
class YTexturedImage
{
public:
    // Parameters of one bitmap layer, and the defaults inherited by the layers below an item.
    struct LayerParameters
    {
        int32_t minimalWidth = 0;
        int32_t minimalHeight = 0;
        int32_t horizontalCorner = 0;
        int32_t verticalCorner = 0;
        uint8_t topBottomFill = 0;
        uint8_t sideFill = 0;
        uint8_t centreFill = 0;
        std::array<uint8_t, 4> backgroundAmounts{};
        std::array<uint8_t, 4> outlineAmounts{};
        bool withSaturation = true;
        bool withBrightness = true;
    };

    // A layer: its parameters and its bitmap.
    struct ImageLayer
    {
        LayerParameters parameters;
        YBitmap bitmap;
    };

    // The generated part of a state image and its sizes (what a template passes on).
    struct ShapeParameters
    {
        int32_t naturalWidth = 0;
        int32_t naturalHeight = 0;
        bool minimalSizeByCorners = false;
        int32_t cornerSize = 0;
        int32_t lineWidth = 1;
        YColorOp op = YColorOp::Alphablend;
        uint8_t alpha = 255;
        YColor fillColour{0, 0, 0, 0};
        YColor outlineColour{0, 0, 0, 0};
        int32_t insetX = 0;
        int32_t insetY = 0;
        int32_t offsetX = 0;
        int32_t offsetY = 0;
        int32_t gradientAmount = 16;
        YGradientType gradientType = YGradientType::VerticalDouble;
        YCornerType cornerType = YCornerType::Round;
        YInversion inversion = YInversion::Automatic;
    };

    // The image of one paint state.
    struct StateImage : ShapeParameters
    {
        bool present = false;
        std::vector<std::unique_ptr<ImageLayer>> layers;
        // The frame chooser of a strip of square frames; owned by the section; null when none.
        const double* frameValue = nullptr;

        // (natural width, natural height), or (natural width, natural width) with a frame value.
        YVector2DT<int> GetNaturalSize() const;
    };

    // The seven state images in order, their alphas, borders, offsets and the clicked inversion.
    struct StateImageSet
    {
        enum State
        {
            Normal = 0,
            Focused = 1,
            Highlighted = 2,
            FocusedHighlighted = 3,
            Clicked = 4,
            ClickedHighlighted = 5,
            Disabled = 6,
        };
        std::array<StateImage, 7> images;
        std::array<uint8_t, 7> alphas{255, 255, 255, 255, 255, 255, 255};
        int32_t borderX = 0;
        int32_t borderY = 0;
        int32_t contentOffsetX = 0;
        int32_t contentOffsetY = 0;
        int32_t layoutBorderX = 0;
        int32_t layoutBorderY = 0;
        bool invertWhenClicked = false;

        StateImageSet() = default;
        // A deep copy (every layer and bitmap copied).
        StateImageSet(const StateImageSet& other);
        StateImageSet& operator=(const StateImageSet& other);
        StateImageSet(StateImageSet&&) = default;
        StateImageSet& operator=(StateImageSet&&) = default;
    };

    // The layer and shape template of a set item or a state item.
    struct Template
    {
        LayerParameters layer;
        ShapeParameters shape;
    };

    // Reads a set from an item (a missing "id" on a layer and unknown fill or operation names throw).
    static void ReadStateImageSet(StateImageSet& set, YXmlItem& item, YBaseStyle& style);
    // Reads one state image; `defaults` takes the item's layer keys in place.
    static void ReadStateImage(StateImage& image, YXmlItem& item, YBaseStyle& style, Template& defaults);
    static void ReadLayerParameters(LayerParameters& target, YXmlItem& item, const LayerParameters& defaults);
    static void ReadShape(ShapeParameters& target, YXmlItem& item, YBaseStyle& style,
                          const ShapeParameters& defaults);
    static void ReadImageLayer(ImageLayer& layer, YXmlItem& item, YBaseStyle& style,
                               const LayerParameters& defaults);

    // The image to paint in a paint state (1 enabled, 2 focused, 4 highlighted, 8 clicked); never null.
    static const StateImage& SelectStateImage(const StateImageSet& set, uint8_t state);
    // The alpha of a paint state, whichever image was chosen.
    static uint8_t GetStateAlpha(const StateImageSet& set, uint8_t state);
    // Paints the image into the inclusive rectangle: the first layer that fits (nine-sliced, or fitted
    // and centred when `nineSlice` is off), then the shape when one of its colours shows.
    static void PaintStateImage(const StateImage& image, YDrawer& drawer, YRectT<int> target, uint8_t alpha,
                                bool nineSlice);
    // Chooses, and paints the set's image and alpha for a state into the rectangle (nine-sliced).
    static void PaintSet(const StateImageSet& set, YDrawer& drawer, YRectT<int> target, uint8_t state,
                         bool nineSlice = true);
    // Sets the control's inverted-colours flag from the image's inversion; true for "By the parent".
    static bool ApplyInversion(const StateImage& image, YControl* control);
    // Whether a control's inverted-colours flag is set.
    static bool IsControlInverted(const YControl* control);
    static void SetControlInverted(YControl* control, bool inverted);

    // C recoloured toward K by `amount` (0..255), with or without K's saturation and brightness.
    static YColor Recolour(YColor c, YColor k, uint8_t amount, bool withSaturation, bool withBrightness);
    // The contrast and brightness change of a channel: ((c - 127) * C) / 255 + B + 127, clamped.
    static uint8_t ContrastChannel(uint8_t c, int32_t contrast, int32_t brightness);
    // The frame of a strip: round half up of value * (frames - 1), inside 0..frames - 1.
    static int32_t FrameIndex(double value, int32_t frames);
};

// YLayoutCorner: four bands and four corner cells framing the owner's remaining rectangle.
#pragma once

#include "gui/layouts/YLayoutSide.h"

// Frames the remaining rectangle with a left and a right column and a top and a bottom row (client
// layouts of their own, not in the owner's list) and four corner cells of at most one control each;
// passes the middle on. Controls reach it only through a child element's "target" ("corner0" to
// "corner3": top-left, top-right, bottom-left, bottom-right; "left", "top", "right", "bottom": a band)
// or through a band's own operations. Scroll views put their scroll bars in the bottom and right bands.
class YLayoutCorner : public YLayout
{
public:
    // Appends itself to the owner's layouts; bands with space 0 and default borders -1, no corners.
    explicit YLayoutCorner(YControl* owner);

    // Reads the required "target" and puts the control in that corner or band.
    void LoadControlXml(YControl* control, YXmlItem& item) override;
    // Does nothing: a control needs a target.
    int AddControl(YControl*) override { return -1; }
    // Also empties the corner that held the control.
    void DetachControl(YControl* control) override;
    YRectT<int> Arrange(YControl* owner, YRectT<int> rect) override;
    void ComputeSize(YControl* owner, YLayoutSizes& sizes, const SizeComputer& computer) override;
    uint8_t GetStretchFlags() override;

    // The band thicknesses and least inner size: left, top, right, bottom, inner width, inner height.
    struct BandSizes
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
        int32_t innerWidth = 0;
        int32_t innerHeight = 0;
    };
    BandSizes GetBandSizes(YControl* owner);
    // Puts `control` (or nothing) in corner 0 to 3, detaching the one there.
    void SetCorner(int corner, YControl* control);

    YLayoutVertical leftBand{nullptr};
    YLayoutVertical rightBand{nullptr};
    YLayoutHorizontal topBand{nullptr};
    YLayoutHorizontal bottomBand{nullptr};
    // Top-left, top-right, bottom-left, bottom-right.
    YControl* corners[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    bool Shown(int corner) const;
};

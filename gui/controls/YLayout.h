// YLayout: the placement strategy a control keeps for some of its children, and its size computers.
#pragma once

#include "core/YObject.h"
#include "graphics/YRectT.h"

#include <cstdint>
#include <vector>

class YControl;
class YXmlItem;

// The eight running values of a size pass: room consumed along the edges, the minimal remaining
// rectangle, and the part of each band's trailing spacing that enlarged the owner.
struct YLayoutSizes
{
    int32_t consumedX = 0;
    int32_t consumedY = 0;
    int32_t restX = 0;
    int32_t restY = 0;
    int32_t gapLeft = 0;
    int32_t gapTop = 0;
    int32_t gapRight = 0;
    int32_t gapBottom = 0;
};

// A layout places controls of its owner (it never owns them) in a band of the owner's client rectangle
// and passes the rest on; the owner deletes its layouts before its children. Constructing a layout with
// an owner hands it to the owner's list (the owner deletes it). Layouts take no lock: they run inside
// the owner's passes under the window's lock, on the main thread.
class YLayout : public YObject
{
public:
    // Outer extents (twice the layout border included) of a control for one size computation.
    class SizeComputer
    {
    public:
        virtual ~SizeComputer() = default;
        virtual int32_t GetWidth(const YControl* control) const = 0;
        virtual int32_t GetHeight(const YControl* control) const = 0;
    };
    // Current sizes (minimal ones for plastic controls, collapsed ones while collapsed).
    class CurrentSizeComputer final : public SizeComputer
    {
    public:
        int32_t GetWidth(const YControl* control) const override;
        int32_t GetHeight(const YControl* control) const override;
    };
    // Minimal sizes, raised to the current ones along axes that do not stretch.
    class MinimalSizeComputer final : public SizeComputer
    {
    public:
        int32_t GetWidth(const YControl* control) const override;
        int32_t GetHeight(const YControl* control) const override;
    };

    // Appends itself to `owner`'s layouts (the owner takes it) when the owner is not null.
    explicit YLayout(YControl* owner);
    YLayout(const YLayout&) = delete;
    YLayout& operator=(const YLayout&) = delete;
    // Detaches every remaining control.
    ~YLayout() override;

    // Reads "layoutspace", "deflayoutborderx", "deflayoutbordery" when present.
    virtual void LoadXml(YXmlItem& item);
    // Reads a child element's layout attributes after the control was added. Base: nothing.
    virtual void LoadControlXml(YControl* /*control*/, YXmlItem& /*item*/) {}
    // Appends the control (InLayout, default borders, owner layout); its index. No duplicate test.
    virtual int AppendControl(YControl* control);
    // Removes the control; "Index out of range." when the layout does not hold it.
    virtual void DetachControl(YControl* control);
    // AppendControl, then the placement word 0.
    virtual int AddControl(YControl* control);
    virtual void RemoveControl(YControl* control) { DetachControl(control); }
    // The grid's spans; nothing elsewhere.
    virtual void SetSpan(YControl* /*control*/, int /*span*/, bool /*advance*/) {}
    // Places the layout's controls in `rect` and returns what is left.
    virtual YRectT<int> Arrange(YControl* /*owner*/, YRectT<int> rect) { return rect; }
    // Updates the running values of a size pass.
    virtual void ComputeSize(YControl* /*owner*/, YLayoutSizes& /*sizes*/, const SizeComputer& /*computer*/)
    {
    }
    virtual void ComputeMinimalSize(YControl* owner, YLayoutSizes& sizes);
    virtual void ComputeCurrentSize(YControl* owner, YLayoutSizes& sizes);
    // Bit 0: the owner may usefully grow horizontally because of this layout; bit 1 vertically.
    virtual uint8_t GetStretchFlags() { return 0; }

    // Style "deflayoutspace" plus the layout's space; 0 without controls.
    int32_t GetSpace() const;
    // Style "defgridlayoutspace" plus the layout's space; 0 without controls.
    int32_t GetGridSpace() const;

    const std::vector<YControl*>& GetControls() const { return m_controls; }
    int32_t space = 0;
    int32_t defaultBorderX = -1;
    int32_t defaultBorderY = -1;

protected:
    std::vector<YControl*> m_controls;
};

// YScrollBar: an integer position in a range with a page size, moved by the mouse, the wheel and keys.
#pragma once

#include "gui/controls/YControl.h"

// The style paints the bar (types "hscrollbar" and "vscrollbar") and hands left-button messages and
// cursor questions back with its arrow length (TrackMouse, GetCursorAt); the bar keeps the values and
// the thumb of the last paint. User actions post OnChange when the position changed. Setters take the
// window lock in write mode.
class YScrollBar : public YControl
{
public:
    // Orientation 1 horizontal, anything else vertical. The values are stored unchecked, then the
    // position is set (clamped) without notification.
    YScrollBar(YControl* parent, const YString& id, int32_t orientation = 0, int32_t minimum = 0,
               int32_t maximum = 100, int32_t position = 0, int32_t pageSize = 10, int32_t increase = 1);

    void SetOrientation(int32_t orientation);
    bool IsHorizontal() const { return ControlType == int32_t(YControlType::HScrollBar); }
    // Page size clamped to 0 .. the range, position into the range; enables the bar when the page is
    // smaller than the range; repaints; with `notify` posts OnChange whether changed or not.
    void SetRange(int32_t minimum, int32_t maximum, int32_t position, int32_t pageSize, bool notify);
    // Clamps and stores; on a change repaints and, with `notify`, posts OnChange.
    void SetPosition(int32_t position, bool notify);
    void StepBackward(bool notify);
    void StepForward(bool notify);
    void PageBackward(bool notify);
    void PageForward(bool notify);
    void MoveToMinimum(bool notify);
    void MoveToMaximum(bool notify);
    // Range 0..100, page 100, position 0, disabled.
    void ResetRange(bool notify);

    // The thumb's first and last pixel along the axis (bar coordinates) for the style's arrow length
    // and least thumb length; stored for the hit tests.
    void ComputeThumb(int32_t arrowLength, int32_t minimalThumbLength);
    // A left press, release or held move (window coordinates) against the last thumb.
    void TrackMouse(int32_t arrowLength, const YControlMessage* message);
    // The cursor at a point in bar coordinates.
    int32_t GetCursorAt(int32_t arrowLength, YVector2DT<int> point);
    // The bar's length along its axis (the collapsed extent while collapsed, when set).
    int32_t GetLength() const;

    void LoadXml(YXmlItem& item) override;
    void ResetToDefault() override {}
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    int32_t position = 0;
    int32_t pageSize = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t increase = 1;
    int32_t thumbStart = 0;
    int32_t thumbEnd = 0;
    int32_t grabOffset = -1;
    bool dragging = false;

private:
    void Repaint();
    void PageTowards(int32_t p, bool notify);
};

// Round half up, as the bar's geometry rounds.
int32_t YRoundHalfUp(double value);

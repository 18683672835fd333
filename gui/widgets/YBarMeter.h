// YBarMeter: a level meter drawn as a bar of small segments, lit by ranges bound to live readings.
#pragma once

#include "core/YMeterAtomic.h"
#include "graphics/YColor.h"
#include "gui/controls/YControl.h"

#include <vector>

class YButton;

// A bar over Minimum..Maximum, horizontal when wider than high, else vertical growing upwards. Each
// paint fills the unlit background faintly and then the active ranges in list order; the ranges read
// their bound readings (written by the meters on the audio thread) with relaxed loads, no lock. The
// ranges are owned by their creator. An optional text button raises OnTextClick. Main thread.
class YBarMeter : public YControl
{
public:
    class Range
    {
    public:
        virtual ~Range() = default;
        virtual void Paint(YBarMeter& bar, YDrawer& drawer) = 0;
        virtual void Update() = 0;
    };

    // A lit stretch Start..End in value units, read from its sources at every paint (a null source keeps
    // the value set directly).
    class RangeBase : public Range
    {
    public:
        void Update() override;
        // Whether both ends are finite numbers (a range with another end paints nothing).
        bool IsFinite() const;

        bool Active = true;
        double Start = 0;
        double End = 0;
        const YMeterAtomic<double>* StartSource = nullptr;
        const YMeterAtomic<double>* EndSource = nullptr;
    };

    // Two colours split at Threshold. A colour with alpha 0 is the style colour of its index.
    class Range2Colors : public RangeBase
    {
    public:
        void Paint(YBarMeter& bar, YDrawer& drawer) override;

        int32_t ColorIds[2] = {1, 2};
        YColor Colors[2] = {YColor(255, 255, 255, 0), YColor(255, 255, 255, 0)};
        double Threshold = 0.5;
    };

    // Three colours split at Threshold1 and Threshold2.
    class Range3Colors : public RangeBase
    {
    public:
        void Paint(YBarMeter& bar, YDrawer& drawer) override;

        int32_t ColorIds[3] = {1, 1, 2};
        YColor Colors[3] = {YColor(255, 255, 255, 0), YColor(255, 255, 255, 0), YColor(255, 255, 255, 0)};
        double Threshold1 = 1.0 / 3;
        double Threshold2 = 2.0 / 3;
    };

    // With text: a button "text" of the given font beside the bar (at its right with `textWidth`, else
    // below it with `textHeight`).
    YBarMeter(YControl* parent, const YString& id, bool withText = false, bool textAtRight = false,
              int32_t textFont = 0, int32_t textWidth = 0, int32_t textHeight = 0);

    // Paints the stretch from..to (value units) in one colour, segment by segment, into the content
    // rectangle. Nothing for an empty or non-finite stretch or a range whose maximum is not above its
    // minimum.
    void PaintRange(YDrawer& drawer, YColor colour, double from, double to);

    YVector2DT<int> GetContentSize() override { return {10, 10}; }
    // Grows both ways.
    int32_t GetStretchFlags() override { return 3; }
    void Paint(YDrawer& drawer) override;

    double Minimum = 0;
    double Maximum = 1;
    int32_t SegmentSize = 3;
    YButton* TextButton = nullptr;
    std::vector<Range*> Ranges;
    YOnNotifyEvent OnTextClick;

private:
    void TextClicked(YOnClickParams* params);
};

// The colour a segment runs to: 32 lighter for a dark colour (channels scaled to the brightest plus
// 32), 32 darker for a light one; black becomes (32, 32, 32). Alpha kept.
YColor YBarMeterSegmentEnd(YColor colour);
// A colour's explicit value when its alpha is set, else the drawer's style colour of the index.
YColor YBarMeterColor(YDrawer& drawer, YColor explicitColour, int32_t colourId);

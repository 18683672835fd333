// YProgressBar: how far a long operation has got, as a bar the style paints and a percentage text.
#pragma once

#include "gui/controls/YControl.h"

// A value between a minimum and a maximum (either side may be passed). The style paints the bar for the
// type "progressbar" from GetValue; the control writes the percentage on top. Grows horizontally only.
class YProgressBar : public YControl
{
public:
    YProgressBar(YControl* parent, const YString& id, double minimum = 0, double maximum = 100);

    // (v - minimum) / (maximum - minimum), unclamped; 1 when both ends are equal (read lock).
    double Normalize(double v) const;
    // The position of the value (read lock).
    double GetValue() const;
    // Repaints the whole bar when the shown percentage changes, else the strip between the fill edges
    // (write lock). The same value does nothing.
    void SetValue(double value);
    // Sets the range, then the value (write lock); a new range that changes the percentage shown repaints
    // the whole bar, the value repaints as SetValue does.
    void SetProgress(double minimum, double maximum, double value);
    // The percentage shown: GetValue x 100 rounded half up.
    int32_t GetPercent() const;

    void LoadXml(YXmlItem& item) override;
    int32_t GetStretchFlags() override { return 1; }
    void Paint(YDrawer& drawer) override;
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }

    double minimum = 0;
    double maximum = 100;
    double value = 0;
};

// YAxisRendererIntegers and YAxisRendererPercents: axis renderers of stepped integer and percent marks.
#pragma once

#include "gui/graphs/YAxisRenderer.h"

// Marks first, first + step, ... last spread over 0..1 (YAxisRendererList::SetIntegerMarks).
class YAxisRendererIntegers : public YAxisRendererList
{
public:
    YAxisRendererIntegers(int32_t first, int32_t last, int32_t step) { SetIntegerMarks(first, last, step); }
};

// The same marks labelled with "%" (YAxisRendererList::SetPercentMarks).
class YAxisRendererPercents : public YAxisRendererList
{
public:
    YAxisRendererPercents(int32_t first, int32_t last, int32_t step) { SetPercentMarks(first, last, step); }
    // The marks of a value range: round(minimum x 100) to round(maximum x 100) (halves up) in steps of 20.
    YAxisRendererPercents(double minimum, double maximum) { SetRange(minimum, maximum); }
    // Replaces the marks by those of a value range as the constructor above; ends that are not finite
    // give 0 to 100, and percents are kept within +-1,000,000.
    void SetRange(double minimum, double maximum);
};

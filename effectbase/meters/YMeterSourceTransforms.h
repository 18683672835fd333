// The scale stages of the meter sources: a linear reading to a bar or time-graph position on a decibel scale.
#pragma once

#include "effectbase/meters/YMeterChannel.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"

// Each stage derives from the source it transforms and overrides one or both transforms; positions run from
// 0 (bottom) to 1 (top) and are not clamped. L below is YMeterLevelDecibels(v) = 20 log10(max(v, 1e-20)).

// Bar scale of 80 dB: Transform = (L + 80) x 0.0125.
template <class TSource>
class YMeters::YSourceTransformMLog1 : public TSource
{
public:
    double Transform(double value) const override { return (YMeterLevelDecibels(value) + 80.0) * 0.0125; }
};

// Bar scale of 40 dB: Transform = (L + 40) x 0.025.
template <class TSource>
class YMeters::YSourceTransformMLog2 : public TSource
{
public:
    double Transform(double value) const override { return (YMeterLevelDecibels(value) + 40.0) * 0.025; }
};

// Time-graph scale from the owner's time-graph floor F dB (-40 before registration) to 0 dB:
// TransformByMeter = (L - F) / (0 - F).
template <class TSource>
class YMeters::YSourceTransformTLogByMeter : public TSource
{
public:
    double TransformByMeter(double value) const override
    {
        const double floor = this->owner != nullptr ? this->owner->GetTimeGraphFloor() : -40.0;
        return (YMeterLevelDecibels(value) - floor) / (0.0 - floor);
    }
};

// The 80 dB bar with the time-graph scale.
template <class TSource>
class YMeters::YSourceTransformLog1 : public YSourceTransformTLogByMeter<YSourceTransformMLog1<TSource>>
{
};

// The 40 dB bar with the time-graph scale.
template <class TSource>
class YMeters::YSourceTransformLog2 : public YSourceTransformTLogByMeter<YSourceTransformMLog2<TSource>>
{
};

// Both transforms over the source's own range [RangeLow, RangeHigh] dB: (L - low) / (high - low).
template <class TSource>
class YMeters::YSourceTransformLogSpecifiedRange : public TSource
{
public:
    double RangeLow = -48.0; // dB at position 0
    double RangeHigh = 48.0; // dB at position 1; must differ from RangeLow

    double Transform(double value) const override
    {
        return (YMeterLevelDecibels(value) - RangeLow) / (RangeHigh - RangeLow);
    }
    double TransformByMeter(double value) const override { return Transform(value); }
};

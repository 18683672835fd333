// YEqualizerShapeGraph: the equalizer's response curve as a function of the log frequency.
#pragma once

#include "dsp/equalizer/YEqualizerBase.h"
#include "gui/graphs/YFunctionGraphT.h"

// The function behind a response-curve layer: BeginPaint copies the equalizer's published filters (under
// its lock when set); Evaluate is the response in dB at a log10 frequency from that copy (0 dB before
// the equalizer is prepared). The range is log10 20 .. log10 20000 by -24 .. +24 dB. Main thread.
class YEqualizerShapeFunction : public YGraph
{
public:
    explicit YEqualizerShapeFunction(YEqualizerBase& equalizer)
        : m_equalizer(equalizer)
    {
    }
    void GetRange(double& x0, double& x1, double& y0, double& y1) override
    {
        x0 = YEqualizerBase::MinX;
        x1 = YEqualizerBase::MaxX;
        y0 = -24.0;
        y1 = 24.0;
    }
    void BeginPaint()
    {
        m_equalizer.Snapshot(m_snapshot);
        m_sampleRate = m_equalizer.sampleRate;
    }
    // The response in dB at the log10 frequency x: the same magnitude as YEqualizerFilters::Response
    // (within rounding), taken as the product of the sections' squared magnitudes, so no complex
    // division is needed. A vanishing denominator gives +infinity (the curve rests on the top edge)
    // instead of an exception.
    double Evaluate(double x) const;

    int32_t mode = 0;

private:
    YEqualizerBase& m_equalizer;
    YEqualizerFilters m_snapshot;
    double m_sampleRate = 0.0;
};

using YEqualizerShapeGraph = YFunctionGraphT<YEqualizerShapeFunction>;

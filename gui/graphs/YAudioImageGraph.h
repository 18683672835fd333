// YAudioImageGraph: a graph that shows an audio sample as a waveform picture rendered for the view.
#pragma once

#include "graphics/YBitmap.h"
#include "gui/graphs/YGraph.h"

class YAudioSample;

// Shows the frames of a YAudioSample (not owned; null shows nothing) that the editor's view covers as a
// picture of the graph rectangle's size, rendered again only when that size or the view changes or a
// new sample is set, and stretched onto the editor with `Alpha` at every paint. GraphDragging (bit 5)
// means vertical: time along Y, values along X. Main thread; the sample must not change while shown.
class YAudioImageGraph : public YGraph
{
public:
    YAudioImageGraph();

    // Shows `sample` and empties the picture; the next paint renders it.
    void SetSample(YAudioSample* sample);
    YAudioSample* GetSample() const { return static_cast<YAudioSample*>(GetData()); }
    // Renders the visible frames of every channel into the picture (under the editor's window lock);
    // without a sample or with an empty graph rectangle the picture is freed.
    void RenderImage(YGraphEditor* editor);
    const YBitmap& GetImage() const { return m_image; }

    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    void OnResize(YGraphEditor* editor) override;

    uint8_t Alpha = 200;
    // The level scale of YAudioSample::PaintWaveform: 0 signed waveform, 1 magnitude, 2 square, 3 and 4
    // decibels over 80 and 120 dB.
    int32_t DisplayMode = 0;

private:
    YBitmap m_image;
};

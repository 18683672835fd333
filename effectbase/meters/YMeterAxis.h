// YMeters::YAxisBase and its kinds: the scale controls beside the meters of the meters panel.
#pragma once

#include "effectbase/meters/YMeters.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/widgets/YPanel.h"

class YBarMeter;

// An axis control: a container that paints the marks of its renderer upwards (0 at the bottom, as the
// bars). Its scale lines up with the bars of the meter it serves (the next meter in its parent, else the
// previous one): a mark stands at the row where such a bar shows that reading, and the ticks face that
// meter. Without a meter beside it the scale spans the axis' content area. Main thread.
class YMeters::YAxisBase : public YContainer
{
public:
    YAxisBase(YControl* parent, const YString& id);

    // The renderer whose marks the axis shows; null paints nothing.
    virtual YAxisRendererList* GetRenderer() = 0;
    void Paint(YDrawer& drawer) override;
    YVector2DT<int> GetContentSize() override { return {44, 10}; }
    // The rows of the scale in the axis' own coordinates: top is position 1, bottom position 0.
    YRectT<int> GetScaleRect();

    YAxisParameters Parameters;

private:
    // A visible bar of the nearest meter control among the siblings, null when there is none; `before`
    // (when given) tells whether that meter stands before the axis.
    YBarMeter* FindServedBar(bool* before) const;
};

// The level axis: marks every `step` dB from `minimum` to `maximum` with a unit (the plug-in's: every
// 10 dB from -80 to 0, "dB", matching the bars' 80 dB scale).
class YMeters::YAxisdBLog : public YAxisBase
{
public:
    YAxisdBLog(YControl* parent, const YString& id, int32_t step = 10, double minimum = -80,
               double maximum = 0, const YString& unit = YString("dB"));
    ~YAxisdBLog() override;

    YAxisRendererList* GetRenderer() override { return &renderer; }

private:
    YAxisRendererVolumedBValues renderer;
};

// The stereo axis: "mono" at 0, "33%", "66%", "100%" and "inv" at 1.
class YMeters::YAxisStereo : public YAxisBase
{
public:
    YAxisStereo(YControl* parent, const YString& id);
    ~YAxisStereo() override;

    YAxisRendererList* GetRenderer() override { return &renderer; }

private:
    // A mark list the axis fills under the list's lock.
    class YMarks : public YAxisRendererList
    {
    public:
        void Add(const YString& label, double position);
    };
    YMarks renderer;
};

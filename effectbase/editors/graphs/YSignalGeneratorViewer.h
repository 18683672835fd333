// YSignalGeneratorViewer: the strip that shows a signal generator's period and drags its phase.
#pragma once

#include "core/containers/YList.h"
#include "dsp/generator/YSignalGenerator.h"
#include "gui/controls/YControl.h"

// Paints the generator's published table (read through a TableReader, without the generator's lock) as a
// filled curve around a centre line. With a value attached (the generator's phase, -1 ... 1) a horizontal
// drag by the full width moves it by 1 (endless and relative), a notch of the wheel by 0.01 and a double
// click resets it; each change runs ExecuteOnChange, then OnValueChange. Nothing without a generator.
// Main thread.
class YSignalGeneratorViewer : public YControl
{
public:
    YSignalGeneratorViewer(YControl* parent, const YString& id, YSignalGenerator* generator);

    YVector2DT<int> GetContentSize() override;
    // Grows both ways.
    int32_t GetStretchFlags() override { return 3; }
    void Paint(YDrawer& drawer) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;

    YSignalGenerator* generator;
    // The edited value (not owned); null: not editable.
    double* value = nullptr;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> OnValueChange;

private:
    void SetValue(double v);

    YVector2DT<int> m_dragPoint{0, 0};
    bool m_dragging = false;
    YList<YVector2DT<double>> m_points;
};

// YVornaxisAudioEffectPlugin::ABCDEditor: corner values, the blend and the marker.
#include "effectbase/state/YVornaxisABCDEditor.h"

#include "core/sync/YLocker.h"

#include <algorithm>
#include <cmath>

using ABCDEditor = YVornaxisAudioEffectPlugin::ABCDEditor;

namespace
{
// The marker's half size; the pad's usable span is the side less 15.
constexpr int32_t kMarkerHalf = 8;
// With a side of 300 the span is 285, so the marker's centre runs from 8 to 293.
constexpr int32_t kSpanInset = 15;
} // namespace

ABCDEditor::ABCDEditor(YControl* parent, YVornaxisAudioEffectPlugin& plugin)
    : Plugin(&plugin)
    , Parent(parent)
{
    // Indexed by state, each entry being {x, y}: state 2 (C) is {0, 1}, the bottom left corner.
    // The order must match the weights in Morph.
    static const double kCorners[4][2] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}};
    if (plugin.CurrentState >= 0 && plugin.CurrentState < 4)
    {
        MorphX = kCorners[plugin.CurrentState][0];
        MorphY = kCorners[plugin.CurrentState][1];
    }
    // The backup has to be taken before the loop, which overwrites the settings in use with each
    // state in turn.
    plugin.StoreSettingsInto(Backup);
    const int32_t count = plugin.GetTotalParameterCount();
    CornerValues.resize(size_t(std::max(0, count)));
    // Pointers to members let the loop below fill one column of every entry per loaded state.
    double Corners::*const columns[4] = {&Corners::A, &Corners::B, &Corners::C, &Corners::D};
    for (int32_t state = 0; state < 4; ++state)
    {
        // An empty state is read through the initial state, so its corner holds the initial
        // values.
        plugin.LoadSettingsFrom(plugin.GetStateToLoad(state));
        for (int32_t k = 0; k < count; ++k)
            CornerValues[size_t(k)].*columns[state] = plugin.GetParameter(k);
    }
    plugin.LoadSettingsFrom(Backup);
}

void ABCDEditor::Morph()
{
    bool changed = false;
    {
        // The lock covers the whole blend and ends with this block, before the editor is laid out.
        YLocker processing(Plugin->processingLock);
        const double x = MorphX;
        const double y = MorphY;
        for (size_t k = 0; k < CornerValues.size(); ++k)
        {
            const Corners& c = CornerValues[k];
            // Blends vertically on the right and left edges, then between them. With A 0.2, B 0.6,
            // C 0.4, D 1.0, x 0.5 and y 0.25 the right edge gives 0.7, the left 0.25 and the
            // result 0.475.
            const double value = x * (y * c.D + (1.0 - y) * c.B) + (1.0 - x) * (y * c.C + (1.0 - y) * c.A);
            const int32_t index = int32_t(k);
            if (std::fabs(value - Plugin->GetParameter(index)) > 1e-5)
            {
                Plugin->SetParameter(index, true, value);
                // The value is read back after the set, so the host receives what the plug-in now
                // reports and not the raw blend.
                Plugin->SendAutomation(index, Plugin->GetParameter(index));
                // The editor's controls of the parameter follow at its next tick.
                if (YAudioPlugin::AutomationAdapter* adapter = Plugin->TryFindAutomationAdapter(index))
                    Plugin->NeedUpdateEditor(adapter);
                changed = true;
            }
        }
        Plugin->interpolationReset = true;
        Plugin->OnParametersChanged();
    }
    // The editor is laid out for the new value texts.
    if (changed && Plugin->editorOpen && Plugin->editorControl != nullptr)
        Plugin->editorControl->RecomputeLayout();
}

int32_t ABCDEditor::MarkerX() const
{
    const int32_t w = ClientRect.right - ClientRect.left;
    // The offset is cut to whole pixels: a width of 300 and MorphX 0.5 give 142.5, hence 142 and a
    // centre at 150.
    return ClientRect.left + kMarkerHalf + int32_t(std::trunc((w - kSpanInset) * MorphX));
}

int32_t ABCDEditor::MarkerY() const
{
    const int32_t h = ClientRect.bottom - ClientRect.top;
    return ClientRect.top + kMarkerHalf + int32_t(std::trunc((h - kSpanInset) * MorphY));
}

ABCDEditor::Rect ABCDEditor::GetMarkerRect() const
{
    const int32_t x = MarkerX();
    const int32_t y = MarkerY();
    return {x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf};
}

void ABCDEditor::PlaceMarker(int32_t x, int32_t y, int32_t grabX, int32_t grabY)
{
    const double w = ClientRect.right - ClientRect.left - kSpanInset;
    const double h = ClientRect.bottom - ClientRect.top - kSpanInset;
    // A side of 15 pixels or less leaves no span to divide by, so that coordinate stays as it was.
    if (w > 0.0)
        MorphX = std::clamp((x - (ClientRect.left + kMarkerHalf) - grabX) / w, 0.0, 1.0);
    if (h > 0.0)
        MorphY = std::clamp((y - (ClientRect.top + kMarkerHalf) - grabY) / h, 0.0, 1.0);
}

namespace
{
bool Contains(const ABCDEditor::Rect& r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
} // namespace

bool ABCDEditor::OnLeftButtonDown(int32_t x, int32_t y)
{
    if (!Contains(ClientRect, x, y))
        return false;
    // A press on the marker itself neither moves it nor applies the blend.
    if (!Contains(GetMarkerRect(), x, y))
    {
        PlaceMarker(x, y, 0, 0);
        Morph();
    }
    Dragging = true;
    // Measured after a possible jump, since the marker may not reach the pointer: a press at x = 2
    // puts the centre at 8 and gives an offset of -6, which later moves subtract again.
    GrabOffset[0] = x - MarkerX();
    GrabOffset[1] = y - MarkerY();
    return true;
}

bool ABCDEditor::OnMouseMove(int32_t x, int32_t y)
{
    if (!Dragging)
        return false;
    PlaceMarker(x, y, GrabOffset[0], GrabOffset[1]);
    Morph();
    return true;
}

bool ABCDEditor::OnLeftButtonUp()
{
    Dragging = false;
    return true;
}

int32_t ABCDEditor::GetCursor(int32_t x, int32_t y) const
{
    // Dragging is tested first because the pointer can leave the marker once the marker stops at
    // the pad's edge.
    if (Dragging)
        return CursorDragging;
    return Contains(GetMarkerRect(), x, y) ? CursorOverMarker : CursorWindow;
}

// YVornaxisAudioEffectPlugin::ABCDEditor: the ABCD morphing pad that blends the states A to D.
#pragma once

#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <vector>

class YControl;

// The pad of the ABCD morphing window: a marker at (MorphX, MorphY) in 0 ... 1 x 0 ... 1 blends, per
// parameter, the values of state A (top left), B (top right), C (bottom left) and D (bottom right).
// Construction reads those values by loading the four states in turn (the host hears nothing of it) and
// leaves the settings in use as they were, kept in Backup; every marker move applies the blend at once.
// The window around it (caption "ABCD morphing", 300 by 300, OK and Cancel, painting) comes with the
// window system, which feeds the mouse operations below with positions relative to the window. Main
// thread; the plug-in outlives it.
class YVornaxisAudioEffectPlugin::ABCDEditor
{
public:
    // A parameter's value 0 ... 1 in the states A, B, C and D.
    struct Corners
    {
        double A = 0.0;
        double B = 0.0;
        double C = 0.0;
        double D = 0.0;
    };
    // A rectangle in window pixels; right and bottom lie just outside.
    struct Rect
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };
    // Cursor kinds of GetCursor: dragging, over the marker, the window's own.
    static constexpr int32_t CursorDragging = 13;
    static constexpr int32_t CursorOverMarker = 9;
    static constexpr int32_t CursorWindow = -1;
    // Side of the client area in pixels.
    static constexpr int32_t ClientSize = 300;

    // Places the marker on the current state (A to D; E to H keep the middle), stores the settings in use
    // into Backup, reads the corner values of every parameter and loads Backup again. `parent` (not
    // owned, may be null) is the window's parent for the window system.
    ABCDEditor(YControl* parent, YVornaxisAudioEffectPlugin& plugin);

    // Applies the blend at the marker under the processing lock: each parameter whose blended value
    // differs from its present one by more than 1e-5 is set (no change notification) and sent to the host,
    // and its editor controls follow at the editor's next tick; then interpolation restarts from the new
    // values and the DSP object updates. After the lock an open editor is laid out again.
    void Morph();
    // The 16 by 16 square around the marker's centre in ClientRect.
    Rect GetMarkerRect() const;
    // The mouse, at (x, y) relative to the window; each answers whether it handled the message. A press
    // inside the client area starts dragging (outside the marker the marker jumps there first and the
    // blend is applied); a move while dragging moves the marker and applies the blend; a release ends
    // dragging.
    bool OnLeftButtonDown(int32_t x, int32_t y);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnLeftButtonUp();
    // CursorDragging while dragging, CursorOverMarker over the marker, else CursorWindow.
    int32_t GetCursor(int32_t x, int32_t y) const;

    double MorphX = 0.5;
    double MorphY = 0.5;
    YVornaxisAudioEffectPlugin* Plugin;
    YControl* Parent;
    bool Dragging = false;
    // Where the marker was grabbed, relative to its centre.
    int32_t GrabOffset[2] = {0, 0};
    // Per parameter (every index GetParameter knows), its corner values.
    std::vector<Corners> CornerValues;
    // The settings in use when the window was opened.
    YXmlItem Backup;
    // The client area in window pixels.
    Rect ClientRect{0, 0, ClientSize, ClientSize};

private:
    // The marker's centre in window pixels.
    int32_t MarkerX() const;
    int32_t MarkerY() const;
    // Moves the marker so that its centre lies `grab` pixels before (x, y), clamped into the pad.
    void PlaceMarker(int32_t x, int32_t y, int32_t grabX, int32_t grabY);
};

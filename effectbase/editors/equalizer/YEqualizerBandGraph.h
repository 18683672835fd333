// YEqualizerBandGraph: the equalizer's bands as draggable points with width bars, and the invisible
// auto-listen layer under them.
#pragma once

#include "core/events/YEvent.h"
#include "graphics/YBitmap.h"
#include "gui/graphs/YGraphWithRanges.h"

#include <cstdint>

class YEqualizerBase;
struct YEqualizerBandPoint;

// The six bands of an equalizer as points: x the band frequency (log10 Hz), y its gain (dB), and a
// horizontal width bar beside every enabled band whose type has a Q. Gestures: drag a point (Ctrl fine
// steps, Shift keeps x, Alt keeps y), drag a width bar (the pointer is put back after every move, so the
// bar drags without limit), double click (toggle a band, reset a width, or bring the nearest disabled
// band to the pointer), right click (OnBandRightClick; on a width bar: reset the Q), wheel (Q). Every
// edit calls OnBandChange with the band index at once. Holding a band writes it to the equalizer's
// listenedBand until the release. Edits hold the equalizer's lock when one is set. Main thread.
class YEqualizerBandGraph : public YGraphWithRanges<YGraph>
{
public:
    static constexpr double DefaultQ = 0.8746168546108518; // Q 0.7071

    explicit YEqualizerBandGraph(YEqualizerBase& equalizer);

    void GetRange(double& xMin, double& xMax, double& yMin, double& yMax) override;
    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    uint32_t OnMouse(YGraphEditor* editor, YControlMessage* message) override;
    uint32_t GetCursor(YGraphEditor* editor, YVector2DT<int> point, uint8_t modifiers) override;
    void GenerateHelp(YXmlItem& help) override;
    void OnResize(YGraphEditor* editor) override { UpdateMapping(editor); }
    // Stores the bands as "point" items (the equalizer's band form); answers true.
    bool StoreSettings(YXmlItem& item) override;
    // Loads the "point" items into bands 0, 1, ... and clamps every band.
    void LoadSettings(YXmlItem& item) override;

    // The band whose point lies under the editor pixel: the first enabled one hit, else the last
    // disabled one hit; -1 when none.
    int HitTestPoint(int mx, int my) const;
    // The enabled band whose width bar lies under the pixel (types with a Q only), -1 when none; `side`
    // becomes -1 left of the point, +1 right of it.
    int HitTestWidthHandle(int mx, int my, int* side = nullptr) const;
    // Band k's colour: the band colour scaled to the brightness of the drawer's colour 1.
    static YColor GetBandColor(YDrawer& drawer, int band);
    // The image centred on the point, halves truncated toward zero.
    static void DrawPointImage(YDrawer& drawer, YVector2DT<int> centre, const YBitmap& image, uint8_t alpha);
    // The tooltip of a band's dynamic-gain handle: "Dynamic gain", a line break and the gain as
    // "{+0.2} dB". The equalizer's graph shows no such handles; pull-point graphs that do show it.
    static YString GetDynamicGainText(const YEqualizerBandPoint& band);
    // The band's point in editor pixels (rounded half up).
    YVector2DT<int> PointPixel(int band) const;
    // The band's hit and drawing radius: half its image's width, or `radius` without an image.
    int PointRadius(int band) const;
    // Half width of the band's width bar in pixels.
    int BarHalfWidth(int band) const;

    // Band images (empty: circles with the band number); not owned, may be null.
    const YBitmap* images = nullptr;
    // Radius of the points drawn as circles.
    int32_t radius = 5;
    // Text of a dragged point; null gives the editor's standard text of x and y.
    YString (*PointText)(YGraphEditor* editor, const YEqualizerBandPoint& band) = nullptr;
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> OnBandChange;
    YEvent<YOnItemParams<int>, YHandlerNoAdditionals> OnBandRightClick;

    int GetDraggedPoint() const { return m_draggedPoint; }
    int GetDraggedWidth() const { return m_draggedWidth; }

private:
    void Changed(int band);
    void ClampAll();
    void ResetQ(int band);
    void DragPointTo(YGraphEditor* editor, YControlMessage* message);
    void DragWidth(YGraphEditor* editor, YControlMessage* message);
    void DoubleClick(YGraphEditor* editor, YControlMessage* message);
    bool InsideGraph(YGraphEditor* editor, int x, int y) const;

    YEqualizerBase& m_equalizer;
    int m_draggedPoint = -1;
    int m_draggedWidth = -1;
    int m_widthSide = 1;
    int m_rightPressedPoint = -1;
    int m_rightPressedWidth = -1;
    YVector2DT<int> m_last{0, 0};
    YVector2DT<int> m_widthAnchor{0, 0};
};

// The invisible layer that listens under the pointer: a left press with auto-listen on (or Shift) sets
// listenAtPointer, listenFrequency (the pointer's x over the visible range, three decades from 20 Hz) and
// listenQ (the pointer's height from the top), and rebuilds the filters; moves follow, the release ends
// it. While listening the editor's information text is the frequency and its note. Main thread.
class YEqualizerAutoListenGraph : public YGraph
{
public:
    explicit YEqualizerAutoListenGraph(YEqualizerBase& equalizer);

    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    uint32_t OnMouse(YGraphEditor* editor, YControlMessage* message) override;
    bool IsListening() const { return m_listening; }

private:
    void ListenAt(YGraphEditor* editor, int x, int y);

    YEqualizerBase& m_equalizer;
    bool m_listening = false;
};

// YGraphEditor: the control in which graphs are shown over a common coordinate system with a grid, axis
// labels, an information box, zooming and scrolling.
#pragma once

#include "core/containers/YList.h"
#include "core/events/YEvent.h"
#include "gui/controls/YControlContent.h"
#include "gui/graphs/YGraph.h"

#include <memory>

class YAxisRenderer;
class YSynchronizer;
class YZoomer;

// Shows the graphs of its list (not owned) over the X range, the left and the right Y range, of which
// ViewX and ViewY (fractions) are visible. The zoomer "ZoomerX" below the graph area writes ViewX; the
// zoomer "ZoomerY" on its right (counting from the top) gives ViewY. Windows create it, add their graphs
// and set its ranges, text functions and options directly. Messages, cursor queries and help run under the
// window lock for reading; adding, removing, layout, zoom and state under it for writing. Main thread, except
// InvalidateFromAnyThread.
class YGraphEditor : public YControlWithForwardGenerateDocCallback<YControl>
{
public:
    // Option bits of Options (low byte first).
    enum Option : int
    {
        ShowZoomerX = 0,
        ShowZoomerY = 1,
        ShowLabelsX = 2,
        ShowLabelsY = 3,
        ShowAxisLines = 4,
        ShowMouseInfo = 5,
        ZoomRectangleDrag = 6,
        ScrollDrag = 7,
        ShowLabelsYRight = 8,
        ShowCrosshair = 9,
        ShowDiagonal = 10,
        ShowAntiDiagonal = 11,
    };

    struct Range
    {
        double minimum;
        double maximum;
    };
    struct View
    {
        double start;
        double end;
    };
    using TextFunction = YString (*)(YGraphEditor* editor, double value);
    using InfoFunction = YString (*)(YGraphEditor* editor, YVector2DT<double> point);

    YGraphEditor(YControl* parent, const YString& id);
    ~YGraphEditor() override;

    // Appends the graph; with takeRange, the only graph's range becomes the X and left Y range.
    void AddGraph(YGraph* graph, bool takeRange);
    // Takes the graph out of the list (nothing when it is not there) and deletes its overlay painter.
    void RemoveGraph(YGraph* graph);
    // Empties the list; overlay painters are deleted only with deletePainters (else the editor's
    // children go with it).
    void RemoveAllGraphs(bool deletePainters);
    int GetGraphCount() const { return m_graphs.GetCount(); }
    YGraph* GetGraph(int index) const { return m_graphs[index]; }

    // A text shown instead of the mouse information until the next paint begins, beside the mouse.
    void SetInfoText(const YString& text, const YColor& colour);
    void SetInfoTextPosition(YVector2DT<int> point) { m_infoPosition = point; }
    const YString& GetInfoText() const { return m_infoText; }
    YString GetTextX(double value) { return TextX(this, value); }

    // Fractions of the ranges to editor pixels, as doubles.
    YVector2DT<double> ViewToPixel(double fx, double fy) const;
    // Editor pixels to fractions of the ranges (a zero-sized rectangle maps to the view start).
    YVector2DT<double> PixelToFraction(YVector2DT<int> point) const;
    // The nearest grid line of the last paint (as a fraction; the upper one on a tie), or the argument
    // when none was drawn.
    double SnapX(double fraction);
    double SnapY(double fraction);

    // A rubber band: filled in the style colour of `colourId` at about a fifth, outlined fully.
    static void PaintSelectionRectangle(YDrawer& drawer, YVector2DT<int> a, YVector2DT<int> b,
                                        int32_t colourId);
    // The enabled zoomers zoom by their factor around the point, which stays in place.
    void ZoomInAt(YVector2DT<int> point);
    void ZoomOutAt(YVector2DT<int> point);
    // Takes ViewY from the Y zoomer, lays the editor out again and tells every graph; after every zoom or
    // scroll (also the zoomers' own OnChange).
    void OnZoomChanged();
    YZoomer* GetZoomerX() const { return m_zoomerX; }
    YZoomer* GetZoomerY() const { return m_zoomerY; }
    // Any thread; wait-free.
    void InvalidateFromAnyThread();

    const YRectT<int>& GetGraphRect() const { return m_graphRect; }
    const YRectT<int>& GetFrameRect() const { return m_frameRect; }
    const YRectT<int>& GetOverlayRect() const { return m_overlayRect; }
    // Left, top, right and bottom margins around the graph rectangle.
    YRectT<int> GetMargins();
    // Records a grid line (a fraction) for snapping until the next paint: axis 0 X, else Y.
    void AddSnapMark(int axis, double fraction);
    // How many grid lines of an axis (0 X, else Y) the last paint recorded for snapping.
    int GetSnapMarkCount(int axis) const { return (axis == 0 ? m_snapX : m_snapY).GetCount(); }

    static YString PercentText(YGraphEditor* editor, double value);
    static YString FrequencyText(YGraphEditor* editor, double value);
    static YString TimeText(YGraphEditor* editor, double value);
    static YString DefaultInfoText(YGraphEditor* editor, YVector2DT<double> point);

    YVector2DT<int> GetContentSize() override;
    YVector2DT<int> GetPreferredContentSize() override;
    int32_t GetStretchFlags() override { return 3; }
    // The zoomers are shown as their options say.
    void PrepareLayout() override;
    void Initialize() override;
    void Paint(YDrawer& drawer) override;
    void Actualise() override;
    void GenerateHelp(YXmlItem& item) override;
    bool AcceptsFocus() override { return true; }
    void ResetToDefault() override;
    void GenerateDoc(YDocumentationContext* context) override;
    int32_t ProcessMessage(YControlMessage* message) override;
    int32_t GetCursor(YVector2DT<int> point, YCursor*& custom) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    YFlagSet<16> Options;
    int32_t LabelSpacingX = 60;
    int32_t LabelSpacingY = 30;
    // Width of the margin of each vertical axis's labels, before the style's scaling (pixels).
    int32_t LabelWidthY = 36;
    int32_t SubdivisionsX = 4;
    int32_t SubdivisionsY = 4;
    Range RangeX{0.0, 1.0};
    Range RangeY{0.0, 1.0};
    Range RangeYRight{0.0, 1.0};
    View ViewX{0.0, 1.0};
    View ViewY{0.0, 1.0};
    TextFunction TextX = &PercentText;
    TextFunction TextY = &PercentText;
    TextFunction TextYRight = &PercentText;
    InfoFunction InfoTextFunction = &DefaultInfoText;
    // Renderers of the X, the left Y and the right Y axis (not owned; null: the built-in labels), and
    // those graphs put in their place while set.
    YAxisRenderer* AxisRendererX = nullptr;
    YAxisRenderer* AxisRendererY = nullptr;
    YAxisRenderer* AxisRendererYRight = nullptr;
    YAxisRenderer* OverrideRendererX = nullptr;
    YAxisRenderer* OverrideRendererY = nullptr;
    YAxisRenderer* OverrideRendererYRight = nullptr;
    // Held while the grid and the labels are painted (not while the graphs paint).
    YSynchronizer* DataLock = nullptr;
    // Fired at the start of every paint with the editor as sender.
    YOnNotifyEvent OnPaint;
    // The smallest view the zoomers allow.
    static constexpr double kMinimalViewSize = 1e-8;

private:
    struct Invalidator;

    double Snap(YList<double>& list, bool& sorted, double fraction);
    YZoomer* MakeZoomer(const char* id, int32_t orientation);
    void OnZoomerChange(YOnNotifyParams*) { OnZoomChanged(); }
    // Zooms the enabled zoomers in (or out) around the point.
    void ZoomAt(YVector2DT<int> point, bool in);
    void ApplyZoomRectangle();
    void PaintXAxis(YDrawer& drawer, YColor c1, YColor c2, YColor c3);
    // The renderer path of an axis (0 X, 1 left Y, 2 right Y): labels, grid lines and snap marks from the
    // axis' renderer. False when the axis has none or its view is 0.1 or narrower.
    bool PaintRendererAxis(YDrawer& drawer, int axis, YColor c1, YColor c2, YColor c3);
    void PaintYAxis(YDrawer& drawer, YColor c1, YColor c2, YColor c3, bool right);
    void PaintInfoText(YDrawer& drawer, const YString& text, YColor& colour, YVector2DT<int> position);
    YRectT<int> PlaceInfoBox(YVector2DT<int> anchor, YVector2DT<int> size, bool offset, bool centre) const;
    bool InGraphRect(YVector2DT<int> point) const;

    YList<YGraph*> m_graphs;
    YRectT<int> m_graphRect{0, 0, -1, -1};
    YRectT<int> m_frameRect{0, 0, -1, -1};
    YRectT<int> m_overlayRect{0, 0, -1, -1};
    YList<double> m_snapX;
    YList<double> m_snapY;
    bool m_snapXSorted = false;
    bool m_snapYSorted = false;
    YVector2DT<double> m_selectionStart{0.0, 0.0};
    YVector2DT<double> m_selectionEnd{0.0, 0.0};
    std::unique_ptr<Invalidator> m_invalidator;
    YString m_infoText;
    YColor m_infoColour{255, 255, 255, 255};
    YVector2DT<int> m_infoPosition{0x7FFFFFFF, 0};
    YZoomer* m_zoomerX = nullptr;
    YZoomer* m_zoomerY = nullptr;
};

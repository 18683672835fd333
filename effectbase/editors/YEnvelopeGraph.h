// YEnvelopeGraph: the graph layer that shows and edits one YEnvelope inside a YGraphEditor.
#pragma once

#include "core/sync/YLock.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputer.h"
#include "graphics/YColorOp.h"
#include "gui/graphs/YAxisRendererPercents.h"
#include "gui/graphs/YGraphWithRanges.h"
#include "presets/YPresetManagerT.h"

#include <vector>

// Adds nothing to YGraph; the base the value mapping is built over.
class YEnvelopeGraphBase : public YGraph
{
};

// Paints an envelope (curve, fill, point markers, curvature and smoothing handles, drag texts) from a
// snapshot taken under the data lock, and edits it with the mouse, the wheel and the keys. The envelope
// is owned (CreateOwnEnvelope) or attached by its owner (AttachData(envelope, false)); owners that share
// it with other threads set DataLock, which is held only to copy or to make one edit, never while
// painting. Main thread.
class YEnvelopeGraph : public YGraphWithRanges<YEnvelopeGraphBase>
{
public:
    // The graph's own option bits of GraphFlags.
    enum : int
    {
        EnvelopeFilled = 6,
        EnvelopeChangePending = 8,
        EnvelopeNotifyAtOnce = 11,
    };
    // The gesture in progress.
    enum DragMode : int32_t
    {
        DragSelect = 0,
        DragPoint = 1,
        DragSelection = 2,
        DragCurvature = 3,
        DragSegment = 4,
        DragSmoothingLeft = 5,
        DragSmoothingRight = 6,
    };
    using PointTextFunction = YString (*)(YEnvelopeGraph* graph, const YEnvelope::Point& point);

    YEnvelopeGraph();
    ~YEnvelopeGraph() override;

    // Gives the graph a new, owned, empty envelope (an owned one before is disposed of).
    void CreateOwnEnvelope();
    YEnvelope* GetEnvelope() const { return static_cast<YEnvelope*>(GetData()); }
    YSynchronizer* GetDataLock() const { return DataLock; }
    // Fires OnChange then OnDataChange with the graph as sender.
    void NotifyChanged();
    // With EnvelopeNotifyAtOnce fires both events; otherwise records `changed` as pending.
    void NotifyChange(bool changed);
    // The curvature handle (values) of the segment that starts at point `index` (data lock).
    YVector2DT<double> GetCurvatureHandle(int index);

    void GetRange(double& xMin, double& xMax, double& yMin, double& yMax) override;
    void Paint(YGraphEditor* editor, YDrawer& drawer) override;
    uint32_t OnMouse(YGraphEditor* editor, YControlMessage* message) override;
    uint32_t GetCursor(YGraphEditor* editor, YVector2DT<int> point, uint8_t modifiers) override;
    void GenerateHelp(YXmlItem& help) override;
    // Documents the graph's context menu as the selected points (all without a selection) would open it,
    // with "Insert point" offered; the menu goes again.
    void DocumentPopupWindows(YGraphEditor* editor, YDocumentationContext* context) override;
    void OnResize(YGraphEditor* editor) override;
    bool StoreSettings(YXmlItem& item) override;
    void LoadSettings(YXmlItem& item) override;

    // Preset side (the envelope preset manager calls these). Storing writes "minx", "maxx", "miny",
    // "maxy" and the envelope; unless silent it first asks for the name.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // Loads the envelope (its ranges only when it stores them) from a copy that replaces it only when the
    // whole load succeeded, then NotifyChanged. A damaged preset throws and changes nothing.
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // The row of a preset in preset lists and menus: its name and a 48-pixel square (scaled by the
    // control's style, else the default style) thumbnail of its curve, drawn in the current envelope's
    // ranges on a faint frame.
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl* control);
    // Packed presets are unpacked before their thumbnail is drawn.
    static constexpr bool kPresetRowsPreview = true;
    // The envelope's curve over the drawer less a one-pixel border, in style colour 1.
    static void PaintPreview(const YEnvelope& envelope, YDrawer& drawer, YColorOp op);

    // Hit tests on editor pixels (data lock); -1 when nothing is hit.
    int HitPoint(int mx, int my);
    int HitCurvatureHandle(int mx, int my);
    int HitSmoothingHandle(int mx, int my, bool& left);
    int HitCurve(int mx, int my);
    // Editing steps of the gestures.
    void AddPoint(YGraphEditor* editor, int mx, int my, int direction);
    bool DeletePointAt(YGraphEditor* editor, int mx, int my);
    void DrawStroke(YGraphEditor* editor, int mx, int my, int previousX);
    void ErasePoints(YGraphEditor* editor, int mx, int previousX);
    // Appends the selected points in envelope order, all points when none is selected (data lock).
    void CollectSelectedPoints(std::vector<YEnvelope::Point*>& list);
    // The context menu of a right click at the mouse: the points it lists and whether it offers
    // "Insert point" follow what lies under the mouse; then RunMenu.
    void OpenMenuAt(YGraphEditor* editor, YVector2DT<int> mouse);
    // Builds the envelope menu for the points, runs it and carries out its command.
    void RunMenu(YGraphEditor* editor, YVector2DT<int> mouse, std::vector<YEnvelope::Point*> list,
                 bool offerInsert);

    int32_t MinimumPoints = 0;
    int32_t MaximumPoints = 2147483647;
    PointTextFunction PointText = nullptr;
    YSynchronizer* DataLock = nullptr;
    double FillBaseline = 0.0;
    // The step sequence the menu's "Step sequencer" turns into points: -1 until first used (then 8 steps
    // of FillBaseline).
    int32_t StepCount = -1;
    float StepValues[32] = {};
    YOnNotifyEvent OnChange;
    YOnNotifyEvent OnDataChange;

    // Gesture state (read while GraphDragging is set).
    int32_t Mode = DragSelect;
    int32_t CurrentPoint = -1;
    int32_t SegmentStart = -1;
    YVector2DT<int> LastMouse{0, 0};
    double RubberBand[4] = {0.0, 0.0, 0.0, 0.0};

private:
    // Whether a segment's handle lies wherever cx and c put it ("Free 1" and the periodic types).
    static bool IsFreeHandle(int32_t type)
    {
        return type == YEnvelope::Free || (type >= YEnvelope::Stairs && type <= YEnvelope::Sines);
    }
    // Rounded and truncated pixels of values.
    static int Round(double v);
    bool Grabbable(const YEnvelope::Point& point) const;
    YString PointInfo(YGraphEditor* editor, const YEnvelope::Point& point);
    void PaintDragInfo(YGraphEditor* editor, YDrawer& drawer, const YEnvelope& copy);
    YVector2DT<double> HandleOf(const YEnvelope& envelope, int index);
    void ProcessDrag(YGraphEditor* editor, YControlMessage* message);
    uint32_t ProcessRightUp(YGraphEditor* editor, YControlMessage* message);

    // Integer unit marks for the envelope's OverrideUnitsX and OverrideUnitsY.
    YAxisRendererIntegers m_unitAxisX{0, 10, 1};
    YAxisRendererIntegers m_unitAxisY{0, 10, 1};
    YEnvelopeComputer m_computer;
    YEnvelope m_snapshot;
    YLock m_ownLock;
    YList<YVector2DT<double>> m_fill;
    std::vector<double> m_samples;
};

// The preset manager of an envelope graph: family "yenvelope".
class YEnvelopeGraphPresetManager : public YPresetManagerT<YEnvelopeGraph>
{
public:
    void Initialize(YEnvelopeGraph* graph, YControl* owner) { SetFamily(graph, "yenvelope", owner); }
};

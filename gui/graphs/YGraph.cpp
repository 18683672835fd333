// YGraph: colour, data ownership and removal from the editor; the overlay painter.
#include "gui/graphs/YGraph.h"

#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/graphs/YGraphEditor.h"

#include <algorithm>

YGraph::YGraph()
{
    GraphFlags.Set(GraphInteractive);
    GraphFlags.Set(GraphVisible);
    GraphFlags.Set(GraphDefaultBit4);
}

YGraph::~YGraph()
{
    // The graph leaves its editor before its data is disposed of, so the editor's list does not
    // hold a graph whose data is gone.
    if (Editor != nullptr)
        Editor->RemoveGraph(this);
    DisposeData();
}

YColor YGraph::GetColor(YGraphEditor* /*editor*/, YDrawer& drawer)
{
    YColor colour = OwnColor;
    if (OwnColor.alpha == 0)
        colour = drawer.GetColor(int32_t(ColorId));
    // Opacity is a public float and may lie outside 0..1, so the product is clamped before the
    // cast: alpha 200 gives 100 at 0.5 and 255 at 2.
    const float alpha = std::clamp(float(colour.alpha) * Opacity, 0.0f, 255.0f);
    colour.alpha = uint8_t(alpha);
    if (colour.alpha == 0)
        colour.alpha = 1;
    return colour;
}

void YGraph::GetRange(double& xMin, double& xMax, double& yMin, double& yMax)
{
    xMin = 0.0;
    xMax = 1.0;
    yMin = 0.0;
    yMax = 1.0;
}

void YGraph::AttachData(void* data, bool own, void (*deleter)(void*))
{
    // The data already owned stays alive when it is attached again.
    if (data != Data)
        DisposeData();
    Data = data;
    DataDeleter = data != nullptr ? deleter : nullptr;
    GraphFlags.Set(GraphOwnsData, own && data != nullptr);
    GraphFlags.Clear(GraphDragging);
}

void YGraph::DisposeData()
{
    // The deleter was made for the data's real type, which a void pointer no longer carries. The
    // fields are reset afterwards, so a second call deletes nothing.
    if (GraphFlags.Get(GraphOwnsData) && Data != nullptr && DataDeleter != nullptr)
        DataDeleter(Data);
    Data = nullptr;
    DataDeleter = nullptr;
    GraphFlags.Clear(GraphOwnsData);
}

// --- Overlay painter ---------------------------------------------------------------------------------

struct YGraph::YOverlayPainter::Invalidator
{
    YControlInvalidator invalidator;
};

YGraph::YOverlayPainter::YOverlayPainter(YGraphEditor* editor, const YString& id, YGraph* graph)
    : YControl(editor, id)
    , Graph(graph)
    , GraphEditor(editor)
    , m_invalidator(std::make_unique<Invalidator>())
{
    ControlType = int32_t(YControlType::NoBackground);
    Flags.Set(Transparent);
    m_invalidator->invalidator.SetControl(this);
}

// Defaulted here because the unique_ptr needs the complete Invalidator to delete it.
YGraph::YOverlayPainter::~YOverlayPainter() = default;

void YGraph::YOverlayPainter::Paint(YDrawer& drawer)
{
    if (Graph == nullptr || GraphEditor == nullptr)
        return;
    const YRectT<int> overlay = GraphEditor->GetOverlayRect();
    YDrawer forward;
    forward.parent = &drawer;
    // The graph paints in editor coordinates: with the overlay's corner at (43, 0), x 100 of the
    // editor lands at x 57 of the overlay.
    forward.offset = {-overlay.left, -overlay.top};
    forward.size = drawer.size;
    Graph->Paint(GraphEditor, forward);
}

void YGraph::YOverlayPainter::InvalidateFromAnyThread()
{
    m_invalidator->invalidator.InvalidateAll();
}

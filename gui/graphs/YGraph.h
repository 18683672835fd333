// YGraph: a layer (curve, bars, image, markers) that a YGraphEditor shows, and YGraphWithRanges, the
// value/pixel mapping of graphs whose data carries its own value ranges.
#pragma once

#include "core/YObject.h"
#include "core/containers/YFlagSet.h"
#include "graphics/YColor.h"
#include "graphics/YVector2DT.h"
#include "gui/controls/YControl.h"
#include "text/strings/YString.h"

#include <cstdint>

class YDocumentationContext;
class YDrawer;
class YGraphEditor;
class YXmlItem;
struct YControlMessage;

// The framework's flag bits of YGraph::GraphFlags; subclasses keep their options in the others.
enum YGraphFlag : int
{
    // With GraphVisible: messages and cursor queries reach the graph.
    GraphInteractive = 0,
    // Painted, and its help collected.
    GraphVisible = 1,
    // Wants its own overlay painter (granted only when the windows paint on the CPU).
    GraphUsesOverlay = 2,
    // Painted in the editor's second pass, over the others.
    GraphOnTop = 3,
    // Set at construction; read by no framework code.
    GraphDefaultBit4 = 4,
    // Graph-specific state that AttachData clears (a drag in progress; the audio image's orientation).
    GraphDragging = 5,
    // The data object belongs to the graph.
    GraphOwnsData = 12,
};

// A layer of a YGraphEditor. Not a control: the editor keeps it in its list (not owned) and calls the
// virtual operations below on the main thread. Owners create, add and delete graphs; a graph's
// destructor takes it out of its editor.
class YGraph : public YObject
{
public:
    class YOverlayPainter;

    YGraph();
    YGraph(const YGraph&) = delete;
    YGraph& operator=(const YGraph&) = delete;
    // Removes the graph from its editor (which deletes its overlay painter) and disposes of owned data.
    ~YGraph() override;

    // The graph's colour: its own colour when that has alpha, else the drawer's style colour of ColorId;
    // the alpha multiplied by Opacity and never 0.
    virtual YColor GetColor(YGraphEditor* editor, YDrawer& drawer);
    // The value range the graph shows. Base: 0, 1, 0, 1.
    virtual void GetRange(double& xMin, double& xMax, double& yMin, double& yMax);
    virtual void Paint(YGraphEditor* /*editor*/, YDrawer& /*drawer*/) {}
    // A message in editor coordinates; non-zero when the graph handled it.
    virtual uint32_t OnMouse(YGraphEditor* /*editor*/, YControlMessage* /*message*/) { return 0; }
    // A standard cursor number for the point, or 0xFFFFFFFF for no preference.
    virtual uint32_t GetCursor(YGraphEditor* /*editor*/, YVector2DT<int> /*point*/, uint8_t /*modifiers*/)
    {
        return 0xFFFFFFFF;
    }
    // Writes "controlname", "control" and "controlitem" entries into a fresh help item.
    virtual void GenerateHelp(YXmlItem& /*help*/) {}
    virtual void ResetToDefault(YGraphEditor* /*editor*/) {}
    // Builds, documents and destroys the graph's pop-up windows.
    virtual void DocumentPopupWindows(YGraphEditor* /*editor*/, YDocumentationContext* /*context*/) {}
    // After adding, after every layout and after every zoom or scroll change.
    virtual void OnResize(YGraphEditor* /*editor*/) {}
    // Whether anything was stored into the graph's state item.
    virtual bool StoreSettings(YXmlItem& /*item*/) { return false; }
    virtual void LoadSettings(YXmlItem& /*item*/) {}

    // Shows another data object, owned when `own`; disposes of owned data first unless it is the same
    // object. Clears GraphDragging. Nothing is repainted.
    template <typename T>
    void AttachData(T* data, bool own)
    {
        AttachData(static_cast<void*>(data), own, &DeleteData<T>);
    }
    void AttachData(std::nullptr_t, bool own) { AttachData(static_cast<void*>(nullptr), own, nullptr); }
    void* GetData() const { return Data; }
    YGraphEditor* GetEditor() const { return Editor; }
    YOverlayPainter* GetOverlayPainter() const { return Overlay; }

    YFlagSet<32> GraphFlags;
    uint32_t ColorId = 1;
    // Alpha 0: no own colour.
    YColor OwnColor{255, 255, 255, 0};
    float Opacity = 1.0f;
    YString Name;

protected:
    friend class YGraphEditor;

    template <typename T>
    static void DeleteData(void* data)
    {
        delete static_cast<T*>(data);
    }
    void AttachData(void* data, bool own, void (*deleter)(void*));
    void DisposeData();

    YOverlayPainter* Overlay = nullptr;
    YGraphEditor* Editor = nullptr;
    void* Data = nullptr;
    void (*DataDeleter)(void*) = nullptr;
};

// A transparent child control of the editor that paints one graph by itself, so a frequently changing
// graph repaints without the grid. Other threads ask for its repaint through InvalidateFromAnyThread.
class YGraph::YOverlayPainter : public YControl
{
public:
    YOverlayPainter(YGraphEditor* editor, const YString& id, YGraph* graph);
    ~YOverlayPainter() override;
    // The graph's Paint with editor coordinates (a forwarding drawer offset by the overlay corner).
    void Paint(YDrawer& drawer) override;
    // Any thread; wait-free.
    void InvalidateFromAnyThread();

    YGraph* Graph;
    YGraphEditor* GraphEditor;

private:
    struct Invalidator;
    std::unique_ptr<Invalidator> m_invalidator;
};

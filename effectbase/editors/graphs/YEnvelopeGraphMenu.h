// YEnvelopeGraphMenu: the pop-up window of point properties and commands of an envelope graph.
#pragma once

#include "dsp/envelopes/YEnvelope.h"
#include "graphics/YAlphaMask.h"
#include "gui/widgets/YWindowMenu.h"

#include <array>
#include <memory>
#include <vector>

class YButton;
class YCheckBox;
class YEnvelopeGraph;
class YGraphEditor;
class YMenu;
class YSelector;

// Opened by a right click in an envelope graph: properties of the listed points (the selection, the
// clicked points, or all) and of the envelope (drawing mode, snapping), and commands. The handlers change
// the points while the window is open, each edit under the graph's data lock, and post the change;
// ExecuteMenu carries out the two commands that close it ("Insert point" 10, "Clear points" 12). A stack
// object of the graph's right-button handler. Main thread.
//
// The constructor and the handlers let no exception out: a YException ends them quietly (a construction
// that failed leaves the rows built so far), any other goes to the trace hook as "SYSTEM EXCEPTION!
// YEnvelopeGraphMenu::" and the method's name.
class YEnvelopeGraphMenu : public YWindowMenu
{
public:
    // Modal results of the commands.
    enum : int32_t
    {
        ResultInsert = 10,
        ResultClear = 12,
    };

    // Builds the window for the points of `points` (which belong to the graph's envelope) opened at the
    // mouse (editor pixels); "Insert point" only with `offerInsert`.
    YEnvelopeGraphMenu(YGraphEditor* editor, YEnvelopeGraph* graph, YVector2DT<int> mouse,
                       std::vector<YEnvelope::Point*> points, bool offerInsert);
    ~YEnvelopeGraphMenu() override;

    // Shows the window modally at the mouse and carries out its command; never throws (a failure other
    // than a YException goes to the trace hook).
    void ExecuteMenu();
    // Carries out the command of a modal result: 10 inserts a point at the mouse, 12 deletes the listed
    // points locked neither in x nor in y (a point no longer in the envelope is skipped) and then posts the
    // change, also when none was deleted; anything else does nothing.
    void ExecuteCommand(int32_t result);
    // Fires the graph's OnChange (sender the graph) and OnDataChange (sender this window) through the
    // event processor, then repaints the editor.
    void PostOnChange() override;

    // The type icon of a point type 0 ... 11 (48 x 48).
    const YAlphaMask& GetTypeIcon(int type) const { return m_icons[size_t(type)]; }
    // Draws the 48 x 48 icon of a point type into `mask`.
    static void DrawTypeIcon(YAlphaMask& mask, int type);
    // The snap units menu of an axis (0 x, else y): "Disable" (id 0) and "3" ... "16", the current one
    // checked. The caller runs and deletes it.
    std::unique_ptr<YMenu> BuildSnapMenu(int axis);
    // Stores a chosen snap unit id of an axis (below 3: 0) and repaints the editor.
    void SetSnapUnits(int axis, int32_t id);

    // Handlers of the window's controls.
    void OnGlobalChange(YOnNotifyParams* params);
    void OnLockChange(YOnNotifyParams* params);
    void OnSnapUnits(YOnClickParams* params);
    // Opens the step sequencer on the graph's steps modally; on OK the envelope becomes one "Stairs"
    // point per step and the menu closes with 1.
    void OnStepSequencer(YOnClickParams* params);
    // The envelope made of the graph's steps: x = MinX + i / n (MaxX - MinX), y the step's value.
    void ApplySteps();
    void OnDistribute(YOnClickParams* params);
    void OnRandomize(YOnClickParams* params);
    void OnCurvatureChange(YOnNotifyParams* params);
    void OnClearCurvature(YOnClickParams* params);
    void OnLockSidesChange(YOnNotifyParams* params);
    void OnProportionalChange(YOnNotifyParams* params);
    void OnSmoothnessCheckChange(YOnNotifyParams* params);
    void OnClearSmoothing(YOnClickParams* params);

    YGraphEditor* editor;
    YEnvelope* envelope;
    YEnvelopeGraph* graph;
    std::vector<YEnvelope::Point*> points;
    YVector2DT<int> mouse;
    int32_t lockedCount = 0;

    YCheckBox* drawingMode = nullptr;
    YCheckBox* snapX = nullptr;
    YCheckBox* snapY = nullptr;
    YCheckBox* locked = nullptr;
    YCheckBox* proportional = nullptr;
    YCheckBox* lockSides = nullptr;
    YCheckBox* fasterSmoothing = nullptr;
    YSelector* type = nullptr;
    YButton* insert = nullptr;
    YButton* clear = nullptr;

private:
    // The window's rows for the listed points (the constructor's body, guarded there).
    void Build(bool offerInsert);
    // Sets or clears a flag bit on every listed point from a check box, under the data lock; posts.
    void SetFlagFromBox(YCheckBox* box, uint8_t bit);
    template <typename F>
    void EditPoints(F edit);

    std::array<YAlphaMask, YEnvelope::PointTypeCount> m_icons;
    // The check boxes' bytes: drawing mode, snap x, snap y, locked, lock sides, proportional, faster.
    char m_boxes[7] = {0, 0, 0, 0, 0, 0, 0};
};

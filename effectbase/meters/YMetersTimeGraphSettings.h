// YMetersTimeGraphSettings: the window that edits the time base, the axes and the time graphs of a meters
// panel.
#pragma once

#include "core/containers/YStringList.h"
#include "core/threads/YTimer.h"
#include "effectbase/meters/YMeters.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YDialogCloseButton.h"

#include <cstdint>
#include <vector>

class YCaptionButton;
class YCheckBox;
template <typename T>
struct YOnItemParams;

// The window "TimeGraphSettings" ("Time graph settings") over `meters`, which outlives it: "Resolution"
// (seconds per pixel, 1 us .. 1 s), "Detect" (with period detection), the switchers "Axis1" and "Axis2"
// (the left and right level axes), the caption buttons "TimeGraphStatic" and "ProcessHiddenGraphs", a
// "Groups" panel with "Solo" and "Show/Hide" per group of the shown time graphs (when they have groups),
// and a "Graphs" panel with a visibility check box, a colour button and an opacity per shown time graph
// (a graph with a description starts a framed section captioned by it).
// Every change goes straight into `meters` and its time graphs; closing applies nothing. A timer shows the
// meters' resolution again every 500 ms when it changed (the detected period, the panel's speed buttons).
// Main thread.
class YMetersTimeGraphSettings : public YWindow, public YTimer
{
public:
    YMetersTimeGraphSettings(YControl* parent, YMeters& meters);
    ~YMetersTimeGraphSettings() override;

    // The group names of the listed graphs, sorted ignoring case, each once.
    const YStringList& GetGroups() const { return groups; }
    // The shown time graphs, in the order of the meters' list.
    const std::vector<YMeters::YTimeGraph*>& GetGraphs() const { return graphs; }

    // "Solo" of group g: only the graphs of that group stay visible.
    void SoloGroup(int group);
    // "Show/Hide" of group g: the first graph of the group decides; all of the group take the opposite of
    // its state.
    void ToggleGroup(int group);
    // Shows the resolution again when the meters' seconds per pixel changed (the detector, the panel's
    // speed buttons, a loaded setting).
    void OnTimer() override;

private:
    // Whether a graph's group list names the group (a sub-string, ignoring ASCII case).
    bool InGroup(const YMeters::YTimeGraph& graph, int group) const;
    // After visibility changes: with hidden graphs processed only the meters' UpdateAll; otherwise under
    // the history lock the clicked graph's Reset (index >= 0) and every history aligned; then a repaint.
    void RefreshVisibility(int clicked);
    void BuildGroups();
    // The "Graphs" panel: "GlobalGraphs", then a framed section at each graph whose description is not
    // empty and differs from the current section's.
    void BuildGraphs();
    // A framed panel in `parent` captioned by the first graph's description, after a square of its colour.
    YControl* BuildSection(YControl* parent, const YMeters::YTimeGraph& first);

    void OnResolutionChanged(YOnNotifyParams* params);
    void OnDetectClicked(YOnClickParams* params);
    void OnAxisChanged(YOnNotifyParams* params);
    void OnStaticClicked(YOnItemParams<YCaptionButton*>* params);
    void OnHiddenClicked(YOnItemParams<YCaptionButton*>* params);
    void OnSoloClicked(YOnClickParams* params);
    void OnShowClicked(YOnClickParams* params);
    void OnGraphChecked(YOnNotifyParams* params);
    void OnLookChanged(YOnNotifyParams* params);

    YDialogCloseButton closeButton;
    YMeters& meters;
    YControl* resolutionControl = nullptr;
    YStringList groups;
    std::vector<YMeters::YTimeGraph*> graphs;
    std::vector<YCheckBox*> checkBoxes;

    // The values the controls edit; the meters keep theirs as atomics the audio thread reads.
    double resolution = YMeters::DefaultSecondsPerPixel;
    bool detect = false;
    int32_t axes[2] = {1, 0};
    bool staticMode = true;
    bool processHidden = false;
    std::vector<char> visible;
};

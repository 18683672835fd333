// YTargetListWindow: the target list and range panel that the modulator and multiparameter windows share.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/modulators/YTargetTextValue.h"
#include "gui/controls/YControl.h"
#include "values/YValueUnits.h"

#include <cstdint>
#include <memory>
#include <vector>

class YButton;
class YCheckBox;
class YStringListBoxItem;
template <typename T>
class YListBoxT;
template <typename E>
class YValueEnum;

// The words a target-list window differs by: the id of its transformation shape window, the message that
// refuses to delete the last target and the help of the "add" button.
struct YTargetListWords
{
    const char* shapeWindowId;
    const char* lastTargetMessage;
    const char* addHelp;
};

// A window that edits the target list of `TOwner` (a modulator or a multiparameter, a target list over
// `TTarget`): the list "ParameterList" with its "add" and "delete" buttons, the "Parameter" button, the
// range mode, "Value", "MaxValue" and "Depth" (tag 'Apch' 0, 1, 2), "Invert", "UseFirstRange" and
// "Shape" (the transformation shape window); the deriving window places them in its own panels and adds
// what its kind shows besides. A change of the list holds the processing lock (when asked), then the target
// lock, with the owner switched off meanwhile; rows are built from a copy taken under the target lock, and
// no selector, message box or window opens under a lock. Main thread.
template <typename TOwner, typename TTarget>
class YTargetListWindow : public YWindow
{
public:
    using Adapter = YAudioEffectPluginToAudioPluginAdapter;

    // Shows the selected target: with `rebuild` the list rows are made again from a copy of the target
    // list taken under the target lock (then TargetsRebuilt); the selection is clamped, the range controls
    // are bound to the target and enabled by its range mode and "Use first parameter's range".
    void UpdateParameterSettings(bool rebuild = true);

    // --- Handlers (public so that tests drive them as the controls do) ------------------------------------

    void OnTargetSelected(YOnNotifyParams* params);
    // The row's check state becomes its target's "ParameterEnabled". No lock.
    void OnTargetChecked(YOnItemParams<YStringListBoxItem*>* params);
    // Parameter button or double click: the selector picks the selected target's parameter.
    void OnChooseParameter(YOnClickParams* params);
    // A new target right after the selected one, bound to the parameter the selector picks, selected.
    void OnAddParameter(YOnClickParams* params);
    // Removes the selected target; the last one is refused with a message.
    void OnDeleteParameter(YOnClickParams* params);
    void OnRangeModeChange(YOnNotifyParams* params);
    void OnInvertChange(YOnNotifyParams* params);
    void OnUseFirstRangeChange(YOnNotifyParams* params);
    // A Value, MaxValue or Depth change of one of the first four targets reaches the host.
    void OnRangeValueChange(YOnNotifyParams* params);
    // The transformation shape of the selected target in a modal envelope window.
    void OnShowTransformationShape(YOnClickParams* params);
    // A change of the shape window: the target's shape computer is built again under the target lock.
    void OnTransformationShapeChange(YOnNotifyParams* params);

    Adapter* Plugin = nullptr;
    int32_t SelectedTarget = 0;
    // The targets the rows were last built from, in list order.
    std::vector<TTarget*> ShownTargets;
    YControl* ParametersPanel = nullptr;
    YListBoxT<YStringListBoxItem>* TargetList = nullptr;
    YButton* ParameterButton = nullptr;
    YControl* RangeModeSwitcher = nullptr;
    YControl* ValueControl = nullptr;
    YControl* MaxValueControl = nullptr;
    YControl* DepthControl = nullptr;
    YCheckBox* InvertBox = nullptr;
    YCheckBox* FirstRangeBox = nullptr;

protected:
    // `lockProcessing`: list changes also hold the plug-in's processing lock (taken first).
    YTargetListWindow(const YString& id, const YString& caption, TOwner& owner, Adapter& plugin,
                      const YTargetListWords& words, bool lockProcessing);
    ~YTargetListWindow() override;

    // The list with its "add" and "delete" buttons in `parent` (not placed in a layout).
    YListBoxT<YStringListBoxItem>* BuildTargetList(YControl* parent);
    // The labelled "Parameter" button in `parent`'s current grid.
    void BuildParameterButton(YControl* parent);
    // The range mode (labelled), a grid of 6 in the knobs kind, Value, MaxValue and Depth in `editorMode`,
    // "Invert" and "UseFirstRange", a gap of 8 and "Shape", in `parent`.
    void BuildRangeControls(YControl* parent, int32_t editorMode);

    // The rows were made again from ShownTargets. Nothing here.
    virtual void TargetsRebuilt() {}
    // The selected target (null without one) is shown. Nothing here.
    virtual void TargetShown(TTarget* target) { (void)target; }
    // Target `target` leaves its parameter: another one is chosen (`removed` false) or it is deleted;
    // `wasEnabled`: the owner was on before the change. Under the change's locks. Nothing here.
    virtual void LeaveParameter(TTarget& target, bool removed, bool wasEnabled)
    {
        (void)target, (void)removed, (void)wasEnabled;
    }
    // A target just added, before it is bound to its parameter. Under the change's locks. Nothing here.
    virtual void PrepareNewTarget(TTarget& target) { (void)target; }

    TTarget* Selected();
    // The text the window shows for `target`: a copy of its ID that shares no string block with the
    // record (a state load or save on another thread rewrites and copies the records' names, under the
    // editor lock, under which the copy is taken). A target without an ID takes its parameter's first.
    YString ShownName(TTarget& target);

    TOwner& m_owner;

private:
    class Change;

    YTargetListWords m_words;
    bool m_lockProcessing;
    int32_t m_rangeModeUnbound = 0;
    double m_unbound = 0.0;
    char m_invert = 0;
    char m_firstRange = 0;
    // The range controls' values, rebound to the selected target (the controls do not own them).
    std::unique_ptr<YTargetTextValue> m_value;
    std::unique_ptr<YTargetTextValue> m_maxValue;
    std::unique_ptr<YValuePercents> m_depth;
    std::unique_ptr<YValueEnum<Adapter::YRangeMode>> m_rangeMode;
    // The target whose transformation shape window is open.
    TTarget* m_shapeTarget = nullptr;
};

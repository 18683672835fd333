// YMeters: the meters panel: its buttons, the three views, the pop-up window and the periodic update.
#include "core/sync/YLocker.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"
#include "effectbase/meters/YMetersTimeGraphSettings.h"
#include "gui/controls/YControlEvents.h"
#include "gui/controls/YControlInvalidator.h"
#include "gui/controls/YSpacer.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "text/locale/YTranslationDictionary.h"

namespace
{
// The icons of the panel's buttons.
enum PanelIcon : int32_t
{
    IconPlus = 27,
    IconMinus = 28,
    IconMaximize = 32,
    IconHelp = 36,
    IconEnable = 52,
    IconPause = 73,
    IconRewindRight = 79,
    IconMenu = 122,
    IconAnalyse = 124,
    IconAnalyseSwitched = 140,
};

YContent IconContent(int32_t icon)
{
    YContent content;
    content.Edit().SetIcon(icon);
    return content;
}

// Whether the control and every ancestor are visible and none is collapsed.
bool ShownAndOpen(const YControl* control)
{
    // The walk starts at the control itself, so its own flag counts as well as those of its
    // ancestors.
    for (const YControl* c = control; c != nullptr; c = c->Parent)
        if (!c->Flags.Get(Visible) || c->IsCollapsed())
            return false;
    // A null control skips the loop, so it is reported as not shown.
    return control != nullptr;
}
} // namespace

// --- Building ----------------------------------------------------------------------------------------------

void YMeters::CreateControls(YControl* parent, int32_t layoutKind)
{
    if (parent == nullptr)
        return;
    // A repeated call drops the pointers to the earlier controls before new ones are stored.
    // Nothing is deleted here.
    if (metersContainer != nullptr)
        ForgetControls();
    // The invalidators are created once and kept, so a later call only points them at the new
    // controls.
    if (invalidators[0] == nullptr)
        invalidators[0] = std::make_unique<YControlInvalidator>();
    if (invalidators[1] == nullptr)
        invalidators[1] = std::make_unique<YControlInvalidator>();
    // Slot 0 follows whatever holds the whole panel, first this parent and later the pop-up
    // window. Slot 1 stays with the time graph editor.
    invalidators[0]->SetControl(parent);
    parentPanel = parent;

    // Kinds below 2 give a button row at the top. From 2 upwards the buttons form a column on the
    // left.
    const bool row = layoutKind < 2;
    controlsContainer = new YContainer(parent, YString("Controls"));
    if (row)
    {
        (new YLayoutTop(parent))->AddControl(controlsContainer);
        new YLayoutHorizontal(controlsContainer);
    }
    else
    {
        (new YLayoutLeft(parent))->AddControl(controlsContainer);
        new YLayoutVertical(controlsContainer);
    }
    // The layout has to exist by now, because CreateButtons adds the buttons to the last layout of
    // controlsContainer.
    CreateButtons(row, 0);

    disabledContainer = new YContainer(parent, YString("Disabled"));
    metersContainer = new YContainer(parent, YString("Meters"));
    timeGraphEditor = new YGraphEditor(parent, YString("TimeGraphEditor"));
    timeGraphEditor->SetHelp(
        YTranslate(YString("<name>Time graph view</name> shows the measurements in time.")));
    // The history scrolls by itself: no zoomers, no dragging, no crosshair.
    for (int option : {YGraphEditor::ShowZoomerX, YGraphEditor::ShowZoomerY, YGraphEditor::ZoomRectangleDrag,
                       YGraphEditor::ScrollDrag, YGraphEditor::ShowLabelsX, YGraphEditor::ShowCrosshair,
                       YGraphEditor::ShowDiagonal, YGraphEditor::ShowAntiDiagonal})
        timeGraphEditor->Options.Clear(option);
    timeGraphEditor->OnRightClick.AddHandler(this, &YMeters::OnEditorRightClick);
    timeGraphEditor->OnPaint.AddHandler(this, &YMeters::OnEditorPaint);
    invalidators[1]->SetControl(timeGraphEditor);

    // The three views share one place, and SwitchView picks the one on display.
    switchLayout = new YLayoutSwitch(parent);
    switchLayout->AddControl(metersContainer);
    switchLayout->AddControl(timeGraphEditor);
    switchLayout->AddControl(disabledContainer);
    // The meters stand upright side by side.
    new YLayoutHorizontal(metersContainer);

    // The axis type is set before UpdateAxes, which passes the types to the editor. SwitchView
    // comes last because it needs the buttons and switchLayout.
    SetAxisType(0, 1);
    UpdateAxes();
    SwitchView();
}

// Builds the buttons from one table, filtered by mode. Mode 0 creates all nine, mode 1 only
// TimeGraphSettings, Freeze, Enable and Help, and another mode the seven that remain without
// TimeGraphSwitch and MetersPopup. With row set, the size limits apply to the width, otherwise to
// the height.
void YMeters::CreateButtons(bool row, int32_t mode)
{
    // One row of the button table. timeGraphOnly marks buttons that SwitchView hides outside the
    // time graph view, and a null help leaves the button without a help text.
    struct Spec
    {
        const char* id;
        int32_t icon;
        bool timeGraphOnly;
        void (YMeters::*handler)(YOnClickParams*);
        const char* help;
    };
    // The table order is the order of the buttons in the layout. The ids are also compared by name
    // below, in SwitchView and in OnZoomButton, so renaming one means changing those places too.
    static const Spec specs[] = {
        {"TimeGraphSwitch", IconAnalyse, false, &YMeters::OnTimeGraphSwitch,
         "<name><img icon=analyse> button</name> switches between metering view and time graphs. Metering "
         "view provides immediate view of current values including text representation. Time graphs "
         "provide the same information in time. Since different time graphs often need different units, "
         "only the most important units are provided."},
        {"TimePlus", IconPlus, true, &YMeters::OnZoomButton,
         "<name><img icon=plus> button</name> increases time-graph speed."},
        {"TimeMinus", IconMinus, true, &YMeters::OnZoomButton,
         "<name><img icon=minus> button</name> decreases time-graph speed."},
        {"StaticMode", IconRewindRight, true, &YMeters::OnStaticModeButton,
         "<name><img icon=rewindright> button</name> enables or disables the time-graph static mode."},
        {"TimeGraphSettings", IconMenu, true, &YMeters::OnSettingsButton,
         "<name><img icon=menu> button</name> displays time graph settings. In this window you can control "
         "which graphs are displayed, speed and other relevant parameters."},
        {"Freeze", IconPause, false, &YMeters::OnFreezeButton,
         "<name><img icon=pause> button</name> pauses the processing."},
        {"MetersPopup", IconMaximize, false, &YMeters::OnPopupButton,
         "<name><img icon=maximize> button</name> shows a popup window and moves the whole metering system "
         "into it. This is especially useful in cases where you cannot enlarge the meters or such task is "
         "too complicated. The popup window can be arbitrarily resized. In metering mode it is useful for "
         "easier reading from distance for example. In time graph mode it is useful for getting higher "
         "accuracy and longer time perspective."},
        {"Enable", IconEnable, false, &YMeters::OnEnableButton,
         "<name><img icon=enable> button</name> enables or disables the metering system. You can disable it "
         "to save system resources."},
        {"Help", IconHelp, false, &YMeters::OnHelpButton, nullptr},
    };
    // Without a layout the buttons are still created and listed, but nothing arranges them.
    YLayout* layout = controlsContainer->Layouts.empty() ? nullptr : controlsContainer->Layouts.back().get();
    buttons.Clear();
    timeGraphButtons.Clear();
    for (const Spec& spec : specs)
    {
        const YString id(spec.id);
        // The mode-0 buttons ("TimeGraphSwitch", "MetersPopup") belong to the full panel only.
        if (mode != 0 && (id == YString("TimeGraphSwitch") || id == YString("MetersPopup")))
            continue;
        // Mode 1 also leaves out the speed and static mode buttons, while TimeGraphSettings stays.
        if (mode == 1 &&
            (id == YString("TimePlus") || id == YString("TimeMinus") || id == YString("StaticMode")))
            continue;
        auto* button = new YButton(controlsContainer, id, IconContent(spec.icon), this, spec.handler);
        if (spec.help != nullptr)
            button->SetHelp(YTranslate(YString(spec.help)));
        // Small icon buttons that line up along the row: no share of the spare room along it.
        button->MinimalClientSize = {24, 24};
        if (row)
        {
            button->LayoutRatio.x = 0;
            button->MaximalSize.x = 40;
        }
        else
        {
            button->LayoutRatio.y = 0;
            button->MaximalSize.y = 40;
        }
        if (id == YString("TimeGraphSwitch"))
        {
            // This button swaps its icon when switched. The other switchable ones keep a single
            // icon for both states.
            button->Flags.Set(ButtonSwitchable);
            button->SetSwitchedContent(IconContent(IconAnalyseSwitched));
        }
        else if (id == YString("StaticMode") || id == YString("Freeze") || id == YString("Enable"))
            button->Flags.Set(ButtonSwitchable);
        else if (id == YString("TimeGraphSettings"))
            button->OnGenerateDoc.AddHandler(this, &YMeters::OnDocumentSettingsButton);
        if (layout != nullptr)
            layout->AddControl(button);
        buttons.Add(button);
        // The button is then in both lists: SwitchView sets switched states through the first and
        // visibility through the second.
        if (spec.timeGraphOnly)
            timeGraphButtons.Add(button);
    }
}

// --- Views -------------------------------------------------------------------------------------------------

YControl* YMeters::GetParentControl() const
{
    return metersContainer;
}

// Puts a control into the meters view, using the horizontal layout made by CreateControls. Before
// the panel exists, or with a null control, the call does nothing.
void YMeters::AddControl(YControl* control)
{
    if (metersContainer == nullptr || control == nullptr || metersContainer->Layouts.empty())
        return;
    metersContainer->Layouts.back()->AddControl(control);
}

// Linear search by id. The result is null for a button that the chosen mode left out, so callers
// must check it.
YButton* YMeters::GetButton(const YString& id) const
{
    for (YButton* button : buttons)
        if (button->Id == id)
            return button;
    return nullptr;
}

// Brings the panel in line with the flags meteringEnabled, timeGraphViewSelected, freeze and
// staticMode without changing them. Code that alters one of these flags calls this afterwards,
// directly or through ApplyMode.
void YMeters::SwitchView()
{
    if (switchLayout == nullptr)
        return;
    // Disabled takes precedence over the view choice. With metering off and the time graph
    // selected, the disabled container shows, and the time graph returns once metering is on
    // again.
    YControl* shown = !meteringEnabled         ? disabledContainer
                      : !timeGraphViewSelected ? metersContainer
                                               : static_cast<YControl*>(timeGraphEditor);
    switchLayout->SwitchTo(shown, true);
    for (YButton* button : buttons)
    {
        const YString& id = button->Id;
        if (id == YString("TimeGraphSwitch"))
            button->SetSwitched(timeGraphViewSelected);
        else if (id == YString("Freeze"))
            button->SetSwitched(freeze);
        else if (id == YString("StaticMode"))
            button->SetSwitched(staticMode);
        else if (id == YString("Enable"))
            button->SetSwitched(meteringEnabled);
        // Enable is not among the buttons greyed out here, since it is the way to turn metering
        // back on.
        if (id == YString("TimeGraphSwitch") || id == YString("Freeze"))
            button->SetEnabled(meteringEnabled);
    }
    for (YButton* button : timeGraphButtons)
        button->SetVisible(meteringEnabled && timeGraphViewSelected);
    // Hiding or showing buttons changes the room they need, so the layout is computed after the
    // visibility is set.
    if (parentPanel != nullptr)
        parentPanel->RecomputeLayout();
}

// Moves all sources to the same position under one hold of historyLock, so code that takes the
// lock never finds only some of them aligned.
void YMeters::AlignHistories(int position)
{
    YLocker locker(historyLock);
    for (YSource* source : sources)
        source->AlignHistory(position);
}

// Applies a change of view or of the enabled state. Unlike a bare SwitchView, it first aligns the
// histories when the time graph is about to show and hidden graphs are not processed.
void YMeters::ApplyMode()
{
    if (meteringEnabled && timeGraphViewSelected && !processHiddenGraphs)
    {
        // The graphs continue at one column, the one the last copy reported.
        AlignHistories(staticWritePosition);
    }
    SwitchView();
    if (metersContainer != nullptr)
        metersContainer->RecomputeLayout();
}

// Copies the chosen types into the two axis members and applies them to the editor. The editor can
// then point at these members, which is why DestroyControls takes them out again.
void YMeters::UpdateAxes()
{
    if (timeGraphEditor == nullptr)
        return;
    leftAxis.type = YAxisRendererLevelGeneralizedType(axisTypes[0]);
    rightAxis.type = YAxisRendererLevelGeneralizedType(axisTypes[1]);
    leftAxis.ApplyToGraph(*timeGraphEditor, false);
    rightAxis.ApplyToGraph(*timeGraphEditor, true);
    timeGraphEditor->Invalidate();
}

void YMeters::ApplyTimeGraphScale()
{
    // The level axis types "-80dB" (2) and "-40dB" (3) span the two scales.
    SetAxisType(0, timeGraphScale);
    UpdateAxes();
    if (metersContainer != nullptr)
        metersContainer->RecomputeLayout();
}

// Updates the meters and graphs first and computes the layout afterwards, so the layout works with
// their updated state. Does nothing until controlsCreated is set.
void YMeters::UpdateAll()
{
    if (!controlsCreated)
        return;
    for (YMeter* meter : meters)
    {
        meter->Update();
    }
    for (YTimeGraph* graph : timeGraphs)
        graph->Update();
    if (metersContainer != nullptr)
    {
        metersContainer->RecomputeLayout();
        metersContainer->Invalidate();
    }
}

// Reapplies the view, the axes, the time base and the contents, in that order.
void YMeters::Rebuild()
{
    ApplyMode();
    UpdateAxes();
    {
        // The inner block releases historyLock before UpdateAll, so the lock is not held while
        // meters and graphs update. ApplyMode takes the lock on its own through AlignHistories,
        // before this block.
        YLocker locker(historyLock);
        UpdateTimeBase();
    }
    UpdateAll();
}

// Periodic refresh of the display. It stops early when frozen, disabled or out of sight, so no
// drawing is requested then.
void YMeters::OnTimer()
{
    if (!controlsCreated || freeze || !meteringEnabled)
        return;
    // Visibility is read from the parent only while the controls are in it. With the pop-up open,
    // panelVisible keeps the value set by TogglePopup.
    if (parentPanel != nullptr && popupWindow == nullptr)
        panelVisible = ShownAndOpen(parentPanel);
    if (!(panelVisible || popupShown))
        return;
    // In the time graph view a repaint of the editor is enough, and the individual meters are not
    // refreshed.
    if (timeGraphViewSelected)
    {
        if (timeGraphEditor != nullptr)
            timeGraphEditor->Invalidate();
        return;
    }
    for (YMeter* meter : meters)
        meter->Refresh();
}

// --- Buttons -----------------------------------------------------------------------------------------------

void YMeters::OnTimeGraphSwitch(YOnClickParams*)
{
    timeGraphViewSelected = !timeGraphViewSelected;
    // ApplyMode rather than SwitchView, because entering the time graph may require aligned
    // histories.
    ApplyMode();
}

void YMeters::OnZoomButton(YOnClickParams* params)
{
    const YControl* sender = params != nullptr ? static_cast<const YControl*>(params->sender) : nullptr;
    // Both speed buttons share this handler. Only "TimeMinus" gives -1; a missing sender counts as
    // +1.
    ZoomTime(sender != nullptr && sender->Id == YString("TimeMinus") ? -1 : 1);
}

void YMeters::OnStaticModeButton(YOnClickParams*)
{
    staticMode = !staticMode;
    // The histories start over whenever static mode is toggled, in either direction.
    ResetHistories();
    SwitchView();
}

void YMeters::OnSettingsButton(YOnClickParams*)
{
    ShowTimeGraphSettings();
}

void YMeters::OnDocumentSettingsButton(YOnItemParams<YDocumentationContext*>* params)
{
    if (params != nullptr)
        DocumentTimeGraphSettings(params->item);
}

void YMeters::OnFreezeButton(YOnClickParams*)
{
    freeze = !freeze;
    // Freezing leaves the view as it is. The call only updates the button, while OnTimer reads the
    // flag itself.
    SwitchView();
}

void YMeters::OnPopupButton(YOnClickParams*)
{
    TogglePopup();
}

void YMeters::OnEnableButton(YOnClickParams*)
{
    meteringEnabled = !meteringEnabled;
    ApplyMode();
}

void YMeters::OnHelpButton(YOnClickParams*)
{
    if (parentPanel != nullptr)
        parentPanel->ShowHelp(1, parentPanel);
}

void YMeters::OnEditorRightClick(YOnClickParams*)
{
    ShowTimeGraphSettings();
}

// Painting is used to learn the width of the graph area, so a resized editor reports its new width
// with its next paint.
void YMeters::OnEditorPaint(YOnNotifyParams*)
{
    if (timeGraphEditor == nullptr)
        return;
    const YRectT<int>& graph = timeGraphEditor->GetGraphRect();
    // The edges are inclusive: right equal to left is one column wide, and only right below left
    // means empty.
    if (graph.right < graph.left || graph.bottom < graph.top)
        return;
    // For example, left 10 and right 309 give 300 columns.
    SetGraphWidth(graph.right - graph.left + 1);
}

// --- Parent and pop-up window --------------------------------------------------------------------------

void YMeters::SetParent(YControl* parent)
{
    if (parent == nullptr || parent == parentPanel)
        return;
    // The controls move at once only when they sit in the old parent. With the pop-up open they
    // stay there, and ClosePopup later moves them to the parent stored below.
    if (metersContainer != nullptr && popupWindow == nullptr && parentPanel != nullptr)
    {
        parentPanel->MoveChildrenTo(parent, false);
        invalidators[0]->SetControl(parent);
        parent->RecomputeLayout();
    }
    parentPanel = parent;
}

void YMeters::TogglePopup()
{
    // A non-null popupWindow means the pop-up is open, so the same button closes it.
    if (popupWindow != nullptr)
    {
        ClosePopup();
        return;
    }
    if (parentPanel == nullptr || metersContainer == nullptr)
        return;
    popupWindow =
        std::make_unique<YWindow>(parentPanel, YString("MetersPopup"), YTranslate(YString("Meters")), 1);
    popupWindow->Size = {300, 300};
    popupContainer = new YContainer(popupWindow.get(), YString("GraphView"));
    popupContainer->MinimalClientSize = {300, 300};
    popupWindow->SetClientControl(popupContainer);
    // The whole content moves, buttons included, so the panel can also be closed from inside the
    // pop-up.
    parentPanel->MoveChildrenTo(popupContainer, false);
    popupShown = true;
    // OnTimer does not check the parent while the window exists, so the flag is set here.
    panelVisible = true;
    popupWindow->OnClose.AddHandler(this, &YMeters::OnPopupClosed);
    popupWindow->ShowModeless(parentPanel);
    // Repaint requests have to go to the window that now holds the controls.
    invalidators[0]->SetControl(popupWindow.get());
    popupContainer->RecomputeLayout();
}

void YMeters::OnPopupClosed(YOnNotifyParams*)
{
    ClosePopup();
}

// Shared by the button, the window's own close event and DestroyControls. With no window open it
// returns at once.
void YMeters::ClosePopup()
{
    if (popupWindow == nullptr)
        return;
    // Taking the pointer out first makes popupWindow null, so if CloseWindow raises OnClose, the
    // nested ClosePopup call returns immediately instead of closing twice.
    std::unique_ptr<YWindow> window = std::move(popupWindow);
    // The invalidator leaves the window before the window is destroyed.
    if (invalidators[0] != nullptr)
        invalidators[0]->SetControl(parentPanel);
    window->CloseWindow(0);
    if (parentPanel != nullptr && popupContainer != nullptr)
    {
        // The controls must go back to the parent before the window is deleted, since
        // popupContainer belongs to that window.
        popupContainer->MoveChildrenTo(parentPanel, false);
        parentPanel->RecomputeLayout();
    }
    popupContainer = nullptr;
    popupShown = false;
    // The window is destroyed last, when the controls are out and the container pointer is
    // cleared.
    window.reset();
}

// --- Tearing down ------------------------------------------------------------------------------------------

void YMeters::ForgetControls()
{
    // Only pointers are cleared here; the controls themselves are not deleted. The invalidators,
    // the pop-up and the settings window are left alone, so DestroyControls deals with them first.
    parentPanel = nullptr;
    controlsContainer = nullptr;
    disabledContainer = nullptr;
    metersContainer = nullptr;
    timeGraphEditor = nullptr;
    switchLayout = nullptr;
    buttons.Clear();
    timeGraphButtons.Clear();
}

// Takes the panel apart step by step: outside links first, then the meters, then the pointers. The
// order matters because each step still uses what a later one clears.
void YMeters::DestroyControls()
{
    for (std::unique_ptr<YControlInvalidator>& invalidator : invalidators)
        if (invalidator != nullptr)
            invalidator->SetControl(nullptr);
    // The settings window has metersContainer as its parent and a reference to this object, so it
    // goes before both are taken apart.
    settingsWindow.reset();
    // The pop-up window holds the panel's controls: they go back to the parent before the window goes.
    ClosePopup();
    // The graph layers leave the editor and the bars their ranges before the meters are deleted.
    for (YTimeGraph* graph : timeGraphs)
        graph->AttachToEditor(nullptr);
    if (positionLayer != nullptr && positionLayer->GetEditor() != nullptr)
        positionLayer->GetEditor()->RemoveGraph(positionLayer.get());
    // So do the level axes, which the editor paints its value axes with.
    if (timeGraphEditor != nullptr)
    {
        // The renderer is cleared only if it is this object's own axis, so one installed by other
        // code stays in place.
        if (timeGraphEditor->AxisRendererY == &leftAxis)
            timeGraphEditor->AxisRendererY = nullptr;
        if (timeGraphEditor->AxisRendererYRight == &rightAxis)
            timeGraphEditor->AxisRendererYRight = nullptr;
    }
    for (YMeter* meter : meters)
        meter->DetachControls();
    // The settings are kept while the panel is still known ("Mode" belongs to a panel with a parent).
    DestroyAll();
    // Last, because the steps above still need timeGraphEditor and parentPanel.
    ForgetControls();
}

void YMeters::ShowTimeGraphSettings()
{
    // Any earlier settings window is closed first, so at most one is open, even if the check below
    // then returns.
    settingsWindow.reset();
    if (metersContainer == nullptr)
        return;
    settingsWindow = std::make_unique<YMetersTimeGraphSettings>(metersContainer, *this);
    settingsWindow->ShowWindow();
}

void YMeters::DocumentTimeGraphSettings(YDocumentationContext* context)
{
    if (metersContainer == nullptr)
        return;
    // A temporary window that lives only for this call, so a settings window the user has open is
    // not replaced.
    YMetersTimeGraphSettings window(metersContainer, *this);
    window.ShowAndDocumentWindow(context, YString(), -1);
}

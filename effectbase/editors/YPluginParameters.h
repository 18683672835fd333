// YPluginParameters: the generic parameter panel built from a DSP object's parameter descriptions.
#pragma once

#include "core/events/YEvent.h"
#include "gui/controls/YControlEvents.h"
#include "gui/widgets/YOwnerCallback.h"
#include "gui/widgets/YPanel.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class YCaptionButton;
class YContainerWithTabSet;
class YLayout;
class YLayoutSwitch;
struct YPluginArgumentCell;
class YPluginHost;
class YPluginParameters;
class YPresetManagerPluginGroup;
class YScroller;
class YValue;

// What a parameter change of the panel carries: the panel, the control that made it (null when called
// directly) and the parameter index.
struct YOnPluginParameterChangeParams
{
    YEventProcessor* processor = nullptr;
    YPluginParameters* panel = nullptr;
    YControl* sender = nullptr;
    int32_t index = -1;
};

// A panel that builds, in code, an editor for any DSP object from the descriptions of the plug-in host
// it is attached to: one row per visible parameter in grids, groups (framed panels with their caption,
// icon, enable switch and the caption switches of the on/off parameters after them, side by side in a
// horizontal group, collapsing together when joined), action buttons, tabs while tabs are enabled, side
// areas the DSP object fills with controls of its own, and the "Advanced settings" window for the
// descriptions marked advanced. A panel made with container shows its rows in a vertical scroller (id
// "container") unless the block asks for none. Controls edit the descriptions' values directly and tell
// the DSP object through the host (command 4); the DSP object's call-backs 2 (states) and 3 (a
// parameter, -1 all) may come from any thread: they only post events, and the controls are refreshed on
// the main thread when the events are delivered. Builds and refreshes take the window's lock for
// writing. Main thread.
class YPluginParameters : public YPanel
{
public:
    // Tags: a control's parameter index (P, P, I, T), the description a button acts on (P, A, I, T), and
    // in the host's tag set the attached panel (E, d, P, t).
    static constexpr uint32_t ParameterIndexTag = 0x54495050u;
    static constexpr uint32_t ParameterLinkTag = 0x54494150u;
    static constexpr uint32_t PanelTag = 0x74506445u;
    // Description flag bits the panel reads.
    static constexpr uint32_t FlagBoldLabel = 1u << 1;
    static constexpr uint32_t FlagHidden = 1u << 2;
    static constexpr uint32_t FlagFramed = 1u << 8;
    static constexpr uint32_t FlagEnabled = 1u << 10;
    static constexpr uint32_t FlagCollapsable = 1u << 12;
    static constexpr uint32_t FlagMain = 1u << 18;
    static constexpr uint32_t FlagAdvanced = 1u << 19;
    static constexpr uint32_t FlagHorizontal = 1u << 20;
    static constexpr uint32_t FlagLabel = 1u << 21;
    static constexpr uint32_t FlagDocumented = 1u << 22;
    static constexpr uint32_t FlagCollapsed = 1u << 23;
    // Block flag bits (first byte of the description block's flag word): no scroller, side areas beside
    // the rows, the areas arranged vertically, the areas split into a left and a right column (sliders).
    static constexpr uint32_t BlockNoScroller = 1u << 2;
    static constexpr uint32_t BlockSideAreas = 1u << 3;
    static constexpr uint32_t BlockVertical = 1u << 4;
    static constexpr uint32_t BlockSplit = 1u << 5;
    // Panel options (flag bits of the panel control, off unless set before the build): every group gets
    // a collapse button; the rows go into one area "standard" without side areas.
    static constexpr int OptionCollapsableGroups = 88;
    static constexpr int OptionSingleArea = 89;

    // An empty panel (framed or not); `withContainer` adds the scroller "container" (vertical bar only)
    // beside the fill container "fillcontainer", one of them shown by the panel's switch layout.
    // Registers the handlers of the value and states events.
    YPluginParameters(YControl* parent, const YString& id, bool framed, bool withContainer);
    // DetachPlugin, then the advanced window and the control.
    ~YPluginParameters() override;

    // A parameter changed: a main panel forwards it to nothing, an advanced panel to its main panel.
    virtual void OnParameterChanged(int32_t index);

    // The base operation, the advanced window laid out again when it is shown, then the group switches'
    // look.
    void Initialize() override;
    // The base operation, then every group enable flag is turned on.
    void ResetToDefault() override;
    // Documents the advanced window as a sub-window when there is one.
    void GenerateDoc(YDocumentationContext* context) override;

    // Attaches to `host` (null: none) and builds the rows of its descriptions; `advanced` builds the
    // advanced window's set. Attaching the host already attached builds nothing.
    void SetPlugin(YPluginHost* host, bool advanced);
    // Removes every row, the advanced window and the panel's registrations at the host; true when the
    // keyboard focus was among the removed controls.
    bool DetachPlugin();
    // The control the rows are built in: the scroller's content for a panel made with container, unless
    // a host is attached and the panel is advanced or the block has the no-scroller bit; otherwise the
    // fill container.
    YControl* GetContentParent() const;
    // The control of a parameter repaints (and the advanced window's); for a caption switch the panel's
    // visible rectangle repaints.
    void ActualiseParameter(int32_t index);
    // Tells the DSP object (command 4), OnParameterChanged, then the parameter change event.
    void NotifyParameterChanged(int32_t index);
    // Every group's switched-on look follows its enable flag.
    void SyncGroupSwitches();
    // The user area and the right area are shown exactly when they hold a child.
    void UpdateSideAreas();
    // Whether tab descriptions become tabs (else they are skipped); applies to the next build.
    void SetTabsEnabled(bool enabled) { m_tabsEnabled = enabled; }

    // The control made for a parameter index (rows, action buttons and groups); null when none.
    YControl* FindControl(int32_t index) const;
    // The caption switch made for an on/off parameter index; null when none.
    YCaptionButton* FindCaptionSwitch(int32_t index) const;
    YPluginHost* GetHost() const { return m_host; }
    // The owner's call-back the panel sends through; its state is set while the main panel is attached to
    // the DSP object as its editor.
    const YOwnerCallback& GetOwnerCallback() const { return m_owner; }
    YPluginParameters* GetAdvancedPanel() const { return m_advancedPanel.get(); }
    YControl* GetStandardArea() const { return m_standardArea; }
    // The areas the DSP object may fill (the content parent without side areas); the right area is null
    // then.
    YControl* GetUserArea() const { return m_userArea; }
    YControl* GetRightArea() const { return m_rightArea; }
    YContainerWithTabSet* GetTabSet() const { return m_tabSet; }
    // The scroller "container" of a panel made with container; null otherwise.
    YScroller* GetScroller() const { return m_scroller; }

    // The value object of a description (number, integer, enumeration), bound to its value; null for
    // other kinds. The caller (the control) owns it.
    static YValue* CreateParameterValue(YPluginParameterDescriptor& description);
    // The control of a description for value-control kind `kind` (0 sliders, 1 knobs, 2 buttons) in
    // `parent`, with its help and range text; `wantsLabel` tells whether a separate label belongs to it.
    // Null for kinds without a row control.
    static YControl* CreateParameterControl(YPluginParameterDescriptor& description, YControl* parent,
                                            bool& wantsLabel, int32_t kind);
    // CreateParameterControl, then the control (and its label, when it wants one) into `grid`.
    static YControl* AddParameterRow(YPluginParameterDescriptor& description, YControl* parent, YLayout* grid,
                                     int32_t kind);
    // Puts a row's control into `grid` (null: nowhere): with a label (made in `parent` and linked to the
    // control) label and control take one cell each and a span s above 1 widens the control to 2 s - 1
    // grid columns; without one the control spans 2 max(s, 1) grid columns.
    static void PlaceRow(YPluginParameterDescriptor& description, YControl* control, bool wantsLabel,
                         YControl* parent, YLayout* grid, int32_t span);
    // Puts `list` into display order by the descriptions' order offsets for value-control kind `kind`:
    // walking it, a description not moved before with an offset moves by that many places (within the
    // list; the ones between shift) and is not moved again. Answers each place's index before ordering.
    static std::vector<int32_t> ArrangeDisplayOrder(std::vector<YPluginParameterDescriptor*>& list,
                                                    int32_t kind);
    // "<p><range>Range: {min} to {max}, default {default}</range>" with the texts the description gives
    // those numbers, made from a working copy (the description itself is not touched).
    static YString GetRangeText(const YPluginParameterDescriptor& description);

    // A parameter changed through the panel (posted to the advanced window's main panel too).
    YEvent<YOnPluginParameterChangeParams, YHandlerNoAdditionals> OnParameterChange;

private:
    struct GroupSwitch
    {
        YControl* group = nullptr;
        bool* flag = nullptr;
        YPluginParameterDescriptor* description = nullptr;
    };

    // Detaches, attaches to `host` and builds its rows (the window's layout held inactive by the caller).
    void BuildForHost(YPluginHost* host, bool advanced);
    void BuildControls(std::vector<YPluginParameterDescriptor*>& list, int32_t kind, bool advanced);
    // The areas of step one of a build in the content parent; the control that receives the rows.
    YControl* BuildAreas(int32_t kind, bool advanced);
    // The row of an on/off parameter shown as a caption switch of the current caption holder.
    void AddCaptionSwitch(YPluginParameterDescriptor& description, int32_t index);
    bool IsShown(const YPluginParameterDescriptor& description) const;
    // Clears the control pointers this panel set in the descriptions.
    void ForgetDescriptionControls();
    // A group at display position `position` (its id "Group" followed by the position).
    void AddGroup(YPluginParameterDescriptor& description, int32_t position, int32_t index, int32_t kind,
                  int32_t defaultColumns);
    // A group's preset buttons in its caption: "Random" (random settings from the group's presets),
    // the preset bar with its menu, and "Copy" and "Paste" when the manager offers the clipboard.
    void AddGroupPresetButtons(YPresetManagerPluginGroup& presets, YControl* group, int32_t index);
    // A tab and its page; `next` (at parameter index `nextIndex`) is the description after it in display
    // order: a group with presets gives the tab its "Randomizer" and "RandomPreset" buttons.
    void AddTab(YPluginParameterDescriptor& description, int32_t index, YPluginParameterDescriptor* next,
                int32_t nextIndex);
    void MakeAdvancedWindow();
    YPluginParameterDescriptor* GetDescription(int32_t index) const;
    void Refresh(int32_t index);
    // Tells the DSP object, OnParameterChanged, then the parameter change event with `sender`.
    void Notify(int32_t index, YControl* sender);
    void RefreshStates();

    // Control handlers.
    void OnControlChange(YOnNotifyParams* params);
    void OnCaptionSwitchClick(YOnItemParams<YCaptionButton*>* params);
    void OnActionButtonClick(YOnClickParams* params);
    // A group collapsed or expanded: bit 23 of every group's description along its collapse links
    // follows that group's state.
    void OnGroupCollapsedChanged(YOnNotifyParams* params);
    void OnGroupEnableClick(YOnItemParams<YCaptionButton*>* params);
    void OnGroupRandomClick(YOnItemParams<YCaptionButton*>* params);
    void OnTabRandomizeClick(YOnClickParams* params);
    void OnTabRandomPresetClick(YOnClickParams* params);
    void OnTabSelected(YOnNotifyParams* params);
    // What a preset button of a group asks of the group's presets.
    enum class GroupPresetAction
    {
        RandomSettings,
        RandomPreset,
    };
    // Runs `action` on the presets of the group a button's link tag names, switches the group on when it
    // is off, has the preset captions shown again and lays the panel out again.
    void ApplyGroupPresets(YTagBase* link, GroupPresetAction action);
    void OnAdvancedButtonClick(YOnClickParams* params);
    // Posted event handlers (main thread).
    void OnValueNotify(YOnNotifyParams* params);
    void OnStatesNotify(YOnNotifyParams* params);
    void OnAdvancedParameterChange(YOnPluginParameterChangeParams* params);
    // Host call-back handlers of commands 2 and 3 (any thread): post only.
    static void HostStatesChanged(YPluginHost* host, int32_t value, YPluginArgumentCell* arguments);
    static void HostParameterChanged(YPluginHost* host, int32_t value, YPluginArgumentCell* arguments);

    // The owner's call-back through which the panel talks to the DSP object: the host's commands (4 a
    // parameter changed, 5 and 6 the editor attached and detached, 7 preset captions); its state flag is
    // set while the main panel is the DSP object's editor.
    static void SendToHost(void* context, int32_t code, YTagBase* slots);
    static YOwnerCallback OwnerOf(const YPluginParameters& panel);

    YPluginHost* m_host = nullptr;
    YOwnerCallback m_owner;
    YContainerWithTabSet* m_tabSet = nullptr;
    YScroller* m_scroller = nullptr;
    YControl* m_fillContainer = nullptr;
    YControl* m_standardArea = nullptr;
    YLayoutSwitch* m_switchLayout = nullptr;
    std::unique_ptr<YPluginParameters> m_advancedPanel;
    YPluginParameters* m_mainPanel = nullptr;
    YControl* m_userArea = nullptr;
    YControl* m_rightArea = nullptr;
    // The tab set as it was when the main panel was last attached.
    YContainerWithTabSet* m_tabSetAtAttach = nullptr;
    bool m_withContainer = false;
    bool m_advanced = false;
    bool m_tabsEnabled = true;
    // The current build's places.
    YControl* m_container = nullptr;
    YControl* m_topLevel = nullptr;
    YLayout* m_groupLayout = nullptr;
    YLayout* m_grid = nullptr;
    // The framed group that receives the caption switches of the on/off rows after it; the first group of
    // the current joined chain.
    YControl* m_captionHolder = nullptr;
    YControl* m_chainStart = nullptr;
    // Whether a tab got its preset buttons in this build (only the first tab's are documented).
    bool m_tabPresetButtonsMade = false;
    std::map<int32_t, YControl*> m_controls;
    std::map<int32_t, YCaptionButton*> m_captionSwitches;
    std::vector<GroupSwitch> m_groupSwitches;
    // The descriptions whose control pointer names a panel of this one.
    std::vector<YPluginParameterDescriptor*> m_shownDescriptions;
    // Posted from any thread: the value event carries the parameter index (-1 all) as its sender.
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> m_valueEvent;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> m_statesEvent;
};

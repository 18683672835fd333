// YPluginParameters: attaching the generic parameter panel to a plug-in host and keeping it in step with
// the DSP object.
#include "effectbase/editors/YPluginParameters.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "effectbase/editors/detail/YPluginParametersDetail.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YLayoutPause.h"
#include "gui/dialogs/YScroller.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginArgumentCell.h"
#include "plugin/YPluginHost.h"

#include <algorithm>

using namespace YPluginParametersDetail;

namespace
{
// The window of the editor control a DSP object was attached to (the user area), held still while the DSP
// object loads: its controls follow the loaded values once, when the load is complete.
YControl* EditorWindowOf(void* editor)
{
    // The cast cannot be checked, so the pointer must stem from a YControl. A control without a
    // window stands in for its own window.
    auto* control = static_cast<YControl*>(editor);
    return control->Window != nullptr ? control->Window : control;
}

bool PauseEditorWindow(void* editor)
{
    // The former flag is returned for ResumeEditorWindow to put back, which lets pauses nest: the
    // outer call returns true, the inner one false, the inner resume leaves the flag clear and the
    // outer one sets it again.
    YControl* window = EditorWindowOf(editor);
    const bool laidOut = window->Flags.Get(LayoutDone);
    window->Flags.Clear(LayoutDone);
    return laidOut;
}

void ResumeEditorWindow(void* editor, bool previous)
{
    EditorWindowOf(editor)->Flags.Set(LayoutDone, previous);
}

void InstallEditorPause()
{
    // The initializer of a static local runs once, so the hooks are set at the first attach and
    // later calls do nothing.
    static const bool installed = []
    {
        YPluginEditorPause hooks;
        hooks.pause = &PauseEditorWindow;
        hooks.resume = &ResumeEditorWindow;
        YPlugin::SetEditorPause(hooks);
        return true;
    }();
    (void)installed;
}
} // namespace

// Builds just the frame: a switching layout over a scroller (if asked for) and a plain container.
// The rows come with SetPlugin, which also decides which of the two holders is in front.
YPluginParameters::YPluginParameters(YControl* parent, const YString& id, bool framed, bool withContainer)
    : YPanel(parent, id, framed)
    , m_withContainer(withContainer)
{
    // The panel and its two content holders describe their children in the help, not themselves.
    Flags.Clear(SaveSubcontrolState);
    Flags.Set(UseParentHelp);
    m_switchLayout = new YLayoutSwitch(this);
    if (withContainer)
    {
        m_scroller = new YScroller(this, "container", 2, 0);
        m_scroller->Flags.Set(UseParentHelp);
        m_switchLayout->AddControl(m_scroller);
    }
    m_fillContainer = new YContainer(this, "fillcontainer");
    m_fillContainer->Flags.Set(UseParentHelp);
    m_switchLayout->AddControl(m_fillContainer);
    m_switchLayout->SwitchTo(m_scroller != nullptr ? static_cast<YControl*>(m_scroller) : m_fillContainer,
                             false);
    // The static host callbacks post to these two events, and the handlers bound here do the work
    // on the panel.
    m_valueEvent.AddHandler(this, &YPluginParameters::OnValueNotify);
    m_statesEvent.AddHandler(this, &YPluginParameters::OnStatesNotify);
}

YPluginParameters::~YPluginParameters()
{
    // Comes first, while the host pointer and the child controls are still there: the DSP object
    // is told of the end, and the host loses its handlers and its tag for this panel.
    DetachPlugin();
    m_advancedPanel.reset();
}

void YPluginParameters::OnParameterChanged(int32_t index)
{
    // An advanced panel passes the change up to its main panel. On the main panel the pointer is
    // null and the call ends here.
    if (m_mainPanel != nullptr)
        m_mainPanel->OnParameterChanged(index);
}

void YPluginParameters::Initialize()
{
    YPanel::Initialize();
    if (m_advancedPanel != nullptr && m_advancedPanel->IsVisibleOnScreen())
        m_advancedPanel->RecomputeLayout();
    SyncGroupSwitches();
}

void YPluginParameters::ResetToDefault()
{
    YPanel::ResetToDefault();
    // A group's default is to be on. The flags are written directly, so SyncGroupSwitches has to
    // follow to bring the groups' look into line.
    for (GroupSwitch& item : m_groupSwitches)
        if (item.flag != nullptr)
            *item.flag = true;
    SyncGroupSwitches();
}

void YPluginParameters::GenerateDoc(YDocumentationContext* context)
{
    if (m_advancedPanel != nullptr)
        m_advancedPanel->ShowAndDocumentWindow(context, YString(), -1);
}

// Picks the holder of the rows from the host's block flags and m_advanced. The answer therefore
// changes with m_host: ask after the host is set and, when taking rows away, before it is cleared.
YControl* YPluginParameters::GetContentParent() const
{
    if (m_scroller == nullptr)
        return m_fillContainer;
    const bool noScroller = m_host != nullptr && m_host->description != nullptr &&
                            (m_host->description->flags & BlockNoScroller) != 0;
    if (m_host != nullptr && (m_advanced || noScroller))
        return m_fillContainer;
    return m_scroller->GetContainer();
}

// Answers null without a host and for an index outside the table, so callers can pass an index
// from a tag unchecked. With five descriptors 0 to 4 are valid, and -1 and 5 give null.
YPluginParameterDescriptor* YPluginParameters::GetDescription(int32_t index) const
{
    if (m_host == nullptr || m_host->description == nullptr || index < 0 ||
        index >= m_host->description->descriptorCount)
        return nullptr;
    return &m_host->description->descriptors[index];
}

// Null means that this panel has no control for the index; the parameter may still be a caption
// switch, which FindCaptionSwitch looks up.
YControl* YPluginParameters::FindControl(int32_t index) const
{
    const auto found = m_controls.find(index);
    return found != m_controls.end() ? found->second : nullptr;
}

YCaptionButton* YPluginParameters::FindCaptionSwitch(int32_t index) const
{
    const auto found = m_captionSwitches.find(index);
    return found != m_captionSwitches.end() ? found->second : nullptr;
}

void YPluginParameters::SetPlugin(YPluginHost* host, bool advanced)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The same host is left as it is, even when `advanced` differs; to rebuild, set null first. A
    // null host goes on and takes the present one off.
    if (host != nullptr && host == m_host)
        return;
    {
        // No layout runs while the rows are built: the panel is laid out once, below.
        YLayoutPause pause(Window);
        BuildForHost(host, advanced);
        // Asked only after BuildForHost, since the new host's flags decide which holder comes to
        // the front.
        YControl* content = GetContentParent();
        if (m_scroller != nullptr && content == m_scroller->GetContainer())
        {
            m_switchLayout->SwitchTo(m_scroller, false);
            m_scroller->Actualise();
        }
        else
        {
            m_switchLayout->SwitchTo(m_fillContainer, false);
            m_fillContainer->ComputeMinimalSizes();
        }
    }
    RecomputeLayout();
}

void YPluginParameters::BuildForHost(YPluginHost* host, bool advanced)
{
    // The old rows go before the new host is stored, because DetachPlugin works on m_host and
    // m_advanced as they were.
    const bool hadFocus = DetachPlugin();
    m_host = host;
    m_advanced = advanced;
    if (host != nullptr && host->description != nullptr)
    {
        YPluginInfo& info = *host->description;
        std::vector<YPluginParameterDescriptor*> list;
        // A negative count is raised to 0 here, since as a size_t it would ask for a huge block.
        list.reserve(size_t(std::max(info.descriptorCount, 0)));
        for (int32_t i = 0; i < info.descriptorCount; ++i)
            list.push_back(&info.descriptors[i]);
        const void* settings = info.contextInUse != nullptr ? info.contextInUse->editorSettings : nullptr;
        // The first 32-bit integer of the editor settings selects the kind of controls and is held
        // to 0..2, so 5 becomes 2 and -1 becomes 0. Without settings the kind is 2.
        const int32_t kind =
            settings != nullptr ? std::clamp(*static_cast<const int32_t*>(settings), 0, 2) : 2;
        BuildControls(list, kind, advanced);
        // The tag holds this panel's address for the host callbacks, which are static and have no
        // panel of their own. It is set before they are installed.
        host->SetTag(PanelTag, int64_t(reinterpret_cast<intptr_t>(this)));
        // Only a main panel registers with the host and announces itself as an editor. The
        // advanced panel is reached through it, in ActualiseParameter and RefreshStates.
        if (!advanced)
        {
            // The handler table starts at slot 0 and the callback codes at 1, hence the minus one;
            // DetachPlugin uses the same offset.
            host->editorHandlers[int(YPluginCallback::StatesChanged) - 1] =
                &YPluginParameters::HostStatesChanged;
            host->editorHandlers[int(YPluginCallback::ParameterChanged) - 1] =
                &YPluginParameters::HostParameterChanged;
            m_tabSetAtAttach = m_tabSet;
            m_owner = YOwnerCallback(&YPluginParameters::SendToHost, host);
            InstallEditorPause();
            // The address of m_userArea is sent, not the pointer in it. The owner callback and the
            // pause hooks must be ready by now, and the side areas are updated afterwards because
            // their visibility depends on the children they hold by then.
            YOwnerCallback::NotifyBegin(m_owner, int64_t(reinterpret_cast<intptr_t>(&m_userArea)));
            UpdateSideAreas();
            if (m_advancedPanel != nullptr)
                m_advancedPanel->UpdateSideAreas();
        }
    }
    (Window != nullptr ? Window : this)->InitFocusChain();
    // The focus was on a removed row: it goes to the control before the rows.
    if (hadFocus)
        GetContentParent()->FocusPrevious();
}

// Undoes BuildForHost and answers whether one of the removed rows had the focus. It can be called
// again without harm: with no host it finds the lists empty and returns false.
bool YPluginParameters::DetachPlugin()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // The advanced panel goes first, as its own destructor detaches it from the same host.
    m_advancedPanel.reset();
    m_tabSet = nullptr;
    // These maps hold plain pointers to controls that are deleted further down, so they are
    // emptied before anything could look one up.
    m_controls.clear();
    m_captionSwitches.clear();
    m_groupSwitches.clear();
    ForgetDescriptionControls();
    if (m_host == nullptr)
        return false;
    YPluginHost* host = m_host;
    if (!m_advanced)
    {
        // Sent while the user area and its children still exist, so the DSP object can let go of
        // them before they are deleted.
        YOwnerCallback::NotifyEnd(m_owner, 0);
        m_owner = YOwnerCallback();
        host->editorHandlers[int(YPluginCallback::StatesChanged) - 1] = nullptr;
        host->editorHandlers[int(YPluginCallback::ParameterChanged) - 1] = nullptr;
    }
    // The rows stand in the content parent the host's block chose.
    YControl* content = GetContentParent();
    const bool hadFocus = content->DeleteChildren(0);
    content->RemoveLayouts();
    content->SetClientControl(nullptr);
    // Another panel may have put its address into the tag since; that one has to stay.
    if (FindPanel(host) == this)
        host->ClearTag(PanelTag);
    // Cleared only now, because GetContentParent above reads it. The pointers that follow may
    // refer to controls just deleted and must not survive them.
    m_host = nullptr;
    m_standardArea = nullptr;
    m_userArea = nullptr;
    m_rightArea = nullptr;
    m_captionHolder = nullptr;
    m_chainStart = nullptr;
    m_container = nullptr;
    m_topLevel = nullptr;
    m_groupLayout = nullptr;
    m_grid = nullptr;
    return hadFocus;
}

void YPluginParameters::UpdateSideAreas()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    // An area without children is hidden. An area that is itself the content parent is passed
    // over, since hiding it would hide the rows as well.
    for (YControl* area : {m_userArea, m_rightArea})
        if (area != nullptr && area != GetContentParent())
            area->SetVisible(!area->Children.empty());
}

bool YPluginParameters::IsShown(const YPluginParameterDescriptor& description) const
{
    return ShownOn(description, m_advanced);
}

void YPluginParameters::ActualiseParameter(int32_t index)
{
    {
        // The lock covers this panel only and is released before the advanced panel is asked to do
        // the same. A caption switch is no control of its own, so for it the panel is repainted.
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (YControl* control = FindControl(index))
            control->Actualise();
        else if (FindCaptionSwitch(index) != nullptr)
            InvalidateRect(VisibleRect);
        SyncGroupSwitches();
    }
    if (m_advancedPanel != nullptr)
        m_advancedPanel->ActualiseParameter(index);
}

void YPluginParameters::SendToHost(void* context, int32_t code, YTagBase* slots)
{
    // The owner's four slots as the command's argument cells; objects stay the slots' (they delete them).
    YPluginArguments arguments;
    // An object in a slot wins over a value, and a slot of KindNone leaves its cell as
    // constructed.
    for (int i = 0; i < YPluginArguments::SlotCount; ++i)
        if (slots[i].GetObject() != nullptr)
            arguments.SetPointer(i, slots[i].GetObject());
        else if (slots[i].GetKind() != YTagBase::KindNone)
            arguments.SetValue(i, slots[i].GetValue());
    static_cast<YPluginHost*>(context)->Send(code, arguments.cells);
}

YOwnerCallback YPluginParameters::OwnerOf(const YPluginParameters& panel)
{
    // An advanced panel reaches the DSP object through the host as its main panel does, without being its
    // editor.
    return panel.m_advanced ? YOwnerCallback(&YPluginParameters::SendToHost, panel.m_host) : panel.m_owner;
}

void YPluginParameters::NotifyParameterChanged(int32_t index)
{
    Notify(index, nullptr);
}

// Tells the DSP object first, then the panel and last the listeners, so a listener runs when the
// DSP object has already heard of the change. Without a host the first step is left out.
void YPluginParameters::Notify(int32_t index, YControl* sender)
{
    if (m_host != nullptr)
    {
        // Slot 0 carries the index. The others get an explicit 0, because SendToHost would not
        // pass on a slot that was never set.
        YTagBase arguments[YPluginArguments::SlotCount];
        arguments[0].SetValue(index);
        for (int i = 1; i < YPluginArguments::SlotCount; ++i)
            arguments[i].SetValue(0);
        OwnerOf(*this).Call(YOwnerCallback::CodeChanged, arguments);
    }
    OnParameterChanged(index);
    OnParameterChange.Call(YOnPluginParameterChangeParams{nullptr, this, sender, index});
}

void YPluginParameters::SyncGroupSwitches()
{
    // The flag is the source and the group's look follows it, never the reverse. Call this after
    // each write to a flag.
    for (GroupSwitch& item : m_groupSwitches)
        if (item.group != nullptr && item.flag != nullptr)
            item.group->SetStateFlag(ContentEnabled, *item.flag);
}

void YPluginParameters::OnControlChange(YOnNotifyParams* params)
{
    auto* control = static_cast<YControl*>(params->sender);
    const int32_t index = TagIndex(control);
    YPluginParameterDescriptor* description = GetDescription(index);
    if (description != nullptr && description->kind == YPluginParameterDescriptor::Kind::Text)
    {
        // The text is stored before Notify, so that the receivers find the new one. The folder
        // edit is tested first and gives its path, even if it should also count as a YEdit.
        if (auto* folder = dynamic_cast<YDirectoryEdit*>(control))
            description->textValue = folder->GetPath();
        else if (auto* edit = dynamic_cast<YEdit*>(control))
            description->textValue = edit->GetText();
    }
    Notify(index, control);
    // A description shown on both panels: the other panel's control shows the new value too.
    if (description != nullptr && description->HasFlag(FlagMain) && description->HasFlag(FlagAdvanced))
    {
        // An advanced panel has a main panel and takes that as the other one; a main panel takes
        // its advanced panel, which may be null.
        YPluginParameters* other = m_mainPanel != nullptr ? m_mainPanel : m_advancedPanel.get();
        if (YControl* twin = other != nullptr ? other->FindControl(index) : nullptr)
            twin->RecomputeLayout();
    }
}

void YPluginParameters::OnCaptionSwitchClick(YOnItemParams<YCaptionButton*>* params)
{
    // The index comes from the clicked button's tag, since the sender is not the button itself.
    YTagBase* tag = params->item != nullptr ? params->item->tags.Find(ParameterIndexTag) : nullptr;
    if (tag != nullptr)
        Notify(int32_t(tag->GetValue()), static_cast<YControl*>(params->sender));
}

void YPluginParameters::OnActionButtonClick(YOnClickParams* params)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    const int32_t index = TagIndex(params->control);
    YPluginParameterDescriptor* description = GetDescription(index);
    if (description != nullptr && description->action != nullptr)
        description->action(*description, index);
}

void YPluginParameters::OnGroupCollapsedChanged(YOnNotifyParams* params)
{
    auto* group = static_cast<YControl*>(params->sender);
    // The group tells of its change before the controls along its links take the same state: each of
    // them gets the group's. The links form a chain or a ring; every group is met once.
    const bool collapsed = group->Flags.Get(Collapsed);
    YControl* member = group;
    // In a ring A, B, C the walk marks all three and stops on coming back to A. The step limit
    // ends it also when the links run into a ring that does not contain the starting group.
    for (size_t steps = 0; member != nullptr && steps <= m_controls.size(); ++steps)
    {
        const int32_t index = TagIndex(member);
        // A member changes a descriptor only if it is the control registered under its index;
        // otherwise it is skipped and its link is still followed.
        if (YPluginParameterDescriptor* description =
                FindControl(index) == member ? GetDescription(index) : nullptr)
            description->SetFlag(FlagCollapsed, collapsed);
        member = member->CollapseLink;
        if (member == group)
            break;
    }
}

void YPluginParameters::OnGroupEnableClick(YOnItemParams<YCaptionButton*>* params)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // Look and layout are brought up to date from the flag before the DSP object and the listeners
    // are told.
    SyncGroupSwitches();
    RecomputeLayout();
    YTagBase* tag = params->item != nullptr ? params->item->tags.Find(ParameterIndexTag) : nullptr;
    if (tag != nullptr)
        NotifyParameterChanged(int32_t(tag->GetValue()));
}

void YPluginParameters::OnGroupRandomClick(YOnItemParams<YCaptionButton*>* params)
{
    // The link tag names the descriptor that the group's presets hang on, unlike the index tag,
    // which names the parameter of the button itself.
    ApplyGroupPresets(params->item != nullptr ? params->item->tags.Find(ParameterLinkTag) : nullptr,
                      GroupPresetAction::RandomSettings);
}

void YPluginParameters::OnTabRandomizeClick(YOnClickParams* params)
{
    YControl* button = params->control;
    ApplyGroupPresets(button != nullptr ? button->Tags.Find(ParameterLinkTag) : nullptr,
                      GroupPresetAction::RandomSettings);
}

void YPluginParameters::OnTabRandomPresetClick(YOnClickParams* params)
{
    YControl* button = params->control;
    ApplyGroupPresets(button != nullptr ? button->Tags.Find(ParameterLinkTag) : nullptr,
                      GroupPresetAction::RandomPreset);
}

void YPluginParameters::ApplyGroupPresets(YTagBase* link, GroupPresetAction action)
{
    // A missing tag or an index outside the table ends as a null description, and without presets
    // nothing below is touched.
    YPluginParameterDescriptor* description =
        link != nullptr ? GetDescription(int32_t(link->GetValue())) : nullptr;
    YPresetManagerPluginGroup* presets = GroupPresets(description);
    if (presets == nullptr)
        return;
    if (action == GroupPresetAction::RandomSettings)
        presets->RandomizeFromPresets(true);
    else
        // A presets file that cannot be read leaves the group as it was.
        YGuard("YPluginParameters::LoadRandomPreset",
               [&] { presets->LoadRandomPreset(FindControl(int32_t(link->GetValue()))); });
    // Random settings are heard only from a group that is on.
    if (description->panel.state != nullptr && !*description->panel.state)
    {
        *description->panel.state = true;
        SyncGroupSwitches();
    }
    // One closing message stands for the whole group instead of a CodeChanged for each parameter.
    // The layout run after it lets the controls show the new values.
    if (m_host != nullptr)
        OwnerOf(*this).Call(YOwnerCallback::CodeFinished);
    RecomputeLayout();
}

void YPluginParameters::OnTabSelected(YOnNotifyParams*)
{
    if (m_tabSet == nullptr)
        return;
    YTabSet& tabs = *m_tabSet->tabSet;
    YTabSet::Button* tab = tabs.GetTab(tabs.GetSelectedIndex());
    YTagBase* link = tab != nullptr ? tab->tags.Find(ParameterLinkTag) : nullptr;
    if (link == nullptr)
        return;
    // The DSP object hears which switched group the tab brought forward.
    const int32_t groupIndex = int32_t(link->GetValue()) + 1;
    // The switch is looked for in the descriptor right after the linked one: a tab linked to 7
    // asks for 8. If that is not a switch with a state, no message is sent.
    YPluginParameterDescriptor* group = GetDescription(groupIndex);
    if (group != nullptr && group->kind == YPluginParameterDescriptor::Kind::Switch &&
        group->panel.state != nullptr)
        NotifyParameterChanged(groupIndex);
}

void YPluginParameters::OnAdvancedButtonClick(YOnClickParams*)
{
    if (m_advancedPanel == nullptr)
        return;
    // The window stands over the editor it belongs to (and goes with it), wherever it was made.
    m_advancedPanel->SetOwnerWindow(this);
    // The button works as a toggle: a visible window is hidden, a hidden one shown.
    if (!m_advancedPanel->IsVisibleOnScreen())
        m_advancedPanel->ShowWindow();
    else
        m_advancedPanel->HandleWindowHidden();
}

void YPluginParameters::OnAdvancedParameterChange(YOnPluginParameterChangeParams* params)
{
    // Listeners of the main panel thus hear changes made in the advanced window too. The
    // parameters go on unchanged and still name the panel where the change arose.
    OnParameterChange.Call(*params);
}

void YPluginParameters::Refresh(int32_t index)
{
    // A negative index stands for all parameters and lays out the standard areas of both panels
    // anew. Without a host m_standardArea is null and nothing happens.
    if (index >= 0)
    {
        ActualiseParameter(index);
        OnParameterChanged(index);
    }
    else if (m_standardArea != nullptr)
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        m_standardArea->RecomputeLayout();
        if (m_advancedPanel != nullptr && m_advancedPanel->m_standardArea != nullptr)
            m_advancedPanel->m_standardArea->RecomputeLayout();
    }
}

void YPluginParameters::RefreshStates()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    const bool noScroller = m_host != nullptr && m_host->description != nullptr &&
                            (m_host->description->flags & BlockNoScroller) != 0;
    // The scroller is brought up to date only where it holds the rows, so not on an advanced panel
    // and not for a block that does without it.
    if (m_scroller != nullptr && m_mainPanel == nullptr && !noScroller)
        m_scroller->Actualise();
    for (GroupSwitch& item : m_groupSwitches)
    {
        if (item.group == nullptr)
            continue;
        if (item.flag != nullptr)
            item.group->SetStateFlag(ContentEnabled, *item.flag);
        // Two separate states: the flag above says whether the group is switched on, this one
        // whether the group can be used at all.
        item.group->SetEnabled(item.description->HasFlag(FlagEnabled));
    }
    for (const auto& [index, control] : m_controls)
        if (YPluginParameterDescriptor* description = GetDescription(index))
            control->SetEnabled(description->HasFlag(FlagEnabled));
    bool repaint = false;
    for (const auto& [index, captionSwitch] : m_captionSwitches)
        if (YPluginParameterDescriptor* description = GetDescription(index))
        {
            const bool enabled = description->HasFlag(FlagEnabled);
            // Compared before the flag is overwritten, so the caption is repainted only if at
            // least one switch really changed.
            repaint = repaint || captionSwitch->flags.Get(YCaptionButton::Enabled) != enabled;
            captionSwitch->flags.Set(YCaptionButton::Enabled, enabled);
        }
    if (repaint)
        InvalidateRect(VisibleRect);
}

void YPluginParameters::OnValueNotify(YOnNotifyParams* params)
{
    // The sender is a number packed into a pointer by HostParameterChanged and must not be
    // dereferenced. The casts through intptr_t keep the sign, so -1 arrives as -1.
    const auto index = int32_t(reinterpret_cast<intptr_t>(params->sender));
    // The table may have changed since the event was posted, so the index is checked again here.
    // Negative values pass, as Refresh takes them for all parameters.
    if (index >= 0 && GetDescription(index) == nullptr)
        return;
    Refresh(index);
}

void YPluginParameters::OnStatesNotify(YOnNotifyParams*)
{
    // Both panels are refreshed from here, since the host's handlers lead to the main panel alone.
    RefreshStates();
    if (m_advancedPanel != nullptr)
        m_advancedPanel->RefreshStates();
}

void YPluginParameters::HostStatesChanged(YPluginHost* host, int32_t, YPluginArgumentCell*)
{
    // The panel is looked up through the host at the time of the call; if none is found, the
    // message is dropped.
    if (YPluginParameters* panel = FindPanel(host))
        panel->m_statesEvent.Post(YOnNotifyParams{nullptr, panel});
}

void YPluginParameters::HostParameterChanged(YPluginHost* host, int32_t value, YPluginArgumentCell*)
{
    // The index travels in the sender field, and OnValueNotify unpacks it with the reverse casts.
    // The two have to be changed together.
    if (YPluginParameters* panel = FindPanel(host))
        panel->m_valueEvent.Post(
            YOnNotifyParams{nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(value))});
}

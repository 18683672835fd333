// YPluginParameters: building the generic parameter panel, attaching it to a plug-in host and keeping it in
// step with the DSP object.
#include "effectbase/editors/YPluginParameters.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "gui/widgets/text/YEdit.h"
#include "gui/windows/YWindows.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginArgumentCell.h"
#include "plugin/YPluginHost.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

namespace
{
// Content text style of names, captions and labels.
constexpr int32_t NameStyle = 24;
// Least client width of a group.
constexpr int32_t GroupMinimalWidth = 195;

// Whether a description is visible on the main or the advanced panel.
bool ShownOn(const YPluginParameterDescriptor& description, bool advanced)
{
    const uint32_t flags = description.flags;
    if ((flags & YPluginParameters::FlagHidden) != 0)
        return false;
    const bool main = (flags & YPluginParameters::FlagMain) != 0;
    const bool extra = (flags & YPluginParameters::FlagAdvanced) != 0;
    return advanced ? (!main || extra) : (main || !extra);
}

// Parameter columns a description starts for value-control kind `kind`; 0: it continues the grid.
int32_t ColumnsFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    return description.layout.columns[std::clamp(kind, 0, 2)];
}

// Parameter columns a row spans for value-control kind `kind`.
int32_t SpanFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    return description.layout.span[std::clamp(kind, 0, 2)];
}

// Whether a group continues the previous group for value-control kind `kind`.
bool JoinedFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    static constexpr uint32_t bits[3] = {YPluginParameterDescriptor::FlagLinkMode0,
                                         YPluginParameterDescriptor::FlagLinkMode1,
                                         YPluginParameterDescriptor::FlagLinkMode2};
    return description.HasFlag(bits[std::clamp(kind, 0, 2)]);
}

int32_t TagIndex(YControl* control)
{
    YTagBase* tag = control != nullptr ? control->Tags.Find(YPluginParameters::ParameterIndexTag) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}

// Holds a window's layout inactive for a scope and gives the flag back its former state. The window's
// LayoutDone flag is its layout-active flag: while it is clear, size changes and re-layouts of its controls
// lay nothing out.
class LayoutPause
{
public:
    explicit LayoutPause(YControl* window)
        : m_window(window)
        , m_active(window != nullptr && window->Flags.Get(LayoutDone))
    {
        if (m_window != nullptr)
            m_window->Flags.Clear(LayoutDone);
    }
    ~LayoutPause()
    {
        if (m_window != nullptr)
            m_window->Flags.Set(LayoutDone, m_active);
    }
    LayoutPause(const LayoutPause&) = delete;
    LayoutPause& operator=(const LayoutPause&) = delete;

private:
    YControl* m_window;
    bool m_active;
};

// The presets of a group description; null for other kinds and groups without them.
YPresetManagerPluginGroup* GroupPresets(const YPluginParameterDescriptor* description)
{
    if (description == nullptr || description->kind != YPluginParameterDescriptor::Kind::Switch)
        return nullptr;
    return dynamic_cast<YPresetManagerPluginGroup*>(description->presetManager.get());
}

YPluginParameters* FindPanel(YPluginHost* host)
{
    YTagBase* tag = host != nullptr ? host->FindTag(YPluginParameters::PanelTag) : nullptr;
    return tag != nullptr ? reinterpret_cast<YPluginParameters*>(static_cast<intptr_t>(tag->GetValue()))
                          : nullptr;
}
} // namespace

YPluginParameters::YPluginParameters(YControl* parent, const YString& id, bool framed, bool withContainer)
    : YPanel(parent, id, framed)
    , m_withContainer(withContainer)
{
    Flags.Clear(SaveSubcontrolState);
    m_fillContainer = new YContainer(this, "fillcontainer");
    m_fillContainer->Flags.Set(UseParentHelp);
    SetClientControl(m_fillContainer);
    m_valueEvent.AddHandler(this, &YPluginParameters::OnValueNotify);
    m_statesEvent.AddHandler(this, &YPluginParameters::OnStatesNotify);
}

YPluginParameters::~YPluginParameters()
{
    DetachPlugin();
    m_advancedPanel.reset();
}

void YPluginParameters::OnParameterChanged(int32_t index)
{
    if (m_mainPanel != nullptr)
        m_mainPanel->OnParameterChanged(index);
}

void YPluginParameters::Initialize()
{
    YPanel::Initialize();
    SyncGroupSwitches();
}

void YPluginParameters::ResetToDefault()
{
    YPanel::ResetToDefault();
    for (GroupSwitch& item : m_groupSwitches)
        if (item.flag != nullptr)
            *item.flag = true;
    SyncGroupSwitches();
}

YControl* YPluginParameters::GetContentParent() const
{
    return m_fillContainer;
}

YPluginParameterDescriptor* YPluginParameters::GetDescription(int32_t index) const
{
    if (m_host == nullptr || m_host->description == nullptr || index < 0 ||
        index >= m_host->description->descriptorCount)
        return nullptr;
    return &m_host->description->descriptors[index];
}

YControl* YPluginParameters::FindControl(int32_t index) const
{
    const auto found = m_controls.find(index);
    return found != m_controls.end() ? found->second : nullptr;
}

void YPluginParameters::SetPlugin(YPluginHost* host, bool advanced)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    if (host != nullptr && host == m_host)
        return;
    {
        // No layout runs while the rows are built: the panel is laid out once, below.
        LayoutPause pause(Window);
        BuildForHost(host, advanced);
    }
    m_fillContainer->ComputeMinimalSizes();
    RecomputeLayout();
}

void YPluginParameters::BuildForHost(YPluginHost* host, bool advanced)
{
    const bool hadFocus = DetachPlugin();
    m_host = host;
    m_advanced = advanced;
    if (host != nullptr && host->description != nullptr)
    {
        YPluginInfo& info = *host->description;
        std::vector<YPluginParameterDescriptor*> list;
        list.reserve(size_t(std::max(info.descriptorCount, 0)));
        for (int32_t i = 0; i < info.descriptorCount; ++i)
            list.push_back(&info.descriptors[i]);
        const void* settings = info.contextInUse != nullptr ? info.contextInUse->editorSettings : nullptr;
        const int32_t kind =
            settings != nullptr ? std::clamp(*static_cast<const int32_t*>(settings), 0, 2) : 2;
        BuildControls(list, kind, advanced);
        host->SetTag(PanelTag, int64_t(reinterpret_cast<intptr_t>(this)));
        if (!advanced)
        {
            host->editorHandlers[int(YPluginCallback::StatesChanged) - 1] =
                &YPluginParameters::HostStatesChanged;
            host->editorHandlers[int(YPluginCallback::ParameterChanged) - 1] =
                &YPluginParameters::HostParameterChanged;
            m_owner = YOwnerCallback(&YPluginParameters::SendToHost, host);
            YOwnerCallback::NotifyBegin(m_owner, int64_t(reinterpret_cast<intptr_t>(&m_userArea)));
        }
    }
    InitFocusChain();
    (void)hadFocus;
}

bool YPluginParameters::DetachPlugin()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_advancedPanel.reset();
    m_tabSet = nullptr;
    m_controls.clear();
    m_groupSwitches.clear();
    ForgetDescriptionControls();
    if (m_host == nullptr)
        return false;
    YPluginHost* host = m_host;
    m_host = nullptr;
    if (!m_advanced)
    {
        YOwnerCallback::NotifyEnd(m_owner, 0);
        m_owner = YOwnerCallback();
        host->editorHandlers[int(YPluginCallback::StatesChanged) - 1] = nullptr;
        host->editorHandlers[int(YPluginCallback::ParameterChanged) - 1] = nullptr;
    }
    const bool hadFocus = GetContentParent()->DeleteChildren(0);
    GetContentParent()->RemoveLayouts();
    if (FindPanel(host) == this)
        host->ClearTag(PanelTag);
    m_standardArea = nullptr;
    m_userArea = nullptr;
    return hadFocus;
}

bool YPluginParameters::IsShown(const YPluginParameterDescriptor& description) const
{
    return ShownOn(description, m_advanced);
}

void YPluginParameters::BuildControls(std::vector<YPluginParameterDescriptor*>& list, int32_t kind,
                                      bool advanced)
{
    YControl* parent = GetContentParent();
    // Areas: the rows go into the content parent, which is also the DSP object's user area.
    m_standardArea = parent;
    m_userArea = parent;
    if (list.empty())
        return;
    std::vector<int32_t> indexes = ArrangeDisplayOrder(list, kind);

    // Main container: when the first shown group continues another, the rows before it get their own.
    m_container = m_standardArea;
    m_groupLayout = nullptr;
    for (YPluginParameterDescriptor* description : list)
    {
        if (!IsShown(*description) || description->kind != YPluginParameterDescriptor::Kind::Switch)
            continue;
        if (JoinedFor(*description, kind))
        {
            m_container = new YContainer(m_standardArea, "MainContainer");
            m_groupLayout = new YLayoutTop(m_standardArea);
            m_groupLayout->AddControl(m_container);
        }
        break;
    }
    const int32_t firstColumns = ColumnsFor(*list.front(), kind);
    const int32_t defaultColumns = firstColumns > 0 ? firstColumns : 1;
    m_grid = new YLayoutGrid(m_container, 2 * defaultColumns, 0);
    m_controls.clear();
    m_groupSwitches.clear();
    ForgetDescriptionControls();
    m_topLevel = m_standardArea;
    m_tabPresetButtonsMade = false;

    bool anyAdvanced = false;
    for (size_t position = 0; position < list.size(); ++position)
    {
        YPluginParameterDescriptor& description = *list[position];
        const int32_t index = indexes[position];
        if (description.HasFlag(FlagAdvanced))
            anyAdvanced = true;
        if (!IsShown(description))
            continue;
        const int32_t columns = ColumnsFor(description, kind);
        if (position > 0 && columns > 0 && description.kind != YPluginParameterDescriptor::Kind::Switch)
            m_grid = new YLayoutGrid(m_container, 2 * columns, 0);
        YControl* control = nullptr;
        switch (description.kind)
        {
        case YPluginParameterDescriptor::Kind::Number:
        case YPluginParameterDescriptor::Kind::Integer:
        case YPluginParameterDescriptor::Kind::Enum:
        case YPluginParameterDescriptor::Kind::Bool:
        case YPluginParameterDescriptor::Kind::Text:
        {
            bool wantsLabel = false;
            control = CreateParameterControl(description, m_container, wantsLabel, kind);
            if (control != nullptr)
                PlaceRow(description, control, wantsLabel, m_container, m_grid, SpanFor(description, kind));
            break;
        }
        case YPluginParameterDescriptor::Kind::Action:
        {
            YString id("Button");
            id += YString::FromInteger(int64_t(position));
            control = new YButton(m_container, id, YContent(description.name, NameStyle));
            if (!description.help.IsEmpty())
                control->SetHelp(description.help);
            m_grid->AddControl(control);
            m_grid->SetSpan(control, 2 * std::max(SpanFor(description, kind), 1), true);
            break;
        }
        case YPluginParameterDescriptor::Kind::Switch:
            AddGroup(description, index, kind, defaultColumns);
            break;
        case YPluginParameterDescriptor::Kind::PanelMarker:
            if (m_tabsEnabled)
            {
                const bool last = position + 1 >= list.size();
                AddTab(description, index, last ? nullptr : list[position + 1],
                       last ? -1 : indexes[position + 1]);
            }
            break;
        default:
            break;
        }
        if (control == nullptr)
            continue;
        control->Tags.SetValue(ParameterIndexTag, index);
        control->OnChange.AddHandler(this, &YPluginParameters::OnControlChange);
        control->SetEnabled(description.HasFlag(FlagEnabled));
        m_controls[index] = control;
    }

    if (anyAdvanced && !advanced)
        MakeAdvancedWindow();
}

std::vector<int32_t> YPluginParameters::ArrangeDisplayOrder(std::vector<YPluginParameterDescriptor*>& list,
                                                            int32_t kind)
{
    const auto count = int32_t(list.size());
    std::vector<int32_t> indexes(list.size());
    for (int32_t i = 0; i < count; ++i)
        indexes[size_t(i)] = i;
    std::vector<char> moved(list.size(), 0);
    for (int32_t i = 0; i < count;)
    {
        const int32_t offset = list[size_t(i)]->layout.orderOffset[std::clamp(kind, 0, 2)];
        if (moved[size_t(i)] != 0 || offset == 0)
        {
            ++i;
            continue;
        }
        // A description moves once; the ones between shift by one place towards where it was.
        const int32_t target = std::clamp(i + offset, 0, count - 1);
        const auto move = [i, target](auto& items)
        {
            if (target > i)
                std::rotate(items.begin() + i, items.begin() + i + 1, items.begin() + target + 1);
            else
                std::rotate(items.begin() + target, items.begin() + i, items.begin() + i + 1);
        };
        moved[size_t(i)] = 1;
        move(list);
        move(indexes);
        move(moved);
        if (offset < 0)
            ++i;
    }
    return indexes;
}

void YPluginParameters::ForgetDescriptionControls()
{
    for (YPluginParameterDescriptor* description : m_shownDescriptions)
    {
        (m_advanced ? description->secondControl : description->control) = nullptr;
        if (!m_advanced)
            description->tab = nullptr;
    }
    m_shownDescriptions.clear();
}

void YPluginParameters::AddGroup(YPluginParameterDescriptor& description, int32_t index, int32_t kind,
                                 int32_t defaultColumns)
{
    const bool joined = JoinedFor(description, kind);
    if (m_container == m_topLevel || !joined || m_groupLayout == nullptr)
        m_groupLayout = new YLayoutTop(m_topLevel);
    YString id("Group");
    id += YString::FromInteger(int64_t(index));
    auto* group = new YPanel(m_topLevel, id, description.HasFlag(FlagFramed));
    m_groupLayout->AddControl(group);
    group->MinimalClientSize.x = GroupMinimalWidth;
    group->LayoutRatio.x = description.layout.ratio[std::clamp(kind, 0, 2)];
    group->SetCaption(description.name, 1);
    if (description.HasFlag(YPluginParameterDescriptor::FlagCollapsible))
    {
        group->Flags.Set(Collapsable);
        group->SetCollapsed(description.HasFlag(YPluginParameterDescriptor::FlagCollapsed));
    }
    const int32_t columns = ColumnsFor(description, kind);
    m_grid = new YLayoutGrid(group, 2 * (columns > 0 ? columns : defaultColumns), 0);
    if (YPresetManagerPluginGroup* presets = GroupPresets(&description))
        AddGroupPresetButtons(*presets, group, index);
    if (description.panel.state != nullptr)
    {
        auto* enable = new YCaptionButtonEnable(YValueRef<bool>(description.panel.state), group, true,
                                                YContent(YTranslate("Enable"), NameStyle));
        enable->tags.SetValue(ParameterIndexTag, index);
        group->AddCaptionButton(enable);
        enable->OnClick.AddHandler(this, &YPluginParameters::OnGroupEnableClick);
        m_groupSwitches.push_back(GroupSwitch{group, description.panel.state, &description});
    }
    if (description.help.IsEmpty())
    {
        group->Flags.Set(UseParentHelp);
        group->SetCaptionButtons(7);
    }
    else
        group->SetHelp(description.help);
    group->Flags.Set(Documented, description.HasFlag(FlagDocumented));
    group->Tags.SetValue(ParameterIndexTag, index);
    group->SetEnabled(description.HasFlag(FlagEnabled));
    m_controls[index] = group;
    // The DSP object finds its panel through the description (its caption buttons go there).
    (m_advanced ? description.secondControl : description.control) = group;
    m_shownDescriptions.push_back(&description);
    m_container = group;
    if (description.HasFlag(FlagHorizontal))
        m_topLevel = group;
}

void YPluginParameters::AddGroupPresetButtons(YPresetManagerPluginGroup& presets, YControl* group,
                                              int32_t index)
{
    YCaptionButton* random = presets.CreateRandomBar(group, false);
    random->tags.SetValue(ParameterLinkTag, index);
    random->OnClick.AddHandler(this, &YPluginParameters::OnGroupRandomClick);
    // A bar that cannot finish (no module to look for the word list in) keeps what it made.
    YGuard("YPluginParameters::AddPresetButtons", [&] { presets.CreatePresetBar(group, 0, true); });
    if (presets.Group.ClipboardFlag != 0)
        presets.CreateClipboardBar(group);
}

void YPluginParameters::AddTab(YPluginParameterDescriptor& description, int32_t index,
                               YPluginParameterDescriptor* next, int32_t nextIndex)
{
    if (m_tabSet == nullptr)
    {
        m_tabSet = new YContainerWithTabSet(m_topLevel, "TabSet", false, false);
        m_tabSet->tabSet->MinimalClientSize.y = 24;
        if (!description.help.IsEmpty())
            m_tabSet->tabSet->SetHelp(description.help);
        m_tabSet->OnChange.AddHandler(this, &YPluginParameters::OnTabSelected);
        if (description.HasFlag(FlagHorizontal))
            m_topLevel->SetClientControl(m_tabSet);
        else
            (new YLayoutTop(m_topLevel))->AddControl(m_tabSet);
    }
    auto* page = new YContainer(m_tabSet->pageArea, description.name);
    page->Flags.Set(Documented, description.HasFlag(FlagDocumented));
    YTabSet::Button* tab = m_tabSet->AddTab(YContent(description.name, NameStyle), page);
    if (tab != nullptr)
        tab->tags.SetValue(ParameterLinkTag, index);
    if (tab != nullptr && GroupPresets(next) != nullptr)
    {
        // The group's presets from the tab: random settings and a random preset. The help describes
        // them once, at the first tab that has them.
        using namespace YPresetBarParts;
        YTabSet& tabs = *m_tabSet->tabSet;
        YButton* randomize = tabs.AddTabButton(tab, "Randomizer", Icon(IconRandomize), this,
                                               &YPluginParameters::OnTabRandomizeClick, false);
        randomize->SetHelp(YTranslate("<name><img icon=randomize> Randomize button</name> generates random "
                                      "settings for the tab."));
        YButton* preset = tabs.AddTabButton(tab, "RandomPreset", Icon(IconPresets), this,
                                            &YPluginParameters::OnTabRandomPresetClick, false);
        preset->SetHelp(YTranslate("<name><img icon=presets> Presets button</name> chooses a random preset "
                                   "for the tab."));
        for (YButton* button : {randomize, preset})
        {
            button->Tags.SetValue(ParameterLinkTag, nextIndex);
            button->Flags.Set(Documented, !m_tabPresetButtonsMade);
        }
        m_tabPresetButtonsMade = true;
    }
    // The DSP object finds the page and the tab through the description.
    (m_advanced ? description.secondControl : description.control) = page;
    if (!m_advanced)
        description.tab = tab;
    m_shownDescriptions.push_back(&description);
    m_topLevel = page;
    m_container = page;
    m_groupLayout = nullptr;
    m_grid = new YLayoutGrid(page, 2, 0);
}

void YPluginParameters::MakeAdvancedWindow()
{
    YString id = m_host->name;
    id += "Advanced";
    m_advancedPanel = std::make_unique<YPluginParameters>(nullptr, id, true, true);
    m_advancedPanel->m_mainPanel = this;
    m_advancedPanel->m_tabsEnabled = m_tabsEnabled;
    m_advancedPanel->MakeWindow();
    m_advancedPanel->SetCaption(YTranslate("Advanced settings"));
    m_advancedPanel->SetHelp(
        YTranslate("<name>Advanced settings window</name> contains more advanced settings, "
                   "which are intentionally hidden from the main plugin editor."));
    m_advancedPanel->SetPlugin(m_host, true);
    m_advancedPanel->OnParameterChange.AddHandler(this, &YPluginParameters::OnAdvancedParameterChange);
    auto* button =
        new YButton(m_standardArea, "AdvancedButton", YContent(YTranslate("Advanced settings"), NameStyle));
    button->SetHelp(YTranslate("<name>Advanced settings button</name> displays additional settings."));
    button->OnClick.AddHandler(this, &YPluginParameters::OnAdvancedButtonClick);
    auto* layout = new YLayoutBottom(m_standardArea);
    layout->AddControl(button);
    auto& layouts = m_standardArea->Layouts;
    std::rotate(layouts.begin(), layouts.end() - 1, layouts.end());
}

void YPluginParameters::ActualiseParameter(int32_t index)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        if (YControl* control = FindControl(index))
            control->Actualise();
        SyncGroupSwitches();
    }
    if (m_advancedPanel != nullptr)
        m_advancedPanel->ActualiseParameter(index);
}

void YPluginParameters::SendToHost(void* context, int32_t code, YTagBase* slots)
{
    // The owner's four slots as the command's argument cells; objects stay the slots' (they delete them).
    YPluginArguments arguments;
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

void YPluginParameters::Notify(int32_t index, YControl* sender)
{
    if (m_host != nullptr)
    {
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
        if (auto* edit = dynamic_cast<YEdit*>(control))
            description->textValue = edit->GetText();
    Notify(index, control);
}

void YPluginParameters::OnGroupEnableClick(YOnItemParams<YCaptionButton*>* params)
{
    SyncGroupSwitches();
    RecomputeLayout();
    YTagBase* tag = params->item != nullptr ? params->item->tags.Find(ParameterIndexTag) : nullptr;
    if (tag != nullptr)
        NotifyParameterChanged(int32_t(tag->GetValue()));
}

void YPluginParameters::OnGroupRandomClick(YOnItemParams<YCaptionButton*>* params)
{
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
    YPluginParameterDescriptor* group = GetDescription(groupIndex);
    if (group != nullptr && group->kind == YPluginParameterDescriptor::Kind::Switch &&
        group->panel.state != nullptr)
        NotifyParameterChanged(groupIndex);
}

void YPluginParameters::OnAdvancedButtonClick(YOnClickParams*)
{
    if (m_advancedPanel == nullptr)
        return;
    if (!m_advancedPanel->IsVisibleOnScreen())
        m_advancedPanel->ShowWindow();
    else
        m_advancedPanel->HandleWindowHidden();
}

void YPluginParameters::OnAdvancedParameterChange(YOnPluginParameterChangeParams* params)
{
    OnParameterChange.Call(*params);
}

void YPluginParameters::Refresh(int32_t index)
{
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
    for (GroupSwitch& item : m_groupSwitches)
    {
        if (item.group == nullptr)
            continue;
        if (item.flag != nullptr)
            item.group->SetStateFlag(ContentEnabled, *item.flag);
        item.group->SetEnabled(item.description->HasFlag(FlagEnabled));
    }
    for (const auto& [index, control] : m_controls)
        if (YPluginParameterDescriptor* description = GetDescription(index))
            control->SetEnabled(description->HasFlag(FlagEnabled));
}

void YPluginParameters::OnValueNotify(YOnNotifyParams* params)
{
    const auto index = int32_t(reinterpret_cast<intptr_t>(params->sender));
    if (index >= 0 && GetDescription(index) == nullptr)
        return;
    Refresh(index);
}

void YPluginParameters::OnStatesNotify(YOnNotifyParams*)
{
    RefreshStates();
    if (m_advancedPanel != nullptr)
        m_advancedPanel->RefreshStates();
}

void YPluginParameters::HostStatesChanged(YPluginHost* host, int32_t, YPluginArgumentCell*)
{
    if (YPluginParameters* panel = FindPanel(host))
        panel->m_statesEvent.Post(YOnNotifyParams{nullptr, panel});
}

void YPluginParameters::HostParameterChanged(YPluginHost* host, int32_t value, YPluginArgumentCell*)
{
    if (YPluginParameters* panel = FindPanel(host))
        panel->m_valueEvent.Post(
            YOnNotifyParams{nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(value))});
}

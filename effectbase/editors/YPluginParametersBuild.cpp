// YPluginParameters: building the panel's areas, rows, caption switches, groups, tabs and advanced window
// from the descriptions.
#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/editors/detail/YPluginParametersDetail.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/tabs/YContainerWithTabSet.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginHost.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

using namespace YPluginParametersDetail;
using Kind = YPluginParameterDescriptor::Kind;

namespace
{
// Least client width of a group.
constexpr int32_t GroupMinimalWidth = 195;
// The band an unframed joined group keeps free at its left, and a tab set above itself.
constexpr int32_t JoinedGroupIndent = 8;
constexpr int32_t TabSetMargin = 8;

// A group of the panel: a panel that tells of its collapse changes at once (OnChange executed), so that
// its description keeps the state while the group exists.
class Group : public YPanel
{
public:
    using YPanel::YPanel;
    void OnCollapsedChanged() override { ExecuteOnChange(); }
};

YString Numbered(const char* prefix, int32_t number)
{
    YString id(prefix);
    id += YString::FromInteger(int64_t(number));
    return id;
}
} // namespace

YControl* YPluginParameters::BuildAreas(int32_t kind, bool advanced)
{
    YControl* parent = GetContentParent();
    m_userArea = parent;
    m_rightArea = nullptr;
    if (Flags.Get(OptionSingleArea))
    {
        auto* standard = new YContainer(parent, "standard");
        (new YLayoutLeft(parent))->AddControl(standard);
        m_userArea = nullptr;
        return standard;
    }
    const uint32_t blockFlags = m_host->description->flags & 0xffu;
    if ((blockFlags & BlockSideAreas) == 0)
        return parent;
    const bool vertical = (blockFlags & BlockVertical) != 0;
    YContainer* standard = nullptr;
    YContainer* user = nullptr;
    YContainer* right = nullptr;
    if ((blockFlags & BlockSplit) == 0 || kind != 0)
    {
        standard = new YContainer(parent, "standard");
        user = new YContainer(parent, "user");
        right = new YContainer(parent, "right");
        if (!vertical)
        {
            auto* row = new YLayoutLeft(parent);
            row->AddControl(standard);
            row->AddControl(user);
            parent->SetClientControl(right);
        }
        else
        {
            (new YLayoutRight(parent))->AddControl(right);
            auto* column = new YLayoutVertical(parent);
            column->AddControl(standard);
            column->AddControl(user);
        }
    }
    else
    {
        auto* columns = new YLayoutHorizontal(parent);
        auto* left = new YContainer(parent, "left");
        right = new YContainer(parent, "right");
        columns->AddControl(left);
        columns->AddControl(right);
        if (!vertical)
        {
            left->Flags.Set(RatioFromMinimalSize);
            right->Flags.Set(RatioFromMinimalSize);
        }
        else
            right->LayoutRatio.x = 0;
        standard = new YContainer(left, "standard");
        user = new YContainer(left, "user");
        auto* stack = new YLayoutVertical(left);
        stack->AddControl(standard);
        stack->AddControl(user);
    }
    if (!advanced)
        standard->LayoutRatio.y = 0;
    m_userArea = user;
    m_rightArea = right;
    return standard;
}

void YPluginParameters::BuildControls(std::vector<YPluginParameterDescriptor*>& list, int32_t kind,
                                      bool advanced)
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    m_standardArea = BuildAreas(kind, advanced);
    if (list.empty())
        return;
    std::vector<int32_t> indexes = ArrangeDisplayOrder(list, kind);

    // Main container: when the first shown group continues another, the rows before it get their own.
    m_container = m_standardArea;
    m_groupLayout = nullptr;
    for (YPluginParameterDescriptor* description : list)
    {
        if (!IsShown(*description) || description->kind != Kind::Switch)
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
    m_captionSwitches.clear();
    m_groupSwitches.clear();
    ForgetDescriptionControls();
    m_captionHolder = nullptr;
    m_topLevel = m_standardArea;
    m_chainStart = nullptr;
    m_tabPresetButtonsMade = false;

    bool anyAdvanced = false;
    for (size_t place = 0; place < list.size(); ++place)
    {
        YPluginParameterDescriptor& description = *list[place];
        const int32_t index = indexes[place];
        const auto position = int32_t(place);
        if (description.HasFlag(FlagAdvanced))
            anyAdvanced = true;
        if (!IsShown(description))
            continue;
        const int32_t columns = ColumnsFor(description, kind);
        if (position > 0 && columns > 0 && description.kind != Kind::Switch)
            m_grid = new YLayoutGrid(m_container, 2 * columns, 0);
        YControl* control = nullptr;
        switch (description.kind)
        {
        case Kind::Bool:
            if (description.boolean.captionSwitch && m_captionHolder != nullptr)
            {
                AddCaptionSwitch(description, index);
                break;
            }
            [[fallthrough]];
        case Kind::Number:
        case Kind::Integer:
        case Kind::Enum:
        case Kind::Text:
        {
            bool wantsLabel = false;
            control = CreateParameterControl(description, m_container, wantsLabel, kind);
            if (control != nullptr)
                PlaceRow(description, control, wantsLabel, m_container, m_grid, SpanFor(description, kind));
            break;
        }
        case Kind::Action:
        {
            auto* button =
                new YButton(m_container, Numbered("Button", position), YContent(description.name, NameStyle),
                            this, &YPluginParameters::OnActionButtonClick);
            if (!description.help.IsEmpty())
                button->SetHelp(description.help);
            m_grid->AddControl(button);
            m_grid->SetSpan(button, 2 * std::max(SpanFor(description, kind), 1), true);
            control = button;
            break;
        }
        case Kind::Switch:
            AddGroup(description, position, index, kind, defaultColumns);
            break;
        case Kind::PanelMarker:
            if (m_tabsEnabled)
            {
                const bool last = place + 1 >= list.size();
                AddTab(description, index, last ? nullptr : list[place + 1], last ? -1 : indexes[place + 1]);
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
        (m_advanced ? description.secondControl : description.control) = control;
        m_shownDescriptions.push_back(&description);
    }

    if (anyAdvanced && !advanced)
        MakeAdvancedWindow();
}

void YPluginParameters::AddCaptionSwitch(YPluginParameterDescriptor& description, int32_t index)
{
    auto* captionSwitch = new YCaptionButton(description.id, YContent(description.name, NameStyle), true,
                                             YValueRef<bool>(&description.boolean.value));
    captionSwitch->help = description.help;
    captionSwitch->flags.Set(YCaptionButton::Enabled, description.HasFlag(FlagEnabled));
    captionSwitch->tags.SetValue(ParameterIndexTag, index);
    captionSwitch->OnClick.AddHandler(this, &YPluginParameters::OnCaptionSwitchClick);
    m_captionHolder->AddCaptionButton(captionSwitch);
    m_captionSwitches[index] = captionSwitch;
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

void YPluginParameters::AddGroup(YPluginParameterDescriptor& description, int32_t position, int32_t index,
                                 int32_t kind, int32_t defaultColumns)
{
    if (description.panel.topLevel)
        m_topLevel = m_standardArea;
    const bool joined = JoinedFor(description, kind);
    const bool horizontal = description.HasFlag(FlagHorizontal);
    if (m_container == m_topLevel || !joined || m_groupLayout == nullptr)
    {
        if (horizontal)
            m_groupLayout = new YLayoutHorizontal(m_topLevel);
        else
            m_groupLayout = new YLayoutTop(m_topLevel);
    }
    const bool framed = description.HasFlag(FlagFramed);
    auto* group = new Group(m_topLevel, Numbered("Group", position), framed);
    m_groupLayout->AddControl(group);
    if (framed)
        m_captionHolder = group;
    // Joined groups form a chain from its first group that collapses together.
    if (joined)
    {
        m_container->CollapseLink = group;
        group->CollapseLink = m_chainStart;
    }
    else
        m_chainStart = group;
    group->MinimalClientSize.x = GroupMinimalWidth;
    group->LayoutRatio.x = description.layout.ratio[std::clamp(kind, 0, 2)];
    if (horizontal)
        m_topLevel = group;
    // The DSP object finds its panel through the description (its caption buttons go there).
    (m_advanced ? description.secondControl : description.control) = group;
    m_shownDescriptions.push_back(&description);
    group->SetCaption(description.name, 1);
    if (Flags.Get(OptionCollapsableGroups) || description.HasFlag(FlagCollapsable))
    {
        group->Flags.Set(Collapsable);
        group->SetCollapsed(description.HasFlag(FlagCollapsed));
        group->OnChange.AddHandler(this, &YPluginParameters::OnGroupCollapsedChanged);
    }
    if (!framed && joined)
        new YLayoutOccupyBorder(group, JoinedGroupIndent, 0, 0, 0);
    if (description.panel.icon != nullptr)
    {
        YContent image;
        image.Edit().SetBitmap(description.panel.icon);
        (new YLayoutRight(group))->AddControl(new YStatic(group, "icon", image));
    }
    const int32_t columns = ColumnsFor(description, kind);
    m_grid = new YLayoutGrid(group, 2 * (columns > 0 ? columns : defaultColumns), 0);
    if (YPresetManagerPluginGroup* presets = GroupPresets(&description))
        AddGroupPresetButtons(*presets, group, index);
    if (description.panel.state != nullptr)
    {
        YContent face(YTranslate("Enable"), NameStyle);
        face.Edit().SetIcon(YParseStdIcon(YString("enable")));
        auto* enable = new YCaptionButton("enable", face, true, YValueRef<bool>(description.panel.state));
        enable->tags.SetValue(ParameterIndexTag, index);
        enable->tags.SetValue(ParameterLinkTag, int64_t(reinterpret_cast<intptr_t>(group)));
        enable->OnClick.AddHandler(this, &YPluginParameters::OnGroupEnableClick);
        group->SetStateFlag(ContentEnabled, *description.panel.state);
        group->AddCaptionButton(enable);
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
    m_container = group;
}

void YPluginParameters::AddGroupPresetButtons(YPresetManagerPluginGroup& presets, YControl* group,
                                              int32_t index)
{
    YCaptionButton* random = presets.CreateRandomBar(group, false);
    random->tags.SetValue(ParameterLinkTag, index);
    random->OnClick.AddHandler(this, &YPluginParameters::OnGroupRandomClick);
    // A bar that cannot finish (no module to look for the word list in) keeps what it made.
    YGuard("YPluginParameters::AddPresetButtons", [&] { presets.CreatePresetBar(group, 1, false); });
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
        new YLayoutOccupyBorder(m_topLevel, 0, TabSetMargin, 0, 0);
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
    m_advancedPanel->SetControlType(int32_t(YControlType::Window));
    m_advancedPanel->InitWindow(nullptr, YTranslate("Advanced settings"), 1, {0, 0}, {1, 1}, false);
    m_advancedPanel->SetCaption(YTranslate("Advanced settings"));
    m_advancedPanel->SetPlugin(m_host, true);
    m_advancedPanel->SetHelp(
        YTranslate("<name>Advanced settings window</name> contains more advanced settings, "
                   "which are intentionally hidden from the main plugin editor."));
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

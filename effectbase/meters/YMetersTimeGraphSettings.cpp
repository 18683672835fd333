// YMetersTimeGraphSettings: building the time graph settings window and its handlers.
#include "effectbase/meters/YMetersTimeGraphSettings.h"

#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "effectbase/meters/YMeterBase.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/colors/YColorButton.h"
#include "gui/widgets/values/YSwitcher.h"
#include "gui/widgets/values/YValueButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "values/YValueEnum.h"
#include "values/YValueUnits.h"

#include <algorithm>

namespace
{
constexpr int32_t kTextStyle = 24;

YContent SettingsLabel(const char* text)
{
    return YContent(YTranslate(YString(text)), kTextStyle);
}

// Answers an empty string when there is no module instance, so a caption button then gets an empty
// help text instead of failing the construction.
YString Documentation(const char* key)
{
    YModule* module = YGetModuleInstance();
    return module != nullptr ? module->LoadDocumentation(YString(key)) : YString();
}

// The index a control carries in tag 0; -1 without one.
int IndexOf(const void* sender)
{
    // The event passes its sender untyped, so this cast holds only for handlers attached to a
    // YControl. The handlers below use the result as an array or list index, which is why a
    // missing tag becomes -1 and not 0, a valid index.
    const auto* control = static_cast<const YControl*>(sender);
    YTagBase* tag = control != nullptr ? const_cast<YControl*>(control)->Tags.Find(0) : nullptr;
    return tag != nullptr ? int(tag->GetValue()) : -1;
}
} // namespace

// Copies the meters' settings into members first, then builds controls that edit those members by
// reference; each handler passes its member on to `meters`. The graph list, the visibility flags
// and the group names are collected once here, before BuildGroups and BuildGraphs turn their
// indices into control tags. The timer starts last, when everything OnTimer touches exists.
YMetersTimeGraphSettings::YMetersTimeGraphSettings(YControl* parent, YMeters& owner)
    : YWindow(parent, YString("TimeGraphSettings"), YTranslate(YString("Time graph settings")), 1)
    , meters(owner)
    , resolution(owner.GetSecondsPerPixel())
    , detect(owner.IsDetectingSecondsPerPixel())
    , axes{owner.GetAxisType(0), owner.GetAxisType(1)}
    , staticMode(owner.IsStaticMode())
    , processHidden(owner.AreHiddenGraphsProcessed())
{
    Flags.Clear(SaveSubcontrolState);
    YDialogCloseButton::Create(closeButton, this);

    auto* settings = new YPanel(this, YString("Settings"));
    settings->ControlType = int32_t(YControlType::NoBackground);
    (new YLayoutTop(this))->AddControl(settings);
    new YLayoutGrid(settings, 2, 0);

    // The range 1e-6 to 1.0 and the default are the same ones YMeters::Store uses for
    // "SecondsPerPixel", so a value chosen here also fits the stored setting. Keep the two places
    // in step.
    auto* seconds = new YValueTimeMS(YValueRef<double>(&resolution), 1e-6, 1.0);
    seconds->SetDefault(YMeters::DefaultSecondsPerPixel);
    seconds->SetName(YString("Resolution"));
    resolutionControl = settings->AddDefaultValueControl(SettingsLabel("Resolution"), YString("Resolution"),
                                                         seconds, OwnsValue);
    // Without a control nobody has taken over the value object, so the else branch deletes it.
    // OnTimer checks the same pointer and then does nothing.
    if (resolutionControl != nullptr)
    {
        resolutionControl->SetHelp(
            YTranslate(YString("<name>Resolution</name> controls the time it takes for "
                               "the graph to move one pixel. Therefore this actually "
                               "controls speed.")));
        resolutionControl->OnChange.AddHandler(this, &YMetersTimeGraphSettings::OnResolutionChanged);
    }
    else
        delete seconds;

    // YMeters::Store keeps "DetectSecondsPerPixel" under the same condition, so the button appears
    // only where the setting is also saved.
    if (meters.IsDetectionAvailable())
    {
        auto* button = new YButton(settings, YString("Detect"), SettingsLabel("Detect"));
        button->Flags.Set(ButtonSwitchable);
        // The button switches the copy in `detect`, and OnDetectClicked then hands that copy to
        // the meters.
        button->SetSwitchedValue(YValueRef<bool>(&detect));
        button->SetHelp(YTranslate(YString(
            "<name>Detect</name> enables automatic pitch detection, which lets the plugin detect and update "
            "the "
            "<reference>Resolution</reference> on the fly. This basically transforms the analyzer into an "
            "oscilloscope as you can see individual periods of the signal. However note that since the time "
            "graphs show integral meters and are not being designed to be an oscilloscope, it doesn't work "
            "perfectly, mainly one period will rarely fit the screen and the whole screen will most likely "
            "be "
            "slightly moving especially for higher frequencies.")));
        button->OnClick.AddHandler(this, &YMetersTimeGraphSettings::OnDetectClicked);
        settings->AddLabeledControl(YContent(), button);
    }

    const char* const axisIds[2] = {"Axis1", "Axis2"};
    const char* const axisLabels[2] = {"Left axis", "Right axis"};
    for (int side = 0; side < 2; ++side)
    {
        auto* value = new YValueEnum<YAxisRendererLevelGeneralizedType>(YValueRef<int32_t>(&axes[side]));
        value->SetName(YString("value"));
        auto* switcher = new YSwitcher(settings, YString(axisIds[side]), value, OwnsValue);
        // One handler serves both switchers; the tag tells it which entry of `axes` changed, 0 for
        // the left axis and 1 for the right.
        switcher->Tags.SetValue(0, side);
        switcher->OnChange.AddHandler(this, &YMetersTimeGraphSettings::OnAxisChanged);
        settings->AddLabeledControl(SettingsLabel(axisLabels[side]), switcher);
    }

    // Static mode is always available to the plug-in's panels.
    auto* fixed = new YCaptionButton(YString("TimeGraphStatic"), SettingsLabel("Static mode"), true,
                                     YValueRef<bool>(&staticMode));
    fixed->help = Documentation("FM_TimeGraphStatic");
    fixed->OnClick.AddHandler(this, &YMetersTimeGraphSettings::OnStaticClicked);
    AddCaptionButton(fixed);
    auto* hidden = new YCaptionButton(YString("ProcessHiddenGraphs"), SettingsLabel("Process hidden graphs"),
                                      true, YValueRef<bool>(&processHidden));
    hidden->help = Documentation("FM_ProcessHiddenGraphs");
    hidden->OnClick.AddHandler(this, &YMetersTimeGraphSettings::OnHiddenClicked);
    AddCaptionButton(hidden);

    // `graphs` and `visible` grow together, so entry i of both belongs to the same graph. Graphs
    // that are not shown are skipped, so i can differ from the index in the meters' own list.
    for (int i = 0; i < meters.GetTimeGraphCount(); ++i)
    {
        YMeters::YTimeGraph* graph = meters.GetTimeGraph(i);
        if (!graph->IsShown())
            continue;
        graphs.push_back(graph);
        visible.push_back(graph->IsVisible() ? 1 : 0);
        YStringList names;
        graph->GetGroups().Split(char16_t(','), names);
        // Each graph may name several groups, separated by commas. For example, "Input,Output" on
        // one graph and "output" on the next give two entries, "Input" and "Output": the second
        // spelling is found ignoring case and is not added.
        for (const YString& name : names)
            if (!name.IsEmpty() && groups.FindNoCase(name) < 0)
                groups.InsertSorted(name);
    }
    // The group list has to be complete by now: the buttons carry group indices as tags, and a
    // later InsertSorted could move entries to other indices.
    BuildGroups();
    // The check boxes keep references to elements of `visible`. The vector must not grow after
    // this call, as a reallocation would leave them pointing at freed memory.
    BuildGraphs();
    Start(500);
}

// The timer stops first so that no new tick is started for a window being taken apart. The
// children are deleted in the body because C++ destroys the members before the base class
// destructor runs, and the controls must not outlive the values they edit.
YMetersTimeGraphSettings::~YMetersTimeGraphSettings()
{
    Stop();
    // The controls refer to the values of this window.
    DeleteChildren(0);
}

void YMetersTimeGraphSettings::BuildGroups()
{
    if (groups.GetCount() == 0)
        return;
    auto* panel = new YPanel(this, YString("Groups"), true);
    panel->SetCaption(YTranslate(YString("Groups")), int32_t(YCaptionType::Normal));
    panel->SetHelp(YTranslate(YString(
        "<name>Groups panel</name> lets you show or hide multiple graphs at once using provided groups.")));
    (new YLayoutTop(this))->AddControl(panel);
    // Each group adds three controls in turn, its name, "Solo" and "Show/Hide", which fill one row
    // of the grid. Adding a control per group means changing the column count too.
    auto* grid = new YLayoutGrid(panel, 3, 0);
    for (int g = 0; g < groups.GetCount(); ++g)
    {
        grid->AddControl(new YStatic(panel, YString(), YContent(groups.GetAt(g), kTextStyle)));
        auto* solo = new YButton(panel, YString("Solo"), SettingsLabel("Solo"));
        solo->Tags.SetValue(0, g);
        solo->OnClick.AddHandler(this, &YMetersTimeGraphSettings::OnSoloClicked);
        grid->AddControl(solo);
        auto* show = new YButton(panel, YString("Show"), SettingsLabel("Show/Hide"));
        show->Tags.SetValue(0, g);
        show->OnClick.AddHandler(this, &YMetersTimeGraphSettings::OnShowClicked);
        grid->AddControl(show);
    }
}

void YMetersTimeGraphSettings::BuildGraphs()
{
    auto* panel = new YPanel(this, YString("Graphs"), true);
    panel->SetCaption(YTranslate(YString("Graphs")), int32_t(YCaptionType::Normal));
    panel->SetHelp(YTranslate(YString("<name>Graphs panel</name> contains all available graphs and lets you "
                                      "show or hide each of them, and change visual properties.")));
    (new YLayoutTop(this))->AddControl(panel);
    YControl* rows = new YContainer(panel, YString("GlobalGraphs"));
    (new YLayoutTop(panel))->AddControl(rows);
    auto* grid = new YLayoutGrid(rows, 3, 0);
    // Starts empty, so graphs without a description at the head of the list go into
    // "GlobalGraphs".
    YString section;
    for (size_t i = 0; i < graphs.size(); ++i)
    {
        YMeters::YTimeGraph* graph = graphs[i];
        // A described graph opens a framed section of its own; the graphs after it with the same or no
        // description stand in it too.
        const YString& description = graph->GetDescription();
        // Only the current section is compared. Descriptions "", "A", "", "A", "B", "A" put the
        // first graph in "GlobalGraphs", the next three in a section "A", the fifth in "B", and
        // the last in a second section "A".
        if (!description.IsEmpty() && description != section)
        {
            section = description;
            rows = BuildSection(panel, *graph);
            grid = new YLayoutGrid(rows, 3, 0);
        }
        // The box edits the flag in `visible`, not the graph; OnGraphChecked carries the flag over
        // with SetVisible.
        auto* box = new YCheckBox(rows, graph->GetName(), YContent(graph->GetName(), kTextStyle),
                                  YValueRef<char>(&visible[i]));
        box->Tags.SetValue(0, int64_t(i));
        box->OnChange.AddHandler(this, &YMetersTimeGraphSettings::OnGraphChecked);
        grid->AddControl(box);
        checkBoxes.push_back(box);
        // Colour and opacity, unlike visibility, are bound to the graph's own fields, so a change
        // is already in the graph when OnLookChanged runs.
        auto* colour = new YColorSelectButton(rows, YString("Color") + graph->GetName(),
                                              YValueRef<YColor>(&graph->Color));
        colour->OnChange.AddHandler(this, &YMetersTimeGraphSettings::OnLookChanged);
        grid->AddControl(colour);
        auto* alpha = new YValuePercentsF(YValueRef<float>(&graph->Alpha), 0.0f, 1.0f);
        alpha->SetDefault(float(YMeters::YTimeGraph::DefaultAlpha));
        alpha->SetName(YString("Opacity"));
        auto* opacity = new YValueButton(rows, YString("Opacity"), alpha, OwnsValue);
        opacity->OnChange.AddHandler(this, &YMetersTimeGraphSettings::OnLookChanged);
        grid->AddControl(opacity);
    }
}

YControl* YMetersTimeGraphSettings::BuildSection(YControl* parent, const YMeters::YTimeGraph& first)
{
    const YString& description = first.GetDescription();
    auto* section = new YPanel(parent, description, true);
    // The plain caption is set before the markup is tried, so the section still has its title when
    // SetSTML throws. In the markup, {0} is the description and {1} the colour, following the
    // order of the AppendString calls and not their places in the text.
    section->SetCaption(description, int32_t(YCaptionType::Normal));
    // The caption shows a square of the first graph's colour before the description.
    const YString header =
        YStringFormatter(YString("<tr><td width=16 valign=center><rectangle color={1} width=12 height=12 "
                                 "/></td><td>{0}</td>"))
            .AppendString(description)
            .AppendString(first.Color.ToText())
            .GetResult();
    try
    {
        YContent caption;
        caption.Edit().SetSTML(header);
        // The markup stays readable as the content's text; the document is what is painted.
        caption.Edit().text = header;
        section->SetCaptionContent(caption);
    }
    catch (const YException&)
    {
        // A description the markup cannot take stays the plain caption.
    }
    (new YLayoutTop(parent))->AddControl(section);
    return section;
}

// An index outside the group list belongs to no graph, so a sender without a tag (-1) matches
// nothing.
bool YMetersTimeGraphSettings::InGroup(const YMeters::YTimeGraph& graph, int group) const
{
    return group >= 0 && group < groups.GetCount() && graph.GetGroups().FindNoCase(groups.GetAt(group)) >= 0;
}

void YMetersTimeGraphSettings::SoloGroup(int group)
{
    for (size_t i = 0; i < graphs.size(); ++i)
    {
        // The flag and the graph are set together: the check box shows the flag, while the graph
        // holds the state itself.
        visible[i] = InGroup(*graphs[i], group) ? 1 : 0;
        graphs[i]->SetVisible(visible[i] != 0);
    }
    // -1 says that no single graph was clicked, so RefreshVisibility resets none.
    RefreshVisibility(-1);
}

void YMetersTimeGraphSettings::ToggleGroup(int group)
{
    bool state = false;
    bool decided = false;
    for (size_t i = 0; i < graphs.size(); ++i)
    {
        if (!InGroup(*graphs[i], group))
            continue;
        if (!decided)
        {
            // Decided once, before the loop changes this first graph. With members visible,
            // hidden, visible, the first click hides all three and the next shows all three.
            state = !(graphs[i]->IsVisible() && graphs[i]->IsShown());
            decided = true;
        }
        visible[i] = state ? 1 : 0;
        graphs[i]->SetVisible(state);
    }
    RefreshVisibility(-1);
}

void YMetersTimeGraphSettings::RefreshVisibility(int clicked)
{
    if (meters.AreHiddenGraphsProcessed())
        meters.UpdateAll();
    else
    {
        {
            // The inner block limits the lock to the reset; it is released before AlignHistories
            // is called.
            YLocker locker(meters.GetHistoryLock());
            if (clicked >= 0 && size_t(clicked) < graphs.size())
                graphs[size_t(clicked)]->Reset();
        }
        meters.AlignHistories(meters.GetStaticColumn());
    }
    // SoloGroup and ToggleGroup change the flags behind the boxes without going through the boxes,
    // so these have to be repainted to show them.
    for (YCheckBox* box : checkBoxes)
        box->Invalidate();
    Invalidate();
}

void YMetersTimeGraphSettings::OnTimer()
{
    // The control edits a copy of the meters' seconds per pixel (an atomic the audio thread's detector
    // writes); the copy follows them, so the control shows what the detector, the panel's speed buttons
    // or a loaded setting made of them.
    const double current = meters.GetSecondsPerPixel();
    // Exact comparison works because `resolution` is a plain copy of the same number. It also
    // picks up a value the meters hold differently from what OnResolutionChanged passed to them.
    if (resolutionControl == nullptr || current == resolution)
        return;
    // The copy is updated before Actualise because the control reads its value through the
    // reference to it.
    resolution = current;
    resolutionControl->Actualise();
}

void YMetersTimeGraphSettings::OnResolutionChanged(YOnNotifyParams*)
{
    meters.SetSecondsPerPixel(resolution);
}

void YMetersTimeGraphSettings::OnDetectClicked(YOnClickParams*)
{
    meters.SetDetectSecondsPerPixel(detect);
}

void YMetersTimeGraphSettings::OnAxisChanged(YOnNotifyParams* params)
{
    const int side = params != nullptr ? IndexOf(params->sender) : -1;
    if (side < 0 || side > 1)
        return;
    // SetAxisType clamps the type to the enumeration's range and only stores it; UpdateAxes is
    // called afterwards to bring the axes in line.
    meters.SetAxisType(side, axes[side]);
    meters.UpdateAxes();
}

void YMetersTimeGraphSettings::OnStaticClicked(YOnItemParams<YCaptionButton*>*)
{
    meters.SetStaticMode(staticMode);
}

void YMetersTimeGraphSettings::OnHiddenClicked(YOnItemParams<YCaptionButton*>*)
{
    meters.SetProcessHiddenGraphs(processHidden);
}

void YMetersTimeGraphSettings::OnSoloClicked(YOnClickParams* params)
{
    SoloGroup(params != nullptr ? IndexOf(params->sender) : -1);
}

void YMetersTimeGraphSettings::OnShowClicked(YOnClickParams* params)
{
    ToggleGroup(params != nullptr ? IndexOf(params->sender) : -1);
}

void YMetersTimeGraphSettings::OnGraphChecked(YOnNotifyParams* params)
{
    const int index = params != nullptr ? IndexOf(params->sender) : -1;
    // Guards both `graphs` and `visible`, which have the same length.
    if (index < 0 || size_t(index) >= graphs.size())
        return;
    graphs[size_t(index)]->SetVisible(visible[size_t(index)] != 0);
    RefreshVisibility(index);
}

void YMetersTimeGraphSettings::OnLookChanged(YOnNotifyParams*)
{
    // The new look is already in the graph, so there is nothing to copy here, only the meters to
    // update.
    meters.UpdateAll();
}

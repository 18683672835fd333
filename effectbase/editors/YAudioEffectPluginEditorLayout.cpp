// The effect plug-in base's editor layout: the top bar's caption buttons and the left and right panels.
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/editors/YActivePresetsPanel.h"
#include "effectbase/editors/YPluginParameters.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YControlContainer.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSplitter.h"
#include "plugin/YAudioPluginAdapter.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <memory>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The style's standard icons of the top bar's buttons.
constexpr int32_t IconBypass = 138;
constexpr int32_t IconExample = 88;
constexpr int32_t IconPanic = 87;
// The caption kinds: "none", "small", "normal", "large".
constexpr int32_t CaptionSmall = 1;
constexpr int32_t CaptionLarge = 3;
// More multiparameters than this get a panel of their own at the right edge of the content area.
constexpr int32_t MultiParametersInContainer = 8;

const char* const kBypassHelp =
    "<name><img icon=bypass> Bypass button</name> (un)bypasses the plugin. Bypassed, the plugin passes its "
    "input through unchanged, delayed by its latency, and the switch fades over a few milliseconds.";
const char* const kExampleHelp =
    "<name><img icon=sound> Sound button</name> generates a note for the synthesizer to play. Press it again "
    "to release the note.";

// The documentation text of a key of the module, empty without a module.
YString Documentation(const char* key)
{
    YModule* module = YGetModuleInstance();
    return module != nullptr ? module->LoadDocumentation(key) : YString();
}

// An empty text leaves a button with only its icon, as the Example and Panic buttons have.
YContent IconContent(const YString& text, int32_t icon)
{
    YContent content(text, 24);
    content.Edit().SetIcon(icon);
    content.Edit().imagePosition = 1;
    return content;
}

// Event targets of the top bar's buttons (a plug-in object is no event target of the controls).
class TopBarHandler : public YEventTarget
{
public:
    explicit TopBarHandler(Adapter& plugin)
        : m_plugin(plugin)
    {
    }
    void OnBypass(YOnItemParams<YCaptionButton*>* params)
    {
        YGuard("YAudioEffectPluginToAudioPluginAdapter::OnBypassClick",
               [&]
               {
                   // The new state is read from the button rather than by inverting the plug-in's
                   // own. Without an adapter the bypass is still set, but no automation is sent.
                   const bool on = params->item->GetValue();
                   m_plugin.SetBypass(on);
                   if (m_plugin.adapter != nullptr)
                       m_plugin.adapter->SendBypassAutomation(on);
               });
    }
    // Only raises a flag; no note is made here. Two clicks while the flag is still set count as
    // one request.
    void OnExample(YOnItemParams<YCaptionButton*>*) { m_plugin.ExampleNoteRequested = true; }
    void OnPanic(YOnItemParams<YCaptionButton*>*)
    {
        YGuard("YAudioEffectPluginToAudioPluginAdapter::OnPanicClick",
               [&] { m_plugin.ReinitializeProcessing(); });
    }

private:
    // Not owned. The plug-in object holds this handler in m_topBarHandler, so the reference points
    // back to the holder.
    Adapter& m_plugin;
};

// One handler per plug-in object, made with its first top bar and kept with the caption buttons' owner.
TopBarHandler& HandlerOf(Adapter& plugin, std::unique_ptr<YEventTarget>& slot)
{
    // A rebuilt editor finds the slot filled and uses the same handler again. The cast below is
    // unchecked, so nothing but a TopBarHandler may be stored in this slot.
    if (slot == nullptr)
        slot = std::make_unique<TopBarHandler>(plugin);
    return static_cast<TopBarHandler&>(*slot);
}

// The button starts with a value of its own, false, that is not tied to any field of the plug-in.
// A caller with a state to show must set it, and must add the click handler.
YCaptionButton* AddTopBarButton(YControl* root, const char* id, const YContent& content, bool checkable,
                                const YString& help)
{
    auto* button = new YCaptionButton(YString(id), content, checkable, YValueRef<bool>(false));
    button->help = help;
    root->AddCaptionButton(button);
    return button;
}
} // namespace

// Answers the control in which the rest of the editor is built: root, or the full editor's area
// when there is an easy screen. The preset bar and the Edit caption are added before Bypass,
// Example and Panic.
YControl* Adapter::CreateTopBar(YControl* root)
{
    // CaptureEditorState stores only sizes above 0, so a 0 in either dimension means that no size
    // was kept and root stays as it is.
    if (EditorSize[0] > 0 && EditorSize[1] > 0)
        root->Resize({EditorSize[0], EditorSize[1]});
    root->SetCaption(productName.IsEmpty() ? editorName : productName, CaptionLarge);
    YControl* content = root;
    if (PresetSwitchingEnabled)
    {
        // A preset loaded through the manager lays the editor out again.
        PresetManager.SetFamily(this, PresetManager.FamilyId, root);
        // A preset bar that cannot finish (no module to find the word list) leaves the rest of the editor.
        YGuard("YAudioEffectPluginToAudioPluginAdapter::CreatePresetBar",
               [&]
               {
                   // The Presets button names the current preset (a reopened project's too), 160 wide.
                   YCaptionButton* presets = PresetManager.CreatePresetBar(root, 1, false);
                   // Without a module the text is empty, and the button then keeps the help it was
                   // created with.
                   const YString help = Documentation("F_Presets");
                   if (presets != nullptr && !help.IsEmpty())
                       presets->help = help;
               });
        // Null means that the active preset list is empty; content then stays root.
        if (YControl* panel = CreateActivePresetsPanel(root))
            content = panel;
    }
    TopBarHandler& handler = HandlerOf(*this, m_topBarHandler);

    BypassButton = AddTopBarButton(root, "Bypass", IconContent(YTranslate("Bypass"), IconBypass), true,
                                   YTranslate(kBypassHelp));
    // AddTopBarButton starts at false, so a plug-in that is already bypassed would otherwise open
    // with the button off.
    BypassButton->SetValue(bypass.load());
    BypassButton->OnClick.AddHandler(&handler, &TopBarHandler::OnBypass);

    // The sound button is offered only when there is no input channel, as for a synthesizer; a
    // single one is enough to leave it out.
    if (inputChannelNames.GetCount() < 1)
    {
        YCaptionButton* example = AddTopBarButton(root, "Example", IconContent(YString(), IconExample), false,
                                                  YTranslate(kExampleHelp));
        example->OnClick.AddHandler(&handler, &TopBarHandler::OnExample);
    }

    PanicButton =
        AddTopBarButton(root, "Panic", IconContent(YString(), IconPanic), false, Documentation("F_Panic"));
    PanicButton->OnClick.AddHandler(&handler, &TopBarHandler::OnPanic);
    return content;
}

// The button holds a copy of the bypass state, so a change made elsewhere shows only after this
// call. BypassButton is null while no editor exists, and shownButton can be null too; the value is
// stored even then.
void Adapter::ShowBypassState()
{
    if (BypassButton == nullptr)
        return;
    BypassButton->SetValue(bypass.load());
    if (BypassButton->shownButton != nullptr)
        BypassButton->shownButton->Actualise();
}

// RecreateEditor empties the root and calls this again, so whatever is built from here must cope
// with several runs on one plug-in object. A null root still runs the base class's part.
void Adapter::CreateEditor(YControl* root)
{
    YAudioPlugin::CreateEditor(root);
    if (root == nullptr)
        return;
    // The panel builds its value controls in the style's editor mode.
    ModulationContext.editorSettings = &YEditorMode;
    YGuard("YAudioEffectPluginToAudioPluginAdapter::CreateEditor", [&] { BuildEditorTree(root); });
}

// CreateTopBar has to come first because it decides which control is the parent of all the panels.
// The parameter editors are attached after the parameters panel has been made, in both paths.
void Adapter::BuildEditorTree(YControl* root)
{
    YControl* content = CreateTopBar(root);
    // The simple form makes the whole content area the left panel; no right panel, user controls
    // or meters are created.
    if (!UseEditorPanels)
    {
        LeftPanel = content;
        PluginParametersExt(content);
        AttachParameterEditors();
        return;
    }

    YCollapsableContainer* right = nullptr;
    // Both branches must leave LeftPanel and right set, since everything below builds into them.
    // With the splitter they are its cells {0, 0} and {1, 0}, otherwise two neighbours in a
    // horizontal row.
    if (UseLeftRightSplitter)
    {
        auto* splitter = new YSplitter(content, "LeftRightSplitter", false);
        LeftRightSplitter = splitter;
        splitter->SetGridSize({2, 1});
        LeftPanel = new YContainer(splitter, "LeftPanel");
        splitter->SetControl({0, 0}, LeftPanel);
        right = new YCollapsableContainer(splitter, "RightPanel", 3, 1);
        right->LayoutRatio.x = 1;
        right->SetSplitterCell(splitter, {1, 0});
        content->SetClientControl(splitter);
    }
    else
    {
        LeftPanel = new YContainer(content, "LeftPanel");
        right = new YCollapsableContainer(content, "RightPanel", 3, 1);
        // In the row, ratio 0 keeps the right panel at the width it needs and leaves the spare
        // width to LeftPanel.
        right->LayoutRatio.x = 0;
        auto* row = new YLayoutHorizontal(content);
        row->AddControl(LeftPanel);
        row->AddControl(right);
    }
    RightPanel = right;
    // The collapsed state lives in the plug-in object and is only referred to, so it outlasts the
    // editor.
    right->SetCollapsedValue(YValueRef<bool>(&CollapsedRightPanel));
    right->SetResizeWindow(true);
    YContainer* inner = right->GetContentControl();
    auto* column = new YLayoutVertical(inner);

    // The parent chosen here and the layout chosen below must follow the same flag. The container
    // is made even if nothing fills it and is hidden at the end when it has no children.
    UserControls = new YContainer(UserControlsInLeftPanel ? LeftPanel : inner, "UserControls");
    UserControls->LayoutRatio.y = 0;
    if (UserControlsInLeftPanel)
        (new YLayoutTop(LeftPanel))->AddControl(UserControls);
    else
        column->AddControl(UserControls);

    if (ShowMeters)
    {
        MetersContainer = new YControlContainer(inner, "Meters");
        MetersContainer->LayoutRatio = {100, 100};
        column->AddControl(MetersContainer);
        CreateMeters(MetersContainer);
        // Read after CreateMeters, which hands the container to both hooks, so a border set there
        // is taken over as well.
        UserControls->LayoutBorder = MetersContainer->LayoutBorder;
    }

    // The parameters panel becomes LeftPanel's client control, between the user controls at the
    // top and the multiparameter container at the bottom when those are placed there.
    PluginParametersExt(LeftPanel);

    const int32_t multiParameters = MultiParameters.GetCount();
    const int32_t modulators = LFOs.GetCount();
    // With neither kind present MultiLFOContainer stays null, which its other users test for.
    if (multiParameters > 0 || modulators > 0)
    {
        const bool inRightPanel = MultiLFOContainerPlacement == 1;
        auto* container =
            new YPanel(inRightPanel ? static_cast<YControl*>(inner) : LeftPanel, "MultiLFOContainer", true);
        MultiLFOContainer = container;
        if (inRightPanel)
            column->AddControl(container);
        else
            (new YLayoutBottom(LeftPanel))->AddControl(container);
        // The surrounding condition rules out that both counts are 0. No multiparameters and 3
        // modulators give "Modulators", 4 and 2 give the joint caption.
        const char* caption = multiParameters == 0 ? "Modulators"
                              : modulators == 0    ? "Multiparameters"
                                                   : "Multiparameters & Modulators";
        container->SetCaption(YTranslate(caption), CaptionSmall);
        container->LayoutRatio.y = 0;
        container->Flags.Set(Collapsable);
        // Unlike the right panel's state this one is copied in, so CaptureEditorState has to read
        // it back before the controls go.
        container->SetCollapsed(CollapsedMultiParamLFOPanel);
        auto* stack = new YLayoutClient(container, MultiLFOSideBySide ? 0 : 1);

        // The limit itself still fits: 8 multiparameters go into this container, 9 get the side
        // panel below.
        if (multiParameters > 0 && multiParameters <= MultiParametersInContainer)
        {
            auto* panel = new YContainer(container, "MultiParameters");
            panel->LayoutRatio.y = 0;
            stack->AddControl(panel);
            CreateMultiParameterButtons(panel, MultiParameterButtonsPerRow);
        }
        else if (multiParameters > MultiParametersInContainer)
        {
            // Many multiparameters take the right edge of the whole content area, before anything else.
            auto* side = new YCollapsableContainer(content, "MultiParameters", 3, 1);
            auto* edge = new YLayoutRight(content);
            edge->AddControl(side);
            // Moves the layout just added from the end to the front and keeps the order of the
            // others: A, B, edge becomes edge, A, B. The range cannot be empty, as edge was added
            // right before.
            std::rotate(content->Layouts.begin(), content->Layouts.end() - 1, content->Layouts.end());
            // The value belongs to the container alone, so this panel starts collapsed each time
            // the editor is built.
            side->SetCollapsedValue(YValueRef<bool>(true));
            // The buttons fill a grid of two columns whose rows share the panel's height.
            YContainer* inner = side->GetContentControl();
            (new YLayoutGrid(inner, 2, 0))->verticalFill = true;
            CreateMultiParameterButtons(inner, 0);
        }
        if (modulators > 0)
        {
            auto* panel = new YContainer(container, "LFOs");
            panel->LayoutRatio.y = 0;
            stack->AddControl(panel);
            CreateModulatorButtons(panel, true, ModulatorButtonsPerRow);
            // These buttons share the "LFOs" panel, so without modulators none are made here.
            if (Arp != nullptr)
                CreateArpButtons(panel);
        }
    }

    AttachParameterEditors();
    // An empty "UserControls" takes no room.
    if (UserControls != nullptr && UserControls->Children.empty())
        UserControls->SetStateFlag(Visible, false);
    // Comes last, when CreateMeters has run; the Update inside YActivePresetsPanel::Create came
    // too early to move the meters.
    UpdateEasyScreen();
}

void Adapter::AttachParameterEditors()
{
    // An index without an adapter gives null and is skipped.
    for (int32_t i = 0; i < GetAutomationAdapterCount(); ++i)
        if (AutomationAdapter* parameter = GetAutomationAdapter(i))
            parameter->AttachEditor();
}

void Adapter::CreateMeters(YControl* container)
{
    if (container == nullptr)
        return;
    {
        // The views are re-created while no block reads them.
        YLocker processing(processingLock);
        Meters.SetHistoryLock(&processingLock);
        // No more channels are metered than the processor puts out: 8 wanted with 2 output
        // channels gives 2. The lock ends with this block, so processing need not wait while the
        // controls are built.
        Meters.SetChannels(std::min(MeterChannels, processorOutputChannels), sampleRate, preparedSubBlock);
        // The time graphs span 80 dB, or 40 dB with the reduced range.
        Meters.SetTimeGraphScale(MetersReducedRange ? 3 : 2);
    }
    Meters.CreateControls(container);
    // SetTimeGraphScale ran before the controls existed, so the scale is applied once they do.
    Meters.ApplyTimeGraphScale();
    BeforeCreatingMeters(container);
    // Without a main input there is nothing to measure before the DSP object, nor a gain it reports.
    if (GetInputBusCount() < 1)
    {
        // Cleared after BeforeCreatingMeters, so these values win over the hook's, and before the
        // help is put together, so it gets no paragraph on these meters. The flags stay false
        // afterwards.
        InputMeter = false;
        GainReductionMeter = false;
        GainMeter = false;
    }
    MeterViews.Create(Meters, GetMeterViewOptions(), GetInputBusCount() >= 2);

    YString help = Documentation("FM_Info");
    help += GetMetersHelpText();
    // Captures help by reference, so each call appends to the same text and the order of the calls
    // below is the order of the paragraphs.
    const auto paragraph = [&help](bool present, const char* key)
    {
        if (present)
            help += YString("<p><p>") + Documentation(key);
    };
    paragraph(InputMeter, "FM_Input");
    paragraph(TruePeakOnOutput, "FM_Output");
    paragraph(TruePeakMeter, "FM_TruePeak");
    paragraph(GainReductionMeter, "FM_GainReduction");
    paragraph(GainMeter, "FM_Gain");
    paragraph(SaturationMeter, "FM_Saturation");
    paragraph(StereoWidthMeter, "FM_StereoWidth");
    paragraph(MidSideMeters, "FM_MS");
    if (LoudnessMeter)
        help += YTranslate("<p><p><value>LU meter</value> shows output loudness in EBU-18 scale. ") +
                Documentation("FM_Loudness") + YString("<p><p>") + Documentation("FM_Loudness_Modes");
    if (LoudnessRangeMeter)
        help += YTranslate("<p><p><value>R-LU meter</value> shows output loudness range in EBU-18 scale. ") +
                Documentation("FM_LoudnessRange");
    paragraph(CrestMeter, "FM_Crest");
    container->SetHelp(help);
    AfterCreatingMeters(container);
    UpdateMetersVisibility();
}

YString Adapter::GetMetersHelpText()
{
    return YString();
}

// Runs after the meters' controls are made but before their views and help, so a meter flag
// changed here still counts for the help text.
void Adapter::BeforeCreatingMeters(YControl*)
{
}

// Runs when the views exist and the container's help is set, but before the meters' visibility is
// worked out.
void Adapter::AfterCreatingMeters(YControl*)
{
}

YControl* Adapter::CreateActivePresetsPanel(YControl* root)
{
    return YActivePresetsPanel::Of(*this).Create(root);
}

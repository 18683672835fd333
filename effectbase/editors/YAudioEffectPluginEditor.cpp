// The effect plug-in base's editor life: its root control, content, rebuilding and default size.
#include "core/YException.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/PluginParametersExt.h"
#include "effectbase/editors/YActivePresetsPanel.h"
#include "effectbase/editors/YAudioPluginEditor.h"
#include "effectbase/editors/YEffectEditorSide.h"
#include "effectbase/editors/YPluginParameters.h"
#include "gui/YWindowsModule.h"
#include "gui/controls/YLayoutPause.h"
#include "gui/controls/YStyle.h"
#include "gui/controls/YWindowSystem.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <atomic>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// The largest stored default size taken as it is, per dimension.
constexpr int32_t MaximumStoredSize = 16384;
// Whether an editor of this process already checked that it fits the screen.
std::atomic<int32_t> gScreenChecks{0};

// A stored dimension as pixels: not a number or not above 0 gives 0, above the maximum the maximum.
int32_t StoredDimension(double value)
{
    if (!(value > 0.0))
        return 0;
    return value >= MaximumStoredSize ? MaximumStoredSize : std::max(1, int32_t(value));
}

// The first screen's usable height in pixels as the window system reports it; 0 without one. The stored
// default editor size is limited by it.
int32_t FirstScreenHeight()
{
    YWindowSystem* system = YGetWindowSystem();
    if (system == nullptr)
        return 0;
    const YRectT<int> area = system->GetScreenArea(nullptr);
    return area.bottom - area.top + 1;
}

// The message of a window system or style that cannot start.
const char* const kResourcesMissing =
    "Could not load required resources. The software hasn't been installed correctly. Please reinstall the "
    "software and contact our support if it won't help.";
} // namespace

bool Adapter::InitializeYWindows()
{
    try
    {
        if (YWindowsInstance == nullptr)
        {
            auto* module = dynamic_cast<YWindowsModule*>(YGetModuleInstance());
            if (module == nullptr)
                return false;
            module->InitializeYWindows(const_cast<YXmlItem*>(GetDefaultStyleSettings()), nullptr, nullptr);
        }
        if (m_editorStyles == nullptr)
            m_editorStyles = YAudioPlugin::YEditor::ShareStyle(GetDefaultStyleSettings());
        YAudioPluginConfiguration::SetScreenHeightProvider(&FirstScreenHeight);
        return true;
    }
    catch (const YException&)
    {
        YModule::ShowMessage(YTranslate(kResourcesMissing));
        return false;
    }
}

bool YVornaxisAudioEffectPlugin::InitializeYWindows()
{
    // An AAX host shows no first-start wizard of ours.
    if (YString(GetHostFormatName()).EqualsNoCase("AAX"))
        YStyleWizardAllowed = false;
    return Adapter::InitializeYWindows();
}

void Adapter::OnEditorReleased()
{
    YAudioPlugin::OnEditorReleased();
    // The editor's root, which the top bar gave the preset manager to lay out after a load, is gone.
    PresetManager.RelayoutControl = nullptr;
    // Every control of the tree is gone: the style may go with the last editor.
    m_editorStyles.reset();
}

YControl* Adapter::CreateEditorControl(YControl* parent, int32_t width, int32_t height)
{
    (void)width;
    (void)height;
    return new YAudioPlugin::YEditor(parent, "PluginEditor", *this);
}

void Adapter::PluginParametersExt(YControl* parent)
{
    auto* panel = new class PluginParametersExt(parent, *this, ParameterTable, SecondParameterTable);
    ParametersExt = panel;
    parent->SetClientControl(panel);
    m_parametersPanel = panel;
    panel->SetTabsEnabled(TabsEnabled);
    panel->SetPlugin(EffectHost.get(), false);
    panel->effect = Effect;
}

void Adapter::OnSubSystemParameterShown(YOnNotifyParams*)
{
    if (!editorOpen || SubSystemWindowsFollowed)
        return;
    SubSystemWindowsFollowed = true;
    RefreshKeptEditors();
}

void Adapter::OnEditorDestroying()
{
    YAudioPlugin::OnEditorDestroying();
    CaptureEditorState();
    // The panel leaves the DSP object before the tree goes.
    if (auto* panel = dynamic_cast<YPluginParameters*>(m_parametersPanel))
        panel->SetPlugin(nullptr, false);
    if (YActivePresetsPanel* panel = YEffectEditorSide::Of(*this).FindActivePresetsPanel())
        panel->ForgetControls();
    // The meters' controls and views go before their container (DestroyControls takes the history lock).
    if (Meters.AreControlsCreated() || Meters.GetParentControl() != nullptr)
    {
        Meters.DestroyControls();
        MeterViews.Forget();
    }
    // The pop-up menus shown over the editor's buttons go before the buttons.
    learnMenuOwner = nullptr;
    learnMenu.reset();
    modulatorMenu.reset();
    // A running block never sees half of the pointers.
    YLocker processing(processingLock);
    m_parametersPanel = nullptr;
    ParametersExt = nullptr;
    LeftPanel = nullptr;
    RightPanel = nullptr;
    LeftRightSplitter = nullptr;
    UserControls = nullptr;
    MultiLFOContainer = nullptr;
    MetersContainer = nullptr;
    BypassButton = nullptr;
    PanicButton = nullptr;
    for (int32_t i = 0; i < MultiParameterKnobs.GetCount(); ++i)
        MultiParameterKnobs[i] = nullptr;
    for (int32_t i = 0; i < MultiParameterButtons.GetCount(); ++i)
        MultiParameterButtons[i] = nullptr;
    for (int32_t i = 0; i < MultiParameterSwitches.GetCount(); ++i)
        MultiParameterSwitches[i] = nullptr;
    MultiParameterControlsBuilt = false;
    // The easy screen's controls went with the tree too.
    for (int32_t i = 0; i < MultiParameterEasyKnobs.GetCount(); ++i)
        MultiParameterEasyKnobs[i] = nullptr;
    for (int32_t i = 0; i < MultiParameterEasySwitches.GetCount(); ++i)
        MultiParameterEasySwitches[i] = nullptr;
    for (int32_t i = 0; i < modulatorButtons.GetCount(); ++i)
        modulatorButtons[i] = nullptr;
}

void Adapter::CaptureEditorState()
{
    YControl* root = editorControl;
    if (editorOpen && root != nullptr)
    {
        const YControl* window = root->Window != nullptr ? root->Window : root;
        if (window->Size.x > 0 && window->Size.y > 0)
        {
            int32_t* size = EasyScreenAvailable && !EditModeShown ? EditorSizeEasy : EditorSize;
            size[0] = window->Size.x;
            size[1] = window->Size.y;
        }
    }
    if (MultiLFOContainer != nullptr)
        CollapsedMultiParamLFOPanel = MultiLFOContainer->IsCollapsed();
}

void Adapter::UpdateMetersVisibility()
{
    if (!Meters.AreControlsCreated())
        return;
    // The meters' place: the edit mode's meters area, or the easy screen's while that shows.
    YControl* views = Meters.GetParentControl();
    YControl* place = views != nullptr && views->Parent != nullptr ? views->Parent : MetersContainer;
    if (place != nullptr)
        Meters.SetPanelVisible(place->IsVisibleOnScreen());
}

void Adapter::ActualiseEditorPanelsAfterStore()
{
    if (RightPanel != nullptr)
        RightPanel->Actualise();
    if (MultiLFOContainer != nullptr)
        MultiLFOContainer->SetCollapsed(CollapsedMultiParamLFOPanel);
}

void Adapter::ActualiseEditorSizeAfterStore()
{
    YControl* root = editorControl;
    if (!editorOpen || root == nullptr)
        return;
    YControl* window = root->Window != nullptr ? root->Window : root;
    if (EditorSizeRestored)
    {
        EditorSizeRestored = false;
        const int32_t* size = EasyScreenAvailable && !EditModeShown ? EditorSizeEasy : EditorSize;
        if (size[0] > 0 && size[1] > 0)
        {
            window->ComputeMinimalSizes();
            window->Resize({std::clamp(size[0], window->MinimalSize.x,
                                       std::max(window->MinimalSize.x, MaximumStoredSize)),
                            std::clamp(size[1], window->MinimalSize.y,
                                       std::max(window->MinimalSize.y, MaximumStoredSize))});
        }
    }
    window->RecomputeLayout();
}

bool Adapter::RecreateEditor(bool applySize)
{
    return YGuard("YAudioPlugin::CreateEditor", false,
                  [&]
                  {
                      YLocker editor(editorLock);
                      YControl* root = editorControl;
                      if (root == nullptr || !editorExists)
                          return false;
                      OnEditorDestroying();
                      root->DeleteChildren(0);
                      root->ClearCaptionButtons();
                      root->RemoveLayouts();
                      root->InitFocusChain();
                      {
                          // The new content is laid out and painted once, when it is complete.
                          YLayoutPause pause(root->Window != nullptr ? root->Window : root);
                          CreateEditor(root);
                          root->ComputeMinimalSizes();
                      }
                      if (applySize)
                          ApplyEditorSize();
                      else if (root->Window != nullptr)
                          root->Window->RecomputeLayout();
                      return true;
                  });
}

void Adapter::ApplyViewEditorSize()
{
    YGuard("YAudioPlugin::ApplyEditorSize",
           [&]
           {
               YLocker editor(editorLock);
               YControl* root = editorControl;
               if (root == nullptr)
                   return;
               YControl* window = root->Window != nullptr ? root->Window : root;
               window->ComputeMinimalSizes();
               YVector2DT<int> wanted = window->Size;
               const int32_t* kept = EasyScreenAvailable && !EditModeShown ? EditorSizeEasy : EditorSize;
               if (kept[0] > 0 && kept[1] > 0)
                   wanted = {std::min(kept[0], MaximumStoredSize), std::min(kept[1], MaximumStoredSize)};
               window->Resize(
                   {std::max(wanted.x, window->MinimalSize.x), std::max(wanted.y, window->MinimalSize.y)});
               window->RecomputeLayout();
           });
}

void Adapter::ApplyEditorSize()
{
    YGuard("YAudioPlugin::ApplyEditorSize",
           [&]
           {
               YLocker editor(editorLock);
               YControl* root = editorControl;
               if (root == nullptr)
                   return;
               YControl* window = root->Window != nullptr ? root->Window : root;
               root->SetCaptionButtons(8);
               const YEditorSize stored = YAudioPluginConfiguration::LoadDefaultSize(productName);
               const int32_t width = StoredDimension(stored.width);
               const int32_t height = StoredDimension(stored.height);
               // Without a stored default the editor takes the size its plug-in object last had, else it
               // keeps its size; either way it is at least its minimum.
               window->ComputeMinimalSizes();
               YVector2DT<int> wanted = window->Size;
               // The size kept for the view shown: the easy screen has its own.
               const int32_t* kept = EasyScreenAvailable && !EditModeShown ? EditorSizeEasy : EditorSize;
               if (width > 0 && height > 0)
                   wanted = {width, height};
               else if (kept[0] > 0 && kept[1] > 0)
                   wanted = {std::min(kept[0], MaximumStoredSize), std::min(kept[1], MaximumStoredSize)};
               window->Resize(
                   {std::max(wanted.x, window->MinimalSize.x), std::max(wanted.y, window->MinimalSize.y)});
               YWindowsStyles* styles = nullptr;
               if (YWindowsInstance != nullptr && YWindowsInstance->GetStyle() != nullptr)
                   styles = YWindowsInstance->GetStyle()->GetOwner();
               if (styles != nullptr && window->IsWindow() && gScreenChecks.fetch_add(1) == 0)
               {
                   bool modeChanged = false;
                   styles->EnsureWindowFitsTheScreen(window, true, 0, 0,
                                                     [&](YControl*) { modeChanged = true; });
                   if (modeChanged)
                   {
                       YAudioPluginConfiguration::ResetDefaultSize(productName);
                       RecreateEditor(true);
                   }
               }
               window->InitFocusChain();
               window->RecomputeLayout();
           });
}

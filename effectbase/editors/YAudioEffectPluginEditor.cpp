// The effect plug-in base's editor life: its root control, content, rebuilding and default size.
#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/editors/YActivePresetsPanel.h"
#include "effectbase/editors/YAudioPluginEditor.h"
#include "effectbase/editors/YPluginParameters.h"
#include "gui/styles/YStyle.h"
#include "gui/styles/YWindowsStyles.h"
#include "gui/windows/YWindows.h"
#include "plugin/YAudioPluginConfiguration.h"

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
} // namespace

YControl* Adapter::CreateEditorControl(YControl* parent, int32_t width, int32_t height)
{
    auto* root = new YAudioPlugin::YEditor(parent, "PluginEditor", *this);
    (void)width;
    (void)height;
    auto* maker = dynamic_cast<YVornaxisAudioEffectPlugin*>(this);
    root->KeepStyle(maker != nullptr ? &maker->DefSettings : nullptr);
    return root;
}

void Adapter::CreateEditor(YControl* editorControl)
{
    YAudioPlugin::CreateEditor(editorControl);
    if (editorControl == nullptr)
        return;
    // The panel builds its value controls in the style's editor mode.
    ModulationContext.editorSettings = &YEditorMode;
    auto* panel = new YPluginParameters(editorControl, "MainPluginParameters", false, false);
    editorControl->SetClientControl(panel);
    m_parametersPanel = panel;
    panel->SetTabsEnabled(TabsEnabled);
    panel->SetPlugin(EffectHost.get(), false);
}

void Adapter::OnEditorDestroying()
{
    YAudioPlugin::OnEditorDestroying();
    // The panel leaves the DSP object before the tree goes.
    if (auto* panel = dynamic_cast<YPluginParameters*>(m_parametersPanel))
        panel->SetPlugin(nullptr, false);
    m_parametersPanel = nullptr;
    if (ActivePresetsPanel != nullptr)
        ActivePresetsPanel->ForgetControls();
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
                      CreateEditor(root);
                      root->ComputeMinimalSizes();
                      if (applySize)
                          ApplyEditorSize();
                      else if (root->Window != nullptr)
                          root->Window->RecomputeLayout();
                      return true;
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
               // Without a stored size the editor keeps its size; either way it is at least its minimum.
               window->ComputeMinimalSizes();
               const YVector2DT<int> wanted =
                   width > 0 && height > 0 ? YVector2DT<int>{width, height} : window->Size;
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

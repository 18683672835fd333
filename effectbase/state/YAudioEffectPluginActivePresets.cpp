// YAudioEffectPluginToAudioPluginAdapter: the active presets of the easy screen.
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/module/YStartup.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/YEffectEditorSeam.h"
#include "effectbase/state/YActivePresets.h"
#include "text/xml/YXmlItem.h"

#include <utility>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

void Adapter::LoadActivePresets(bool loadFirst)
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::LoadActivePresets",
           [&]
           {
               EditModeShown = 255;
               if (!EasyScreenAvailable)
                   return;
               EditorSizeEasy[0] = 0;
               EditorSizeEasy[1] = 0;
               for (int32_t i = 0; i < MultiParameterEasyKnobs.GetCount(); ++i)
                   MultiParameterEasyKnobs[i] = nullptr;
               for (int32_t i = 0; i < MultiParameterEasySwitches.GetCount(); ++i)
                   MultiParameterEasySwitches[i] = nullptr;
               if (loadFirst)
                   EditMode = false;
               // Without a module there are no data folders to look in (a plug-in made outside a library):
               // the easy screen keeps its flag and an empty list.
               if (YGetModuleInstance() == nullptr)
                   return;
               std::vector<YActivePreset> list;
               bool present = false;
               try
               {
                   present = YActivePresets::ReadList(YActivePresets::GetFilePath(productName), list);
               }
               catch (const YException& error)
               {
                   // A damaged list is as unusable as a missing one; the installer's file stays as it is.
                   YTraceMessage(error.message);
               }
               if (!present)
               {
                   EasyScreenAvailable = false;
                   return;
               }
               ActivePresetList = std::move(list);
               if (loadFirst)
               {
                   ActivePresetIndex = 0;
                   LoadActivePreset();
               }
           });
}

void Adapter::LoadActivePreset()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::LoadActivePreset",
           [&]
           {
               const int32_t i = ActivePresetIndex;
               // -1 after a state whose active preset is no longer in the list.
               if (i < 0 || i >= int32_t(ActivePresetList.size()))
                   return;
               YXmlItem settings;
               YActivePresets::Decode(ActivePresetList[size_t(i)].Data, settings);
               // The preset bar shows no name for an active preset.
               settings.RemoveAttribute("CurrentPresetIndex");
               settings.SetAttribute("CurrentPresetName", YString());
               YStoreContext context{0, &settings};
               StoreSettings(context);
               AssignDefaultControllers();
               SendAllAutomation();
               ActivePresetIndex = i;
               ActivePresetName = ActivePresetList[size_t(i)].Name;
               EditMode = false;
               UpdateEasyScreen();
           });
}

void Adapter::OnActivePresetSelected()
{
    LoadActivePreset();
}

void Adapter::OnActivePresetsEditClick()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::OnActivePresetsEditClick", [&] { UpdateEasyScreen(); });
}

void Adapter::ActualiseActivePresetsAfterLoading()
{
    if (!EasyScreenAvailable || !editorExists)
        return;
    UpdateEasyScreen();
    ActualiseActivePresetSelector();
}

void Adapter::ActualiseGUIAfterStore()
{
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ActualiseGUIAfterStore",
           [&]
           {
               ActualiseEditorPanelsAfterStore();
               ActualiseActivePresetsAfterLoading();
               PresetManager.UpdateCaption();
               ActualiseEditorSizeAfterStore();
               YAudioPlugin::ActualiseGUIAfterStore();
           });
}

int32_t Adapter::FindActivePreset(const YString& name)
{
    for (size_t i = 0; i < ActivePresetList.size(); ++i)
        if (ActivePresetList[i].Name.EqualsNoCase(name))
            return int32_t(i);
    return -1;
}

void Adapter::UpdateEasyScreen()
{
    // Nothing changes before the panel built its easy screen.
    YEffectEditorSeam* seam = FindEditorSeam();
    if (seam == nullptr || !seam->IsEasyScreenBuilt())
        return;
    // On a change of view the size of the view being left is kept for it (EditModeShown still names it).
    if (EasyScreenAvailable && EditModeShown != (EditMode ? 1 : 0))
        CaptureEditorState();
    seam->UpdateActivePresetsPanel();
}

void Adapter::ActualiseActivePresetSelector()
{
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->ActualiseActivePresetSelector();
}

// YAudioEffectPluginToAudioPluginAdapter: the "Set" button of the AGC section: the output gain once, or,
// with Command, Option and Shift held, every preset tidied, measured and written back.
#include "core/YClipboard.h"
#include "core/YException.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YLFO.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "gui/controls/YControl.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/dialogs/YProgressWindow.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"

#include <memory>

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

namespace
{
// Each pass of the library run loads a preset into the live plug-in object, changes it there,
// computes its gain and writes it back, so the object itself is the workspace and the last preset
// handled stays loaded. A progress window supplies the cancel flag, which is read only between
// presets. The IDs of presets reported for predefined MIDI are gathered on the way and reach the
// clipboard and a message after the loop.
constexpr uint32_t kAllModifiers = 16 | 32 | 64;
constexpr uint8_t kTextFlags = 24;
} // namespace

void Adapter::OnSetAGCClick(uint32_t modifiers)
{
    // All three bits must be set: 48 masks to 48 and computes one gain, while 113 masks to 112 and
    // starts the library run, as other bits are ignored.
    if ((modifiers & kAllModifiers) != kAllModifiers)
    {
        ComputeOptimalOutputGain();
        return;
    }
    ProcessPresetLibrary();
}

YString Adapter::ProcessPresetLibrary()
{
    YControl* root = editorControl;
    agc = true;
    InitProcessing();
    YString report;
    const int32_t count = CountPresets(PresetManager);
    auto progress =
        std::make_unique<YProgressWindow>(YContent(YTranslate(YString("Processing presets")), kTextFlags),
                                          root, true, 1, YString(), 0.0, double(count), 0.0);
    progress->SetCancellable(true);
    if (YGetWindowSystem() != nullptr)
        progress->ShowModeless(root);
    try
    {
        for (int32_t i = 0; i < count && !progress->IsCancelled(); ++i)
        {
            LoadPresetByIndex(PresetManager, root, i);
            const YString path = PresetManager.CurrentPreset.ID;
            // These edits come before the gain and the replacing, because the preset is written
            // back from the state the object has by then.
            for (int32_t m = 0; m < MultiParameters.GetCount(); ++m)
                PrepareMultiParameterForExport(*MultiParameters[m]);
            for (int32_t m = 0; m < LFOs.GetCount(); ++m)
                RemoveUnassignedLFOTargets(*LFOs[m]);
            if (CheckPredefinedMIDI())
                report += (report.IsEmpty() ? YString() : YString(", ")) + path;
            ComputeOptimalOutputGain();
            PresetManager.ReplaceCurrentPreset(root, true);
            progress->SetProgress(0, double(i));
        }
    }
    catch (const YException& error)
    {
        // The error ends the loop, but presets already replaced stay replaced and the report
        // gathered so far is still shown.
        YShowErrorMessage(YContent(error.message, kTextFlags), root);
    }
    catch (...)
    {
        // The rethrow skips the end of the method, so the window has to be hidden here too.
        YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessPresetLibrary",
               [&] { progress->HideWindow(); });
        throw;
    }
    if (!report.IsEmpty())
    {
        YClipboard::SetText(report);
        YShowMessage(
            YContent(YTranslate(YString("Following presets had predefined MIDI:\n")) + report, kTextFlags),
            root);
    }
    if (GetInputChannels() <= 0)
    {
        agc = false;
        InitProcessing();
        interpolationReset = true;
    }
    YGuard("YAudioEffectPluginToAudioPluginAdapter::ProcessPresetLibrary", [&] { progress->HideWindow(); });
    return report;
}

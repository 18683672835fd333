// YVornaxisAudioEffectPlugin: switching between the states A to H and the ABCD morphing.
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YEffectEditorSeam.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YVornaxisABCDEditor.h"
#include "gui/dialogs/YMessageDialogWindow.h"
#include "gui/windows/YWindows.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

namespace
{
const char* const kKeepStateQuestion =
    "Preset {0} is currently selected, which means that the changes you have made using ABCD morphing will "
    "replace it. ABCD morphing uses presets A,B,C and D, so next time you use it you would be morphing "
    "different presets, because you are going to change one of them.<p><p><b>Would you like to select preset "
    "E, so that the ABCD settings will be preseved?";
// The first state that morphing does not read.
constexpr int32_t kStateE = 4;
} // namespace

// `state` indexes States unchecked, so callers pass 0 to StateCount - 1. The result refers to the
// stored item itself, not to a copy.
YXmlItem& YVornaxisAudioEffectPlugin::GetStateToLoad(int32_t state)
{
    YXmlItem& item = States[state];
    return item.GetAttributeCount() == 0 && item.GetSubItemCount() == 0 ? InitialState : item;
}

void YVornaxisAudioEffectPlugin::StoreSettingsInto(YXmlItem& item)
{
    // Clearing first keeps keys of an earlier store from surviving in the item.
    item.Clear();
    YStoreContext context{1, &item};
    StoreSettings(context);
}

void YVornaxisAudioEffectPlugin::LoadSettingsFrom(YXmlItem& item)
{
    // The first member selects the direction: 0 loads here, 1 stores in StoreSettingsInto. Both
    // run the same StoreSettings.
    YStoreContext context{0, &item};
    StoreSettings(context);
}

void YVornaxisAudioEffectPlugin::PerformChangeAHPreset()
{
    YGuard("YVornaxisAudioEffectPlugin::PerformChangeAHPreset",
           [&]
           {
               if (RequestedState == CurrentState)
                   return;
               if (RequestedState < 0 || RequestedState >= StateCount)
               {
                   // An invalid request is dropped by making it equal to the current state, so the
                   // next call returns at the first test.
                   RequestedState = CurrentState;
                   return;
               }
               // The outgoing state must be stored while CurrentState still names it and before
               // the load replaces the settings in use. This is how edits to a state survive a
               // switch.
               StoreSettingsInto(States[CurrentState]);
               PreviousState = CurrentState;
               CurrentState = RequestedState;
               LoadSettingsFrom(GetStateToLoad(CurrentState));
               SendAllAutomation();
           });
}

void YVornaxisAudioEffectPlugin::OnPresetMorph()
{
    YGuard("YVornaxisAudioEffectPlugin::OnPresetMorph",
           [&]
           {
               // The editor reads its corners from States, so unsaved edits of the current state
               // have to be put there before it is constructed.
               StoreSettingsInto(States[CurrentState]);
               ABCDEditor editor(nullptr, *this);
               // Any result other than OK, including the 0 given without a window system, brings
               // back the settings from before the morph. After OK the morphed settings simply
               // stay in use.
               if (RunABCDEditor(editor) != 1)
               {
                   LoadSettingsFrom(editor.Backup);
                   return;
               }
               // Morphing does not read states E to H, so keeping the result in one of them
               // changes no corner.
               if (CurrentState >= kStateE)
                   return;
               // State 2 gives "C"; the zero ends the text.
               const char letter[2] = {char('A' + CurrentState), 0};
               YStringFormatter question(YTranslate(kKeepStateQuestion));
               question.AppendString(letter);
               // State E's stored item takes the morphed settings at the next switch.
               if (AskYesNo(question.GetResult()))
               {
                   // Only the index changes and nothing is loaded, so the morphed settings stay in
                   // use and the former state keeps what was stored before morphing.
                   // RequestedState must follow, or PerformChangeAHPreset would see a pending
                   // switch.
                   CurrentState = kStateE;
                   RequestedState = kStateE;
                   ActualiseStateSelector();
               }
           });
}

int32_t YVornaxisAudioEffectPlugin::RunABCDEditor(ABCDEditor& editor)
{
    if (YGetWindowSystem() == nullptr)
        return 0;
    // The dialog belongs to the editor's window, to the editor control if that has no window, or
    // to nothing when no editor exists.
    YControl* root = editorControl;
    YControl* owner = root != nullptr && root->Window != nullptr ? root->Window : root;
    return GetEditorSeam().RunABCDWindow(owner, editor) == int32_t(YModalValue::Ok) ? 1 : 0;
}

bool YVornaxisAudioEffectPlugin::AskYesNo(const YString& text)
{
    // Without a window system the answer is no, so OnPresetMorph stays on the current state.
    if (YGetWindowSystem() == nullptr)
        return false;
    YContent question;
    question.Edit().SetSTML(text);
    YControl* root = editorControl;
    return YAskQuestion(question, root != nullptr && root->Window != nullptr ? root->Window : root);
}

void YVornaxisAudioEffectPlugin::ActualiseStateSelector()
{
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->ActualiseStateSelector();
}

// YVornaxisAudioEffectPlugin: construction, state A, program changes and the channel-mode commands.
#include "effectbase/YVornaxisAudioEffectPlugin.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YEffectEditorSeam.h"
#include "gui/windows/YWindows.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>

namespace
{
// Both texts go to YTranslate as they are, without a separate identifier.
// PerformChannelModeCommand chooses between them by the setting that was in force before the
// switch.
const char* const kSurroundDeactivated =
    "<b>Surround support has just been deactivated.</b><p><p>Please restart your host. It may also be "
    "necessary to let it rescan your plugins. From now on the plugins will provide maximally 2 inputs and 2 "
    "outputs.";
const char* const kSurroundActivated =
    "<b>Surround support has just been activated.</b><p><p>Please restart your host. It may also be "
    "necessary "
    "to let it rescan your plugins. From now on the plugins will provide maximally 8 inputs and 8 outputs if "
    "available. If the plugin or host starts malfunctioning, it is possible that your host is not capable of "
    "correct surround processing and you may need to disable the surround.";
} // namespace

YVornaxisAudioEffectPlugin::YVornaxisAudioEffectPlugin()
{
    // The parameter list build asks for host time again when anything needs it.
    wantsHostTransport = false;
    // The channel limits and the numbers of multi parameters, LFOs and controllers are fixed here,
    // before Initialize records state A from the settings.
    MaxChannels = 8;
    MinChannels = 1;
    DefSettings.SetAttributeInt("ColorScheme", 1);
    DefSettings.SetAttributeInt("SetDefaultColors", 1);
    StereoWidthMeter = true;
    MeterChannels = 8;
    CreateMultiParameters(4);
    CreateLFOs(4);
    CreateControllers(32);
    CreateNoteControllers(32);
    SetUpsamplingFactor(UpsamplingFactor);
    CollapsedRightPanel = true;
    HasRightPanel = true;
    // Tab descriptions become tabs unless the global configuration turns them off, for every instance of
    // the process; an unreadable configuration counts as one without the key.
    bool tabs = true;
    // The guard keeps a failing configuration from ending the construction. The flag is then still
    // true, so tabs stay on; only a present "EnableTabs" that reads as 0 turns them off.
    YGuard("YVornaxisAudioEffectPlugin::EnableTabs",
           [&]
           {
               YXmlItem configuration("Configuration");
               YAudioPluginConfiguration::LoadGlobalConfiguration(configuration);
               if (configuration.HasAttribute("EnableTabs"))
                   tabs = configuration.GetAttribute().ToInteger(10) != 0;
           });
    TabsEnabled = tabs;
}

YVornaxisAudioEffectPlugin::~YVornaxisAudioEffectPlugin()
{
    // The editor side goes first: a screenshot run stops (its marker goes), then the menus and windows of
    // the toolbar, while every field they bind still lives.
    ReleaseEditorSeam();
}

void YVornaxisAudioEffectPlugin::CreateEditor(YControl* root)
{
    // The base class builds its editor first, and the toolbar is then added to the same root.
    // Without a root only the base part runs. A failure in the toolbar is caught by the guard, so
    // the rest of the editor remains.
    YAudioEffectPluginToAudioPluginAdapter::CreateEditor(root);
    if (root == nullptr)
        return;
    YGuard("YVornaxisAudioEffectPlugin::CreateEditor", [&] { GetEditorSeam().BuildToolbar(root); });
}

void YVornaxisAudioEffectPlugin::OnEditorTimer()
{
    YAudioEffectPluginToAudioPluginAdapter::OnEditorTimer();
    // FindEditorSeam may answer null, and the tick is then skipped, whereas CreateEditor uses
    // GetEditorSeam, which answers a reference.
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->OnEditorTick();
}

void YVornaxisAudioEffectPlugin::OnEditorDestroying()
{
    YAudioEffectPluginToAudioPluginAdapter::OnEditorDestroying();
    // SelectProgram takes a non-null selector as the sign that the editor can carry out the
    // change. Left set after the editor is gone, it would send program changes to a control that
    // no longer exists.
    StateSelector = nullptr;
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->ForgetToolbarControls();
}

bool YVornaxisAudioEffectPlugin::Initialize(const YString& name, const YString& productName_,
                                            const YString& presetFamilyName_, const YString& maker,
                                            YPluginEntry factory, const int32_t* editorSize)
{
    // The base class has to be initialized before StoreSettings runs, so that state A holds the
    // finished plug-in's settings. The result comes from the base class alone; a failure while
    // recording the state does not change it.
    const bool usable = YAudioEffectPluginToAudioPluginAdapter::Initialize(
        name, productName_, presetFamilyName_, maker, factory, editorSize);
    YGuard("YVornaxisAudioEffectPlugin::Initialize",
           [&]
           {
               CurrentState = 0;
               RequestedState = 0;
               PreviousState = -1;
               // Direction 1 stores: the current settings are written to the first state, and
               // InitialState then takes a copy of them. A PreviousState of -1 is no valid index
               // and stands for no earlier state.
               YStoreContext context{1, &States[0]};
               StoreSettings(context);
               InitialState = States[0];
           });
    return usable;
}

// A program change takes one of three ways: to the base class as a preset when
// ProgramChangeSelectsPresets is set, through the selector while the editor shows one, or directly
// as a requested state.
void YVornaxisAudioEffectPlugin::SelectProgram(int32_t program)
{
    program = std::max(0, program);
    if (ProgramChangeSelectsPresets)
    {
        YAudioEffectPluginToAudioPluginAdapter::SelectProgram(program);
        return;
    }
    // Program numbers beyond the last state wrap round: with eight states, program 10 would select
    // state 2. Negative numbers were raised to 0 above, since the remainder of a negative number
    // would be negative.
    const int32_t state = program % StateCount;
    if (StateSelector != nullptr)
    {
        SelectStateOnSelector(state);
        return;
    }
    // Must be set before PerformChangeAHPreset, which takes no argument and so cannot be told the
    // state in the call.
    RequestedState = state;
    PerformChangeAHPreset();
}

void YVornaxisAudioEffectPlugin::SelectStateOnSelector(int32_t state)
{
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->SelectState(state);
}

void YVornaxisAudioEffectPlugin::ShowSurroundSettings()
{
    if (YGetWindowSystem() == nullptr)
        return;
    YControl* root = editorControl;
    // The editor's window is preferred as the owner. Without one the root control itself is passed
    // on, which is null when no editor is open.
    GetEditorSeam().ShowSurroundSettings(root != nullptr && root->Window != nullptr ? root->Window : root);
}

// Answers a message to show to the user, or an empty text when there is none, as for a mode
// change, the settings window or an unknown command.
YString YVornaxisAudioEffectPlugin::PerformChannelModeCommand(int32_t id)
{
    if (id == CommandActivateSurround)
    {
        // Holds the setting before the switch. If it was on, 0 is saved and the text about
        // deactivation is returned. Only the configuration changes here; the running instance is
        // not set up again.
        const bool on = YAudioPluginConfiguration::LoadSurroundSetting() != 0;
        YAudioPluginConfiguration::SaveSurroundSetting(on ? 0 : 1);
        return YTranslate(on ? kSurroundDeactivated : kSurroundActivated);
    }
    if (id == CommandSurroundSettings)
    {
        ShowSurroundSettings();
        return YString();
    }
    // The mode is the distance from CommandFirstMode, so CommandFirstMode + 2 requests mode 2. The
    // request is set before InitProcessing so that the new set-up can take it into account, and
    // the caption follows last.
    if (id >= CommandFirstMode && id < CommandFirstMode + ChannelModeCount)
    {
        channelModeRequested = id - CommandFirstMode;
        InitProcessing();
        UpdateChannelModeButton();
    }
    return YString();
}

void YVornaxisAudioEffectPlugin::SetSurroundChannel(int32_t channel, bool on)
{
    // Channels are counted from 0 to 7; any other number is ignored without a new set-up of the
    // processing.
    if (channel < 0 || channel >= 8)
        return;
    surroundRequested[channel] = on;
    InitProcessing();
}

YString YVornaxisAudioEffectPlugin::GetChannelModeButtonText() const
{
    // A requested mode without an entry falls back to the short name of ChannelModeLeftRight, so
    // the table must always contain that mode.
    const ChannelModeInfo* info = GetChannelModeInfo(channelModeRequested);
    return YString(info != nullptr ? info->shortName : GetChannelModeInfo(ChannelModeLeftRight)->shortName);
}

bool YVornaxisAudioEffectPlugin::UpdateChannelModeButton()
{
    const YString text = GetChannelModeButtonText();
    // A difference in upper and lower case alone does not count as a change. The seam is told in
    // either case; the answer says only whether the caption was replaced.
    const bool changed = !ChannelModeButtonCaption.EqualsNoCase(text);
    if (changed)
        ChannelModeButtonCaption = text;
    if (YEffectEditorSeam* seam = FindEditorSeam())
        seam->ShowChannelModeCaption();
    return changed;
}

void YVornaxisAudioEffectPlugin::UpdateUpsamplingFactor()
{
    YGuard("UpdateUpsamplingFactor",
           [&]
           {
               // The limited value is written back to the member, so the processing and the
               // selector agree: 0 becomes 1 and 20 becomes 16.
               UpsamplingFactor = std::clamp(UpsamplingFactor, 1, 16);
               SetUpsamplingFactor(UpsamplingFactor);
               // The selector shows the factor also when a load set it.
               if (YEffectEditorSeam* seam = FindEditorSeam())
                   seam->ShowUpsamplingFactor();
               UpdateChannelModeButton();
           });
}

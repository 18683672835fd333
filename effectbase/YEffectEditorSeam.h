// YEffectEditorSeam: the one interface through which the effect base's core reaches its editors.
#pragma once

#include "effectbase/YEffectEditorWindow.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"

#include <cstdint>
#include <memory>

class YAudioEffectPlugin;
class YControl;
class YString;
struct YPluginSubObject;

// The effect base's core (effectbase/ outside effectbase/editors/: the plug-in classes, the facade, the
// state, parameters and modulation) includes no editor header and names no editor class; the editors
// depend on the core, never the reverse, and tools/check-layers.py keeps it so. Wherever the plug-in
// object acts on its editor side it calls this interface, as the host formats reach the plug-in object
// only through its facade: the facade makes, shows, pumps and destroys the editor window; Initialize
// registers the editors' controls with the description loader and publishes an envelope graph that the
// DSP object hands over; the active-presets panel, the toolbar and the ABCD window are told of a change
// or run. The editor side (effectbase/editors/) implements the interface and gives each plug-in object
// its instance through the one factory call the plug-in classes declare, CreateEditorSeam, defined with
// the editors like the classes' other editor members. The plug-in object makes its seam on first use,
// owns it and destroys it first when it goes, and with it what the editor side keeps for the object (the
// active-presets panel, the toolbar, the screenshot tool). Every call runs on the main thread, never on
// the audio thread; a call that tells a part not built yet (no panel, no toolbar) does nothing.
class YEffectEditorSeam
{
public:
    virtual ~YEffectEditorSeam() = default;

    // --- The editor window (the facade's editor operations) -------------------------------------------

    // Whether editors can be shown: a window system exists or the display can be opened.
    virtual bool CanShowEditors() const = 0;
    // The display connection's descriptor (readable when events wait); -1 without one.
    virtual int GetDisplayDescriptor() const = 0;
    // A new editor window of the plug-in object, not yet made on screen (owned by the caller).
    virtual std::unique_ptr<YEffectEditorWindow> CreateEditorWindow() = 0;

    // --- Initialize ------------------------------------------------------------------------------------

    // Registers the editors' own controls with the description loader, so that editor descriptions may
    // name them. Idempotent.
    virtual void RegisterEditorControls() = 0;
    // Publishes the host parameters of a sub-object record of kind EnvelopeGraph (an envelope graph of the
    // editor side that the DSP object hands over): the composite of its envelope's points, registered
    // with the plug-in like the other sub-object composites.
    virtual void PublishEnvelopeGraph(YAudioEffectPlugin* effect, const YPluginSubObject& record,
                                      const YString& groupText, bool secondSet) = 0;

    // --- The active-presets panel (the easy screen) ---------------------------------------------------

    // Whether the panel exists and has built its easy screen in the editor's tree.
    virtual bool IsEasyScreenBuilt() const = 0;
    // The panel shows the full editor or the easy screen by EditMode (nothing before the easy screen).
    virtual void UpdateActivePresetsPanel() = 0;
    // The panel's selector shows ActivePresetIndex again (nothing without a panel).
    virtual void ActualiseActivePresetSelector() = 0;

    // --- The toolbar and the ABCD window of YVornaxisAudioEffectPlugin (by default nothing: other classes)
    // ---

    // The toolbar column, the caption and its buttons on the editor control the base built.
    virtual void BuildToolbar(YControl* /*editorControl*/) {}
    // The editor timer's tick reaches the toolbar (nothing without a toolbar, like the four after it).
    virtual void OnEditorTick() {}
    // The toolbar forgets the controls of an editor tree that goes.
    virtual void ForgetToolbarControls() {}
    // The A to H selector chooses `state` (0 ... 7) as a user choice, or shows CurrentState again.
    virtual void SelectState(int32_t /*state*/) {}
    virtual void ActualiseStateSelector() {}
    // The channel-mode button shows ChannelModeButtonCaption.
    virtual void ShowChannelModeCaption() {}
    // The upsampling selector shows UpsamplingFactor.
    virtual void ShowUpsamplingFactor() {}
    // The surround settings window, modal over `owner` (may be null).
    virtual void ShowSurroundSettings(YControl* /*owner*/) {}
    // Runs the ABCD morphing window around `editor` modally over `owner` (may be null); answers the
    // window's modal result (YModalValue; 0 when no window ran).
    virtual int32_t RunABCDWindow(YControl* /*owner*/, YVornaxisAudioEffectPlugin::ABCDEditor& /*editor*/)
    {
        return 0;
    }
};

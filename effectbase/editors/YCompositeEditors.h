// YCompositeEditors: how the composite parameters reach the editors of their objects, both ways.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/parameters/ParameterSpecialBase.h"
#include "gui/controls/YControlEvents.h"

// The handlers of one composite in its object's open editor: every edit there sends all of the
// composite's values to the host (SendAllAutomation). Deleting the link takes its handlers out of the
// editor's events. Main thread.
class YCompositeEditorLink : public YEventTarget
{
public:
    explicit YCompositeEditorLink(YAudioPlugin::AutomationAdapter& parameter_)
        : parameter(parameter_)
    {
    }
    void OnEdited(YOnNotifyParams*) { parameter.SendAllAutomation(); }
    // The same for the editors' item events (a step, a bar, a harmonic).
    void OnItemEdited(YOnItemParams<int>*) { parameter.SendAllAutomation(); }

    YAudioPlugin::AutomationAdapter& parameter;
};

// The editors of the ADSR and of the signal generator attach and refresh themselves through these hooks
// when they exist (null: nothing). `editor` is the object's editor pointer as the composite holds it.
struct YCompositeEditorHooks
{
    // The ADSR editor: connect its change event to link.OnEdited; show the ADSR again.
    void (*attachADSR)(void* editor, YCompositeEditorLink& link) = nullptr;
    void (*refreshADSR)(void* editor) = nullptr;
    // The signal generator editor: connect the change events of the panel of `family` (SignalGenerator,
    // StepSequencer or Harmonics) to link.OnEdited; actualise it and the window of `family`.
    void (*attachGenerator)(void* editor, YCompositeFamily family, YCompositeEditorLink& link) = nullptr;
    void (*refreshGenerator)(void* editor, YCompositeFamily family) = nullptr;
};
YCompositeEditorHooks& YGetCompositeEditorHooks();

// Installs the composites' editor refresher and attacher: envelopes are shown by a YEnvelopeGraph (its
// point event sends the values; a refresh repaints it), the other families go through the hooks, which
// it sets to the YADSREditor's (OnChange; Actualise) and the YSignalGeneratorEditor's (the change events
// of the family's panel; Actualise of the editor and of the family's open window). Idempotent. Main
// thread.
void YInstallCompositeEditors();
// The two installed functions, for tests.
void YRefreshCompositeEditor(void* editor, YCompositeFamily family);
void YAttachCompositeEditor(void* editor, YCompositeFamily family, YAudioPlugin::AutomationAdapter& parameter,
                            std::unique_ptr<YEventTarget>& link);

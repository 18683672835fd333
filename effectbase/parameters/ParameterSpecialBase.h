// ParameterSpecialBaseCustom, ParameterSpecialBase: the two flavours of composite parameters, and their
// texts.
#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/sync/YLocker.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YPlugin.h"
#include "plugin/parameters/ParameterMainBase.h"
#include "text/strings/YString.h"

#include <cstdint>
#include <memory>

// A composite parameter publishes every host-automatable field of one structured object (an ADSR, an
// envelope, a signal generator) as a run of sub-parameters. The family templates (ParameterADSRT,
// ParameterEnvelopeT, ParameterSignalGenerator...T) map fields and texts; the base they are instantiated
// over decides whose lock guards a change and whom a change notifies:
//  - ParameterSpecialBaseCustom serves objects the effect base owns itself (the modulators' shapes and
//    envelopes): it takes the plug-in's processing lock, calls its changed event and, while the object has an
//    editor, asks the plug-in to refresh it;
//  - ParameterSpecialBase serves a sub-object of the DSP object: it takes the DSP object's synchronizer
//    lock and tells the DSP object (OnParameterChange(-1) and a pending update, which the next processed
//    block runs).
// Both run SetValue on the audio thread (automation) or the main thread (editor). The object outlives the
// parameter.

// Families of composites, as the editor refresher receives them.
enum class YCompositeFamily : int32_t
{
    ADSR = 0,
    Envelope = 1,
    SignalGenerator = 2,
    StepSequencer = 3,
    Harmonics = 4,
};

// Refreshes the editor of a composite's object (the editor code installs it; null until then). Main thread.
using YCompositeEditorRefresher = void (*)(void* editor, YCompositeFamily family);
void YSetCompositeEditorRefresher(YCompositeEditorRefresher refresher);
YCompositeEditorRefresher YGetCompositeEditorRefresher();
// Connects a composite to its object's open editor: drops `link` (which takes the earlier handlers out of
// the editor's events) and makes a new one whose handlers send the composite's values to the host (the
// editor code installs it; null until then). Main thread.
using YCompositeEditorAttacher = void (*)(void* editor, YCompositeFamily family,
                                          YAudioPlugin::AutomationAdapter& parameter,
                                          std::unique_ptr<YEventTarget>& link);
void YSetCompositeEditorAttacher(YCompositeEditorAttacher attacher);
YCompositeEditorAttacher YGetCompositeEditorAttacher();
// The installed attacher for the editor at `editorLocation` when one is open (and installed); otherwise
// the link is dropped.
inline void YAttachCompositeToEditor(void** editorLocation, YCompositeFamily family,
                                     YAudioPlugin::AutomationAdapter& parameter,
                                     std::unique_ptr<YEventTarget>& link)
{
    YCompositeEditorAttacher attacher = YGetCompositeEditorAttacher();
    if (attacher != nullptr && editorLocation != nullptr && *editorLocation != nullptr)
        attacher(*editorLocation, family, parameter, link);
    else
        link.reset();
}

// The texts of composites: the typed forms read the text as a number t (false, value untouched, for a
// text that is not a number) and give the position, limited to 0 ... 1.
namespace YCompositeText
{
// Time of a 10 x^4 s field typed in milliseconds: ((t x 0.001) x 0.1)^0.25.
bool ParseTime(const YString& text, double& position);
// Percent of a 0 ... 1 field: t x 0.01.
bool ParsePercent(const YString& text, double& position);
// Percent of a -1 ... 1 field: (t x 0.01 + 1) / 2.
bool ParseBipolarPercent(const YString& text, double& position);
// Decibels of a level: 10^(t x 0.05).
bool ParseGain(const YString& text, double& position);
// Hz of a log10 frequency -2 + 4x: (log10 t + 2) / 4 for t above 0.
bool ParseLogFrequency(const YString& text, double& position);
// A plain number.
bool ParsePlain(const YString& text, double& position);
// The position limited to 0 ... 1 (NaN gives 0).
double Clamp01(double x);
} // namespace YCompositeText

// The object owned by the effect base.
template <typename TObject>
class ParameterSpecialBaseCustom : public ParameterSpecialMainBase
{
public:
    enum : int32_t
    {
        CompanionNone = 0,
        CompanionBorrowed = 1,
        CompanionOwned = 2,
    };

    ParameterSpecialBaseCustom() = default;
    ~ParameterSpecialBaseCustom() override
    {
        if (companionKind == CompanionOwned)
            delete companion;
    }

    bool HasEditor() const { return editorLocation != nullptr && *editorLocation != nullptr; }
    YSynchronizer* GetLock() const { return plugin != nullptr ? &plugin->processingLock : nullptr; }
    // After every change: the editor refresh (batch changes excepted), then the changed event.
    void NotifyChange(bool noNotify)
    {
        this->MarkValuesChanged();
        if (!noNotify && plugin != nullptr && HasEditor() && editorUpdateEvent.GetHandlerCount() > 0)
            plugin->NeedUpdateEditor(this);
        changedEvent.Call(YOnNotifyParams{nullptr, this});
    }
    void RefreshEditor(YCompositeFamily family)
    {
        YCompositeEditorRefresher refresher = YGetCompositeEditorRefresher();
        if (refresher != nullptr && HasEditor())
            refresher(*editorLocation, family);
        if (editorUpdateEvent.GetHandlerCount() > 0)
            editorUpdateEvent.Post(YOnNotifyParams{nullptr, this});
    }
    // The composite's AttachEditor: links it to the open editor (the earlier link goes in any case).
    void AttachToEditor(YCompositeFamily family)
    {
        YAttachCompositeToEditor(editorLocation, family, *this, editorLink);
    }

    TObject* object = nullptr;
    // Where the object's editor pointer lives (null content: no editor); may be null.
    void** editorLocation = nullptr;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> editorUpdateEvent;
    YEvent<YOnNotifyParams, YHandlerNoAdditionals> changedEvent;
    int32_t companionKind = CompanionNone;
    YObject* companion = nullptr;
    // The handlers in the open editor's events; null while none are attached.
    std::unique_ptr<YEventTarget> editorLink;
};

// A sub-object of the DSP object.
template <typename TObject>
class ParameterSpecialBase : public ParameterSpecialMainBase
{
public:
    bool HasEditor() const { return editorLocation != nullptr && *editorLocation != nullptr; }
    YSynchronizer* GetLock() const { return dsp != nullptr ? dsp->GetSynchronizer() : nullptr; }
    // After every change: the DSP object learns of it (its update runs with the next block), then the
    // editor refresh while an editor exists (batch changes excepted).
    void NotifyChange(bool noNotify)
    {
        this->MarkValuesChanged();
        if (dsp != nullptr)
        {
            dsp->OnParameterChange(-1);
            dsp->SetUpdatePending();
        }
        if (!noNotify && plugin != nullptr && HasEditor())
            plugin->NeedUpdateEditor(this);
    }
    void RefreshEditor(YCompositeFamily family)
    {
        YCompositeEditorRefresher refresher = YGetCompositeEditorRefresher();
        if (refresher != nullptr && HasEditor())
            refresher(*editorLocation, family);
    }
    // The composite's AttachEditor: links it to the open editor (the earlier link goes in any case).
    void AttachToEditor(YCompositeFamily family)
    {
        YAttachCompositeToEditor(editorLocation, family, *this, editorLink);
    }

    YPlugin* dsp = nullptr;
    TObject* object = nullptr;
    void** editorLocation = nullptr;
    // The record's further object (envelopes); not owned.
    void* extra = nullptr;
    // The handlers in the open editor's events; null while none are attached.
    std::unique_ptr<YEventTarget> editorLink;
};

// Runs `write` under the base's lock, then the base's notification.
template <typename TBase, typename TWrite>
void YChangeComposite(TBase& base, bool noNotify, TWrite&& write)
{
    {
        YLocker lock(base.GetLock());
        write();
    }
    base.NotifyChange(noNotify);
}

// YAudioPlugin::AutomationAdapter: the base of every automatable parameter of the plug-in object.
#pragma once

#include "plugin/YAudioPlugin.h"

#include <atomic>
#include <cstdint>

// One adapter covers a run of `count` consecutive host parameters starting at `firstIndex` (a plain
// parameter, or the several parameters of a composite). It answers the plug-in object's parameter
// operations for its run with local indexes (global index - firstIndex) and values normalised to 0 ... 1,
// and sends changes made inside the plug-in to the host unless the plug-in holds automation back. The
// parameter classes derive from it and implement the value operations; the defaults here are those of
// a parameter without value.
//
// The sending operations never throw (a YException ends them quietly, any other is reported through the
// trace hook). They run on whichever thread changed the value.
//
// Lifetime: the registry deletes the adapters it owns (`owned`) and never touches the others after they
// are gone: an adapter still registered when it dies removes itself from its plug-in's registry, and a
// plug-in that dies first unregisters the adapters it does not own (their `plugin` becomes null, so they
// send nothing). An adapter whose `plugin` is set but that was never registered must not outlive that
// plug-in.
class YAudioPlugin::AutomationAdapter : public YEventTarget
{
public:
    // Count 1, first index 0, owned, not temporary, no plug-in, empty texts, order key 0.
    AutomationAdapter();
    AutomationAdapter(const AutomationAdapter&) = delete;
    AutomationAdapter& operator=(const AutomationAdapter&) = delete;
    // Removes the adapter from the registry it is still listed in (main thread; waits for a running
    // block). Derived parts are gone by then: owners of adapters that the audio thread may use remove
    // them (YAudioPlugin::RemoveAutomationAdapter) before destroying them.
    ~AutomationAdapter() override;

    // Sets a parameter from a normalised value. Default: nothing.
    virtual void SetValue(int32_t local, bool noNotify, double value);
    // SetValue unless the value differs from GetValue by less than 1e-20.
    virtual void SetValueIfChanged(int32_t local, bool noNotify, double value);
    // The normalised value. Default: 0.
    virtual double GetValue(int32_t local);
    // The storage GetValue(local) is a function of, alone (besides the parameter's fixed definition):
    // `size` bytes (1 ... 8) that change whenever the value does, so that the block frame asks GetValue
    // again only when they changed. An adapter that overrides GetValue overrides this too. Default: null
    // (no such storage; the frame asks GetValue every block).
    virtual const void* GetValueSource(int32_t local, int32_t& size);
    // Name of a parameter. Default: empty.
    virtual YString GetName(int32_t local);
    // Short name. Default: GetName.
    virtual YString GetShortName(int32_t local);
    // Group of a parameter (the middle part of its identifier). Default: the identifier text.
    virtual YString GetGroupName(int32_t local);
    // Text of the current value. Default: empty.
    virtual YString GetValueName(int32_t local);
    // Text of a normalised value. Default: empty.
    virtual YString GetValueNameFrom01(int32_t local, double value);
    // Normalised value of a text. Default: the text read as a decimal number.
    virtual double ParseValueName(int32_t local, const YString& text);
    // Unit text. Default: empty.
    virtual YString GetUnitsName(int32_t local);
    // Whether host changes of the parameter are interpolated across blocks. Default: false.
    virtual bool IsInterpolated(int32_t local);
    // While on, SetValue writes the value the processor reads and leaves the one the host and editor see
    // at the target. Default: nothing.
    virtual void SetInterpolating(int32_t local, bool on);
    // Kind of the parameter. Default: 1.
    virtual int32_t GetType(int32_t local);
    // Normalised default value. Default: 0.5.
    virtual double GetDefaultValue(int32_t local);
    // Steps between the first and the last value of a parameter that takes only some positions (1 for a
    // switch, n - 1 for n choices, maximum - minimum for an integer); 0 for a continuous one. Position k
    // of n steps is k / n. Default: 0.
    virtual int32_t GetStepCount(int32_t local);
    // Whether every step has a name of its own (a list a host may offer as a menu). Default: false.
    virtual bool HasNamedSteps(int32_t local);
    // Connects a composite's editor. Default: nothing.
    virtual void AttachEditor();
    // Refreshes the editor controls of the parameters (main thread). Default: nothing.
    virtual void UpdateEditor();
    // Whether random settings may touch the adapter / one of its parameters. Default: true.
    virtual bool CanRandomize();
    virtual bool CanRandomizeParameter(int32_t local);
    // Moves every randomisable parameter by up to +-amount (amount below 1) or sets it to a fresh draw
    // (amount 1 or more), one draw of the shared generator per parameter, in index order; values stay
    // within 0 ... 1 and are set with noNotify.
    virtual void Randomize(double amount);

    // Sends the current value of a parameter to the host (through the plug-in's SendAutomation) unless
    // the plug-in holds automation back or is not set.
    void SendAutomation(int32_t local);
    // Sends a given value.
    void SendAutomationValue(int32_t local, const double& value);
    // Sends a slightly different value first (value - 1e-10 above 1e-10, else value + 1e-10), then the
    // value, so that hosts that ignore repeated values notice the change.
    void SendAutomationValueWithChange(int32_t local, double value);
    // Sends every parameter's current value, in order.
    void SendAllAutomation();
    // Moves the plug-in's change mark (YAudioPlugin::MarkValuesChanged), when set: every SetValue of a
    // value with a source calls it after the write. Any thread.
    void MarkValuesChanged() noexcept
    {
        if (plugin != nullptr)
            plugin->MarkValuesChanged();
    }

    // Number of host parameters covered.
    int32_t count = 1;
    // Global index of the first, given by FinishAutomationAdapters.
    int32_t firstIndex = 0;
    // The registry deletes an owned adapter when it removes it (and when the plug-in dies).
    bool owned = true;
    // Temporary adapters (sub-object parameters) come last, are not host parameters and are removed by
    // DestroyTemporaryAutomationAdapters.
    bool temporary = false;
    // The plug-in the adapter is registered with; null before.
    YAudioPlugin* plugin = nullptr;
    // First part of each identifier.
    YString name;
    // Identifier text (the default group name).
    YString identifier;
    // Sort key of the registry.
    int32_t orderKey = 0;
    // Marked by YAudioPlugin::NeedUpdateEditor (any thread) and taken by its editor timer.
    std::atomic<bool> editorUpdatePending{false};

private:
    friend class YAudioPlugin;

    // True when the plug-in is set and not holding automation back.
    bool MaySend() const;

    // The plug-in whose registry lists the adapter; null while it is listed nowhere.
    YAudioPlugin* m_registry = nullptr;
};

// Joins two name parts as "a - b", or gives the part that is not empty.
YString YJoinParameterNames(const YString& a, const YString& b);

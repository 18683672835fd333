// YMultiParameter: one user-defined control of the effect base that drives a list of target parameters.
#pragma once

#include "core/YStoreContext.h"
#include "effectbase/parameters/YParameterToEditContainer.h"
#include "presets/YPresetBase.h"
#include "presets/YPresetManagerT.h"

#include <cmath>
#include <cstdint>

// A multiparameter: its value (a host parameter named "MultiParameter n"), how it moves (smoothing speed,
// switch or trigger ramp, banks) and its targets. The plug-in object creates four and sets Owner and Index
// right after construction. Holds settings and run state; the per-block movement is the effect base's
// modulation update. Threads: settings on the main thread or through host parameters; the switch state
// on the thread that presses the switch (editor) or the audio thread (modulation update).
class YAudioEffectPluginToAudioPluginAdapter::YMultiParameter
    : public YParameterToEditContainer<YMultiParameterParameter>
{
public:
    static constexpr int32_t DefaultBankCount = 4;

    // Reset, then one target that drives nothing yet.
    YMultiParameter();
    ~YMultiParameter() override;

    // Puts the multiparameter into its initial state: one target (not driving), descriptors "Enabled" (off),
    // "Value" (0 ... 1, 0.5), "Speed" (0 ... 10 s, 0.2, square-law, milliseconds) and "Switch time"
    // (0 ... 60 s, 1, square-law, milliseconds), mode "Normal", value mode "Percents", 4 banks, switch state
    // and learning cleared, texts empty, big control, own row. Main thread, under the multiparameter
    // target lock when the object is in use.
    void Reset();
    // One press of the switch: the first press starts it with the direction +1 when the ramp stands below
    // 0.5, else -1; later presses in "Switch" mode turn the direction round, in "Trigger" mode make it
    // positive. The value becomes 1 in "Switch" mode with a positive direction, else 0. Answers the value.
    double PressSwitch();
    // Whether the switch shows "on": in "Switch" mode the positive direction once started (before, the
    // value at 0.5 or above); in "Trigger" mode never.
    bool IsSwitchShownOn() const;
    // The value the targets follow (the effective value of "Value").
    double GetValue() const { return Value.number.value; }
    // Whether the value moves by a ramp of the switch or trigger ("Switch" and "Trigger" modes).
    bool IsSwitching() const
    {
        return Mode == YMultiParameterMode::Switch || Mode == YMultiParameterMode::Trigger;
    }
    // Whether ProcessBlock has anything to do: outside learning, a running switch or trigger ramp, or a
    // smoothed value (not a switch) that has not reached "Value" (a value that is not a number counts as
    // not reached). Cheap enough to ask before every sub-block. Audio thread.
    bool MovesInBlock() const
    {
        // The usual multiparameter stands at its value with no ramp running: that is asked first.
        if (std::fabs(SmoothedValue - GetValue()) < 1e-10 && !SwitchStarted)
            return false;
        return !Recording && (SwitchStarted || !IsSwitching());
    }

    // --- Stored record -------------------------------------------------------------------------------------

    // Stores the record into the context's item or loads it: "Name", "Enabled", "Group", "GUISize",
    // "GUISameRow", "Mode", "ValueMode", "SwitchTime", "Speed", "Value", "DefaultValue", the current
    // preset, "BankCount" (2 ... 32, only in "Banks" mode) and the targets. Loading stops learning and the
    // switch, whose position follows the value. Main thread (the targets under MultiParameterTargetLock).
    void Store(YStoreContext& context);
    // In "Banks" mode BankCount, else 0.
    int32_t GetStoredBankCount() const override;
    // Fewest and most banks a stored record may hold.
    static constexpr int32_t MinimumBankCount = 2;
    static constexpr int32_t MaximumBankCount = 32;
    // The current preset of the multiparameter's target-list presets.
    YCurrentPreset CurrentPreset;
    // The multiparameter's presets (family named by the plug-in's SetPresetDirectories; current preset in
    // CurrentPreset). Their settings are the record in the preset's sub-element "Data". SavePreset asks
    // for the name unless `silent` (false when cancelled); LoadPreset holds the owner's processing lock
    // (when there is an owner) while the record loads and answers true. Main thread
    // (YMultiParameterPresets.cpp).
    YPresetManagerT<YMultiParameter> PresetManager;
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* control, bool silent);
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);

    YString Name;
    YString Group;
    YString HelpText;
    bool GUISize = true;
    bool GUISameRow = false;
    YPluginParameterDescriptor Enabled;
    // What every block asks of the multiparameter (MovesInBlock, IsSwitching) lies together beside "Value":
    // the value the targets currently follow, which the modulation update moves towards "Value" at Speed;
    // whether the switch or trigger ramp runs; and the mode. They start a cache line, which the number
    // value of "Value" shares.
    alignas(64) double SmoothedValue = 0.5;
    bool SwitchStarted = false;
    YMultiParameterMode Mode = YMultiParameterMode::Normal;
    YPluginParameterDescriptor Value;
    // The host parameter of "Value" (set by the registration; not owned).
    AutomationAdapter* HostParameter = nullptr;
    YMultiParameterValueMode ValueMode = YMultiParameterValueMode::Percents;
    // Where the switch or trigger ramp stands (0 ... 1) and where it moves (+1 or -1).
    double SwitchPosition = 0.0;
    double SwitchDirection = 1.0;
    YPluginParameterDescriptor Speed;
    YPluginParameterDescriptor SwitchTime;
    int32_t Index = 0;
    // Guards the value application against re-entry.
    bool Applying = false;
    int32_t BankCount = DefaultBankCount;
    // Hz; set by InitProcessing.
    double SampleRate = 0.0;
    // The output value remembered at the last processing set-up.
    double RememberedOutput = 0.5;

    // --- Processing and texts (YMultiParameterProcessing.cpp) ----------------------------------------------

    // One sub-block of n samples: a running switch or trigger ramp moves by n / (rate x "Switch time"), a
    // smoothed value moves towards "Value" by at most n / (rate x "Speed") (at once with Speed 0), and
    // the targets follow. Nothing while learning. Audio thread, under the processing lock.
    void ProcessBlock(int32_t n);
    // Sets every enabled target from the driving value (the ramp position in "Switch" and "Trigger"
    // modes, else the smoothed value while it glides, else "Value"): range modes and shapes, or the bank
    // values in "Banks" mode. With `report` the host hears of the multiparameter's own value. Does nothing
    // while learning or when called again from inside (a target leading back here). Takes the target
    // lock; callers outside processing hold the processing lock first.
    void ApplyValue(bool report);
    // The value `target` gets from its bank values for a multiparameter value x (0 ... 1, clamped): bank
    // position (BankCount - 1) x, interpolated between the two banks around it or the nearest one (halves
    // up), as the target says.
    double BankTargetValue(const YMultiParameterParameter& target, double x) const;
    // The value the first target gets for a multiparameter value x (x itself in "Banks" mode).
    double FirstTargetValue(double x);
    // The multiparameter value in low ... high whose first-target value is w (bisection to `tolerance`,
    // the mapping taken as monotone; the left end of the last bracket otherwise).
    double SolveFirstTargetValue(double low, double high, double w, double tolerance);
    // The text of a value: in "Banks" mode the bank position 1.00 ... BankCount.00 ("Percents", or while a
    // text of a target is being fetched) or the first target's text of its bank value ("By first
    // parameter"); in the other modes percent ("Percents", or while a text is being fetched), the first
    // target's text of its mapped value ("By first parameter") or nothing.
    YString ValueToText(double value);
    // Reads a typed text into `value` (and `stored`, the stored copy, where the mode writes it): answers
    // false when the text gives no value (nothing changes). `apply` is set when the targets must be set
    // again even without a value (bank search without a match).
    bool ParseValueText(const YString& text, double& value, double& stored, bool& apply);
    // Parses a typed text into "Value" (clamped) and applies it with the host told.
    void TextToValue(const YString& text);
    // The value-text function of "Value" (context: the multiparameter): the text of the descriptor's value,
    // or a typed text parsed into the descriptor; the multiparameter's own "Value" is applied too.
    static YString MultiParameterValueText(YPluginParameterDescriptor& descriptor, const YString& typed);
    // Menu commands: 10 attaches a MIDI controller to the multiparameter's host parameter, 11 toggles the
    // settings lock of all multiparameters, 20 + n moves this multiparameter's settings to position n;
    // others do nothing. Throws what AttachMIDIController throws.
    // "Attach MIDI controller" (10, with controller records), "Lock" (11), a separator and one
    // "Reorder -> Multiparameter n" (20 + n - 1) per multiparameter, its own position disabled.
    void AddMenuItems(YMenu& menu) override;
    void ExecuteMenuCommand(int32_t id) override;
    YLock& GetTargetLock() const override;
    // The owner forgets this multiparameter's settings window (effectbase/editors/modulators/).
    void ReleaseEditor() override;
};

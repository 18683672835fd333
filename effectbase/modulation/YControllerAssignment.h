// YControllerAssignment, YNoteControllerAssignment: a MIDI controller or incoming notes driving one
// parameter.
#pragma once

#include "core/YMeterAtomic.h"
#include "core/YStoreContext.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"
#include "text/strings/YString.h"

#include <cstdint>

// One MIDI continuous controller driving one plug-in parameter over a range. Its five descriptors are
// published as host parameters in the order "Enabled", "Invert", "Value", "MaxValue", "Range". The plug-in
// object owns 32 of them and sets Owner after construction. Main thread, except that the MIDI input reads
// the settings on the audio thread: the numbers the MIDI settings window and its learning change while
// blocks run (parameter index, channel, controller, range mode) are relaxed atomics written whole, and the
// descriptors' values that the MIDI input reads (enabled, value, maximum, range, invert) are read and
// written whole and relaxed through the accessors below by every thread but the loaders, which hold the
// processing lock.
class YControllerAssignment
{
public:
    // Disabled, no parameter, controller 1 on channel 0, Value 0, MaxValue 1, Range 1, range mode
    // "Interval".
    YControllerAssignment();
    YControllerAssignment(const YControllerAssignment&) = delete;
    YControllerAssignment& operator=(const YControllerAssignment&) = delete;

    // The descriptors' values, any thread.
    bool IsEnabled() const { return YRelaxedLoad(Enabled.boolean.value); }
    void SetEnabled(bool on) { YRelaxedStore(Enabled.boolean.value, on); }
    bool IsInverted() const { return YRelaxedLoad(Invert.boolean.value); }
    void SetInverted(bool on) { YRelaxedStore(Invert.boolean.value, on); }
    double GetValue() const { return YRelaxedLoad(Value.number.value); }
    double GetMaxValue() const { return YRelaxedLoad(MaxValue.number.value); }
    double GetRange() const { return YRelaxedLoad(Range.number.value); }
    // Stores the record into the context's item or loads it: "Enabled", "ParameterName" (loading finds the
    // parameter index by it through Owner, -1 when none), "Value", "MaxValue", "Range", "Channel"
    // (0 ... 16), "Controller" (0 ... 131), "FullRange" (the range mode as an int) and "Invert". Main
    // thread.
    void Store(YStoreContext& context);

    YPluginParameterDescriptor Enabled;
    YMeterAtomic<int32_t> ParameterIndex = 0;
    // The controlled parameter's ID.
    YString ParameterName;
    YPluginParameterDescriptor Value;
    YPluginParameterDescriptor MaxValue;
    YPluginParameterDescriptor Range;
    YMeterAtomic<YAudioEffectPluginToAudioPluginAdapter::YRangeMode> RangeMode =
        YAudioEffectPluginToAudioPluginAdapter::YRangeMode::Interval;
    YPluginParameterDescriptor Invert;
    // 0: every channel, else 1 ... 16.
    YMeterAtomic<int32_t> Channel = 0;
    // 0 ... 127 control changes, 128 channel pressure, 129 pitch bend, 130 any note, 131 note-on.
    YMeterAtomic<int32_t> Controller = 1;
    YAudioEffectPluginToAudioPluginAdapter* Owner = nullptr;
};

// Incoming notes driving one plug-in parameter. Its three descriptors are published in the order
// "Enabled", "Value", "MaxValue". The plug-in object owns 32 of them. The numbers the MIDI input reads
// on the audio thread while the window changes them are relaxed atomics, and the descriptors' values are
// read and written through the accessors, as in YControllerAssignment.
class YNoteControllerAssignment
{
public:
    // How a note becomes the value.
    enum class YNoteControllerMode : int32_t
    {
        Linear = 0,           // "Linear"
        Logarithmic = 1,      // "Logarithmic"
        OnOff = 2,            // "On/Off"
        OnOffAllOctaves = 3,  // "On/Off (all octaves)"
        Switch = 4,           // "Switch"
        SwitchAllOctaves = 5, // "Switch (all octaves)"
    };

    // Disabled, "Logarithmic", note 48 on channel 0, Value 0, MaxValue 1.
    YNoteControllerAssignment();
    YNoteControllerAssignment(const YNoteControllerAssignment&) = delete;
    YNoteControllerAssignment& operator=(const YNoteControllerAssignment&) = delete;

    // The descriptors' values, any thread.
    bool IsEnabled() const { return YRelaxedLoad(Enabled.boolean.value); }
    void SetEnabled(bool on) { YRelaxedStore(Enabled.boolean.value, on); }
    double GetValue() const { return YRelaxedLoad(Value.number.value); }
    double GetMaxValue() const { return YRelaxedLoad(MaxValue.number.value); }
    // Stores the record into the context's item or loads it: "Enabled", "ParameterName" (as the controller
    // record's), "Mode" (an older "Logarithmic" flag, when present, decides between "Logarithmic" and
    // "Linear"), "Channel" (0 ... 16), "Note" (0 ... 127), "Value" and "MaxValue". Main thread.
    void Store(YStoreContext& context);

    YPluginParameterDescriptor Enabled;
    YPluginParameterDescriptor Value;
    YPluginParameterDescriptor MaxValue;
    YMeterAtomic<int32_t> ParameterIndex = 0;
    YString ParameterName;
    YMeterAtomic<YNoteControllerMode> Mode = YNoteControllerMode::Logarithmic;
    YAudioEffectPluginToAudioPluginAdapter* Owner = nullptr;
    YMeterAtomic<int32_t> Channel = 0;
    YMeterAtomic<int32_t> Note = 48;
};

// YEffectEnumNames: the stored names of the effect base's enumerations (modulators, multiparameters,
// targets and note controllers), read through YParseEnum.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "effectbase/modulation/YControllerAssignment.h"
#include "values/YValueEnum.h"

// Each table lists the names in value order; an empty or unknown name reads as value 0.
template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YRangeMode>
{
    // Sizes the array below, so one name too many does not compile, while one too few compiles and
    // leaves a null pointer in the last place.
    static constexpr int kCount = 5;
    static const char* const* Get()
    {
        // The position is the value: "Up and down" is 0 and "Interval" 4. A name inserted before
        // "Interval" would move it to 5, away from its enumerator.
        static const char* const names[kCount] = {"Up and down", "Full range", "Up only", "Down only",
                                                  "Interval"};
        // The array is static, so the pointer stays valid after the return; it carries no length,
        // and a reader must stop at kCount.
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YLFOFollowerMode>
{
    static constexpr int kCount = 4;
    static const char* const* Get()
    {
        // Positions hold for this enumeration alone: "Logarithmic" is 2 here but 1 among the note
        // controller modes.
        static const char* const names[kCount] = {"Linear", "Squared", "Logarithmic", "Direct"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeMode>
{
    static constexpr int kCount = 2;
    static const char* const* Get()
    {
        static const char* const names[kCount] = {"MIDI", "Audio"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeAction>
{
    static constexpr int kCount = 6;
    static const char* const* Get()
    {
        // "Ignore" is 5, not the fallback: an unknown name reads as 0, "Start single".
        static const char* const names[kCount] = {"Start single", "Start", "Start forced",
                                                  "Stop single",  "Stop",  "Ignore"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YLFORandomMode>
{
    static constexpr int kCount = 2;
    static const char* const* Get()
    {
        static const char* const names[kCount] = {"Smooth", "Steps"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YMultiParameterMode>
{
    static constexpr int kCount = 4;
    static const char* const* Get()
    {
        // "Switch" is 1 here and 4 among the note controller modes, so a name has a value only
        // together with its enumeration.
        static const char* const names[kCount] = {"Normal", "Switch", "Trigger", "Banks"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YMultiParameterValueMode>
{
    static constexpr int kCount = 2;
    static const char* const* Get()
    {
        static const char* const names[kCount] = {"Percents", "By first parameter"};
        return names;
    }
};

template <>
struct YEnumNames<YAudioEffectPluginToAudioPluginAdapter::YLFOMode>
{
    static constexpr int kCount = 5;
    static const char* const* Get()
    {
        static const char* const names[kCount] = {"Normal", "Envelope", "MIDI Envelope", "Random", "Pitch"};
        return names;
    }
};

template <>
struct YEnumNames<YNoteControllerAssignment::YNoteControllerMode>
{
    static constexpr int kCount = 6;
    static const char* const* Get()
    {
        // A comma lost between two names would join them into one string, shift the later names
        // down by one and leave the last entry null, without a compile error.
        static const char* const names[kCount] = {
            "Linear", "Logarithmic", "On/Off", "On/Off (all octaves)", "Switch", "Switch (all octaves)"};
        return names;
    }
};

// YLFOValues: the values through which editors show and set four enumeration fields of a modulator.
#pragma once

#include "effectbase/YEffectEnumNames.h"
#include "values/YValueEnum.h"

#include <cstdint>
#include <type_traits>

// A binding record naming an enumeration field of a modulator (a 32-bit enumeration) as the 32-bit
// index a value edits in place.
template <typename E>
YValueRef<int32_t> YBindEnumField(E& field)
{
    static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "a 32-bit enumeration field");
    return YValueRef<int32_t>(reinterpret_cast<int32_t*>(&field));
}

// The random mode ("Smooth", "Steps"), the envelope's trigger source ("MIDI", "Audio") and the follower
// mode ("Linear" ... "Direct") as values: names, count, 0 ... 1 positions, parsing and storage of the
// bound field, whose clamped initial index is the default. Main thread.
using YLFORandomModeValue = YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YLFORandomMode>;
using YLFOEnvelopeModeValue = YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeMode>;
using YLFOFollowerModeValue = YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YLFOFollowerMode>;

// An envelope action ("Start single" ... "Ignore") as a value; its default is given apart from the
// field's value (the actions on trigger and on release default differently).
class YLFOEnvelopeActionValue : public YValueEnum<YAudioEffectPluginToAudioPluginAdapter::YLFOEnvelopeAction>
{
public:
    YLFOEnvelopeActionValue(const YValueRef<int32_t>& record, int32_t defaultIndex)
        : YValueEnum(record)
    {
        SetDefault(defaultIndex);
    }
};

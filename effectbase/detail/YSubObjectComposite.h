// MakeSubObjectComposite: publishes a composite parameter over a sub-object record of the DSP object.
#pragma once

#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/YAudioEffectPlugin.h"
#include "plugin/YAudioPluginAutomationAdapter.h"
#include "plugin/YPlugin.h"
#include "text/strings/YString.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

// A new composite of type TComposite (a ParameterSpecialBase family) over `record`'s object, taking the
// settings every such composite takes from its record (object, editor location, identifier, group and
// composite names, order key at least `minimumCode`, temporary for the second set), registered with
// `plugin`, which owns it from then on. Main thread.
template <typename TComposite>
TComposite* MakeSubObjectComposite(YAudioEffectPluginToAudioPluginAdapter& plugin, YAudioEffectPlugin* effect,
                                   const YPluginSubObject& record, const YString& groupText, bool secondSet,
                                   int32_t minimumCode)
{
    auto* composite = new TComposite();
    composite->dsp = effect;
    composite->object =
        static_cast<typename std::remove_pointer_t<decltype(composite->object)>*>(record.object);
    composite->editorLocation = record.editorLocation;
    composite->plugin = &plugin;
    composite->identifier = record.name;
    composite->name = groupText;
    composite->compositeName = YJoinParameterNames(record.displayNameFirst, record.displayNameSecond);
    composite->orderKey = std::max(record.code, minimumCode);
    composite->temporary = secondSet;
    plugin.AddAutomationAdapter(composite);
    return composite;
}

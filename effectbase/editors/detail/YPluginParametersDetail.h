// The helpers the generic parameter panel's sources share: visibility, layout values by value-control kind,
// tags, group presets and the panel registered at a host.
#pragma once

#include "effectbase/editors/YPluginParameters.h"
#include "effectbase/presets/YPresetManagerPluginGroup.h"
#include "plugin/YPluginHost.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <algorithm>
#include <cstdint>

namespace YPluginParametersDetail
{
// Content text style of names, captions and labels.
constexpr int32_t NameStyle = 24;

// Whether a description is visible on the main or the advanced panel.
inline bool ShownOn(const YPluginParameterDescriptor& description, bool advanced)
{
    const uint32_t flags = description.flags;
    if ((flags & YPluginParameters::FlagHidden) != 0)
        return false;
    const bool main = (flags & YPluginParameters::FlagMain) != 0;
    const bool extra = (flags & YPluginParameters::FlagAdvanced) != 0;
    return advanced ? (!main || extra) : (main || !extra);
}

// Parameter columns a description starts for value-control kind `kind`; 0: it continues the grid.
inline int32_t ColumnsFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    return description.layout.columns[std::clamp(kind, 0, 2)];
}

// Parameter columns a row spans for value-control kind `kind`.
inline int32_t SpanFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    return description.layout.span[std::clamp(kind, 0, 2)];
}

// Whether a group continues the previous group for value-control kind `kind`.
inline bool JoinedFor(const YPluginParameterDescriptor& description, int32_t kind)
{
    static constexpr uint32_t bits[3] = {YPluginParameterDescriptor::FlagLinkMode0,
                                         YPluginParameterDescriptor::FlagLinkMode1,
                                         YPluginParameterDescriptor::FlagLinkMode2};
    return description.HasFlag(bits[std::clamp(kind, 0, 2)]);
}

// The parameter index tag of a control; -1 without one.
inline int32_t TagIndex(YControl* control)
{
    YTagBase* tag = control != nullptr ? control->Tags.Find(YPluginParameters::ParameterIndexTag) : nullptr;
    return tag != nullptr ? int32_t(tag->GetValue()) : -1;
}

// The presets of a group description; null for other kinds and groups without them.
inline YPresetManagerPluginGroup* GroupPresets(const YPluginParameterDescriptor* description)
{
    if (description == nullptr || description->kind != YPluginParameterDescriptor::Kind::Switch)
        return nullptr;
    return dynamic_cast<YPresetManagerPluginGroup*>(description->presetManager.get());
}

// The panel registered in a host's tag set; null when none.
inline YPluginParameters* FindPanel(YPluginHost* host)
{
    YTagBase* tag = host != nullptr ? host->FindTag(YPluginParameters::PanelTag) : nullptr;
    return tag != nullptr ? reinterpret_cast<YPluginParameters*>(static_cast<intptr_t>(tag->GetValue()))
                          : nullptr;
}

} // namespace YPluginParametersDetail

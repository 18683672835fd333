// YTargetTextValue: the texts of a target's range values in the target parameter's units.
#include "effectbase/editors/modulators/YTargetTextValue.h"

#include "effectbase/editors/YPluginParameters.h"
#include "plugin/parameters/ParameterKindsT.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Shows and reads a normalised 0 to 1 value as the text of a plug-in parameter. Bind points the
// value at a variable and sets the parameter index; from then on FormatText and ParseText go
// through that parameter, while a negative index leaves both to the plain number base.
YTargetTextValue::YTargetTextValue(YAudioEffectPluginToAudioPluginAdapter& plugin, double& unbound)
    : YValueNumber<double, double, 0, 0>(YValueRef<double>(&unbound), 0.0, 1.0)
    , m_plugin(plugin)
{
}

YString YTargetTextValue::FormatText()
{
    return m_parameter < 0 ? YValueNumber::FormatText() : ParameterText(m_plugin, m_parameter, GetValue());
}

YString YTargetTextValue::ParameterText(YAudioEffectPluginToAudioPluginAdapter& plugin, int32_t parameter,
                                        double position)
{
    YAudioPlugin::AutomationAdapter* adapter = plugin.TryFindAutomationAdapter(parameter);
    YPluginParameterDescriptor* description = nullptr;
    // A dynamic_cast of null gives null, so an index without an adapter leaves the description
    // null and falls back to the plug-in's own text below.
    if (auto* simple = dynamic_cast<ParameterBase*>(adapter))
        description = simple->GetDescription();
    else if (auto* own = dynamic_cast<ParameterBaseCustom*>(adapter))
        description = own->GetDescription();
    if (description == nullptr || description->kind != YPluginParameterDescriptor::Kind::Number ||
        description->valueText != nullptr)
        return plugin.GetParameterValueNameFrom01(parameter, position);
    // The host's own text of such a number is a raw "%f": a working copy at that value goes through the
    // generic panel's value instead.
    YPluginParameterDescriptor copy;
    // Only the copy takes the value at `position`; the live parameter keeps its own. The copy is
    // declared before `value`, so it is destroyed after it.
    copy.CopyDefinition(*description);
    copy.number.value = YNumberParameterKind::ValueOf(*description, position);
    const std::unique_ptr<YValue> value(YPluginParameters::CreateParameterValue(copy));
    return value != nullptr ? value->FormatText() : plugin.GetParameterValueNameFrom01(parameter, position);
}

bool YTargetTextValue::ParseText(const YString& text)
{
    if (m_parameter < 0)
        return YValueNumber::ParseText(text);
    // NaN is tested first because std::clamp would pass it through; 1.3 is stored as 1.0.
    const double value = m_plugin.ParseParameterValueName(m_parameter, text);
    *GetVariable() = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    return true;
}

void YTargetTextValue::Bind(double& variable, int32_t parameter)
{
    Rebind(YValueRef<double>(&variable));
    m_parameter = parameter;
}

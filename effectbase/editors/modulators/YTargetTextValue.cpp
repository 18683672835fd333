// YTargetTextValue: the texts of a target's range values in the target parameter's units.
#include "effectbase/editors/modulators/YTargetTextValue.h"

#include <algorithm>
#include <cmath>

YTargetTextValue::YTargetTextValue(YAudioEffectPluginToAudioPluginAdapter& plugin, double& unbound)
    : YValueNumber<double, double, 0, 0>(YValueRef<double>(&unbound), 0.0, 1.0)
    , m_plugin(plugin)
{
}

YString YTargetTextValue::FormatText()
{
    return m_parameter < 0 ? YValueNumber::FormatText()
                           : m_plugin.GetParameterValueNameFrom01(m_parameter, GetValue());
}

bool YTargetTextValue::ParseText(const YString& text)
{
    if (m_parameter < 0)
        return YValueNumber::ParseText(text);
    const double value = m_plugin.ParseParameterValueName(m_parameter, text);
    *GetVariable() = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    return true;
}

void YTargetTextValue::Bind(double& variable, int32_t parameter)
{
    Rebind(YValueRef<double>(&variable));
    m_parameter = parameter;
}

// Parameter and ParameterContainer: descriptions, cached values and their texts.
#include "platform/vst3/VstParameters.h"

#include "platform/vst3/Vst3Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Steinberg::Vst
{
// Parameters hold a description and a cached normalised value, which starts at the description's
// default. Texts pass through the plain value in both directions, so stepped parameters read and
// write step indices. The container owns the parameters in a vector and maps each id to its
// position there, so the two must change together.
Parameter::Parameter(const ParameterInfo& info)
    : info(info)
    , valueNormalized(info.defaultNormalizedValue)
{
}

bool Parameter::setNormalized(ParamValue value)
{
    // The negated test also catches NaN, for which every comparison is false; value < 0.0 would
    // let it through.
    if (!(value >= 0.0))
        value = 0.0;
    value = std::min(value, 1.0);
    const bool changed = value != valueNormalized;
    valueNormalized = value;
    return changed;
}

ParamValue Parameter::toPlain(ParamValue normalized) const
{
    // With stepCount 3 the range splits into four equal parts: 0.5 gives floor(2.0) = 2. At 1.0
    // the product is 4, so the minimum brings it back to 3.
    if (info.stepCount > 0)
        return std::min(double(info.stepCount), std::floor(normalized * double(info.stepCount + 1)));
    return normalized;
}

ParamValue Parameter::toNormalized(ParamValue plain) const
{
    // Step 2 of 3 gives 0.667, which toPlain turns back into 2.
    if (info.stepCount > 0)
        return std::clamp(plain / double(info.stepCount), 0.0, 1.0);
    return plain;
}

void Parameter::toString(ParamValue normalized, String128 text) const
{
    // Numbers cross in the C locale, whatever the host's locale.
    char number[64] = {};
    // The last byte stays out of the range so the terminating zero fits.
    const auto result = info.stepCount > 0
                            ? std::to_chars(number, number + sizeof(number) - 1, int(toPlain(normalized)))
                            : std::to_chars(number, number + sizeof(number) - 1, toPlain(normalized),
                                            std::chars_format::fixed, std::clamp(precision, 0, 16));
    *result.ptr = 0;
    CopyUtf8ToString16(text, 128, number);
}

bool Parameter::fromString(const char16* text, ParamValue& normalized) const
{
    char number[128];
    CopyString16ToUtf8(number, sizeof(number), text);
    const char* start = number;
    while (*start == ' ')
        ++start;
    double value = 0.0;
    const auto result = std::from_chars(start, number + std::strlen(number), value);
    // Only the start must be a number: "12 dB" reads as 12. On failure normalized is left
    // untouched.
    if (result.ec != std::errc() || !std::isfinite(value))
        return false;
    normalized = toNormalized(value);
    return true;
}

Parameter* ParameterContainer::addParameter(const char16* title, const char16* units, int32 stepCount,
                                            ParamValue defaultNormalized, int32 flags, ParamID id,
                                            UnitID unitId, const char16* shortTitle)
{
    ParameterInfo info{};
    info.id = id;
    CopyString16(info.title, 128, title);
    CopyString16(info.shortTitle, 128, shortTitle);
    CopyString16(info.units, 128, units);
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultNormalized;
    info.unitId = unitId;
    info.flags = flags;
    return addParameter(std::make_unique<Parameter>(info));
}

Parameter* ParameterContainer::addParameter(std::unique_ptr<Parameter> parameter)
{
    // A rejected parameter is destroyed on return, since the container took ownership.
    if (parameter == nullptr || byId.count(parameter->getInfo().id) != 0)
        return nullptr;
    // Must precede the push: the size is still the new element's index, and the move empties the
    // pointer.
    byId.emplace(parameter->getInfo().id, parameters.size());
    parameters.push_back(std::move(parameter));
    return parameters.back().get();
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
    if (index < 0 || size_t(index) >= parameters.size())
        return nullptr;
    return parameters[size_t(index)].get();
}

Parameter* ParameterContainer::getParameter(ParamID id) const
{
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : parameters[found->second].get();
}

void ParameterContainer::removeAll()
{
    parameters.clear();
    byId.clear();
}
} // namespace Steinberg::Vst

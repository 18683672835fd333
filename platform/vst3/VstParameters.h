// Parameter and ParameterContainer: the parameter objects an edit controller offers the host.
#pragma once

#include "platform/vst3/Vst3Types.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Steinberg::Vst
{
// One parameter: its description and the normalised value the controller caches (0 ... 1).
class Parameter
{
public:
    explicit Parameter(const ParameterInfo& info);
    virtual ~Parameter() = default;

    const ParameterInfo& getInfo() const { return info; }
    ParamValue getNormalized() const { return valueNormalized; }
    // Clamps to 0 ... 1 (NaN reads as 0); answers whether the value changed.
    virtual bool setNormalized(ParamValue value);
    // Plain value: the step index for stepped parameters (0 ... stepCount), else the normalised value.
    virtual ParamValue toPlain(ParamValue normalized) const;
    virtual ParamValue toNormalized(ParamValue plain) const;
    // The value as a number text with `precision` decimals (UTF-16, zero-terminated, 128 units).
    virtual void toString(ParamValue normalized, String128 text) const;
    // Parses a number text; false when it holds none.
    virtual bool fromString(const char16* text, ParamValue& normalized) const;

    int32 precision = 4;

protected:
    ParameterInfo info;
    ParamValue valueNormalized;
};

// The parameters in the order added, found by index or id.
class ParameterContainer
{
public:
    // Room for `count` parameters (no reallocation up to it).
    void init(int32 count) { parameters.reserve(size_t(count)); }
    // Adds a parameter described by its fields (texts UTF-16, null reads as empty); answers it. A second
    // parameter with an id already present replaces nothing and answers null.
    Parameter* addParameter(const char16* title, const char16* units, int32 stepCount,
                            ParamValue defaultNormalized, int32 flags, ParamID id,
                            UnitID unitId = kRootUnitId, const char16* shortTitle = nullptr);
    Parameter* addParameter(std::unique_ptr<Parameter> parameter);
    // Null for an index or id outside the container.
    Parameter* getParameterByIndex(int32 index) const;
    Parameter* getParameter(ParamID id) const;
    int32 getParameterCount() const { return int32(parameters.size()); }
    void removeAll();

private:
    std::vector<std::unique_ptr<Parameter>> parameters;
    std::unordered_map<ParamID, size_t> byId;
};
} // namespace Steinberg::Vst

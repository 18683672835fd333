// YAudioPluginAutomation: the host-facing parameter interface that format adapters hold.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Adds to TBase the flat list of host parameters as the host format adapters see it: parameters are
// numbered from 0 and their values are normalised to 0 ... 1. YAudioPlugin (through
// YAudioPluginAutomation<YMIDIProcessor>) implements every operation; none of them throws (failures
// give 0, 0.0 or the empty text).
template <typename TBase>
class YAudioPluginAutomation : public TBase
{
public:
    // Number of parameters the host sees.
    virtual int32_t GetHostParameterCount() = 0;
    // Sets a parameter; `noNotify` keeps the editor from being told (the caller refreshes it).
    virtual void SetParameter(int32_t index, bool noNotify, double value) = 0;
    // Sets a parameter only when the value moves by more than 1e-7.
    virtual void SetParameterIfChanged(int32_t index, bool noNotify, double value) = 0;
    virtual double GetParameter(int32_t index) = 0;
    virtual YString GetParameterName(int32_t index) = 0;
    // The stable identifier of a parameter ("adapter - group - name").
    virtual YString GetParameterID(int32_t index) = 0;
    // Group of a parameter for hosts that show groups; empty here.
    virtual YString GetParameterGroupName(int32_t) { return YString(); }
    // Text of the current value.
    virtual YString GetParameterValueName(int32_t index) = 0;
    // Text of a normalised value.
    virtual YString GetParameterValueNameFrom01(int32_t index, double value) = 0;
    // Normalised value of a text.
    virtual double ParseParameterValueName(int32_t index, const YString& text) = 0;
    virtual YString GetParameterUnitsName(int32_t index) = 0;
    // Kind of a parameter (1 = continuous by default; the parameter classes define the others).
    virtual int32_t GetParameterType(int32_t index) = 0;
    // Normalised default value.
    virtual double GetParameterDefaultValue(int32_t index) = 0;
    // Steps of a parameter that takes only some positions (position k of n steps is k / n); 0 when
    // continuous.
    virtual int32_t GetParameterStepCount(int32_t index) = 0;
    // Whether each step has a name (GetParameterValueNameFrom01 of k / n), so that hosts may list them.
    virtual bool HasParameterNamedSteps(int32_t index) = 0;
};

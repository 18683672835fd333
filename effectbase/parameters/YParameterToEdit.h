// YParameterToEdit: one target parameter of a modulator or a multiparameter, and the two target kinds.
#pragma once

#include "core/YStoreContext.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/envelopes/YEnvelopeComputer.h"
#include "effectbase/YAudioEffectPluginToAudioPluginAdapter.h"

#include <cstdint>

// One plug-in parameter driven by a modulator or a multiparameter: which parameter (index and ID), the
// range it is driven over ("Value", "MaxValue", "Range" descriptors, 0 ... 1, shown as percent until the
// owning container installs its value texts), how (range mode, inversion, the first target's range, a
// transformation shape) and the range learned by moving the parameter. Owned by its container's target
// list. Read by the audio thread under the container kind's target lock; written on the main thread
// under the same lock.
class YAudioEffectPluginToAudioPluginAdapter::YParameterToEdit
{
public:
    // Index 0, no ID, Value 0.5, MaxValue 0.5, Range 1.0, range mode "Interval", enabled, no shape (a line
    // from 0 to 1), nothing learned.
    YParameterToEdit();
    YParameterToEdit(const YParameterToEdit&) = delete;
    YParameterToEdit& operator=(const YParameterToEdit&) = delete;
    virtual ~YParameterToEdit();

    // Takes every setting and run-time value of `other` (same kind): the descriptors' definitions and
    // values, the flags, the shape and its computer, the learned range. The container's first target
    // takes the second's place this way, so the first entry object (whose descriptors are host
    // parameters) is never replaced.
    virtual void CopyFrom(const YParameterToEdit& other);
    // Keeps the bound parameter's present value (SetTargetParameter).
    virtual void RememberParameterValue(double value);
    // Starts learning afresh: no range recorded.
    void ClearRecordedRange();
    // Stores the target's keys into the context's item or loads them: "ParameterEnabled", "ParameterName"
    // (loading finds the parameter index by it through `plugin`: -1 when there is no such parameter or no
    // plug-in), "Value", "MaxValue" and "Range" (0 ... 1), "FullRange", "Invert", "UseFirstRange", and
    // "ShapeEnabled" with the sub-item "Shape" (an element without "Shape" leaves both). Main thread, under
    // the target kind's lock.
    void Store(YStoreContext& context, YAudioPlugin* plugin);
    // Whether learning keeps the target when it ends: a target learning kept (not RecordReplace) stays
    // unless it saw a value but no spread and has no range of its own (Value equal to MaxValue); the target
    // "Clear & Learn" kept stays only when its parameter swept more than 1e-20.
    bool IsUsed() const;

    int32_t ParameterIndex = 0;
    // The target parameter's ID; targets are found again by it.
    YString ParameterName;
    YPluginParameterDescriptor Value;
    YPluginParameterDescriptor MaxValue;
    YPluginParameterDescriptor Range;
    YRangeMode RangeMode = YRangeMode::Interval;
    bool Invert = false;
    bool UseFirstRange = false;
    // The entry drives its parameter.
    bool ParameterEnabled = true;
    bool ShapeEnabled = false;
    // The transformation shape (0 ... 1 to 0 ... 1) and its computer, built from it.
    YEnvelope Shape;
    YEnvelopeComputer TransformationShape;
    // Learning: the range the parameter's moves covered (low end below -0.5: nothing yet).
    double RecordedMin = -1.0;
    double RecordedMax = -1.0;
    bool RecordReplace = false;
};

// A modulator's target: the parameter's own value, kept when the target is bound and written back when it
// is released (-1: nothing kept).
class YAudioEffectPluginToAudioPluginAdapter::YLFOParameter : public YParameterToEdit
{
public:
    void CopyFrom(const YParameterToEdit& other) override;
    void RememberParameterValue(double value) override;
    // The target's keys, then "ValueBackup" (-1, or 0 ... 1 once loaded).
    void Store(YStoreContext& context, YParameterToEditContainerBase& container);

    double ValueBackup = -1.0;
};

// A multiparameter's target: its value in each bank (bank mode) and whether banks are interpolated.
class YAudioEffectPluginToAudioPluginAdapter::YMultiParameterParameter : public YParameterToEdit
{
public:
    static constexpr int BankValueCount = 33;

    YMultiParameterParameter();
    void CopyFrom(const YParameterToEdit& other) override;
    void RememberParameterValue(double value) override;
    // The target's keys; while the container stores banks also "Interpolate" and, as the element's text,
    // its first bank values (plain hexadecimal floats, loaded into 0 ... 1, missing ones 0).
    void Store(YStoreContext& context, YParameterToEditContainerBase& container);

    float BankValues[BankValueCount];
    bool Interpolate = true;
    // The parameter's value when the target was bound.
    double BoundValue = 0.0;
};

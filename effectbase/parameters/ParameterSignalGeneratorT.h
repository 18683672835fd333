// ParameterSignalGenerator...T: the six composites over a signal generator's shape, steps and harmonics.
#pragma once

#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/parameters/ParameterSpecialBase.h"

#include <cstdint>

// The fields of one family: how many, their names, their family word and each field's mapping.
enum class YGeneratorFamily : int32_t
{
    Generator = 0,       // "Shape", "Custom morph", "Step sequencer", "Smoothness" (4)
    Transformations = 1, // "Phase", "Skew", "Full skew", "Halve" (4)
    StepTypes = 2,       // "Shape 1" ... "Shape 32": the step types 0 ... 36 (32)
    StepValues = 3,      // "Value 1" ... "Value 32": the step values -1 ... 1 (32)
    Harmonics = 4,       // the harmonics settings and 64 level / phase pairs (138)
    ShapeHarmonics = 5,  // "Level 1", "Phase 1" ... "Phase 7": the added harmonics (14)
};

// The field mapping of the families (defined in ParameterSpecial.cpp). Writes and reads run under the
// composite's lock.
namespace YGeneratorComposite
{
int32_t Count(YGeneratorFamily family);
// The family word that ends the group name ("Transformations", "Step sequencer", "Shape harmonics"; empty).
YString FamilyWord(YGeneratorFamily family);
YString Name(YGeneratorFamily family, int32_t s);
void Write(YSignalGenerator& generator, YGeneratorFamily family, int32_t s, double x);
double Read(const YSignalGenerator& generator, YGeneratorFamily family, int32_t s);
// The field Read reads (size: its bytes), null for an index outside the family.
const void* Field(const YSignalGenerator& generator, YGeneratorFamily family, int32_t s, int32_t& size);
// The text at position x, and the position of a typed text (false: not a number).
YString Text(YGeneratorFamily family, int32_t s, double x);
bool Parse(YGeneratorFamily family, int32_t s, const YString& text, double& position);
// The family's randomisation by an amount (under the lock); renders the generator.
void Randomize(YSignalGenerator& generator, YGeneratorFamily family, double amount);
} // namespace YGeneratorComposite

// One family over a generator. A write marks the generator for a new render (and, for the first ten
// harmonics settings, for new harmonics; any other write clears that mark) before the notification; the
// render itself runs where the generator is used (YSignalGenerator::UpdateIfNeeded).
template <typename TBase, YGeneratorFamily TFamily>
class ParameterSignalGeneratorFamilyT : public TBase
{
public:
    ParameterSignalGeneratorFamilyT() { this->count = YGeneratorComposite::Count(TFamily); }

    void SetValue(int32_t s, bool noNotify, double x) override
    {
        if (s < 0 || s >= this->count)
            return;
        x = YCompositeText::Clamp01(x);
        YChangeComposite(*this, noNotify,
                         [&]
                         {
                             YSignalGenerator& generator = *this->object;
                             YGeneratorComposite::Write(generator, TFamily, s, x);
                             generator.harmonicsChanged = TFamily == YGeneratorFamily::Harmonics && s < 10;
                             generator.renderNeeded = true;
                         });
    }
    double GetValue(int32_t s) override
    {
        if (s < 0 || s >= this->count)
            return 0.0;
        return YGeneratorComposite::Read(*this->object, TFamily, s);
    }
    const void* GetValueSource(int32_t s, int32_t& size) override
    {
        return YGeneratorComposite::Field(*this->object, TFamily, s, size);
    }
    YString GetName(int32_t s) override { return YGeneratorComposite::Name(TFamily, s); }
    YString GetGroupName(int32_t) override
    {
        return YJoinParameterNames(YJoinParameterNames(this->identifier, this->compositeName),
                                   YGeneratorComposite::FamilyWord(TFamily));
    }
    YString GetValueName(int32_t s) override { return GetValueNameFrom01(s, GetValue(s)); }
    YString GetValueNameFrom01(int32_t s, double x) override
    {
        return YGeneratorComposite::Text(TFamily, s, YCompositeText::Clamp01(x));
    }
    double ParseValueName(int32_t s, const YString& text) override
    {
        double position = 0.0;
        if (!YGeneratorComposite::Parse(TFamily, s, text, position))
            return GetValue(s);
        return YCompositeText::Clamp01(position);
    }
    // The step types are a list of 37 named shapes; every other field is continuous (the shape itself
    // morphs between its named shapes).
    int32_t GetStepCount(int32_t) override
    {
        return TFamily == YGeneratorFamily::StepTypes ? YSignalGenerator::kStepShapeCount - 1 : 0;
    }
    bool HasNamedSteps(int32_t) override { return TFamily == YGeneratorFamily::StepTypes; }
    bool IsInterpolated(int32_t) override { return true; }
    // The editor family of the composite.
    static constexpr YCompositeFamily kEditorFamily =
        TFamily == YGeneratorFamily::StepTypes || TFamily == YGeneratorFamily::StepValues
            ? YCompositeFamily::StepSequencer
            : (TFamily == YGeneratorFamily::Harmonics ? YCompositeFamily::Harmonics
                                                      : YCompositeFamily::SignalGenerator);
    void UpdateEditor() override { this->RefreshEditor(kEditorFamily); }
    void AttachEditor() override { this->AttachToEditor(kEditorFamily); }
    void Randomize(double amount) override
    {
        if (TFamily == YGeneratorFamily::StepTypes || TFamily == YGeneratorFamily::StepValues ||
            TFamily == YGeneratorFamily::ShapeHarmonics)
            return;
        YChangeComposite(*this, false,
                         [&] { YGeneratorComposite::Randomize(*this->object, TFamily, amount); });
    }
};

template <typename TBase>
using ParameterSignalGeneratorT = ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::Generator>;
template <typename TBase>
using ParameterSignalGeneratorTransformationsT =
    ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::Transformations>;
template <typename TBase>
using ParameterSignalGeneratorStepSequencerTypesT =
    ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::StepTypes>;
template <typename TBase>
using ParameterSignalGeneratorStepSequencerT =
    ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::StepValues>;
template <typename TBase>
using ParameterSignalGeneratorHarmonicsT =
    ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::Harmonics>;
template <typename TBase>
using ParameterSignalGeneratorShapeHarmonicsT =
    ParameterSignalGeneratorFamilyT<TBase, YGeneratorFamily::ShapeHarmonics>;

// Composite parameters: field mappings, names and texts of the ADSR, envelope and signal generator families.
#include "core/YRandom.h"
#include "dsp/generator/YSignalGeneratorShapes.h"
#include "effectbase/parameters/ParameterADSRT.h"
#include "effectbase/parameters/ParameterEnvelopeTImpl.h"
#include "effectbase/parameters/ParameterSignalGeneratorT.h"
#include "effectbase/parameters/YTypedNumber.h"
#include "plugin/parameters/ParameterKindsT.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace
{
// Both hooks start null and are swapped atomically, so a reader on another thread gets either null
// or a complete pointer. Whoever loads one has to test it before calling.
std::atomic<YCompositeEditorRefresher> gRefresher{nullptr};
std::atomic<YCompositeEditorAttacher> gAttacher{nullptr};

// A name followed by a number ("Shape 3").
YString Numbered(const char* name, int32_t n)
{
    // The number is appended with nothing between, so the name has to bring its own trailing
    // space: "Reserved " and 6 give "Reserved 6".
    return YString(name) + YString::FromInteger(n);
}

// 10 x^4 seconds and back.
double TimeOf(double x)
{
    // The fourth power gives short times most of the travel: position 0.1 is 1 ms, 0.5 is 0.625 s
    // and 1 is 10 s.
    return 10.0 * x * x * x * x;
}
double TimePosition(double seconds)
{
    // Inverse of TimeOf: 0.625 s gives 0.0625^0.25 = 0.5. Zero, negative and NaN times all fail
    // the comparison and give 0, which keeps pow from returning NaN for a negative base.
    return seconds > 0.0 ? std::pow(seconds * 0.1, 0.25) : 0.0;
}
double Bipolar(double x)
{
    return 2.0 * x - 1.0;
}
double BipolarPosition(double v)
{
    return (v + 1.0) * 0.5;
}
double Ratio(double a, double b)
{
    // A zero divisor gives 0 instead of infinity or NaN. Position relies on this for an envelope
    // whose minimum and maximum coincide.
    return b != 0.0 ? a / b : 0.0;
}
// A shared-generator draw: r = ((x >> 16) & 0x7fff) / 32767.
double Draw()
{
    return YRandomUnit();
}
} // namespace

void YSetCompositeEditorRefresher(YCompositeEditorRefresher refresher)
{
    gRefresher.store(refresher);
}

YCompositeEditorRefresher YGetCompositeEditorRefresher()
{
    return gRefresher.load();
}

void YSetCompositeEditorAttacher(YCompositeEditorAttacher attacher)
{
    gAttacher.store(attacher);
}

YCompositeEditorAttacher YGetCompositeEditorAttacher()
{
    return gAttacher.load();
}

// --- Texts
// ------------------------------------------------------------------------------------------------------

double YCompositeText::Clamp01(double x)
{
    return YParameterMath::ClampPosition(x);
}

bool YCompositeText::ParseTime(const YString& text, double& position)
{
    double t = 0.0;
    if (!YReadTypedNumber(text, t))
        return false;
    // The typed number is in milliseconds while TimePosition takes seconds, so 625 becomes 0.625 s
    // and position 0.5. The result is not limited here: 20000 gives about 1.19, and the
    // ParseValueName methods clamp it.
    position = TimePosition(t * 0.001);
    return true;
}

bool YCompositeText::ParsePercent(const YString& text, double& position)
{
    double t = 0.0;
    if (!YReadTypedNumber(text, t))
        return false;
    position = t * 0.01;
    return true;
}

bool YCompositeText::ParseBipolarPercent(const YString& text, double& position)
{
    double t = 0.0;
    if (!YReadTypedNumber(text, t))
        return false;
    // -50 becomes the field -0.5 and so position 0.25.
    position = BipolarPosition(t * 0.01);
    return true;
}

bool YCompositeText::ParseGain(const YString& text, double& position)
{
    double t = 0.0;
    if (!YReadTypedNumber(text, t))
        return false;
    // 0 dB gives 1 and -20 dB gives 0.1. Positive decibels land above 1 and count on the caller's
    // clamp.
    position = std::pow(10.0, t * 0.05);
    return true;
}

bool YCompositeText::ParseLogFrequency(const YString& text, double& position)
{
    double t = 0.0;
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // numbers, for which the logarithm has no finite value.
    if (!YReadTypedNumber(text, t) || !(t > 0.0))
        return false;
    // Inverse of the rate mapping -2 + 4x: 0.01 Hz gives 0, 1 Hz gives 0.5 and 100 Hz gives 1.
    position = (std::log10(t) + 2.0) / 4.0;
    return true;
}

bool YCompositeText::ParsePlain(const YString& text, double& position)
{
    return YReadTypedNumber(text, position);
}

// --- ADSR
// -------------------------------------------------------------------------------------------------------

double* YADSRComposite::Field(YADSR& adsr, int32_t s)
{
    // The order is the sub-parameter numbering. FieldOf, PositionOf, the texts and kNames all
    // depend on it: 0 to 4 are times, 5 and 6 are plain 0 ... 1 values, 7 to 9 are shapes of -1
    // ... 1. Moving an entry means changing all of them.
    double* const fields[10] = {&adsr.delay,      &adsr.attack,      &adsr.hold,      &adsr.decay,
                                &adsr.release,    &adsr.sustain,     &adsr.smoothing, &adsr.attackShape,
                                &adsr.decayShape, &adsr.releaseShape};
    // Sub-parameter 10 has a name ("Reserved") but no field, so it gives null here just like an
    // index out of range.
    return s >= 0 && s < 10 ? fields[s] : nullptr;
}

double* YADSRComposite::Field2(YADSR& adsr, double* reserved, int32_t s)
{
    // The null entries hold the places of reserved sub-parameters, which keeps each role in one
    // unbroken index range for RoleOf2. Giving one a field must not shift its neighbours.
    double* const fields[21] = {&adsr.delay,
                                &adsr.attack,
                                &adsr.hold,
                                &adsr.decay,
                                &adsr.release,
                                &adsr.tremoloFadeIn,
                                nullptr,
                                &adsr.sustain,
                                &adsr.smoothing,
                                &adsr.holdLevel,
                                &adsr.tremoloDepth,
                                nullptr,
                                nullptr,
                                &adsr.attackShape,
                                &adsr.decayShape,
                                &adsr.releaseShape,
                                nullptr,
                                nullptr,
                                &adsr.tremoloRate,
                                nullptr,
                                nullptr};
    if (s < 0 || s >= 21)
        return nullptr;
    // A reserved sub-parameter is kept in the caller's array under its own index, not packed, so
    // `reserved` needs room for indices up to 20. Null therefore comes back only for an index out
    // of range.
    return fields[s] != nullptr ? fields[s] : &reserved[s];
}

void YADSRComposite::Randomize(YADSR& adsr)
{
    // Squaring an even draw favours small values: a draw of 0.5 gives an attack of 0.025 s, a hold
    // of 0.0025 s or a release of 2.5 s. The delay keeps its value. The draws share one generator,
    // so reordering these statements changes which field gets which number.
    double r = Draw();
    adsr.attack = r * r * 0.1;
    r = Draw();
    adsr.hold = r * r * 0.01;
    r = Draw();
    adsr.decay = r * r * 0.1;
    r = Draw();
    adsr.release = r * r * 10.0;
    // Sustain takes the draw unsquared, so its values are spread evenly.
    adsr.sustain = Draw();
    r = Draw();
    adsr.smoothing = r * r;
    for (double* shape : {&adsr.attackShape, &adsr.decayShape, &adsr.releaseShape})
    {
        // The size is drawn first and the sign second. Squaring keeps the shapes mostly near 0: a
        // draw of 0.5 gives 0.25 or -0.25.
        r = Draw();
        *shape = r * r * (YRandomCoin() ? -1.0 : 1.0);
    }
}

namespace
{
// The ADSR2's sub-parameters by role.
enum class ADSR2Role
{
    Time,
    Level,
    Shape,
    Rate,
};

// Sorts by upper bounds alone, following the table in Field2: 0 to 6 times, 7 to 12 levels, 13 to
// 17 shapes, then rates. A negative index counts as a time and one past the end as a rate, so
// range checks have to be made by the caller.
ADSR2Role RoleOf2(int32_t s)
{
    if (s <= 6)
        return ADSR2Role::Time;
    if (s <= 12)
        return ADSR2Role::Level;
    if (s <= 17)
        return ADSR2Role::Shape;
    return ADSR2Role::Rate;
}
} // namespace

// Turns a position into the field's own unit. For the attack shape (7), position 0.25 gives -0.5.
// PositionOf splits the indices at the same bounds in reverse, so the two have to change together
// or a value will not survive a round trip.
template <typename TBase>
double ParameterADSRT<TBase>::FieldOf(int32_t s, double x)
{
    if (s < 5)
        return TimeOf(x);
    if (s < 7)
        return x;
    return Bipolar(x);
}

template <typename TBase>
double ParameterADSRT<TBase>::PositionOf(int32_t s, double field)
{
    if (s < 5)
        return TimePosition(field);
    if (s < 7)
        return field;
    return BipolarPosition(field);
}

template <typename TBase>
YString ParameterADSRT<TBase>::GetName(int32_t s)
{
    static const char* const kNames[Count] = {"Delay",       "Attack",        "Hold",      "Decay",
                                              "Release",     "Sustain",       "Smoothing", "Attack shape",
                                              "Decay shape", "Release shape", "Reserved"};
    return s >= 0 && s < Count ? YString(kNames[s]) : YString();
}

template <typename TBase>
YString ParameterADSRT<TBase>::GetValueNameFrom01(int32_t s, double x)
{
    // Clamping comes before the mapping, so a position of 1.2 on a time shows the text for 10 s,
    // the end of the range.
    x = YCompositeText::Clamp01(x);
    if (s < 0 || s >= Count)
        return YString();
    // Has to be tested ahead of the ranges below, since index 10 would otherwise reach the last
    // line and be shown as a percentage of -1 ... 1.
    if (s == 10)
        return YString::FromPrintf("%.06f", x);
    if (s < 5)
        return YGetTimeText(TimeOf(x));
    if (s < 7)
        return YGetPercentText(x);
    return YGetPercentText(Bipolar(x));
}

template <typename TBase>
double ParameterADSRT<TBase>::ParseValueName(int32_t s, const YString& text)
{
    double position = 0.0;
    bool read = false;
    if (s == 10)
        read = YCompositeText::ParsePlain(text, position);
    else if (s >= 0 && s < 5)
        read = YCompositeText::ParseTime(text, position);
    else if (s >= 5 && s < 7)
        read = YCompositeText::ParsePercent(text, position);
    else if (s >= 7 && s < 10)
        read = YCompositeText::ParseBipolarPercent(text, position);
    // A text that is not a number, or an index no branch takes, returns the present value, so
    // mistyping leaves the parameter as it was. A number beyond the range goes to the nearest end:
    // 20000 typed for a time gives 1.
    return read ? YCompositeText::Clamp01(position) : GetValue(s);
}

template <typename TBase>
double ParameterADSR2T<TBase>::FieldOf(int32_t s, double x)
{
    switch (RoleOf2(s))
    {
    case ADSR2Role::Time:
        return TimeOf(x);
    case ADSR2Role::Level:
        return x;
    case ADSR2Role::Shape:
        return Bipolar(x);
    case ADSR2Role::Rate:
        break;
    }
    // The rate field holds the base-10 logarithm of the frequency: position 0.75 gives 1, which
    // stands for 10 Hz. The whole range is 0.01 to 100 Hz.
    return -2.0 + 4.0 * x;
}

template <typename TBase>
double ParameterADSR2T<TBase>::PositionOf(int32_t s, double field)
{
    switch (RoleOf2(s))
    {
    case ADSR2Role::Time:
        return TimePosition(field);
    case ADSR2Role::Level:
        return field;
    case ADSR2Role::Shape:
        return BipolarPosition(field);
    case ADSR2Role::Rate:
        break;
    }
    return (field + 2.0) / 4.0;
}

template <typename TBase>
YString ParameterADSR2T<TBase>::GetName(int32_t s)
{
    static const char* const kNames[Count] = {
        "Delay",        "Attack",       "Hold",        "Decay",         "Release", "Tremolo fade-in",
        nullptr,        "Sustain",      "Smoothing",   "Hold level",    "Tremolo", nullptr,
        nullptr,        "Attack shape", "Decay shape", "Release shape", nullptr,   nullptr,
        "Tremolo rate", nullptr,        nullptr};
    if (s < 0 || s >= Count)
        return YString();
    // Unnamed entries carry their own index, counted from 0, as in "Reserved 6".
    return kNames[s] != nullptr ? YString(kNames[s]) : Numbered("Reserved ", s);
}

template <typename TBase>
YString ParameterADSR2T<TBase>::GetValueNameFrom01(int32_t s, double x)
{
    x = YCompositeText::Clamp01(x);
    if (s < 0 || s >= Count)
        return YString();
    // The text is made from the field and not from the position, so it follows whatever mapping
    // FieldOf uses.
    const double field = FieldOf(s, x);
    switch (RoleOf2(s))
    {
    case ADSR2Role::Time:
        return YGetTimeText(field);
    case ADSR2Role::Level:
        // Sustain (7) and hold level (9) are shown as gain, the other levels as percent.
        // ParseValueName has to make the same choice: -6 read as decibels gives about 0.5, but
        // read as percent it would be clamped to 0.
        return s == 7 || s == 9 ? YGetGainText(field) : YGetPercentText(field);
    case ADSR2Role::Shape:
        return YGetPercentText(field);
    case ADSR2Role::Rate:
        break;
    }
    return YGetFrequencyTextFromLog(field);
}

template <typename TBase>
double ParameterADSR2T<TBase>::ParseValueName(int32_t s, const YString& text)
{
    // Has to come before RoleOf2, which would take a bad index for a time or a rate. Unlike a text
    // that cannot be read, a bad index gives 0 and not the present value.
    if (s < 0 || s >= Count)
        return 0.0;
    double position = 0.0;
    bool read = false;
    switch (RoleOf2(s))
    {
    case ADSR2Role::Time:
        read = YCompositeText::ParseTime(text, position);
        break;
    case ADSR2Role::Level:
        read = s == 7 || s == 9 ? YCompositeText::ParseGain(text, position)
                                : YCompositeText::ParsePercent(text, position);
        break;
    case ADSR2Role::Shape:
        read = YCompositeText::ParseBipolarPercent(text, position);
        break;
    case ADSR2Role::Rate:
        read = YCompositeText::ParseLogFrequency(text, position);
        break;
    }
    return read ? YCompositeText::Clamp01(position) : GetValue(s);
}

// --- Envelope
// ---------------------------------------------------------------------------------------------------

YEnvelope::Point* YEnvelopeComposite::PointOf(YEnvelope& envelope, int32_t s)
{
    // Each point takes four sub-parameters in a row, so index 9 is field 1 of point 2.
    const int32_t k = s / 4;
    // The sign is tested on s and not on k, because integer division rounds toward zero and would
    // turn -1 to -3 into point 0. An index beyond the last point gives null, so callers have to
    // expect it whenever the envelope has fewer points than they assume.
    return s >= 0 && k < envelope.GetCount() ? &envelope[k] : nullptr;
}

bool YEnvelopeComposite::IsGuarded(const YEnvelope::Point& point, int field)
{
    // Locked blocks every field of the point, while FixedX and FixedY each add to it for their own
    // coordinate only. Curvature and smoothness are thus held by Locked alone.
    uint8_t guard = YEnvelope::Point::Locked;
    if (field == FieldX)
        guard |= YEnvelope::Point::FixedX;
    else if (field == FieldY)
        guard |= YEnvelope::Point::FixedY;
    return (point.flags & guard) != 0;
}

double YEnvelopeComposite::Position(const YEnvelope& envelope, const YEnvelope::Point& point, int field)
{
    switch (field)
    {
    case FieldX:
        // Measured against the envelope's own range: with minX 2 and maxX 10, an x of 4 gives 2 /
        // 8 = 0.25. A range of zero width gives 0.
        return Ratio(point.x - envelope.minX, envelope.maxX - envelope.minX);
    case FieldY:
        return Ratio(point.y - envelope.minY, envelope.maxY - envelope.minY);
    case FieldCurvature:
        return BipolarPosition(point.c);
    default:
        return point.smoothLeft;
    }
}

double YEnvelopeComposite::CurvatureOf(double x)
{
    // Undoes the curvature case of Position: 0.25 gives -0.5.
    return Bipolar(x);
}

// The ADSR member bodies are defined in this source file, so other sources can link only against
// the combinations listed here. Using another base or object type takes a further line, placed
// after the bodies.
template class ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>;
template class ParameterADSRT<ParameterSpecialBase<YADSR>>;
template class ParameterADSR2T<ParameterSpecialBase<YADSR>>;
template class ParameterEnvelopeT<ParameterSpecialBase<YEnvelope>>;

// --- Signal generator
// ---------------------------------------------------------------------------------------

namespace
{
// The entries follow the field order used by Write, Read and Field; a name moved alone would label
// another field.
const char* const kGeneratorNames[4] = {"Shape", "Custom morph", "Step sequencer", "Smoothness"};
const char* const kTransformationNames[4] = {"Phase", "Skew", "Full skew", "Halve"};
const char* const kHarmonicsSettings[10] = {"Generator - Harmonicity",   "Generator - Slope",
                                            "Generator - Fullness",      "Generator - Fundamental minimum",
                                            "Generator - Sample ratio",  "Post-processor - Sharpen",
                                            "Post-processor - Noise",    "Post-processor - Clean",
                                            "Post-processor - Compress", "Post-processor - Harmonize"};
// The harmonics settings that span -1 ... 1 (Harmonicity, Slope, Sharpen).
bool IsBipolarHarmonicsSetting(int32_t s)
{
    return s == 0 || s == 1 || s == 5;
}

double* HarmonicsSetting(YSignalGenerator& g, int32_t s)
{
    // The index is not checked, so callers have to make sure it is 0 to 9 first. The order matches
    // kHarmonicsSettings and the indices in IsBipolarHarmonicsSetting.
    double* const fields[10] = {&g.harmonicity, &g.slope, &g.fullness, &g.fundamentalMinimum, &g.sampleRatio,
                                &g.sharpen,     &g.noise, &g.clean,    &g.compress,           &g.harmonize};
    return fields[s];
}

// Whether sub-parameter s of a family spans -1 ... 1 (written as 2x - 1, texts in percent of the field).
bool IsBipolar(YGeneratorFamily family, int32_t s)
{
    switch (family)
    {
    case YGeneratorFamily::Transformations:
    case YGeneratorFamily::StepValues:
        return true;
    case YGeneratorFamily::Harmonics:
        // From index 10 on come the levels and phases of the single harmonics, which stay in 0 ...
        // 1.
        return s < 10 && IsBipolarHarmonicsSetting(s);
    case YGeneratorFamily::ShapeHarmonics:
        // Weights sit at even indices and span -1 ... 1; phases sit at odd ones and stay in 0 ...
        // 1.
        return s % 2 == 0;
    default:
        return false;
    }
}

double StepTypePosition(int32_t type)
{
    // Types run from 0 to 36, so the divisor is the highest type and not their number: type 18
    // gives 0.5 and type 36 gives 1.
    return double(type) / 36.0;
}

int32_t StepTypeOf(double x)
{
    // Rounding to the nearest type makes StepTypePosition reversible even when 36 * (type / 36.0)
    // falls just short of a whole number, which plain truncation would turn into the type below.
    // 0.51 gives 18.36 and so type 18.
    const double type = YParameterMath::RoundHalfUp(36.0 * x);
    return type < 0.0 ? 0 : (type > 36.0 ? 36 : int32_t(type));
}
} // namespace

int32_t YGeneratorComposite::Count(YGeneratorFamily family)
{
    switch (family)
    {
    case YGeneratorFamily::Generator:
    case YGeneratorFamily::Transformations:
        return 4;
    case YGeneratorFamily::StepTypes:
    case YGeneratorFamily::StepValues:
        return YSignalGenerator::kMaxSteps;
    case YGeneratorFamily::Harmonics:
        // Ten settings followed by 64 level and phase pairs: 10 + 2 * 64. The literal 10 used for
        // this family elsewhere is the same offset.
        return 138;
    case YGeneratorFamily::ShapeHarmonics:
        return 2 * YSignalGenerator::kAddedHarmonicCount;
    }
    return 0;
}

YString YGeneratorComposite::FamilyWord(YGeneratorFamily family)
{
    switch (family)
    {
    case YGeneratorFamily::Transformations:
        return "Transformations";
    case YGeneratorFamily::StepTypes:
    case YGeneratorFamily::StepValues:
        return "Step sequencer";
    case YGeneratorFamily::ShapeHarmonics:
        return "Shape harmonics";
    default:
        return YString();
    }
}

namespace
{
// The numbered names of one family ("Shape 1", ...), made once for the process and borrowed: every
// instance names its generators' hundreds of sub-parameters with them.
struct NumberedNameTable
{
    // A deque does not move its elements when it grows at the end, so the pointers borrowed by
    // `names` stay valid. In a vector, growth would move the strings, and short ones keep their
    // characters inside the object.
    std::deque<std::string> texts;
    std::vector<YString> names;

    template <typename TName>
    NumberedNameTable(int32_t count, TName name)
    {
        for (int32_t s = 0; s < count; ++s)
        {
            texts.push_back(name(s));
            names.push_back(YString::Borrow(texts.back().c_str()));
        }
    }
};

YString NumberedName(YGeneratorFamily family, int32_t s)
{
    // The first call for any family builds all four tables, and the language makes that
    // initialization thread-safe. Being static, they keep the borrowed characters alive until the
    // process ends.
    static const NumberedNameTable shapes(YSignalGenerator::kMaxSteps,
                                          [](int32_t k) { return "Shape " + std::to_string(k + 1); });
    static const NumberedNameTable values(YSignalGenerator::kMaxSteps,
                                          [](int32_t k) { return "Value " + std::to_string(k + 1); });
    // This table leaves out the ten settings, so it is read with s - 10: sub-parameter 12 is entry
    // 2, "Harmonics - Level 2".
    static const NumberedNameTable harmonics(YGeneratorComposite::Count(YGeneratorFamily::Harmonics) - 10,
                                             [](int32_t k)
                                             {
                                                 return std::string(k % 2 == 0 ? "Harmonics - Level "
                                                                               : "Harmonics - Phase ") +
                                                        std::to_string(k / 2 + 1);
                                             });
    static const NumberedNameTable added(
        YGeneratorComposite::Count(YGeneratorFamily::ShapeHarmonics),
        [](int32_t k) { return std::string(k % 2 == 0 ? "Level " : "Phase ") + std::to_string(k / 2 + 1); });
    switch (family)
    {
    case YGeneratorFamily::StepTypes:
        return shapes.names[size_t(s)];
    case YGeneratorFamily::StepValues:
        return values.names[size_t(s)];
    case YGeneratorFamily::Harmonics:
        return harmonics.names[size_t(s - 10)];
    default:
        return added.names[size_t(s)];
    }
}
} // namespace

YString YGeneratorComposite::Name(YGeneratorFamily family, int32_t s)
{
    // The tables below are indexed without further checks, so this test is what keeps the reads
    // within them.
    if (s < 0 || s >= Count(family))
        return YString();
    switch (family)
    {
    case YGeneratorFamily::Generator:
        return kGeneratorNames[s];
    case YGeneratorFamily::Transformations:
        return kTransformationNames[s];
    case YGeneratorFamily::Harmonics:
        if (s < 10)
            return kHarmonicsSettings[s];
        return NumberedName(family, s);
    case YGeneratorFamily::StepTypes:
    case YGeneratorFamily::StepValues:
    case YGeneratorFamily::ShapeHarmonics:
        return NumberedName(family, s);
    }
    return YString();
}

void YGeneratorComposite::Write(YSignalGenerator& g, YGeneratorFamily family, int32_t s, double x)
{
    // The index has to be within Count(family) already, as nothing here checks it. Only the field
    // is stored; rendering or recomputing the harmonics is left to the caller.
    const double v = IsBipolar(family, s) ? Bipolar(x) : x;
    switch (family)
    {
    case YGeneratorFamily::Generator:
    {
        // The shape position spans 0 ... 15, so x = 0.5 gives 7.5, halfway between shapes 7 and 8.
        // The other three fields take x as it is.
        double* const fields[4] = {&g.shapePosition, &g.envelopeDepth, &g.stepDepth, &g.smoothness};
        *fields[s] = s == 0 ? 15.0 * x : x;
        break;
    }
    case YGeneratorFamily::Transformations:
    {
        double* const fields[4] = {&g.transformations.phase, &g.transformations.skew,
                                   &g.transformations.fullSkew, &g.transformations.halve};
        *fields[s] = v;
        break;
    }
    case YGeneratorFamily::StepTypes:
        g.stepTypes[s] = uint8_t(StepTypeOf(x));
        break;
    case YGeneratorFamily::StepValues:
        g.stepValues[s] = float(v);
        break;
    case YGeneratorFamily::Harmonics:
        // After the ten settings, levels and phases alternate: s = 13 leaves 3, which is odd, and
        // 3 / 2 = 1, so it writes phases[1]. Read, Field and the numbered names split the index
        // the same way.
        if (s < 10)
            *HarmonicsSetting(g, s) = v;
        else if ((s - 10) % 2 == 0)
            g.magnitudes[(s - 10) / 2] = float(v);
        else
            g.phases[(s - 10) / 2] = float(v);
        break;
    case YGeneratorFamily::ShapeHarmonics:
        if (s % 2 == 0)
            g.transformations.harmonicWeight[s / 2] = v;
        else
            g.transformations.harmonicPhase[s / 2] = v;
        break;
    }
}

double YGeneratorComposite::Read(const YSignalGenerator& generator, YGeneratorFamily family, int32_t s)
{
    // The cast is there because HarmonicsSetting takes a non-const generator; nothing is written
    // through it.
    YSignalGenerator& g = const_cast<YSignalGenerator&>(generator);
    double v = 0.0;
    switch (family)
    {
    case YGeneratorFamily::Generator:
    {
        const double fields[4] = {g.shapePosition / 15.0, g.envelopeDepth, g.stepDepth, g.smoothness};
        return fields[s];
    }
    case YGeneratorFamily::Transformations:
    {
        const double fields[4] = {g.transformations.phase, g.transformations.skew, g.transformations.fullSkew,
                                  g.transformations.halve};
        v = fields[s];
        break;
    }
    case YGeneratorFamily::StepTypes:
        // Returns at once, since a step type already has its position and takes no part in the
        // bipolar conversion at the end.
        return StepTypePosition(g.stepTypes[s]);
    case YGeneratorFamily::StepValues:
        v = g.stepValues[s];
        break;
    case YGeneratorFamily::Harmonics:
        if (s < 10)
            v = *HarmonicsSetting(g, s);
        else
            v = (s - 10) % 2 == 0 ? g.magnitudes[(s - 10) / 2] : g.phases[(s - 10) / 2];
        break;
    case YGeneratorFamily::ShapeHarmonics:
        v = s % 2 == 0 ? g.transformations.harmonicWeight[s / 2] : g.transformations.harmonicPhase[s / 2];
        break;
    }
    // Reverses the mapping made by Write: a stored -0.5 gives 0.25. Values kept as float come back
    // with float precision, so an exact comparison with the position written can fail.
    return IsBipolar(family, s) ? BipolarPosition(v) : v;
}

const void* YGeneratorComposite::Field(const YSignalGenerator& generator, YGeneratorFamily family, int32_t s,
                                       int32_t& size)
{
    YSignalGenerator& g = const_cast<YSignalGenerator&>(generator);
    // Set before the range check, so a null result comes with size 0.
    size = 0;
    if (s < 0 || s >= Count(family))
        return nullptr;
    // The result points into the generator itself and holds the raw stored value, not a 0 ... 1
    // position. The size differs between families, so callers have to use the one returned and not
    // assume a double.
    const void* field = nullptr;
    switch (family)
    {
    case YGeneratorFamily::Generator:
    {
        const double* const fields[4] = {&g.shapePosition, &g.envelopeDepth, &g.stepDepth, &g.smoothness};
        field = fields[s];
        size = int32_t(sizeof(double));
        break;
    }
    case YGeneratorFamily::Transformations:
    {
        const double* const fields[4] = {&g.transformations.phase, &g.transformations.skew,
                                         &g.transformations.fullSkew, &g.transformations.halve};
        field = fields[s];
        size = int32_t(sizeof(double));
        break;
    }
    case YGeneratorFamily::StepTypes:
        field = &g.stepTypes[s];
        size = int32_t(sizeof(g.stepTypes[s]));
        break;
    case YGeneratorFamily::StepValues:
        field = &g.stepValues[s];
        size = int32_t(sizeof(g.stepValues[s]));
        break;
    case YGeneratorFamily::Harmonics:
        if (s < 10)
        {
            field = HarmonicsSetting(g, s);
            size = int32_t(sizeof(double));
        }
        else if ((s - 10) % 2 == 0)
        {
            field = &g.magnitudes[(s - 10) / 2];
            size = int32_t(sizeof(g.magnitudes[0]));
        }
        else
        {
            field = &g.phases[(s - 10) / 2];
            size = int32_t(sizeof(g.phases[0]));
        }
        break;
    case YGeneratorFamily::ShapeHarmonics:
        field =
            s % 2 == 0 ? &g.transformations.harmonicWeight[s / 2] : &g.transformations.harmonicPhase[s / 2];
        size = int32_t(sizeof(double));
        break;
    }
    return field;
}

YString YGeneratorComposite::Text(YGeneratorFamily family, int32_t s, double x)
{
    if (s < 0 || s >= Count(family))
        return YString();
    // Tested first because this value is a place among the shapes and not a percentage: 0.5 is
    // described as shape position 7.5.
    if (family == YGeneratorFamily::Generator && s == 0)
        return YSignalGenerator::GetShapeDescription(15.0 * x);
    if (family == YGeneratorFamily::StepTypes)
        return YSignalGeneratorShapes::GetStepShapeName(StepTypeOf(x));
    return YGetPercentText(IsBipolar(family, s) ? Bipolar(x) : x);
}

bool YGeneratorComposite::Parse(YGeneratorFamily family, int32_t s, const YString& text, double& position)
{
    if (family == YGeneratorFamily::Generator && s == 0)
    {
        if (!YReadTypedNumber(text, position))
            return false;
        // The user types the shape position itself, so 7.5 gives 0.5. The result is not limited to
        // 0 ... 1 here.
        position /= 15.0;
        return true;
    }
    if (family == YGeneratorFamily::StepTypes)
    {
        // This read only establishes that the text is numeric; the type itself comes from the
        // text's integer value below. 18 gives 0.5, while 72 gives 2, as no limit is applied here.
        double type = 0.0;
        if (!YReadTypedNumber(text, type))
            return false;
        position = double(text.ToInteger()) / 36.0;
        return true;
    }
    // Uses the same test as Text, so a displayed percentage and a typed one mean the same: 50 is
    // position 0.75 for a bipolar field and 0.5 for the others.
    return IsBipolar(family, s) ? YCompositeText::ParseBipolarPercent(text, position)
                                : YCompositeText::ParsePercent(text, position);
}

void YGeneratorComposite::Randomize(YSignalGenerator& g, YGeneratorFamily family, double amount)
{
    switch (family)
    {
    case YGeneratorFamily::Generator:
    {
        // Moves the present position by at most `amount` either way: 0.1 shifts it by up to 0.1,
        // which is 1.5 shapes. The clamp keeps it within the shape range.
        double p = g.shapePosition / 15.0 + (Draw() - 0.5) * 2.0 * amount;
        p = p > 1.0 ? 1.0 : (p < 0.0 ? 0.0 : p);
        g.shapePosition = 15.0 * p;
        // Dropping this call would shift the sequence, and the same generator state would then
        // give other depths below.
        YRandomNext(); // one draw is skipped
        // Replaced outright, whatever the amount.
        g.envelopeDepth = Draw();
        const double r4 = Draw();
        // Below an amount of 1 the step depth moves by at most a quarter of the amount: 0.4 with a
        // draw of 1 adds 0.1. From 1 on it is replaced, and the 20th power keeps it close to 0 for
        // most draws: 0.5 gives about 0.000001 and 0.9 about 0.12.
        if (2.0 * amount < 2.0)
            g.stepDepth += (r4 - 0.5) * 2.0 * amount * 0.25;
        else
            g.stepDepth = std::pow(r4, 20.0);
        g.Render();
        break;
    }
    case YGeneratorFamily::Transformations:
        g.Render();
        break;
    case YGeneratorFamily::Harmonics:
        g.RandomizeHarmonics(amount);
        g.ComputeHarmonics();
        g.Render();
        break;
    // Step types, step values and shape harmonics stay as they are and use up no draws.
    default:
        break;
    }
}

// Storing and loading a signal generator's settings in an XML element, in the current and older layouts.
#include "core/YStoreContext.h"
#include "core/sync/YLocker.h"
#include "dsp/generator/YSignalGenerator.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kSize = YSignalGenerator::kTableSize;
constexpr int32_t kCount = YSignalGenerator::kMaxHarmonics;

// name + decimal index ("Item3").
// "name" + index, in texts kept for the process and borrowed for the step and harmonic keys that every
// save and load names (no text is built or freed for them); other names are built.
struct KeptNumberedNames
{
    KeptNumberedNames(const char* prefix, int32_t count)
        : name(prefix)
    {
        for (int32_t k = 0; k < count; ++k)
        {
            // names borrows the characters held in texts, so the strings must not move. A deque
            // keeps its elements in place on push_back; a vector would relocate them, and short
            // texts stored inside the string object would leave dangling pointers.
            texts.push_back(name + std::to_string(k));
            names.push_back(YString::Borrow(texts.back().c_str()));
        }
    }
    std::string name;
    std::deque<std::string> texts;
    std::vector<YString> names;
};

YString Numbered(const char* name, int32_t index)
{
    // Built by the first call and then kept. The harmonic lists are two longer than the harmonic
    // count because their keys start at 2 ("Harmonic2"), and the number itself is the index.
    static const KeptNumberedNames kept[] = {{"Item", YSignalGenerator::kMaxSteps},
                                             {"Types", YSignalGenerator::kMaxSteps},
                                             {"Harmonic", YSignalGenerator::kAddedHarmonicCount + 2},
                                             {"HarmonicPhase", YSignalGenerator::kAddedHarmonicCount + 2}};
    // The whole prefix has to match and the index has to lie inside the list. Prefixes such as "X"
    // and "Y" of the older harmonics layout fall through to the built text below.
    for (const KeptNumberedNames& list : kept)
        if (list.name == name && index >= 0 && size_t(index) < list.names.size())
            return list.names[size_t(index)];
    return YString(name) + YString::FromInteger(index);
}

// The attribute as a number; false when it is missing or not a finite number (the target keeps its value).
bool ReadNumber(YXmlItem& item, const YString& name, double& value)
{
    if (!item.HasAttribute(name))
    {
        return false;
    }
    // GetAttribute without a name reads the attribute that HasAttribute has just found, so no
    // other lookup on the item may come between the two calls.
    const double v = item.GetAttribute().ToDouble();
    // This has to be caught here: the callers use std::clamp, which passes a not-a-number value
    // through because its comparisons are false.
    if (!std::isfinite(v))
    {
        return false;
    }
    value = v;
    return true;
}

// Reads a finite number into target, clamped into lo .. hi; a missing one leaves target alone.
void ReadClamped(YXmlItem& item, const YString& name, double& target, double lo, double hi)
{
    double v = 0.0;
    if (ReadNumber(item, name, v))
    {
        target = std::clamp(v, lo, hi);
    }
}

// Reads a number that takes `fallback` when missing, clamped into lo .. hi.
double ReadOrDefault(YXmlItem& item, const YString& name, double fallback, double lo, double hi)
{
    double v = fallback;
    // The result is ignored on purpose, since v still holds the fallback after a failed read.
    // Unlike ReadClamped, this resets a setting that the element does not mention.
    ReadNumber(item, name, v);
    return std::clamp(v, lo, hi);
}

// The 64-bit result lets callers clamp before they narrow to int32_t or uint8_t; narrowing first
// could wrap a bad number into a valid-looking one.
int64_t ReadInteger(YXmlItem& item, const YString& name, int64_t fallback)
{
    return item.HasAttribute(name) ? item.GetAttribute().ToInteger() : fallback;
}

// Writes the double when `write`, removes the attribute otherwise.
void WriteOptional(YXmlItem& item, const YString& name, double value, bool write)
{
    // Removing matters when saving over an existing element, where the earlier value would
    // otherwise come back on load. The value left out must equal the fallback the loading code
    // uses for that name.
    if (write)
    {
        item.SetAttribute(name, value);
    }
    else
    {
        item.RemoveAttribute(name);
    }
}

// Writes the flag as 1 when on and removes it when off.
void WriteFlag(YXmlItem& item, const YString& name, bool on)
{
    if (on)
    {
        item.SetAttributeInt(name, 1);
    }
    else
    {
        item.RemoveAttribute(name);
    }
}

// The numbered values prefix0, prefix1 ... of the older layout: each from the sub-item of that name (its
// "value" attribute) when there is one, else from the attribute of that name, else 0.
void LoadNumberedValues(YXmlItem& item, const char* prefix, float* values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString name = Numbered(prefix, i);
        // Reset for each entry, so a missing or non-finite value gives 0 and not the previous
        // entry's number.
        double v = 0.0;
        if (YXmlItem* sub = item.FindSubItem(name))
        {
            ReadNumber(*sub, "value", v);
        }
        else
        {
            ReadNumber(item, name, v);
        }
        values[i] = float(v);
    }
}

// Count floats from a deflated binary sub-item; a short block is filled up with zeros and a malformed one
// leaves zeros (nothing is thrown).
void LoadFloatBlock(const YXmlItem& block, float* values, int32_t count)
{
    try
    {
        // The size is passed in bytes, so values must have room for count floats. Callers clamp
        // count to the table size first.
        block.GetBinaryData(values, count * int32_t(sizeof(float)), true, 2);
    }
    catch (...)
    {
        // Malformed harmonics blocks are ignored.
    }
}

// Harmonic magnitudes are 0 .. 1 and phases finite; anything else read from outside becomes 0.
void SanitizeSpectrum(float* magnitudes, float* phases, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // The finite test comes before the clamp because a clamp alone would let not-a-number
        // through. Phases get no range, only the finite test.
        magnitudes[i] = std::isfinite(magnitudes[i]) ? std::clamp(magnitudes[i], 0.0f, 1.0f) : 0.0f;
        phases[i] = std::isfinite(phases[i]) ? phases[i] : 0.0f;
    }
}
} // namespace

// Both directions enter here, and the context's flag picks one. The Store... helpers below follow
// the same pattern: a storing branch that returns early, then the loading code.
bool YSignalGenerator::Store(YStoreContext& context)
{
    return context.IsStoring() ? Save(*context.item) : Load(*context.item);
}

bool YSignalGenerator::Save(YXmlItem& item)
{
    item.SetAttribute("Mode", GetModeName(mode));
    item.SetAttributeInt("Normalize", normalize ? 1 : 0);
    // Only the settings of the current mode are written: the harmonics tables and settings, or the
    // waveform, envelope, steps and transformations. Load branches on the same "Mode" attribute.
    if (mode == ModeHarmonics)
    {
        // The first member is the direction: 1 stores, 0 loads.
        YStoreContext harmonics{1, item.GetOrAddSubItem("Harmonics")};
        StoreHarmonicsTables(harmonics);
        StoreHarmonicsSettings(harmonics);
    }
    else
    {
        SaveNormalSettings(item);
    }
    YStoreCurrentPreset(currentPreset, YStoreContext{1, &item});
    return true;
}

void YSignalGenerator::SaveNormalSettings(YXmlItem& item)
{
    item.SetAttribute("value", shapePosition);
    item.SetAttribute("Smoothness", smoothness);
    item.SetAttribute("EnvelopeDepth", envelopeDepth);
    YStoreContext envelope{1, item.GetOrAddSubItem("Envelope")};
    // Emptied before writing, so children left by an earlier save cannot mix with the new ones.
    // The step and transform sub-items are treated the same way.
    envelope.item->RemoveAllSubItems();
    customShape.Store(envelope);
    YStoreContext steps{1, item.GetOrAddSubItem("Step")};
    steps.item->RemoveAllSubItems();
    StoreSteps(steps);
    YStoreContext element{1, &item};
    StoreTransformations(element);
}

bool YSignalGenerator::Load(YXmlItem& item)
{
    // The audio thread's requested renders wait (they try the lock) until the settings are complete.
    YLocker locker(*m_lock);
    // Cleared whatever the mode is. Only the harmonics settings read a path again, so loading any
    // other mode leaves it empty.
    sampleFilePath = YString();
    // An element without "Mode" loads as the normal mode, and one without "Normalize" loads as
    // normalized.
    mode = item.HasAttribute("Mode") ? ParseMode(item.GetAttribute()) : ModeNormal;
    normalize = ReadInteger(item, "Normalize", 1) != 0;
    if (mode == ModeHarmonics)
    {
        // A missing sub-item is added even while loading, so Load can modify the element it reads.
        // The reads below then find nothing and use their own rules for missing values.
        YStoreContext harmonics{0, item.GetOrAddSubItem("Harmonics")};
        // The tables go first: they set harmonicCount, which StoreHarmonicsSettings uses as the
        // length of the sample spectrum.
        StoreHarmonicsTables(harmonics);
        StoreHarmonicsSettings(harmonics);
    }
    else
    {
        // Missing values are not treated alike here: smoothness, shape position, envelope and
        // steps keep what the generator had, while the envelope depth goes back to 0.
        ReadClamped(item, "Smoothness", smoothness, 0.0, 1.0);
        double position = 0.0;
        if (ReadNumber(item, "value", position))
        {
            // The upper limit is the index of the last of the sixteen named shapes.
            shapePosition = std::clamp(position, 0.0, 15.0);
        }
        envelopeDepth = ReadOrDefault(item, "EnvelopeDepth", 0.0, 0.0, 1.0);
        if (YXmlItem* envelope = item.FindSubItem("Envelope"))
        {
            YStoreContext envelopeContext{0, envelope};
            customShape.Store(envelopeContext);
        }
        if (YXmlItem* steps = item.FindSubItem("Step"))
        {
            YStoreContext stepsContext{0, steps};
            StoreSteps(stepsContext);
        }
        YStoreContext element{0, &item};
        StoreTransformations(element);
    }
    YStoreCurrentPreset(currentPreset, YStoreContext{0, &item});
    // Emptied before the render, so nothing they held under the previous settings can enter it.
    sourceSample.Clear();
    periodSample.Clear();
    // One render, from the whole settings: no table made from half of them is ever published.
    return Render();
}

void YSignalGenerator::StoreSteps(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    if (storing)
    {
        const int32_t count = std::clamp(stepCount, 1, kMaxSteps);
        // Loading reads exactly this many items and types, so numbered attributes beyond the count
        // are ignored.
        item.SetAttributeInt("StepItemCount", count);
        item.SetAttribute("StepDepth", stepDepth);
        // Only the unusual value is written: a missing "StepBaseLowest" loads as true and a
        // missing "StepQuantization" as 1.
        if (stepBaseLowest)
        {
            item.RemoveAttribute("StepBaseLowest");
        }
        else
        {
            item.SetAttributeInt("StepBaseLowest", 0);
        }
        if (stepQuantization == 1)
        {
            item.RemoveAttribute("StepQuantization");
        }
        else
        {
            item.SetAttributeInt("StepQuantization", stepQuantization);
        }
        for (int32_t k = 0; k < count; ++k)
        {
            item.SetAttributeFloat(Numbered("Item", k), stepValues[k]);
        }
        for (int32_t k = 0; k < count; ++k)
        {
            item.SetAttributeInt(Numbered("Types", k), stepTypes[k]);
        }
        return;
    }
    // Counts and step types index tables: they are clamped to what the tables hold.
    stepCount = int32_t(std::clamp<int64_t>(ReadInteger(item, "StepItemCount", stepCount), 1, kMaxSteps));
    ReadClamped(item, "StepDepth", stepDepth, 0.0, 1.0);
    stepBaseLowest = ReadInteger(item, "StepBaseLowest", 1) != 0;
    // At least 1, and small enough that the cast to int32_t cannot overflow.
    stepQuantization = int32_t(std::clamp<int64_t>(ReadInteger(item, "StepQuantization", 1), 1, 0x7fffffff));
    // Only the first stepCount entries are replaced; later ones keep their values. An entry
    // without attributes becomes value 0 with type 0.
    for (int32_t k = 0; k < stepCount; ++k)
    {
        stepValues[k] = float(ReadOrDefault(item, Numbered("Item", k), 0.0, -1.0, 1.0));
        // Clamped as 64-bit and narrowed afterwards: a stored 256 becomes the last shape, where
        // narrowing first would wrap it to 0.
        stepTypes[k] =
            uint8_t(std::clamp<int64_t>(ReadInteger(item, Numbered("Types", k), 0), 0, kStepShapeCount - 1));
    }
}

void YSignalGenerator::StoreTransformations(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    Transformations& t = transformations;
    // Found or added in both directions, before the branch. The custom sample is not kept in here
    // but directly under the parent item.
    YXmlItem& operations = *item.GetOrAddSubItem("Operations");
    // Entry i of this array belongs to entry i of names. Both directions walk the pair, so a
    // reordering has to change both.
    double* const values[] = {&t.phase, &t.skew, &t.fullSkew, &t.halve};
    const char* const names[] = {"Phase", "Skew", "FullSkew", "Halve"};
    if (storing)
    {
        for (int i = 0; i < 4; ++i)
        {
            // A value this close to 0 is left out, and loading gives 0 for a missing one.
            WriteOptional(operations, names[i], *values[i], std::fabs(*values[i]) >= 1e-20);
        }
        WriteFlag(operations, "TransformEnable", t.transformEnable);
        WriteFlag(operations, "AmplitudeTransformEnable", t.amplitudeTransformEnable);
        // Harmonic h lives in slot h - 2: "Harmonic2" is slot 0 and "Harmonic8" is slot 6. The
        // fundamental is stored on its own below.
        for (int32_t h = 2; h <= 8; ++h)
        {
            const double weight = t.harmonicWeight[h - 2];
            const double phase = t.harmonicPhase[h - 2];
            WriteOptional(operations, Numbered("Harmonic", h), weight, std::fabs(weight) >= 1e-20);
            WriteOptional(operations, Numbered("HarmonicPhase", h), phase, std::fabs(phase) >= 1e-20);
        }
        // The neutral value is 1 here, so a fundamental of 0 is written. Doubles next to 1 lie
        // about 1e-16 apart, so in effect only exactly 1 is left out.
        WriteOptional(operations, "Fundamental", t.fundamental, std::fabs(t.fundamental - 1.0) >= 1e-20);

        // There is no flag for the sample: the presence of the sub-item switches it on when
        // loaded. An enabled sample with a depth of 1e-8 or less is therefore saved as switched
        // off.
        if (customSampleEnabled && customSampleDepth > 1e-8)
        {
            YXmlItem& sample = *item.GetOrAddSubItem("CustomSample");
            sample.SetAttribute("Depth", customSampleDepth);
            sample.SetBinaryData(GetCustomSample(), int32_t(kSize * sizeof(float)), true);
        }
        else
        {
            // A block left from an earlier save would switch the sample on again when loaded.
            item.RemoveSubItems("CustomSample");
        }

        YStoreContext transform{1, operations.GetOrAddSubItem("Transform")};
        transform.item->RemoveAllSubItems();
        // Both curves are stored even when their enable flags are off, so their form survives a
        // save and load.
        t.transform.Store(transform);
        YStoreContext amplitude{1, operations.GetOrAddSubItem("AmplitudeTransform")};
        amplitude.item->RemoveAllSubItems();
        t.amplitudeTransform.Store(amplitude);
        return;
    }

    // The transformations take any finite value: the render wraps or limits every position they give.
    for (int i = 0; i < 4; ++i)
    {
        *values[i] = ReadOrDefault(operations, names[i], 0.0, -1e6, 1e6);
    }
    t.transformEnable = ReadInteger(operations, "TransformEnable", 0) != 0;
    t.amplitudeTransformEnable = ReadInteger(operations, "AmplitudeTransformEnable", 0) != 0;
    for (int32_t h = 2; h <= 8; ++h)
    {
        t.harmonicWeight[h - 2] = ReadOrDefault(operations, Numbered("Harmonic", h), 0.0, -1e6, 1e6);
        t.harmonicPhase[h - 2] = ReadOrDefault(operations, Numbered("HarmonicPhase", h), 0.0, -1e6, 1e6);
    }
    t.fundamental = ReadOrDefault(operations, "Fundamental", 1.0, -1e6, 1e6);

    if (YXmlItem* sample = item.FindSubItem("CustomSample"))
    {
        customSampleEnabled = true;
        // A missing "Depth" keeps the depth the generator already had.
        ReadClamped(*sample, "Depth", customSampleDepth, 0.0, 1.0);
        // Decoded aside first: a short block throws "Value doesn't have correct format." and leaves the
        // custom sample as it was.
        std::vector<float> block(kSize);
        // An exception from here passes through Load, so the steps after this one, the render
        // included, do not run.
        sample->GetBinaryData(block.data(), int32_t(block.size() * sizeof(float)), true, 0);
        // Fetched only once the decoding has succeeded. Non-finite samples become 0 one by one,
        // and the rest of the block is kept.
        float* target = EditCustomSample();
        for (int32_t n = 0; n < kSize; ++n)
        {
            target[n] = std::isfinite(block[n]) ? block[n] : 0.0f;
        }
    }
    else
    {
        // Only the switch and the depth are reset; the sample table itself is not touched.
        customSampleEnabled = false;
        customSampleDepth = 0;
    }

    // A missing curve leaves the present one in place, unlike the numbers above, which fall back
    // to their defaults.
    if (YXmlItem* transform = operations.FindSubItem("Transform"))
    {
        YStoreContext transformContext{0, transform};
        t.transform.Store(transformContext);
    }
    if (YXmlItem* amplitude = operations.FindSubItem("AmplitudeTransform"))
    {
        YStoreContext amplitudeContext{0, amplitude};
        t.amplitudeTransform.Store(amplitudeContext);
    }
}

void YSignalGenerator::StoreHarmonicsTables(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    if (storing)
    {
        const int32_t count = std::clamp(harmonicCount, 0, kCount);
        item.SetAttributeInt("Count", count);
        // Just the first count values of each table are written, so a load needs "Count" to know
        // how many floats to take.
        item.GetOrAddSubItem("Magnitudes")->SetBinaryData(magnitudes, count * int32_t(sizeof(float)), true);
        item.GetOrAddSubItem("Phases")->SetBinaryData(phases, count * int32_t(sizeof(float)), true);
        return;
    }
    // Clamped before any table is filled, because it is the number of floats written into
    // magnitudes and phases. A missing count keeps the current one.
    harmonicCount = int32_t(std::clamp<int64_t>(ReadInteger(item, "Count", harmonicCount), 0, kCount));
    // The presence of "Magnitudes" selects the layout. Without it the values come one by one from
    // the older names X0, X1 ... and Y0, Y1 ...
    if (YXmlItem* block = item.FindSubItem("Magnitudes"))
    {
        LoadFloatBlock(*block, magnitudes, harmonicCount);
        // A missing "Phases" is added as an empty sub-item, so both tables take the same route
        // through LoadFloatBlock.
        LoadFloatBlock(*item.GetOrAddSubItem("Phases"), phases, harmonicCount);
    }
    else
    {
        LoadNumberedValues(item, "X", magnitudes, harmonicCount);
        LoadNumberedValues(item, "Y", phases, harmonicCount);
    }
    // Runs for both layouts, since neither reader limits magnitudes to 0 .. 1 and a raw block can
    // hold any bit pattern.
    SanitizeSpectrum(magnitudes, phases, harmonicCount);
}

void YSignalGenerator::StoreHarmonicsSettings(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    const bool storing = context.IsStoring();
    // Paired with postNames by position, for saving and for loading.
    double* const post[] = {&sharpen, &noise, &clean, &compress, &harmonize};
    const char* const postNames[] = {"PostProcess.Sharpen", "PostProcess.Noise", "PostProcess.Clean",
                                     "PostProcess.Compress", "PostProcess.Harmonize"};
    // When loading, this is the count just read by StoreHarmonicsTables, which has to be called
    // before this method.
    const int32_t count = std::clamp(harmonicCount, 0, kCount);
    if (storing)
    {
        item.SetAttribute("Harmonicity", harmonicity);
        item.SetAttribute("Slope", slope);
        item.SetAttribute("Fullness", fullness);
        item.SetAttribute("FundamentalMinimum", fundamentalMinimum);
        item.SetAttribute("Seed", YString::FromUnsigned(seed));
        item.SetAttribute("SampleRatio", sampleRatio);
        item.SetAttribute("SamplePosition", samplePosition);
        // The neutral averaging is 1, so that value is left out and is the fallback on load.
        WriteOptional(item, "SampleAveraging", sampleAveraging, std::fabs(sampleAveraging - 1.0) >= 1e-20);
        item.SetAttribute("DetectionMode", GetHarmonicDetectionModeName(detectionMode));
        item.SetAttribute("SampleFilePath", sampleFilePath);
        WriteFlag(item, "SampleAvailable", sampleAvailable != 0);
        if (sampleAvailable != 0)
        {
            item.GetOrAddSubItem("SampleMagnitudes")
                ->SetBinaryData(sampleMagnitudes, count * int32_t(sizeof(float)), true);
            item.GetOrAddSubItem("SamplePhases")
                ->SetBinaryData(samplePhases, count * int32_t(sizeof(float)), true);
        }
        else
        {
            // Removed so that the element does not carry an old spectrum next to a missing
            // "SampleAvailable".
            item.RemoveSubItems("SampleMagnitudes");
            item.RemoveSubItems("SamplePhases");
        }
        for (int i = 0; i < 5; ++i)
        {
            WriteOptional(item, postNames[i], *post[i], std::fabs(*post[i]) >= 1e-20);
        }
        return;
    }
    ReadClamped(item, "Harmonicity", harmonicity, -1.0, 1.0);
    ReadClamped(item, "Slope", slope, -1.0, 1.0);
    ReadClamped(item, "Fullness", fullness, 0.0, 1.0);
    ReadClamped(item, "FundamentalMinimum", fundamentalMinimum, 0.0, 1.0);
    // A missing seed keeps the current one; the detection mode below follows the same rule.
    if (item.HasAttribute("Seed"))
    {
        seed = item.GetAttribute().ToUnsigned();
    }
    ReadClamped(item, "SampleRatio", sampleRatio, 0.0, 1.0);
    ReadClamped(item, "SamplePosition", samplePosition, 0.0, 1.0);
    // Averaging is bounded by the sample's length anyway; the limit only keeps the number sane.
    sampleAveraging = ReadOrDefault(item, "SampleAveraging", 1.0, 0.0, 1e6);
    if (item.HasAttribute("DetectionMode"))
    {
        detectionMode = ParseHarmonicDetectionMode(item.GetAttribute());
    }
    sampleFilePath = item.GetAttribute("SampleFilePath", YString());
    // Any non-zero number counts as available and is normalized to 1: a stored 5 gives 1.
    sampleAvailable = ReadInteger(item, "SampleAvailable", 0) != 0 ? 1 : 0;
    // The whole tables are cleared, not just the first count entries, so nothing of an earlier
    // sample remains past the count or when a block is missing.
    std::fill(std::begin(sampleMagnitudes), std::end(sampleMagnitudes), 0.0f);
    std::fill(std::begin(samplePhases), std::end(samplePhases), 0.0f);
    if (sampleAvailable != 0)
    {
        if (YXmlItem* block = item.FindSubItem("SampleMagnitudes"))
        {
            LoadFloatBlock(*block, sampleMagnitudes, count);
        }
        if (YXmlItem* block = item.FindSubItem("SamplePhases"))
        {
            LoadFloatBlock(*block, samplePhases, count);
        }
        SanitizeSpectrum(sampleMagnitudes, samplePhases, count);
    }
    // Only the first entry, the sharpening, may be negative (-1 .. 1); the other four are held to
    // 0 .. 1. A missing entry resets to 0.
    for (int i = 0; i < 5; ++i)
    {
        *post[i] = ReadOrDefault(item, postNames[i], 0.0, i == 0 ? -1.0 : 0.0, 1.0);
    }
}

// YModulationPluginBaseT: bodies of the LFO override, sampling, transition smoothing and shape storage.
#pragma once

#include "core/YException.h"
#include "core/sync/YLocker.h"
#include "dsp/vector/YRepeatedSum.h"
#include "effectbase/editors/graphs/YSignalGeneratorEditor.h"
#include "product/YModulationPluginBaseT.h"
#include "product/YModulationPluginBase_NoSignalGeneratorTImpl.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

#include <cmath>

template <class TSync>
YModulationPluginBaseT<TSync>::YModulationPluginBaseT()
{
    m_shapePresets.SetFamily(&m_shapePresetOwner, "YSignalGenerator", nullptr);
    // The shape renders on the audio thread (an edit of its host parameters) from the first block on.
    m_shape.PrepareRendering();
}

template <class TSync>
YModulationPluginBaseT<TSync>::~YModulationPluginBaseT() = default;

template <class TSync>
void YModulationPluginBaseT<TSync>::RandomizeShape(void* presets, bool)
{
    // Without presets (or a module to find their file in) the shape stays as it is.
    YGuard("YModulationPluginBaseT::RandomizeShape", [&]
           { static_cast<YPresetManagerT<YSignalGeneratorPresetOwner>*>(presets)->RandomizeFromPresets(); });
}

template <class TSync>
void YModulationPluginBaseT<TSync>::SetupModulationParameters(int32_t rateIndex, int32_t syncIndex,
                                                              YPluginParameterDescriptor* override,
                                                              double minimum, double maximum,
                                                              double defaultRate)
{
    this->SetupRateParameter(rateIndex, syncIndex, minimum, maximum, defaultRate);
    if (this->info.subObjects != nullptr && this->info.subObjectCount > 0)
    {
        YPluginSubObject& shape = this->info.subObjects[0];
        shape.kind = YPluginSubObject::Kind::SignalGenerator;
        // Published under "Shape"; without a store function the description storage leaves it to
        // StoreParameters, which keeps it under "shape".
        shape.name = "Shape";
        shape.object = &m_shape;
        shape.store = nullptr;
        // The plug-in's randomiser draws the shape from the shape presets (as often as the product's
        // weight says).
        shape.presets = &m_shapePresets;
        shape.randomize = &RandomizeShape;
    }
    m_override = override;
    if (override == nullptr)
        return;
    override->SetNumber(
        "LFO override", "LFOOverride",
        "<name>LFO override</name> lets you control the modulation value directly, instead of "
        "the LFO. Values below -1 disable the override.",
        "", &FormatOverride, -1.1, 1.0, -1.1);
    override->orderKey = 805;
    override->SetFlag(YPluginParameterDescriptor::FlagRandomize, false);
}

template <class TSync>
YString YModulationPluginBaseT<TSync>::FormatOverride(YPluginParameterDescriptor& description,
                                                      const YString& typed)
{
    if (!typed.IsEmpty())
    {
        const double value = typed.ToDouble();
        if (!std::isnan(value))
        {
            description.number.value = value;
            description.ClampValue();
        }
        return YString();
    }
    if (description.number.value < -1.0)
        return YString("Off");
    return YString::FromDouble(description.number.value, 4);
}

template <class TSync>
int32_t YModulationPluginBaseT<TSync>::Prepare(int32_t channels, double rate)
{
    Base::Prepare(channels, rate);
    const bool valid = rate >= 1.0 && std::isfinite(rate);
    // The records start anew, so what they deferred is dropped.
    for (DeferredTail& tail : m_deferredTails)
        tail.hold.reset();
    for (YLFOTransitionRecord& record : m_transitions)
    {
        record = YLFOTransitionRecord();
        record.inverseLength = valid ? 1.0 / rate : 0.0;
        record.length = valid ? int32_t(rate > 2147483647.0 ? 2147483647.0 : rate) : 0;
    }
    const int32_t capacity = this->GetMaximumSubBlock();
    if (m_capacity != capacity || m_outputs.data() == nullptr)
    {
        m_outputs.Assign(2 * size_t(capacity));
        m_capacity = capacity;
    }
    return 0;
}

template <class TSync>
void YModulationPluginBaseT<TSync>::ShapeChanged()
{
}

template <class TSync>
void YModulationPluginBaseT<TSync>::AttachEditor(void** editor_)
{
    Base::AttachEditor(editor_);
    m_shapeEditor = nullptr;
    YControl* root = this->GetEditorRoot();
    if (root == nullptr)
        return;
    auto* shapeEditor =
        new YSignalGeneratorEditor(root, YString("signaleditor"), &m_shape, this->GetEditorMode(), 1);
    m_shapeEditor = shapeEditor;
    shapeEditor->OnChange.AddHandler(this, &YModulationPluginBaseT::OnShapeEdited);
    shapeEditor->SetHelp(YTranslate("<name>Signal graph</name> defines low frequency oscillator shape."));
    root->SetClientControl(shapeEditor);
}

template <class TSync>
void YModulationPluginBaseT<TSync>::DetachEditor()
{
    m_shapeEditor = nullptr;
    Base::DetachEditor();
}

template <class TSync>
void YModulationPluginBaseT<TSync>::OnShapeEdited(YOnNotifyParams*)
{
    ShapeChanged();
    this->MarkDescriptionsChanged();
    Base::Update();
}

template <class TSync>
bool YModulationPluginBaseT<TSync>::StoreParameters(YXmlItem& item)
{
    const bool result = YPlugin::StoreParameters(item);
    m_shape.Save(*item.GetOrAddSubItem("shape"));
    return result;
}

template <class TSync>
bool YModulationPluginBaseT<TSync>::LoadParameters(YXmlItem& item)
{
    YTryLocker lock(this->synchronizer);
    if (YXmlItem* shape = item.FindSubItem("shape"))
        m_shape.Load(*shape);
    else
    {
        m_shape.envelopeDepth = 0.0;
        if (item.HasAttribute("shape"))
        {
            const double position = item.GetAttribute().ToDouble();
            if (!std::isnan(position))
                m_shape.shapePosition = position < 0.0 ? 0.0 : (position > 15.0 ? 15.0 : position);
        }
        m_shape.Render();
    }
    return YPlugin::LoadParameters(item);
}

template <class TSync>
float* YModulationPluginBaseT<TSync>::SampleLFO(const float* table, double phase, int32_t channel,
                                                const double* increment, int32_t samples,
                                                YLFOTransitionRecord* records, float* output)
{
    float* out = output != nullptr ? output : m_outputs.data();
    if (out == nullptr || samples <= 0)
        return out;
    if (m_overrideActive)
    {
        float value = float(m_overrideStart);
        if (std::fabs(m_overrideSlope) < 1e-20)
        {
            for (int32_t i = 0; i < samples; ++i)
                out[i] = value;
            return out;
        }
        const float slope = float(m_overrideSlope);
        for (int32_t i = 0; i < samples; ++i)
        {
            out[i] = value;
            value += slope;
        }
        return out;
    }
    // The table read as ReadLFOTable reads it, at the phase stepped one addition a sample.
    const double dq = LFOIncrement(increment);
    YTableSweep::Read(out, table, YSignalGenerator::kTableSize, LFOPhase(phase), dq, samples);
    const YPluginHostContext* context = this->info.contextInUse;
    if (context == nullptr || context->smoothing)
    {
        // Without a glide the own record takes only the block's last two samples: they wait in its tail, as
        // AdvanceLFO leaves them, so that the block's table stays held for the next block.
        if (records == nullptr && samples >= 2 && !m_shapeChanged && !m_transitions[channel & 7].pending &&
            m_transitions[channel & 7].remaining <= 0 &&
            DeferTail(m_deferredTails[channel & 7], table, phase, dq, samples))
            return out;
        if (records == nullptr)
            CompleteTail(channel);
        YLFOTransitionRecord& record = records != nullptr ? records[channel] : m_transitions[channel & 7];
        if (m_shapeChanged)
            record.pending = true;
        SmoothTransition(record, out, samples);
    }
    return out;
}

template <class TSync>
bool YModulationPluginBaseT<TSync>::SampleLFOEvery(const float* table, double phase, int32_t channel,
                                                   const double* increment, int32_t samples, int32_t first,
                                                   int32_t interval, float* output)
{
    if (output == nullptr || samples <= 0 || m_overrideActive)
        return false;
    const YPluginHostContext* context = this->info.contextInUse;
    const bool smoothing = context == nullptr || context->smoothing;
    YLFOTransitionRecord& record = m_transitions[channel & 7];
    // A glide adds to the samples one after another from the first: SampleLFO reads them all then.
    if (smoothing && (m_shapeChanged || record.pending || record.remaining > 0))
        return false;
    // Without a glide the record only takes the block's last two samples. They replace what an earlier
    // block left for later, so that is never read: the block's are left to the tail as AdvanceLFO leaves
    // them, the tail holding the block's table (which then serves the next block). A single sample, or a
    // render since the caller's reader, has them read and taken now.
    const bool deferred =
        smoothing && samples >= 2 &&
        DeferTail(m_deferredTails[channel & 7], table, phase, LFOIncrement(increment), samples);
    if (smoothing && !deferred)
        CompleteTail(channel);
    YTableSweep::ReadEvery(output, table, YSignalGenerator::kTableSize, LFOPhase(phase),
                           LFOIncrement(increment), samples, first, interval, smoothing && !deferred);
    if (smoothing && !deferred)
        SmoothTransition(record, output, samples);
    return true;
}

template <class TSync>
void YModulationPluginBaseT<TSync>::AdvanceLFOGeneral(const float* table, double phase, int32_t channel,
                                                      const double* increment, int32_t samples,
                                                      YLFOTransitionRecord* records)
{
    if (samples <= 0 || m_overrideActive)
        return;
    const YPluginHostContext* context = this->info.contextInUse;
    if (context != nullptr && !context->smoothing)
        return;
    YLFOTransitionRecord& record = records != nullptr ? records[channel] : m_transitions[channel & 7];
    if (m_shapeChanged || record.pending || record.remaining > 0)
    {
        SampleLFO(table, phase, channel, increment, samples, records, nullptr);
        return;
    }
    const double dq = LFOIncrement(increment);
    if (records == nullptr)
    {
        DeferredTail& tail = m_deferredTails[channel & 7];
        // A block of two samples or more writes both of the record's samples: what an earlier block left
        // for later is never read. The block's table is the shape's published one unless a render came
        // between the caller's reader and here; then the samples are worked out now.
        if (samples >= 2)
        {
            if (DeferTail(tail, table, phase, dq, samples))
                return;
        }
        else if (tail.hold.has_value())
            CompleteHeldTail(tail, record);
    }
    WriteTail(record, table, phase, dq, samples);
}

template <class TSync>
bool YModulationPluginBaseT<TSync>::DeferTail(DeferredTail& tail, const float* table, double phase, double dq,
                                              int32_t samples)
{
    if (!tail.hold.has_value() || tail.hold->Get() != table)
        tail.hold.emplace(m_shape);
    if (tail.hold->Get() != table)
    {
        tail.hold.reset();
        return false;
    }
    tail.phase = phase;
    tail.increment = dq;
    tail.samples = samples;
    return true;
}

template <class TSync>
void YModulationPluginBaseT<TSync>::WriteTail(YLFOTransitionRecord& record, const float* table, double phase,
                                              double dq, int32_t samples)
{
    // Without a glide the record keeps the block's last two samples: the phase steps as the sample loop
    // steps it, so they come out bit for bit.
    double q = YRepeatedSum::Advance(LFOPhase(phase), dq, samples - 2);
    if (samples == 1)
    {
        record.previous2 = record.previous1;
        record.previous1 = ReadLFOTable(table, q);
        return;
    }
    record.previous2 = ReadLFOTable(table, q);
    q += dq;
    record.previous1 = ReadLFOTable(table, q);
}

template <class TSync>
void YModulationPluginBaseT<TSync>::SmoothTransition(YLFOTransitionRecord& record, float* x, int32_t n)
{
    if (n < 1)
        return;
    if (record.pending)
    {
        record.pending = false;
        const float jump = 2.0f * record.previous1 - record.previous2 - x[0];
        record.step = float(-double(jump) * record.inverseLength);
        record.offset = jump + record.step;
        record.remaining = record.length;
    }
    if (record.remaining > 0)
    {
        const int32_t k = record.remaining < n ? record.remaining : n;
        for (int32_t i = 0; i < k; ++i)
        {
            x[i] += record.offset;
            record.offset += record.step;
        }
        record.remaining -= k;
        if (record.remaining < 1)
        {
            record.offset = 0.0f;
            record.step = 0.0f;
        }
    }
    if (n == 1)
    {
        record.previous2 = record.previous1;
        record.previous1 = x[0];
        return;
    }
    record.previous2 = x[n - 2];
    record.previous1 = x[n - 1];
}

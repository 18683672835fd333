// YModulationPluginBaseT: the LFO of a modulation effect: its shape, override and per-channel sampling.
#pragma once

#include "core/containers/YZeroedArray.h"
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/vector/YTableSweep.h"
#include "effectbase/presets/YDSPPresetOwners.h"
#include "gui/controls/YControlEvents.h"
#include "presets/YPresetManagerT.h"
#include "product/YModulationPluginBase_NoSignalGeneratorT.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

// One channel's glide after an LFO shape edit: the output moves from where the old shape would have
// continued to the new shape over `length` samples (one second).
struct YLFOTransitionRecord
{
    float previous1 = 0.0f; // last output sample of the previous block
    float previous2 = 0.0f; // the one before it
    float offset = 0.0f;    // correction added to the next sample
    float step = 0.0f;      // change of the correction per sample
    bool pending = false;   // a glide starts with the next block
    int32_t remaining = 0;  // samples left of the running glide
    double inverseLength = 1.0 / 44100.0;
    int32_t length = 44100;
};

// The upper modulation base: the LFO shape (a YSignalGenerator table of 8192 samples and two guards),
// the "LFO override" parameter that replaces the LFO by a ramped constant, the rendering of one channel
// of LFO samples (SampleLFO) with its transition smoothing, and the storage of the shape.
//
// Threads as the lower base. UpdateOverride and SampleLFO run on the audio thread: they allocate
// nothing and never wait (a pending shape render happens in UpdateOverride only when the generator's lock
// is free, at most once per host block, with the shape's costly curves made off the audio thread). The caller
// reads the shape through a table held for the block (HoldBlockTable), taken after UpdateOverride, so a block
// never sees a half-rendered table.
template <class TSync>
class YModulationPluginBaseT : public YModulationPluginBase_NoSignalGeneratorT<TSync>
{
public:
    using Base = YModulationPluginBase_NoSignalGeneratorT<TSync>;

    YModulationPluginBaseT();
    ~YModulationPluginBaseT() override;

    // The parameters (YPlugin), then the generator's settings in the sub-item "shape". Answers false.
    bool StoreParameters(YXmlItem& item) override;
    // Under the processing lock: the generator from the sub-item "shape", or, in a state of the older
    // layout, envelope depth 0 and the shape position from the attribute "shape" (kept within 0 ... 15);
    // then the parameters (YPlugin). Throws what the generator's Load throws. Answers false.
    bool LoadParameters(YXmlItem& item) override;
    // The lower base's caption buttons, then the LFO shape editor "signaleditor" over the shape itself,
    // which takes the room the parameter panels leave in the editor. Main thread.
    void AttachEditor(void** editor) override;
    // Forgets the editor and the shape editor (the editor's controls own it).
    void DetachEditor() override;
    // The lower base's Prepare, the transition records for one second at the rate, and the output
    // buffers for the largest sub-block (GetMaximumSubBlock). Answers 0.
    int32_t Prepare(int32_t channels, double sampleRate) override;
    // Hook after the shape was edited. Nothing.
    virtual void ShapeChanged();

    // Rate and sync parameters (SetupRateParameter), the "Shape" sub-object (sub-object 0, which the
    // derived class has placed in the description block), and, when given, the "LFO override" description
    // (-1.1 ... 1, below -1 off, automation number 805). Constructor only.
    void SetupModulationParameters(int32_t rateIndex, int32_t syncIndex, YPluginParameterDescriptor* override,
                                   double minimum, double maximum, double defaultRate);

    // Once per block, first: host sync of rate and phase, the override ramp of this block (its previous
    // value follows), and, while the override is off, a pending shape render (ShapeChangedInBlock).
    // Audio thread; inline, as every block starts with it.
    void UpdateOverride(const YHostTransport& transport, int32_t samples)
    {
        this->ApplyHostSync(transport);
        m_overrideActive = false;
        if (m_override != nullptr)
        {
            const double v = m_override->number.value;
            const double p = m_override->number.previous;
            if (std::fabs(v - p) < 1e-20 || samples <= 0)
            {
                m_overrideStart = v;
                m_overrideSlope = 0.0;
            }
            else
            {
                m_overrideStart = p;
                m_overrideSlope = (v - p) / double(samples);
                m_override->number.previous = v;
            }
            m_overrideActive = !(m_overrideStart < -1.0);
            if (m_overrideActive)
            {
                // Shape edits wait until the override is released.
                m_shapeChanged = false;
                return;
            }
        }
        // Most blocks have no edit to render, and a host block's sub-blocks update the shape once, in the
        // first that finds an edit (UpdateInBlock). Before a render the deferred samples are worked out, so
        // that the render finds its back table free as it would without them.
        m_shapeChanged = false;
        const uint32_t block = HostBlockNumber();
        if (!m_shape.UpdateDue(block))
            return;
        // The last block's table is let go as well.
        m_blockTable.reset();
        for (int32_t c = 0; c < 8; ++c)
            CompleteTail(c);
        m_shapeChanged = m_shape.UpdateInBlock(block);
    }

    // The shape's table for this block (kTableLength samples), after UpdateOverride: held, as a
    // YSignalGenerator::TableReader holds it, until EndBlockTable or the next render UpdateOverride may
    // run. A table still published and held from the last block serves again, so that the usual block
    // takes no reader's count and gives none back. Audio thread.
    const float* HoldBlockTable()
    {
        if (!m_blockTable.has_value() || m_blockTable->Get() != m_shape.GetTable())
        {
            m_blockTable.reset();
            m_blockTable.emplace(m_shape);
        }
        return m_blockTable->Get();
    }
    // At the end of the block (after AdvanceLFO): the table stays held for the next block only where the
    // first channel's deferred tail holds it too, so that between blocks no table is held that the tails
    // do not hold (a render always finds a back table free). Audio thread.
    void EndBlockTable()
    {
        const DeferredTail& tail = m_deferredTails[0];
        if (m_blockTable.has_value() && !(tail.hold.has_value() && tail.hold->Get() == m_blockTable->Get()))
            m_blockTable.reset();
    }

    // Renders `samples` LFO samples (-1 ... 1) of channel `channel` (0 ... 7) into `output` (null: the
    // base's first buffer, which holds the largest sub-block) and returns it. While the override is active
    // the output is its ramp; otherwise the table `table` (kTableLength samples, from the block's
    // TableReader) is read from `phase` (its fraction) on by `*increment` per sample, with linear
    // interpolation, then smoothed by the channel's transition record (of `records`, else the base's own)
    // unless the effect base switched smoothing off (without a glide, the own record's last two samples
    // wait as AdvanceLFO leaves them). The table index stays within 0 ... 8193 for every phase and
    // increment. Audio thread.
    float* SampleLFO(const float* table, double phase, int32_t channel, const double* increment,
                     int32_t samples, YLFOTransitionRecord* records, float* output);
    // SampleLFO with the base's own transition record into `output`, for a reader of samples first,
    // first + interval, ... only: with no override and no glide under way, only those samples are read
    // (SampleLFO's bits; the record left as SampleLFO leaves it, its last two samples deferred as
    // AdvanceLFO defers them) and the answer is true; else nothing is done and the answer is false.
    bool SampleLFOEvery(const float* table, double phase, int32_t channel, const double* increment,
                        int32_t samples, int32_t first, int32_t interval, float* output);
    // Leaves channel `channel`'s transition record as SampleLFO with the same arguments would, without
    // rendering the block: the samples a caller does not read. While a glide runs or starts it renders
    // into the base's first buffer. For the base's own records (`records` null) and a table of the shape,
    // the last two samples are only worked out when something reads the record (GetTransition, the next
    // SampleLFO or AdvanceLFO, a render of the shape by UpdateOverride): the table stays held until then,
    // so they come out as they would have now. Audio thread.
    void AdvanceLFO(const float* table, double phase, int32_t channel, const double* increment,
                    int32_t samples, YLFOTransitionRecord* records)
    {
        // The usual block: an own record without a glide and the table already held from an earlier block
        // (no render since) only takes the block over; every other block takes the general path.
        const YPluginHostContext* context = this->info.contextInUse;
        if (samples >= 2 && records == nullptr && !m_overrideActive &&
            (context == nullptr || context->smoothing))
        {
            const YLFOTransitionRecord& record = m_transitions[channel & 7];
            DeferredTail& tail = m_deferredTails[channel & 7];
            if (!m_shapeChanged && !record.pending && record.remaining <= 0 && tail.hold.has_value() &&
                tail.hold->Get() == table)
            {
                tail.phase = phase;
                tail.increment = LFOIncrement(increment);
                tail.samples = samples;
                return;
            }
        }
        AdvanceLFOGeneral(table, phase, channel, increment, samples, records);
    }

    // Corrects one channel's block in place by the record's glide (a pending record starts one) and
    // keeps its last two samples. Nothing for a count below 1.
    static void SmoothTransition(YLFOTransitionRecord& record, float* samples, int32_t count);
    // "Off" below -1, else the value with four decimals; a typed number becomes the value.
    static YString FormatOverride(YPluginParameterDescriptor& description, const YString& typed);
    // The shape record's randomiser: random settings of the shape from the shape presets. Never throws.
    static void RandomizeShape(void* presets, bool withEditor);

    YSignalGenerator& GetShape() { return m_shape; }
    // The LFO shape editor while an editor shows it, else null.
    YControl* GetShapeEditor() const { return m_shapeEditor; }
    // The shape's presets (family "YSignalGenerator", named by the constructor); the shape's editor shows
    // them. Main thread.
    YPresetManagerT<YSignalGeneratorPresetOwner>& GetShapePresets() { return m_shapePresets; }
    bool IsOverrideActive() const { return m_overrideActive; }
    bool ShapeChangedInBlock() const { return m_shapeChanged; }
    // Channel `channel`'s transition record (0 ... 7), its deferred samples worked out first.
    YLFOTransitionRecord& GetTransition(int32_t channel)
    {
        CompleteTail(channel);
        return m_transitions[channel];
    }

protected:
    // The phase read as its fraction and the increment as at most one cycle per sample (no rate can ask
    // for more), so the table index never leaves 0 ... 8193.
    static double LFOPhase(double phase)
    {
        // Inside (0, 1) the fraction is the phase itself (phase - 0 exactly), without a library floor.
        if (phase > 0.0 && phase < 1.0)
            return phase;
        return std::isfinite(phase) ? phase - std::floor(phase) : 0.0;
    }
    // Inline: every block's AdvanceLFO takes it.
    [[gnu::always_inline]] static double LFOIncrement(const double* increment)
    {
        double dq = increment != nullptr && std::isfinite(*increment) ? *increment : 0.0;
        if (!(dq >= 0.0 && dq < 1.0))
            dq -= std::floor(dq);
        return dq;
    }
    // The table read at phase fraction q, linearly between neighbours.
    static float ReadLFOTable(const float* table, double q)
    {
        return YTableSweep::ReadAt(table, YSignalGenerator::kTableSize, q);
    }

    // AdvanceLFO's general path, for every block; AdvanceLFO takes the usual block over itself.
    [[gnu::noinline]] void AdvanceLFOGeneral(const float* table, double phase, int32_t channel,
                                             const double* increment, int32_t samples,
                                             YLFOTransitionRecord* records);
    // Writes the record's last two samples of a block of `samples` (1 or more) read from `table` at the
    // phase fraction of `phase`, stepped by dq (a LFOIncrement) one addition a sample, as SampleLFO's loop
    // steps it: without the glide, the record's state after that block.
    static void WriteTail(YLFOTransitionRecord& record, const float* table, double phase, double dq,
                          int32_t samples);
    // Works out channel `channel`'s deferred samples into its record and lets the held table go; nothing
    // when none is deferred.
    void CompleteTail(int32_t channel)
    {
        DeferredTail& tail = m_deferredTails[channel & 7];
        if (tail.hold.has_value())
            CompleteHeldTail(tail, m_transitions[channel & 7]);
    }

    // The shape editor's change: ShapeChanged, the host hears that the descriptions changed, and the
    // rate is worked out again.
    void OnShapeEdited(YOnNotifyParams* params);
    // The number of the host block this processing call belongs to: the effect base counts them in the
    // context it shares; a DSP object on its own context is called once per host block.
    uint32_t HostBlockNumber()
    {
        const YPluginHostContext* context = this->info.contextInUse;
        return context != &this->info.ownContext ? context->hostBlocks : ++m_ownHostBlocks;
    }

    YSignalGenerator m_shape;
    YControl* m_shapeEditor = nullptr;
    YSignalGeneratorPresetOwner m_shapePresetOwner{&m_shape};
    YPresetManagerT<YSignalGeneratorPresetOwner> m_shapePresets;
    // The two modulation outputs of a sub-block when the caller gives no buffer: zeros until written, and
    // memory only in the pages the sub-blocks reach.
    YZeroedArray<float> m_outputs;
    int32_t m_capacity = 0;
    bool m_shapeChanged = false;
    YLFOTransitionRecord m_transitions[8];
    // A block whose last two samples AdvanceLFO left for later: the shape table it read (held, so that no
    // render writes it meanwhile; empty while nothing is deferred), its phase, increment (a LFOIncrement)
    // and length (2 or more). One per own transition record; declared after m_shape, so they let their
    // tables go before the shape goes.
    struct DeferredTail
    {
        std::optional<YSignalGenerator::TableReader> hold;
        double phase = 0.0;
        double increment = 0.0;
        int32_t samples = 0;
    };
    DeferredTail m_deferredTails[8];
    // The table HoldBlockTable gave the block; after m_shape, so that it goes before the shape.
    std::optional<YSignalGenerator::TableReader> m_blockTable;
    // Holds `table` in the tail and defers a block of `samples` (2 or more) read from `phase` by dq (a
    // LFOIncrement) into it: true; false with nothing held when a render published another table since
    // the caller's reader.
    bool DeferTail(DeferredTail& tail, const float* table, double phase, double dq, int32_t samples);
    static void CompleteHeldTail(DeferredTail& tail, YLFOTransitionRecord& record)
    {
        WriteTail(record, tail.hold->Get(), tail.phase, tail.increment, tail.samples);
        tail.hold.reset();
    }
    // The host blocks counted while the DSP object runs on its own context.
    uint32_t m_ownHostBlocks = 0;
    YPluginParameterDescriptor* m_override = nullptr;
    double m_overrideStart = 0.0;
    double m_overrideSlope = 0.0;
    bool m_overrideActive = false;
};

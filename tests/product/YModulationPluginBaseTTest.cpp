// Tests of the modulation bases: LFO rate, host sync, override, sampling, transition glide, MIDI reset,
// storage.
#include "YQuandelTestSupport.h"
#include "presets/YPresetTestSupport.h"
#include "product/YModulationPluginBaseSyncSimple.h"
#include "product/YParameterPanelFlags.h"
#include "support/YTestText.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace
{
// The smallest effect on the bases: Rate, the three sync parameters and the override.
class YTestModulationEffect : public YModulationPluginBaseSyncSimple
{
public:
    enum
    {
        Rate = 0,
        SyncPanel = 1,
        Override = 4,
        Count = 5,
    };

    YTestModulationEffect()
    {
        info.descriptors = records;
        info.descriptorCount = Count;
        info.subObjects = &shape;
        info.subObjectCount = 1;
        SetupModulationParameters(Rate, SyncPanel, &records[Override], 0.01, 100.0, 4.0);
    }
    void SetupHostSyncParameters() override { m_hostSync.RegisterParameters(&records[m_syncIndex]); }

    YPluginParameterDescriptor records[Count];
    YPluginSubObject shape;
};

struct YPreparedModulation
{
    YPreparedModulation()
    {
        effect.SetHostCallback(reinterpret_cast<intptr_t>(&host), &YRecordingHost::Callback);
        effect.SetMaximumSubBlock(512);
        none.tempo = -1.0;
        none.position = -1.0;
        effect.PrepareAndUpdate(2, 48000.0);
        effect.ProcessUpdate();
        host.Clear();
    }
    // One block's LFO of channel 0, as the product renders it.
    std::vector<float> Block(int n) { return Block(n, none); }
    std::vector<float> Block(int n, const YHostTransport& transport)
    {
        effect.UpdateOverride(transport, n);
        const YSignalGenerator::TableReader reader(effect.GetShape());
        std::vector<float> out(static_cast<size_t>(n));
        const double increment = effect.GetIncrement();
        effect.SampleLFO(reader.Get(), effect.GetPhase(), 0, &increment, n, nullptr, out.data());
        return out;
    }

    YRecordingHost host;
    YTestModulationEffect effect;
    // No host transport.
    YHostTransport none;
};

// Everything a transition record holds for the next block, compared exactly.
std::tuple<float, float, float, float, bool, int32_t> RecordState(const YLFOTransitionRecord& r)
{
    return {r.previous1, r.previous2, r.offset, r.step, r.pending, r.remaining};
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();
} // namespace

TEST(YModulationPluginBaseTTest, TheBaseAnswersItsCommandsAndStartsStill)
{
    YTestModulationEffect effect;
    EXPECT_EQ(effect.Query102(), 1);
    EXPECT_EQ(effect.GetTailSamples(), -1);
    EXPECT_EQ(effect.GetIncrement(), 0.0);
    EXPECT_EQ(YTestText(effect.records[YTestModulationEffect::Rate].id), "rate");
    EXPECT_EQ(effect.shape.object, &effect.GetShape());
    EXPECT_EQ(effect.shape.kind, YPluginSubObject::Kind::SignalGenerator);
    EXPECT_EQ(effect.GetInfo().midiProcessor, &effect.GetMIDIProcessor());
    EXPECT_EQ(effect.GetInfo().flags & ((1u << 6) | (1u << 9)), (1u << 6) | (1u << 9));
    EXPECT_EQ(effect.records[YTestModulationEffect::Override].orderKey, 805);
}

TEST(YModulationPluginBaseTTest, TheRateSetsTheIncrementAndTheAdvance)
{
    YPreparedModulation m;
    EXPECT_NEAR(m.effect.GetIncrement(), 4.0 / 48000.0, 1e-18);
    m.effect.AdvancePhase(6000);
    EXPECT_NEAR(m.effect.GetPhase(), 0.5, 1e-12);
    m.effect.AdvancePhase(12000);
    EXPECT_NEAR(m.effect.GetPhase(), 0.5, 1e-12);
}

TEST(YModulationPluginBaseTTest, HostSyncFollowsTempoAndPosition)
{
    YPreparedModulation m;
    m.effect.GetHostSync().enabled = true;
    m.effect.Update();
    m.effect.ProcessUpdate();
    EXPECT_EQ(m.host.Count(2), 1);
    EXPECT_FALSE(m.effect.records[YTestModulationEffect::Rate].HasFlag(YFlagEnabled));
    YHostTransport transport;
    transport.tempo = 120.0;
    transport.position = 10.0;
    m.effect.UpdateOverride(transport, 256);
    EXPECT_DOUBLE_EQ(m.effect.GetIncrement(), 120.0 / (48000.0 * 240.0) * 4.0);
    EXPECT_DOUBLE_EQ(m.effect.GetPhase(), 10.25);
    // Read as a quarter of the table: the same samples as phase 0.25.
    const std::vector<float> synced = m.Block(64, transport);
    m.effect.SetPhase(0.25);
    m.effect.GetHostSync().enabled = false;
    EXPECT_EQ(m.Block(64), synced);
}

TEST(YModulationPluginBaseTTest, AnUnknownOrBrokenTransportLeavesRateAndPhase)
{
    const struct
    {
        double tempo, position;
        bool rateFollows, phaseFollows;
    } cases[] = {{120.0, 2.0, true, true},       {kNaN, 2.0, false, false},  {kInfinity, 2.0, false, false},
                 {-1.0, 2.0, false, false},      {120.0, kNaN, true, false}, {120.0, -kInfinity, true, false},
                 {120.0, kInfinity, true, false}};
    for (const auto& c : cases)
    {
        YPreparedModulation m;
        m.effect.GetHostSync().enabled = true;
        m.effect.SetPhase(0.125);
        const double before = m.effect.GetIncrement();
        YHostTransport transport;
        transport.tempo = c.tempo;
        transport.position = c.position;
        m.effect.UpdateOverride(transport, 256);
        EXPECT_EQ(m.effect.GetIncrement() != before, c.rateFollows) << c.tempo << " " << c.position;
        EXPECT_EQ(m.effect.GetPhase() != 0.125, c.phaseFollows) << c.tempo << " " << c.position;
    }
}

TEST(YModulationPluginBaseTTest, WithMIDIResetOnlyTheRateFollowsTheHostAndNotesResetThePhase)
{
    YPreparedModulation m;
    m.effect.GetHostSync().enabled = true;
    m.effect.GetMIDIResetProcessor().settings.enabled = true;
    m.effect.GetMIDIResetProcessor().settings.phase = 0.75;
    m.effect.GetMIDIResetProcessor().PublishSettings();
    m.effect.SetPhase(0.3);
    YHostTransport transport;
    transport.tempo = 60.0;
    transport.position = 3.0;
    m.effect.UpdateOverride(transport, 256);
    EXPECT_EQ(m.effect.GetPhase(), 0.3);
    EXPECT_DOUBLE_EQ(m.effect.GetIncrement(), 60.0 / (48000.0 * 240.0) * 4.0);
    YMIDINoteEvent note;
    note.kind = YMIDINoteEvent::KindNoteOn;
    note.note = 60;
    note.value = 0.5;
    m.effect.GetMIDIProcessor().ProcessNoteEvent(note, true);
    EXPECT_EQ(m.effect.GetPhase(), 0.75);
}

TEST(YModulationPluginBaseTTest, TheOverrideStartsOneBlockAfterItLeavesOffAndThenRamps)
{
    YPreparedModulation m;
    YPluginParameterDescriptor& override = m.effect.records[YTestModulationEffect::Override];
    m.Block(64);
    EXPECT_FALSE(m.effect.IsOverrideActive());
    override.number.value = 0.5;
    m.Block(64);
    EXPECT_FALSE(m.effect.IsOverrideActive());
    const std::vector<float> held = m.Block(64);
    EXPECT_TRUE(m.effect.IsOverrideActive());
    EXPECT_EQ(held, std::vector<float>(64, 0.5f));
    override.number.value = 0.7;
    const std::vector<float> ramp = m.Block(64);
    EXPECT_EQ(ramp.front(), 0.5f);
    EXPECT_NEAR(ramp.back(), 0.7 - 0.2 / 64.0, 1e-6);
}

TEST(YModulationPluginBaseTTest, TheTableIndexStaysInsideForAnyPhaseAndIncrement)
{
    const double phases[] = {0.0, 10.25, -3.75, 1e300, -1e300, kNaN, kInfinity};
    const double increments[] = {4.0 / 48000.0, 0.999, 1.5, 1e12, -0.25, kNaN, kInfinity};
    YPreparedModulation m;
    m.effect.UpdateOverride(m.none, 64);
    const YSignalGenerator::TableReader reader(m.effect.GetShape());
    std::vector<float> out(256);
    for (double phase : phases)
        for (double increment : increments)
        {
            m.effect.SampleLFO(reader.Get(), phase, 1, &increment, 256, nullptr, out.data());
            for (float x : out)
                ASSERT_TRUE(x >= -1.0001f && x <= 1.0001f) << phase << " " << increment;
        }
}

TEST(YModulationPluginBaseTTest, AGlideStartsFromTheContinuationOfTheLastTwoSamples)
{
    YLFOTransitionRecord record;
    record.previous2 = 0.4f;
    record.previous1 = 0.5f;
    record.length = 4;
    record.inverseLength = 0.25;
    record.pending = true;
    float x[6] = {};
    YTestModulationEffect::SmoothTransition(record, x, 6);
    const float expected[6] = {0.45f, 0.3f, 0.15f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(x[i], expected[i], 1e-7) << i;
    EXPECT_EQ(record.remaining, 0);
    EXPECT_EQ(record.previous1, x[5]);
}

TEST(YModulationPluginBaseTTest, AShapeEditGlidesUnlessSmoothingIsOffAndWaitsForTheOverride)
{
    for (bool smoothing : {true, false})
    {
        YPreparedModulation m;
        m.effect.GetInfo().contextInUse->smoothing = smoothing;
        m.effect.SetPhase(0.1);
        const std::vector<float> before = m.Block(256);
        m.effect.AdvancePhase(256);
        m.effect.GetShape().shapePosition = 0.0;
        m.effect.GetShape().renderNeeded = true;
        const std::vector<float> after = m.Block(256);
        EXPECT_TRUE(m.effect.ShapeChangedInBlock());
        const float continuation = 2.0f * before[255] - before[254];
        EXPECT_EQ(std::fabs(after[0] - continuation) < 0.01f, smoothing) << after[0] << " " << continuation;
    }
    YPreparedModulation m;
    m.effect.records[YTestModulationEffect::Override].number.value = 0.0;
    m.effect.records[YTestModulationEffect::Override].number.previous = 0.0;
    m.effect.GetShape().renderNeeded = true;
    m.Block(64);
    EXPECT_TRUE(m.effect.GetShape().renderNeeded.load());
}

TEST(YModulationPluginBaseTTest, AHostBlockRendersItsShapeOnceHoweverManySubBlocksEditIt)
{
    // The effect base's context counts the host blocks; each host block here runs four sub-blocks, and
    // every sub-block edits the shape.
    YPreparedModulation m;
    YPluginHostContext context;
    m.effect.GetInfo().contextInUse = &context;
    YSignalGenerator& shape = m.effect.GetShape();
    double position = 0.0;
    for (int block = 0; block < 3; ++block)
    {
        ++context.hostBlocks;
        const double first = position;
        for (int sub = 0; sub < 4; ++sub)
        {
            shape.shapePosition = position;
            position += 1.0;
            shape.renderNeeded = true;
            m.Block(32);
            EXPECT_EQ(sub == 0, m.effect.ShapeChangedInBlock()) << block << " " << sub;
        }
        // The block plays the shape of its first edit; the later ones wait for the next block.
        YSignalGenerator reference;
        reference.shapePosition = first;
        reference.Render();
        EXPECT_TRUE(std::equal(shape.GetTable(), shape.GetTable() + 8192, reference.GetTable())) << block;
        EXPECT_TRUE(shape.renderNeeded.load());
    }
}

TEST(YModulationPluginBaseTTest, TheOwnRecordsEndAsGivenRecordsThroughEditsRendersAndOverride)
{
    // Events before a block: 1 an edit rendered by the block (a glide), 2 three renders of the main
    // thread (they would overwrite the table a deferred block read), 3 the override on, 4 off again.
    struct Step
    {
        int32_t samples;
        int event;
    };
    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"steady blocks", {{64, 0}, {64, 0}, {13, 0}, {2, 0}, {256, 0}}},
        {"single samples", {{64, 0}, {1, 0}, {1, 0}, {3, 0}, {1, 0}}},
        {"edit after a long block", {{256, 0}, {64, 1}, {64, 0}, {1, 0}}},
        {"edit after a single sample", {{64, 0}, {1, 0}, {16, 1}, {16, 0}}},
        {"main-thread renders, then one sample", {{64, 0}, {1, 2}, {1, 0}, {7, 1}}},
        {"main-thread renders, then a block", {{64, 0}, {32, 2}, {1, 0}, {8, 1}}},
        {"override between", {{64, 0}, {64, 3}, {1, 0}, {64, 4}, {1, 0}, {16, 1}}},
        {"edit during the override", {{64, 0}, {64, 3}, {32, 1}, {1, 4}, {16, 0}}},
    };
    // The own records of AdvanceLFO, SampleLFO and SampleLFOEvery (every fifth sample from the third,
    // SampleLFO where it declines, as the product calls them), which leave a block's last two samples for
    // later, against records the caller gives SampleLFO, which never wait; the samples read against the
    // given records' as well. The records are read only after the last step of each prefix of a case: reading
    // them works out what the blocks before deferred, which is what each prefix's later steps must not
    // need.
    enum Mode
    {
        Given,
        Advanced,
        Sampled,
        Every,
        ModeCount
    };
    for (const auto& c : cases)
        for (size_t last = 0; last < c.steps.size(); ++last)
        {
            YPreparedModulation runs[ModeCount];
            YLFOTransitionRecord given[2];
            for (YLFOTransitionRecord& record : given)
                record = runs[Given].effect.GetTransition(0);
            double position = 1.0;
            std::vector<float> out[ModeCount];
            for (std::vector<float>& o : out)
                o.assign(512, 0.0f);
            for (size_t k = 0; k <= last; ++k)
            {
                const Step& step = c.steps[k];
                for (int mode = 0; mode < ModeCount; ++mode)
                {
                    YPreparedModulation* const m = &runs[mode];
                    YSignalGenerator& shape = m->effect.GetShape();
                    YPluginParameterDescriptor& override = m->effect.records[YTestModulationEffect::Override];
                    if (step.event == 1)
                    {
                        shape.shapePosition = position + 1.0;
                        shape.renderNeeded = true;
                    }
                    for (int r = 0; step.event == 2 && r < 3; ++r)
                    {
                        shape.shapePosition = position + 1.0 + r;
                        shape.Render();
                    }
                    if (step.event == 3 || step.event == 4)
                        override.number.value = override.number.previous = step.event == 3 ? 0.25 : -1.1;
                    m->effect.UpdateOverride(m->none, step.samples);
                    const YSignalGenerator::TableReader reader(shape);
                    const double increment = m->effect.GetIncrement();
                    for (int32_t ch = 0; ch < 2; ++ch)
                    {
                        const double phase = m->effect.GetPhase() + 0.25 * ch;
                        float* const o = out[mode].data() + 256 * ch;
                        const int32_t n = step.samples;
                        if (mode == Advanced)
                            m->effect.AdvanceLFO(reader.Get(), phase, ch, &increment, n, nullptr);
                        else if (mode == Given)
                            m->effect.SampleLFO(reader.Get(), phase, ch, &increment, n, given, o);
                        else if (mode == Sampled ||
                                 !m->effect.SampleLFOEvery(reader.Get(), phase, ch, &increment, n, 2, 5, o))
                            m->effect.SampleLFO(reader.Get(), phase, ch, &increment, n, nullptr, o);
                        if (mode == Advanced || mode == Given)
                            continue;
                        const auto where = ::testing::Message() << c.name << ", step " << k << ", mode "
                                                                << mode << ", channel " << ch;
                        for (int32_t i = 0; i < n; ++i)
                        {
                            if (mode != Sampled && i % 5 != 2)
                                continue;
                            ASSERT_EQ(o[i], out[Given][256 * ch + i]) << where << ", sample " << i;
                        }
                    }
                    m->effect.AdvancePhase(step.samples);
                }
                position += step.event == 1 ? 1.0 : (step.event == 2 ? 3.0 : 0.0);
            }
            for (int mode = Advanced; mode < ModeCount; ++mode)
                for (int32_t ch = 0; ch < 2; ++ch)
                {
                    const YLFOTransitionRecord& a = runs[mode].effect.GetTransition(ch);
                    const auto where = ::testing::Message() << c.name << ", step " << last << ", mode "
                                                            << mode << ", channel " << ch;
                    EXPECT_EQ(RecordState(a), RecordState(given[ch])) << where;
                }
        }
}

TEST(YModulationPluginBaseTTest, TheTableADeferredBlockHoldsIsFreedBeforeTheBlocksRender)
{
    // The deferred block holds one table and an editor's reader another: the render UpdateOverride runs
    // would find no free table (and wait) unless the deferred samples let theirs go first.
    YPreparedModulation m;
    YSignalGenerator& shape = m.effect.GetShape();
    shape.shapePosition = 2.0;
    shape.Render();
    m.effect.UpdateOverride(m.none, 64);
    {
        const YSignalGenerator::TableReader reader(shape);
        const double increment = m.effect.GetIncrement();
        m.effect.AdvanceLFO(reader.Get(), 0.1, 0, &increment, 64, nullptr);
    }
    shape.shapePosition = 3.0;
    shape.Render();
    const YSignalGenerator::TableReader editor(shape);
    shape.shapePosition = 4.0;
    shape.Render();
    shape.shapePosition = 5.0;
    shape.renderNeeded = true;
    m.effect.UpdateOverride(m.none, 64);
    EXPECT_TRUE(m.effect.ShapeChangedInBlock());
    EXPECT_NE(m.effect.GetTransition(0).previous1, 0.0f);
}

TEST(YModulationPluginBaseTTest, ABlocksTableServesTheNextBlockOnlyWhileTheTailHoldsItAndGoesBeforeARender)
{
    // A block's table stays held for the next block while it is the published one and the deferred tail
    // holds it too; a block whose tail holds nothing lets it go at its end, and the render UpdateOverride
    // runs lets it go first. Each render below would find no free table (and wait) if a table were held
    // beyond that.
    YPreparedModulation m;
    YSignalGenerator& shape = m.effect.GetShape();
    const double increment = m.effect.GetIncrement();
    shape.shapePosition = 2.0;
    shape.Render();

    // Two blocks with the LFO advanced: the second one is given the first one's table.
    m.effect.UpdateOverride(m.none, 64);
    const float* first = m.effect.HoldBlockTable();
    EXPECT_EQ(first, shape.GetTable());
    m.effect.AdvanceLFO(first, 0.1, 0, &increment, 64, nullptr);
    m.effect.EndBlockTable();
    m.effect.UpdateOverride(m.none, 64);
    EXPECT_EQ(m.effect.HoldBlockTable(), first);
    m.effect.AdvanceLFO(first, 0.2, 0, &increment, 64, nullptr);
    m.effect.EndBlockTable();

    // Renders between blocks: the next block is given the published table, and the render of a block
    // finds the old one free although an editor holds another.
    shape.shapePosition = 3.0;
    shape.Render();
    const float* second = shape.GetTable();
    ASSERT_NE(second, first);
    {
        const YSignalGenerator::TableReader editor(shape);
        shape.shapePosition = 4.0;
        shape.Render();
        shape.shapePosition = 5.0;
        shape.renderNeeded = true;
        m.effect.UpdateOverride(m.none, 64);
        EXPECT_TRUE(m.effect.ShapeChangedInBlock());
        EXPECT_EQ(m.effect.HoldBlockTable(), shape.GetTable());
        EXPECT_NE(shape.GetTable(), second);
        // A block that leaves the LFO as it is (its tail holds nothing of it) lets its table go.
        m.effect.EndBlockTable();
    }

    // So renders with an editor's reader of another table between them each find a free table.
    shape.shapePosition = 6.0;
    shape.Render();
    const YSignalGenerator::TableReader editor(shape);
    for (double position : {7.0, 8.0})
    {
        shape.shapePosition = position;
        shape.Render();
    }
    EXPECT_NE(shape.GetTable(), editor.Get());
}

TEST(YModulationPluginBaseTTest, ABlockReadEveryFewSamplesKeepsItsTableForTheNextBlock)
{
    // SampleLFOEvery's block leaves its last two samples to the tail, which holds the block's table: the
    // table serves the next block, and main-thread renders in between write the other tables (the third
    // would take it, were it free), so that the record still comes out as SampleLFO's.
    YPreparedModulation m, reference;
    const double increment = m.effect.GetIncrement();
    for (YPreparedModulation* e : {&m, &reference})
    {
        e->effect.GetShape().shapePosition = 2.0;
        e->effect.GetShape().Render();
    }
    const float* kept = nullptr;
    std::vector<float> lfo(64);
    for (const double phase : {0.3, 0.4})
        for (YPreparedModulation* e : {&m, &reference})
        {
            e->effect.UpdateOverride(e->none, 64);
            const float* table = e->effect.HoldBlockTable();
            if (e == &reference)
                e->effect.SampleLFO(table, phase, 0, &increment, 64, nullptr, lfo.data());
            else if (kept == nullptr)
                kept = table;
            else
                EXPECT_EQ(table, kept);
            if (e == &m)
            {
                ASSERT_TRUE(e->effect.SampleLFOEvery(table, phase, 0, &increment, 64, 7, 8, lfo.data()));
            }
            e->effect.EndBlockTable();
        }
    YSignalGenerator& shape = m.effect.GetShape();
    for (const double position : {3.0, 4.0, 5.0})
    {
        shape.shapePosition = position;
        shape.Render();
    }
    EXPECT_NE(shape.GetTable(), kept);
    EXPECT_EQ(RecordState(m.effect.GetTransition(0)), RecordState(reference.effect.GetTransition(0)));
}

TEST(YModulationPluginBaseTTest, AStateOfTheOlderLayoutTakesTheShapeAttribute)
{
    YPreparedModulation m;
    m.effect.GetShape().envelopeDepth = 0.5;
    YXmlItem state("settings");
    state.SetAttribute("shape", YString("2"));
    m.effect.LoadParameters(state);
    EXPECT_EQ(m.effect.GetShape().shapePosition, 2.0);
    EXPECT_EQ(m.effect.GetShape().envelopeDepth, 0.0);
    state.SetAttribute("shape", YString("99"));
    m.effect.LoadParameters(state);
    EXPECT_EQ(m.effect.GetShape().shapePosition, 15.0);
}

TEST(YModulationPluginBaseTTest, TheShapeAndTheResetSettingsRoundTrip)
{
    YPreparedModulation source;
    source.effect.GetShape().shapePosition = 7.5;
    source.effect.GetMIDIResetProcessor().settings.phase = 0.5;
    YXmlItem state("settings");
    source.effect.StoreParameters(state);
    ASSERT_NE(state.FindSubItem("MIDIReset"), nullptr);
    YPreparedModulation target;
    target.effect.LoadParameters(state);
    EXPECT_EQ(target.effect.GetShape().shapePosition, 7.5);
    EXPECT_EQ(target.effect.GetMIDIResetProcessor().settings.phase, 0.5);
}

TEST(YModulationPluginBaseTTest, TheShapeKeepsItsOwnPresets)
{
    YPresetDataFolders folders;
    YTestModulationEffect first;
    EXPECT_EQ("YSignalGenerator", YTestText(first.GetShapePresets().FamilyId));
    first.GetShape().shapePosition = 5.0;
    first.GetShape().Render();
    first.GetShapePresets().AddPreset("Fifth");

    YTestModulationEffect second;
    ASSERT_TRUE(second.GetShapePresets().StepPreset(nullptr, 1));
    EXPECT_EQ(5.0, second.GetShape().shapePosition);
}

TEST(YModulationPluginBaseTTest, SetAsRateCopiesTheRunningSpeedIntoTheRateWithinItsRange)
{
    struct Case
    {
        const char* name;
        bool prepared;
        double tempo; // the synced LFO runs a quarter note: tempo / 60 Hz
        double rate;
    };
    const Case cases[] = {
        {"2 Hz synced", true, 120.0, 0.3010299956639812},
        {"above 100 Hz", true, 12000.0, 2.0},
        {"before Prepare", false, 120.0, -2.0},
    };
    for (const Case& c : cases)
    {
        YRecordingHost host;
        YTestModulationEffect effect;
        effect.SetHostCallback(reinterpret_cast<intptr_t>(&host), &YRecordingHost::Callback);
        if (c.prepared)
        {
            effect.SetMaximumSubBlock(512);
            effect.PrepareAndUpdate(2, 48000.0);
            effect.GetHostSync().enabled = true;
            effect.Update();
            YHostTransport transport;
            transport.tempo = c.tempo;
            transport.position = 0.0;
            effect.UpdateOverride(transport, 256);
        }
        host.Clear();
        effect.SetRateFromCurrentSpeed();
        EXPECT_DOUBLE_EQ(c.rate, effect.records[YTestModulationEffect::Rate].number.value) << c.name;
        EXPECT_EQ(std::vector<int32_t>{YTestModulationEffect::Rate}, host.changedParameters) << c.name;
    }
}

TEST(YModulationPluginBaseTTest, TheShapeRecordsRandomiserDrawsTheShapeFromTheShapePresets)
{
    YTestModulationEffect effect;
    ASSERT_EQ(effect.shape.presets, &effect.GetShapePresets());
    ASSERT_NE(effect.shape.randomize, nullptr);
    YSignalGenerator& shape = effect.GetShape();
    // Without a module there is no presets file: the shape stays.
    shape.smoothness = 0.25;
    effect.shape.randomize(effect.shape.presets, false);
    EXPECT_EQ(shape.smoothness, 0.25);

    YPresetDataFolders folders;
    shape.smoothness = 0.75;
    effect.GetShapePresets().AddPreset(YString("Smooth"));
    effect.GetShapePresets().AddPreset(YString("Smooth too"));
    shape.smoothness = 0.25;
    effect.shape.randomize(effect.shape.presets, false);
    EXPECT_EQ(shape.smoothness, 0.75);
}

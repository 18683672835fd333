// A DSP object for the effect base's tests: the plug-in tests' object plus nested groups, a text and a panel
// marker, an output gain, generator, ADSR, envelope and envelope graph sub-objects, a gain report, and a
// tone generator.
#pragma once

#include "core/YStoreContext.h"
#include "dsp/envelopes/YADSR.h"
#include "dsp/envelopes/YEnvelope.h"
#include "dsp/generator/YSignalGenerator.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/editors/YEnvelopeGraph.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginHostSync.h"
#include "tests/plugin/YTestDSPObject.h"

#include <cmath>
#include <functional>

// How a test DSP object looks.
struct YEffectTestDSPOptions
{
    // A description of kind 5 (invalid) at Marker.
    bool invalidKind = false;
    // No input bus: a generator that plays a 1 kHz tone of `toneAmplitude`.
    bool generator = false;
    // "Depth" starts a new group of names (its prefix is empty).
    bool newGroupAtDepth = false;
    // A second set of one description ("Extra") that forms its own group.
    bool secondSet = false;
    // The object needs the host's transport; with `synchroniser` the Filter switch is its synchroniser's
    // (identified as one, and off), through which alone it reads the transport.
    bool needsTransport = false;
    bool synchroniser = false;
};

class YEffectTestDSPObject : public YTestDSPObject
{
public:
    enum
    {
        Filter = Count, // top-level group with a linked switch
        Cutoff,         // prefix "Filter"
        EnvelopeGroup,  // inner group without a switch
        Depth,          // prefix "Filter - Envelope"
        FilterEnd,      // top-level group end
        Mix,            // no prefix
        Label,          // text: no host parameter
        Marker,         // panel marker: no host parameter
        OutputGain,     // dB, the output gain of automatic gain
        FullCount,
        Extra = FullCount, // the second set's description
    };
    enum
    {
        SubSignal = 0,
        SubAmp = 1,
        SubCurve = 2,
        SubGraph = 3,
        SubCount = 4,
    };

    using Options = YEffectTestDSPOptions;
    // How the next object the entry makes looks.
    static inline Options next;

    YEffectTestDSPObject()
        : options(next)
    {
        if (options.synchroniser)
            filterOn = false;
        records[Filter].SetSwitch("Filter", "", false,
                                  options.synchroniser ? YAudioPluginHostSyncBase::kPanelId : "Filter",
                                  &filterOn);
        if (options.needsTransport)
            info.flags |= YPluginInfo::FlagNeedsTransport;
        records[Cutoff].SetNumber("Cutoff", "Cutoff", "", "", nullptr, 20.0, 20000.0, 1000.0);
        records[EnvelopeGroup].SetSwitch("Envelope", "", false, "EnvelopeGroup", nullptr);
        records[EnvelopeGroup].SetFlag(YPluginParameterDescriptor::FlagStartsPanel, false);
        records[Depth].SetNumber("Depth", "Depth", "", "", nullptr, 0.0, 1.0, 0.5);
        records[FilterEnd].SetSwitch("End", "", false, "FilterEnd", nullptr);
        records[FilterEnd].SetFlag(YPluginParameterDescriptor::FlagGroupEnd, true);
        records[Mix].SetNumber("Mix", "Mix", "", "", nullptr, 0.0, 1.0, 1.0);
        records[Label].SetText("Label", "Label", "", "text");
        records[Marker].SetPanelMarker("Marker");
        if (options.invalidKind)
        {
            records[Marker].kind = YPluginParameterDescriptor::Kind::Action;
            records[Marker].SetFlag(YPluginParameterDescriptor::FlagHost, true);
        }
        records[OutputGain].SetNumber("Output gain", "OutputGain", "", "{0.2} dB", nullptr, -24.0, 24.0, 0.0);
        records[OutputGain].SetFlag(YPluginParameterDescriptor::FlagOutputGain, true);
        info.descriptorCount = FullCount;
        if (options.newGroupAtDepth)
            records[Depth].SetFlag(YPluginParameterDescriptor::FlagNewGroup, true);
        if (options.secondSet)
        {
            records[Extra].SetNumber("Extra", "Extra", "", "", nullptr, 0.0, 1.0, 0.5);
            info.extraDescriptors.Add(&records[Extra]);
            info.flags |= YPluginInfo::FlagSecondSet | YPluginInfo::FlagSecondSetOwnGroup;
        }

        subObjects[SubSignal].kind = YPluginSubObject::Kind::SignalGeneratorHarmonics;
        subObjects[SubSignal].name = "Signal";
        subObjects[SubSignal].object = &signal;
        subObjects[SubAmp].kind = YPluginSubObject::Kind::ADSR;
        subObjects[SubAmp].name = "Amp";
        subObjects[SubAmp].displayNameFirst = "Amp";
        subObjects[SubAmp].displayNameSecond = "Envelope";
        subObjects[SubAmp].object = &adsr;
        subObjects[SubCurve].kind = YPluginSubObject::Kind::Envelope;
        subObjects[SubCurve].name = "Curve";
        subObjects[SubCurve].object = &curve;
        subObjects[SubGraph].kind = YPluginSubObject::Kind::EnvelopeGraph;
        subObjects[SubGraph].name = "Graph";
        subObjects[SubGraph].object = &graph;
        info.subObjects = subObjects;
        info.subObjectCount = SubCount;
        info.flags |= YPluginInfo::FlagGainReport;
        info.inputBusCount = options.generator ? 0 : 1;
        const uint8_t ends =
            YEnvelope::Point::FixedX | YEnvelope::Point::LockSides | YEnvelope::Point::Proportional;
        curve.AddPoint(0.0, 0.0, ends);
        curve.AddPoint(0.5, 0.25, 0);
        curve.AddPoint(1.0, 1.0, ends);
        graphCurve.AddPoint(0.0, 1.0, ends);
        graphCurve.AddPoint(1.0, 0.0, ends);
        graph.AttachData(&graphCurve, false);
    }

    // Counted, not logged: these run on the audio thread, where nothing may allocate.
    void OnParameterChange(int32_t) override { ++changes; }
    void Update() override { ++updates; }

    void Process(const YHostTransport& transport, float** inputs, float** sideChain, float** outputs,
                 int32_t samples) override
    {
        seenTempo = transport.tempo;
        seenSideChain = sideChain != nullptr;
        lastSideChainSample =
            sideChain != nullptr && sideChain[0] != nullptr ? sideChain[0][samples - 1] : -1.0f;
        lastSubBlock = samples;
        ++processCalls;
        if (inputs == nullptr)
        {
            for (int32_t i = 0; i < samples; ++i, tonePhase += 1000.0 / GetSampleRate())
                for (int32_t c = 0; c < GetChannelCount(); ++c)
                    outputs[c][i] = float(toneAmplitude * std::sin(6.283185307179586 * tonePhase));
            ApplyGain(records[OutputGain], outputs, outputs, samples, 1.0, false);
        }
        else
        {
            ApplyGain(records[Gain], inputs, outputs, samples, 1.0, false);
            ApplyGain(records[OutputGain], outputs, outputs, samples, 1.0, false);
        }
        if (info.gainReport != nullptr)
            info.gainReport->ReportAll(outputs, samples, GetChannelCount());
        if (learnSink != nullptr)
            learnSink->SendAutomation(learnIndex, learnValue);
    }
    int32_t GetLatencySamples() override { return latency; }
    bool ReadsSideChain() override { return readsSideChain; }
    // The object's own part of the plug-in's state, after its parameters: while `storeFailure` is set,
    // storing it runs it first (a test makes it throw, as a record that cannot be written does).
    void Store(YStoreContext& context) override
    {
        if (context.IsStoring() && storeFailure)
            storeFailure();
        YTestDSPObject::Store(context);
    }

    Options options;
    bool filterOn = true;
    YSignalGenerator signal;
    YADSR adsr;
    YEnvelope curve;
    // The envelope the graph shows (declared before the graph, so it outlives the graph).
    YEnvelope graphCurve;
    YEnvelopeGraph graph;
    YPluginSubObject subObjects[SubCount];
    int32_t latency = 0;
    double toneAmplitude = 0.5;
    double tonePhase = 0.0;
    int changes = 0;
    int updates = 0;
    int processCalls = 0;
    int32_t lastSubBlock = 0;
    bool seenSideChain = false;
    // What ReadsSideChain answers, and the last sample of the first side-chain channel the last
    // sub-block saw (-1 without one).
    bool readsSideChain = true;
    float lastSideChainSample = -1.0f;
    // While set, every processed sub-block reports a parameter change to it (as a modulator that writes
    // its automation does).
    YAudioPlugin* learnSink = nullptr;
    std::function<void()> storeFailure;
    int32_t learnIndex = 0;
    double learnValue = 0.0;
};

// The exported entry of the test object.
inline int64_t YEffectTestDSPEntry(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
{
    YPlugin* object = reinterpret_cast<YPlugin*>(static_cast<intptr_t>(handle));
    if (object == nullptr)
        object = new YEffectTestDSPObject();
    if (command == 8)
        return reinterpret_cast<intptr_t>(object);
    return object->Dispatch(command, arguments);
}

// The identity the product's creation function uses, over the test DSP object.
inline YPluginIdentity YTestIdentity()
{
    YPluginIdentity identity;
    identity.name = "YQuandel";
    identity.productName = "YQuandel";
    identity.presetFamilyName = "YQuandel";
    identity.makerName = "Vornaxis";
    identity.factory = &YEffectTestDSPEntry;
    identity.versionText = "8.10";
    identity.versionNumber = 0x080A00;
    return identity;
}

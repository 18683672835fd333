// A small DSP object for tests of the command interface: four parameters (gain number, steps integer,
// mode enumeration, on/off switch), a panel, and a counting log of its operations; plus its entry. Derived
// test objects publish further records after the first Count.
#pragma once

#include "plugin/YAudioEffectPlugin.h"
#include "plugin/parameters/YParameterTextCallbacks.h"

#include <string>
#include <vector>

class YTestDSPObject : public YAudioEffectPlugin
{
public:
    enum
    {
        Gain = 0,
        Steps = 1,
        Mode = 2,
        Enabled = 3,
        PanelSwitch = 4,
        PanelLevel = 5,
        Count = 6,
        // Room for the records that derived test objects publish after these.
        Capacity = 24,
    };

    YTestDSPObject()
    {
        static const char* const modes[] = {"Soft", "Hard", "Warm"};
        records[Gain].SetNumber("Gain", "Gain", "", "", &YGainTextCallback, 0.0, 2.0, 1.0);
        records[Steps].SetInteger("Steps", "Steps", "", 1, 16, 4, "", nullptr);
        records[Mode].SetEnum("Mode", "Mode", "", modes, 3, 1, nullptr);
        records[Enabled].SetBool("Enabled", "Enabled", "", true);
        records[PanelSwitch].SetSwitch("Panel", "", false, "Panel2", &panelOn);
        records[PanelSwitch].SetFlag(YPluginParameterDescriptor::FlagInstanceNumber, true);
        records[PanelLevel].SetNumber("Level", "Level2", "", "", nullptr, -10.0, 10.0, 0.0);
        records[PanelLevel].SetFlag(YPluginParameterDescriptor::FlagInstanceNumber, true);
        // Only the gain needs an update after a change.
        for (int i = 1; i < Count; ++i)
            records[i].SetFlag(YPluginParameterDescriptor::FlagNeedsUpdate, false);
        info.descriptors = records;
        info.descriptorCount = Count;
        ++liveObjects;
    }
    ~YTestDSPObject() override { --liveObjects; }

    void Initialize() override { log.push_back("Initialize"); }
    void Update() override { log.push_back("Update"); }
    void OnParameterChange(int32_t index) override { log.push_back("Change " + std::to_string(index)); }
    void OnLoaded() override { log.push_back("OnLoaded"); }
    int32_t Prepare(int32_t channels, double rate) override
    {
        log.push_back("Prepare");
        return YAudioEffectPlugin::Prepare(channels, rate);
    }
    void Process(const YHostTransport& transport, float** inputs, float**, float** outputs,
                 int32_t samples) override
    {
        seenTempo = transport.tempo;
        ApplyGain(records[Gain], inputs, outputs, samples, 1.0, false);
    }

    // Exposes the protected members to the tests.
    using YPlugin::ownedFirst;
    using YPlugin::ownedSecond;

    YPluginParameterDescriptor records[Capacity];
    bool panelOn = true;
    // The tempo of the last transport Process received.
    double seenTempo = 0.0;
    std::vector<std::string> log;
    static inline int liveObjects = 0;
};

// The exported entry of the test DSP object.
inline int64_t YTestDSPEntry(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
{
    YPlugin* object = reinterpret_cast<YPlugin*>(static_cast<intptr_t>(handle));
    if (object == nullptr)
        object = new YTestDSPObject();
    if (command == 8)
        return reinterpret_cast<intptr_t>(object);
    return object->Dispatch(command, arguments);
}

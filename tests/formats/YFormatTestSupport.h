// Test support of the format adapters: a plug-in object that records the MIDI it receives, made through the
// effect base's facade over the test DSP object, and a recording VST 2 host.
#pragma once

#include "formats/YEditorEmbedding.h"
#include "platform/vst2/AudioEffectX.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The effect base's test plug-in, with the notes, pitch bends and controllers it receives recorded into
// fixed storage (recording allocates nothing).
class YRecordingEffectPlugin : public YTestEffectPlugin
{
public:
    struct Message
    {
        char kind; // 'n' note on, 'f' note off, 'b' pitch bend, 'c' controller
        int32_t offset;
        int32_t number;
        double value;
    };
    static constexpr int kCapacity = 64;

    void ProcessNoteEvent(YMIDINoteEvent& event, bool perform) override
    {
        Record({event.kind == YMIDINoteEvent::KindNoteOn ? 'n' : 'f', event.offset, event.note, event.value});
        YTestEffectPlugin::ProcessNoteEvent(event, perform);
    }
    void ProcessPitchBend(int32_t offset, double time, int channel, double value) override
    {
        Record({'b', offset, channel, value});
        YTestEffectPlugin::ProcessPitchBend(offset, time, channel, value);
    }
    bool ProcessMIDIController(int32_t offset, double time, int channel, int controller,
                               double value) override
    {
        Record({'c', offset, controller, value});
        return YTestEffectPlugin::ProcessMIDIController(offset, time, channel, controller, value);
    }

    // The state: "Stored" carries `stored`; loading an item with "Fail" fails midway, after `stored` changed.
    void Store(YStoreContext& context) override
    {
        YTestEffectPlugin::Store(context);
        if (context.IsStoring())
        {
            context.item->SetAttribute("Stored", stored);
            return;
        }
        stored = context.item->GetAttribute("Stored", YString());
        if (context.item->HasAttribute("Fail"))
            YThrow("Broken state.");
    }
    bool CanFailLoadingMidway() const override { return true; }

    void Record(const Message& message)
    {
        if (count < kCapacity)
            messages[count] = message;
        ++count;
    }
    std::vector<Message> Messages() const
    {
        std::vector<Message> recorded;
        for (int k = 0; k < std::min(count, kCapacity); ++k)
            recorded.push_back(messages[k]);
        return recorded;
    }

    using YAudioPlugin::maximumBlockSize;

    Message messages[kCapacity] = {};
    int count = 0;
    YString stored = "initial";
};

// A plug-in instance as the product's creation makes it, over the test DSP object.
inline std::unique_ptr<YEffectPluginFacade> YMakeRecordingPlugin(YEffectTestDSPObject::Options options = {})
{
    YEffectTestDSPObject::next = options;
    auto plugin = YEffectPluginFacade::Create(std::make_unique<YRecordingEffectPlugin>(), YTestIdentity());
    YEffectTestDSPObject::next = {};
    return plugin;
}

inline YRecordingEffectPlugin& YRecorderOf(YEffectPluginFacade& facade)
{
    return static_cast<YRecordingEffectPlugin&>(facade.GetPlugin());
}

// A VST 2 host that records every call of the plug-in ("automate 3 0.5", "iochanged", "events 2") and
// answers with its version, product name and time record. One host at a time (the call-back is global).
class YRecordingVst2Host
{
public:
    YRecordingVst2Host() { Current() = this; }
    ~YRecordingVst2Host() { Current() = nullptr; }
    YRecordingVst2Host(const YRecordingVst2Host&) = delete;
    YRecordingVst2Host& operator=(const YRecordingVst2Host&) = delete;

    static intptr_t Callback(Vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                             float opt)
    {
        YRecordingVst2Host* host = Current();
        return host != nullptr ? host->Answer(effect, opcode, index, value, ptr, opt) : 0;
    }

    intptr_t version = 2400;
    const Vst2::VstTimeInfo* timeInfo = nullptr;
    std::vector<std::string> calls;
    std::vector<Vst2::VstMidiEvent> midi;
    // Without recording the host only counts (a host that allocates nothing).
    bool record = true;
    int automations = 0;
    int eventBlocks = 0;
    // Called while the plug-in automates (to send the host's echo back at once).
    std::function<void(Vst2::AEffect*, int32_t, float)> onAutomate;

private:
    static YRecordingVst2Host*& Current()
    {
        static YRecordingVst2Host* host = nullptr;
        return host;
    }

    intptr_t Answer(Vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                    float opt)
    {
        using Vst2::HostOpcode;
        switch (HostOpcode(opcode))
        {
        case HostOpcode::audioMasterVersion:
            return version;
        case HostOpcode::audioMasterGetProductString:
            std::strcpy(static_cast<char*>(ptr), "Test Host");
            return 1;
        case HostOpcode::audioMasterGetTime:
            return reinterpret_cast<intptr_t>(timeInfo);
        case HostOpcode::audioMasterAutomate:
            ++automations;
            if (record)
                calls.push_back("automate " + std::to_string(index) + " " + std::to_string(opt));
            if (onAutomate)
                onAutomate(effect, index, opt);
            return 0;
        case HostOpcode::audioMasterBeginEdit:
        case HostOpcode::audioMasterEndEdit:
            if (record)
                calls.push_back((HostOpcode(opcode) == HostOpcode::audioMasterBeginEdit ? "begin " : "end ") +
                                std::to_string(index));
            return 1;
        case HostOpcode::audioMasterUpdateDisplay:
            if (record)
                calls.push_back("updatedisplay");
            return 1;
        case HostOpcode::audioMasterIOChanged:
            if (record)
                calls.push_back("iochanged");
            return 1;
        case HostOpcode::audioMasterProcessEvents:
        {
            const auto* events = static_cast<const Vst2::VstEvents*>(ptr);
            ++eventBlocks;
            if (record)
                calls.push_back("events " + std::to_string(events->numEvents));
            for (int32_t k = 0; record && k < events->numEvents; ++k)
                midi.push_back(*reinterpret_cast<const Vst2::VstMidiEvent*>(events->events[k]));
            return 1;
        }
        case HostOpcode::audioMasterSizeWindow:
            if (record)
                calls.push_back("sizewindow " + std::to_string(index) + " " + std::to_string(value));
            return 1;
        default:
            return 0;
        }
    }
};

// A stand-in editor: its size and the calls it received.
class YStandInEditor : public YEditorEmbedding
{
public:
    bool Create() override { return exists; }
    bool Attach(void* parent) override
    {
        attachedTo = parent;
        open = true;
        return true;
    }
    void Detach() override { open = false; }
    bool IsOpen() const override { return open; }
    void Destroy() override
    {
        open = false;
        ++destroyed;
    }
    void GetSize(int32_t& w, int32_t& h) override
    {
        w = width;
        h = height;
    }
    void GetMinimumSize(int32_t& w, int32_t& h) override
    {
        w = 300;
        h = 200;
    }
    void Resize(int32_t w, int32_t h) override
    {
        width = w;
        height = h;
    }

    bool exists = true;
    bool open = false;
    int destroyed = 0;
    void* attachedTo = nullptr;
    int32_t width = 640;
    int32_t height = 480;
};

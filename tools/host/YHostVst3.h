// YHostVst3: the test host's VST 3 side: loads a bundle, creates instances and drives them.
#pragma once

#include "tools/host/YHostVst3Objects.h"

#include <string>

namespace YHost
{
// A loaded VST 3 module: the library inside a bundle (or a library path), ModuleEntry on loading,
// ModuleExit and dlclose on unloading, and its factory.
class YVst3Module
{
public:
    YVst3Module() = default;
    YVst3Module(const YVst3Module&) = delete;
    YVst3Module& operator=(const YVst3Module&) = delete;
    ~YVst3Module();

    // `path` is a ".vst3" bundle folder (its Contents/x86_64-linux/NAME.so is loaded) or a library.
    bool Load(const std::string& path, std::string& error);
    void Unload();

    IPluginFactory* factory = nullptr;
    IPluginFactory3* factory3 = nullptr;
    // The first class of category "Audio Module Class".
    PClassInfo2 classInfo{};

private:
    void* handle = nullptr;
};

// One instance: the component with its processor and controller (the same object or the controller the
// component names), initialised with the host application.
class YVst3Instance
{
public:
    YVst3Instance() = default;
    YVst3Instance(const YVst3Instance&) = delete;
    YVst3Instance& operator=(const YVst3Instance&) = delete;
    ~YVst3Instance();

    bool Create(YVst3Module& module, std::string& error);
    // Terminates and releases everything.
    void Destroy();
    // setBusArrangements (stereo in and side chain, stereo out), setupProcessing, setActive, setProcessing.
    bool Start(double rate, int32 maximumBlock);
    // process with the given buffers (eight channels at most per bus), changes, events and context.
    tresult Process(float** inputs, int32 inputChannels, float** outputs, int32 outputChannels, int32 samples,
                    YHostParameterChanges* changes, YHostEventList* events, ProcessContext* context);
    std::vector<uint8_t> GetState();
    tresult SetState(const std::vector<uint8_t>& bytes);

    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
    IEditController* controller = nullptr;
    YHostApplication application;
    YHostComponentHandler handler;
    YHostEventList outputEvents;
    YHostParameterChanges outputChanges;
};
} // namespace YHost

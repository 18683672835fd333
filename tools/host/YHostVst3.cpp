// YHostVst3: module loading, instance creation and the calls of the test host's VST 3 side.
#include "tools/host/YHostVst3.h"

#include "tools/host/YHostSession.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace YHost
{
namespace
{
// Loads a VST 3 module, picks its audio class and takes an instance of it from creation through
// processing and state to teardown. Load leaves the factory and class record that Create uses;
// Create gets the component and queries it for processor and controller, which Start, Process and
// the state calls then use without a null check. Each interface pointer obtained holds a
// reference, given back in Destroy or Unload. Instances must be destroyed before their module is
// unloaded, because their code lives in it.
template <typename TInterface>
TInterface* Query(FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(TInterface::iid.bytes, &result) != kResultOk)
        return nullptr;
    // A successful queryInterface has added a reference, which the caller must release.
    return static_cast<TInterface*>(result);
}

// Turns "/a/Foo.vst3/" into "/a/Foo.vst3/Contents/x86_64-linux/Foo.so"; a path without the suffix
// comes back unchanged and is loaded as a library.
std::string LibraryOfBundle(const std::string& path)
{
    const std::string suffix = ".vst3";
    std::string folder = path;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // The length is compared first, because the subtraction in the second test would wrap around
    // for a shorter path.
    if (folder.size() < suffix.size() ||
        folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) != 0)
        return path;
    const size_t slash = folder.find_last_of('/');
    const std::string name = folder.substr(slash == std::string::npos ? 0 : slash + 1);
    return folder + "/Contents/x86_64-linux/" + name.substr(0, name.size() - suffix.size()) + ".so";
}
} // namespace

YVst3Module::~YVst3Module()
{
    Unload();
}

bool YVst3Module::Load(const std::string& path, std::string& error)
{
    Unload();
    const std::string library = LibraryOfBundle(path);
    handle = dlopen(LocalPath(library).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "dlopen failed";
        return false;
    }
    auto moduleEntry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
    auto getFactory = reinterpret_cast<IPluginFactory* (*)()>(dlsym(handle, "GetPluginFactory"));
    if (moduleEntry == nullptr || getFactory == nullptr)
    {
        error = "no ModuleEntry or GetPluginFactory in " + library;
        Unload();
        return false;
    }
    // ModuleEntry has to succeed before the factory is asked for; on Linux it receives the dlopen
    // handle.
    if (!moduleEntry(handle))
    {
        error = "ModuleEntry answered false";
        Unload();
        return false;
    }
    factory = getFactory();
    if (factory == nullptr)
    {
        error = "GetPluginFactory answered null";
        Unload();
        return false;
    }
    // May stay null, as a module need not offer this interface; loading goes on without it.
    factory3 = Query<IPluginFactory3>(factory);
    IPluginFactory2* factory2 = Query<IPluginFactory2>(factory);
    // Without IPluginFactory2 no class is looked at. Otherwise the first audio class wins and
    // later ones are ignored.
    for (int32 k = 0; factory2 != nullptr && k < factory->countClasses(); ++k)
    {
        PClassInfo2 info{};
        if (factory2->getClassInfo2(k, &info) == kResultOk &&
            std::strcmp(info.category, "Audio Module Class") == 0)
        {
            classInfo = info;
            break;
        }
    }
    if (factory2 != nullptr)
        factory2->release();
    if (classInfo.name[0] == 0)
    {
        error = "no audio module class";
        Unload();
        return false;
    }
    return true;
}

void YVst3Module::Unload()
{
    // The factories go first: release runs code in the library, so it must come before ModuleExit
    // and dlclose.
    if (factory3 != nullptr)
        factory3->release();
    if (factory != nullptr)
        factory->release();
    factory3 = nullptr;
    factory = nullptr;
    if (handle != nullptr)
    {
        if (auto moduleExit = reinterpret_cast<bool (*)()>(dlsym(handle, "ModuleExit")))
            moduleExit();
        dlclose(handle);
    }
    handle = nullptr;
}

YVst3Instance::~YVst3Instance()
{
    Destroy();
}

// A failure part way leaves the pointers obtained so far in their fields, where Destroy or the
// destructor finds them.
bool YVst3Instance::Create(YVst3Module& module, std::string& error)
{
    void* object = nullptr;
    if (module.factory == nullptr ||
        module.factory->createInstance(module.classInfo.cid, IComponent::iid.bytes, &object) != kResultOk ||
        object == nullptr)
    {
        error = "createInstance failed";
        return false;
    }
    component = static_cast<IComponent*>(object);
    // The component keeps talking to `application`, a member of this instance, so it must not
    // outlive the instance.
    if (component->initialize(&application) != kResultOk)
    {
        error = "initialize failed";
        return false;
    }
    processor = Query<IAudioProcessor>(component);
    // Both interfaces are asked of the component itself, so a plug-in whose controller is a
    // separate class ends in the error below.
    controller = Query<IEditController>(component);
    if (processor == nullptr || controller == nullptr)
    {
        error = "no IAudioProcessor or IEditController on the component";
        return false;
    }
    controller->setComponentHandler(&handler);
    return true;
}

void YVst3Instance::Destroy()
{
    // Undoes Start in reverse, processing off and then inactive, and terminates while all
    // references are still held. The pointers are cleared at the end, so a second call does
    // nothing.
    if (component != nullptr)
    {
        if (processor != nullptr)
            processor->setProcessing(0);
        component->setActive(0);
        component->terminate();
    }
    if (controller != nullptr)
        controller->release();
    if (processor != nullptr)
        processor->release();
    if (component != nullptr)
        component->release();
    controller = nullptr;
    processor = nullptr;
    component = nullptr;
}

bool YVst3Instance::Start(double rate, int32 maximumBlock)
{
    SpeakerArrangement inputs[2] = {kStereo, kStereo};
    SpeakerArrangement outputs[1] = {kStereo};
    // The count is the component's own: with one input bus only the first arrangement is offered,
    // with two also the side chain. The answer is not looked at, so a refusal does not stop Start.
    processor->setBusArrangements(inputs, component->getBusCount(kAudio, kInput), outputs, 1);
    ProcessSetup setup{kRealtime, kSample32, maximumBlock, rate};
    // Setup belongs to the inactive state, hence before setActive; setProcessing follows only once
    // the component is active.
    if (processor->setupProcessing(setup) != kResultOk)
        return false;
    component->setActive(1);
    processor->setProcessing(1);
    return true;
}

tresult YVst3Instance::Process(float** inputs, int32 inputChannels, float** outputs, int32 outputChannels,
                               int32 samples, YHostParameterChanges* changes, YHostEventList* events,
                               ProcessContext* context)
{
    AudioBusBuffers in[2] = {};
    AudioBusBuffers out[1] = {};
    // Two channels make one bus, more make two: with 3 channels the second bus gets min(2, 3 - 2)
    // = 1, with 4 it gets 2. Channels beyond the fourth are not passed on.
    const int32 inputBuses = inputChannels > 2 ? 2 : 1;
    for (int32 b = 0; b < inputBuses; ++b)
    {
        in[b].numChannels = std::min(2, inputChannels - 2 * b);
        // Channel pointers lie one after another, so the side chain starts at inputs[2].
        in[b].channelBuffers32 = inputs + 2 * b;
    }
    out[0].numChannels = outputChannels;
    out[0].channelBuffers32 = outputs;
    // Emptied before each block, so that afterwards both hold the output of this block alone.
    outputEvents.events.clear();
    outputChanges.Clear();
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = samples;
    data.numInputs = inputBuses;
    data.numOutputs = 1;
    data.inputs = in;
    data.outputs = out;
    // Changes, events and context are passed on as given, null included.
    data.inputParameterChanges = changes;
    data.outputParameterChanges = &outputChanges;
    data.inputEvents = events;
    data.outputEvents = &outputEvents;
    data.processContext = context;
    return processor->process(data);
}

std::vector<uint8_t> YVst3Instance::GetState()
{
    YHostStream stream;
    if (component->getState(&stream) != kResultOk)
        return {};
    return stream.bytes;
}

tresult YVst3Instance::SetState(const std::vector<uint8_t>& bytes)
{
    YHostStream stream;
    // Filled directly, because write would leave the position behind the last byte and the
    // component would read nothing.
    stream.bytes = bytes;
    return component->setState(&stream);
}
} // namespace YHost

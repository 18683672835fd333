// YHostVst2: loading, creation, host call-back and calls of the test host's VST 2 side.
#include "tools/host/YHostVst2.h"

#include "platform/vst2/Vst2Text.h"
#include "tools/host/YHostSession.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <sstream>

namespace YHost
{
namespace
{
// The instance being created: its record is not known before the entry returns.
thread_local YVst2Instance* tCreating = nullptr;
} // namespace

// Loads a VST 2 library, asks its entry for an effect and drives that effect through its
// dispatcher and processReplacing. Calls the other way arrive at one static call-back, which finds
// the instance through `effect->user`, or through the thread's `tCreating` while the entry still
// runs, and passes them to Answer. Answer records them under a mutex and replies from the
// instance's own fields. The order is Load, Create, Start, Process, Close; the library must stay
// loaded until Close is done, because closing runs code inside it.
YVst2Library::~YVst2Library()
{
    Unload();
}

bool YVst2Library::Load(const std::string& path, std::string& error)
{
    Unload();
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call;
    // RTLD_LOCAL keeps equal names in several loaded plug-ins apart.
    handle = dlopen(LocalPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // dlerror may answer null, which must not be assigned to a std::string.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "dlopen failed";
        return false;
    }
    void* symbol = dlsym(handle, "VSTPluginMain");
    if (symbol == nullptr)
        symbol = dlsym(handle, "main");
    if (symbol == nullptr)
    {
        error = "no VSTPluginMain or main in " + path;
        Unload();
        return false;
    }
    entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(symbol);
    return true;
}

void YVst2Library::Unload()
{
    if (handle != nullptr)
        dlclose(handle);
    // Clearing both makes a second Unload harmless and lets Create refuse a library that is no
    // longer loaded.
    handle = nullptr;
    entry = nullptr;
}

YVst2Instance::~YVst2Instance()
{
    Close();
}

bool YVst2Instance::Create(YVst2Library& library)
{
    if (library.entry == nullptr)
        return false;
    // The entry may call the host back before it returns, when no record carries this instance
    // yet. The variable is per thread, so it serves only calls made on the creating thread.
    tCreating = this;
    effect = library.entry(&HostCallback);
    tCreating = nullptr;
    if (effect == nullptr || effect->magic != Vst2::kEffectMagic)
    {
        // A record without the magic number is dropped, so that neither Dispatch nor Close calls
        // through it.
        effect = nullptr;
        return false;
    }
    // Set before effOpen, because `tCreating` is already null and the effect may call the host
    // while opening.
    effect->user = this;
    Dispatch(Vst2::EffectOpcode::effOpen);
    return true;
}

void YVst2Instance::Close()
{
    if (effect == nullptr)
        return;
    // Processing is switched off before effClose, also when Start was never called.
    Dispatch(Vst2::EffectOpcode::effMainsChanged, 0, 0);
    Dispatch(Vst2::EffectOpcode::effClose);
    effect = nullptr;
}

intptr_t YVst2Instance::Dispatch(Vst2::EffectOpcode opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt)
{
    // Without an effect every opcode answers 0, so Text gives an empty string and GetChunk an
    // empty vector.
    if (effect == nullptr)
        return 0;
    return effect->dispatcher(effect, int32_t(opcode), index, value, ptr, opt);
}

void YVst2Instance::Start(float rate, int32_t maximumBlock)
{
    // Stored before the dispatches: an effect that asks for the rate or block size during them
    // gets the new values from Answer.
    sampleRate = rate;
    blockSize = maximumBlock;
    Dispatch(Vst2::EffectOpcode::effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(Vst2::EffectOpcode::effSetBlockSize, 0, maximumBlock);
    Dispatch(Vst2::EffectOpcode::effMainsChanged, 0, 1);
}

std::string YVst2Instance::Text(Vst2::EffectOpcode opcode, int32_t index)
{
    // Zero-filled, so an opcode the effect leaves unanswered reads as empty text.
    char buffer[256] = {};
    Dispatch(opcode, index, 0, buffer);
    return std::string(buffer, Vst2::BoundedLength(buffer, sizeof(buffer)));
}

void YVst2Instance::Process(float** inputs, float** outputs, int32_t samples,
                            const std::vector<Vst2::VstMidiEvent>& events)
{
    if (effect == nullptr)
        return;
    if (!events.empty())
    {
        // The record ends in an array of pointers, so room for one pointer per event is added to
        // its size: three events add 24 bytes with 8-byte pointers.
        std::vector<uint8_t> block(sizeof(Vst2::VstEvents) + events.size() * sizeof(Vst2::VstEvent*));
        auto* list = reinterpret_cast<Vst2::VstEvents*>(block.data());
        list->numEvents = int32_t(events.size());
        // The list needs pointers to writable events, while `events` is const. Block and copies
        // live until the end of this branch, so the pointers are good for the effProcessEvents
        // call alone.
        std::vector<Vst2::VstMidiEvent> copies = events;
        for (size_t k = 0; k < copies.size(); ++k)
            list->events[k] = reinterpret_cast<Vst2::VstEvent*>(&copies[k]);
        Dispatch(Vst2::EffectOpcode::effProcessEvents, 0, 0, list);
    }
    effect->processReplacing(effect, inputs, outputs, samples);
}

std::vector<uint8_t> YVst2Instance::GetChunk()
{
    void* data = nullptr;
    // The effect stores the address of its own memory in `data` and answers the size; index 0 asks
    // for the whole bank, not one program. The bytes are copied because that memory stays the
    // effect's.
    const intptr_t size = Dispatch(Vst2::EffectOpcode::effGetChunk, 0, 0, &data);
    if (data == nullptr || size <= 0)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t YVst2Instance::SetChunk(const std::vector<uint8_t>& bytes)
{
    // The dispatcher takes a writable pointer, so the effect gets a copy and the caller's bytes
    // cannot change.
    std::vector<uint8_t> copy = bytes;
    return Dispatch(Vst2::EffectOpcode::effSetChunk, 0, intptr_t(copy.size()), copy.data());
}

intptr_t YVst2Instance::HostCallback(Vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                     void* ptr, float opt)
{
    // During the entry the effect is null or its `user` still unset, which leads to `tCreating`;
    // afterwards `user` decides, on whatever thread the call comes.
    YVst2Instance* instance =
        effect != nullptr && effect->user != nullptr ? static_cast<YVst2Instance*>(effect->user) : tCreating;
    // A call that belongs to no instance still learns a version, since plug-ins commonly take 0 as
    // no usable host.
    if (instance == nullptr)
        return opcode == int32_t(Vst2::HostOpcode::audioMasterVersion) ? 2400 : 0;
    return instance->Answer(opcode, index, value, ptr, opt);
}

intptr_t YVst2Instance::Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    using Vst2::HostOpcode;
    std::ostringstream text;
    // The plug-in calls back from its audio thread, its message thread and the host's threads alike.
    std::lock_guard<std::mutex> lock(recording);
    switch (HostOpcode(opcode))
    {
    case HostOpcode::audioMasterVersion:
        return hostVersion;
    case HostOpcode::audioMasterAutomate:
        // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
        text << "automate " << index << " " << opt;
        calls.push_back(text.str());
        return 0;
    case HostOpcode::audioMasterBeginEdit:
        calls.push_back("begin " + std::to_string(index));
        return 0;
    case HostOpcode::audioMasterEndEdit:
        calls.push_back("end " + std::to_string(index));
        return 0;
    case HostOpcode::audioMasterUpdateDisplay:
        calls.push_back("updatedisplay");
        return 1;
    case HostOpcode::audioMasterIOChanged:
        calls.push_back("iochanged");
        return 1;
    case HostOpcode::audioMasterSizeWindow:
        // Width and height are only recorded; the answer 1 does not mean that a window has changed
        // size.
        calls.push_back("size " + std::to_string(index) + " " + std::to_string(value));
        return 1;
    case HostOpcode::audioMasterWantMidi:
        calls.push_back("wantmidi");
        return 1;
    case HostOpcode::audioMasterGetTime:
        // The effect gets the address of the instance's own record and reads it after the lock is
        // released; the lock does not guard its contents.
        return giveTimeInfo ? reinterpret_cast<intptr_t>(&timeInfo) : 0;
    case HostOpcode::audioMasterProcessEvents:
    {
        const auto* list = static_cast<const Vst2::VstEvents*>(ptr);
        for (int32_t k = 0; list != nullptr && k < list->numEvents; ++k)
        {
            const Vst2::VstEvent* event = list->events[k];
            // The type is checked before the cast, since other event kinds have another layout;
            // those are skipped.
            if (event != nullptr && event->type == int32_t(Vst2::VstEventType::kVstMidiType))
                midiOut.push_back(*reinterpret_cast<const Vst2::VstMidiEvent*>(event));
        }
        return 1;
    }
    case HostOpcode::audioMasterGetSampleRate:
        return intptr_t(sampleRate);
    case HostOpcode::audioMasterGetBlockSize:
        return blockSize;
    case HostOpcode::audioMasterGetProductString:
        Vst2::CopyText(static_cast<char*>(ptr), Vst2::kVstMaxProductStrLen, "yqhost");
        return 1;
    case HostOpcode::audioMasterGetVendorString:
        Vst2::CopyText(static_cast<char*>(ptr), Vst2::kVstMaxVendorStrLen, "Vornaxis test");
        return 1;
    default:
        return 0;
    }
}
} // namespace YHost

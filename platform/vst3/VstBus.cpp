// Bus, AudioBus and EventBus: their descriptions for the host.
#include "platform/vst3/VstBus.h"

#include "platform/vst3/Vst3Text.h"

#include <cstring>

namespace Steinberg::Vst
{
// Buses keep their own copy of the name, and the kDefaultActive bit of the flags decides whether
// they start active. The base fills the host's BusInfo, while the channel count comes from the
// derived class through a virtual call. Type tests try the derived name first, then fall back to
// the base.
Bus::Bus(const char16* busName, BusType busType, uint32 flags)
    : busType(busType)
    , flags(flags)
    , active((flags & kDefaultActive) != 0)
{
    CopyString16(name, 128, busName);
}

void Bus::getInfo(BusInfo& info) const
{
    CopyString16(info.name, 128, name);
    info.busType = busType;
    info.flags = flags;
    info.channelCount = getChannelCount();
}

bool Bus::isTypeOf(FIDString typeName) const
{
    return typeName != nullptr && std::strcmp(typeName, "Vst::Bus") == 0;
}

AudioBus::AudioBus(const char16* name, BusType busType, uint32 flags, SpeakerArrangement arrangement)
    : Bus(name, busType, flags)
    , arrangement(arrangement)
{
}

bool AudioBus::isTypeOf(FIDString typeName) const
{
    // "Vst::Bus" also matches here through the base; a null name fails both tests.
    return (typeName != nullptr && std::strcmp(typeName, "Vst::AudioBus") == 0) || Bus::isTypeOf(typeName);
}

EventBus::EventBus(const char16* name, BusType busType, uint32 flags, int32 channelCount)
    : Bus(name, busType, flags)
    , channelCount(channelCount)
{
}

bool EventBus::isTypeOf(FIDString typeName) const
{
    return (typeName != nullptr && std::strcmp(typeName, "Vst::EventBus") == 0) || Bus::isTypeOf(typeName);
}
} // namespace Steinberg::Vst

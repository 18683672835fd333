// Bus, AudioBus, EventBus and BusList: the buses a component shows the host.
#pragma once

#include "platform/vst3/Vst3Types.h"

#include <memory>
#include <vector>

namespace Steinberg::Vst
{
// One bus: name (UTF-16), type, flags and whether the host activated it.
class Bus
{
public:
    Bus(const char16* name, BusType busType, uint32 flags);
    virtual ~Bus() = default;

    // Fills name, bus type, flags and channel count (not media type or direction).
    virtual void getInfo(BusInfo& info) const;
    virtual int32 getChannelCount() const = 0;
    // The class name test of the kit: "Vst::Bus", and "Vst::AudioBus" / "Vst::EventBus" for those.
    virtual bool isTypeOf(FIDString name) const;

    bool isActive() const { return active; }
    void setActive(bool state) { active = state; }
    const char16* getName() const { return name; }

protected:
    String128 name;
    BusType busType;
    uint32 flags;
    bool active = false;
};

// An audio bus with a speaker arrangement.
class AudioBus : public Bus
{
public:
    AudioBus(const char16* name, BusType busType, uint32 flags, SpeakerArrangement arrangement);

    int32 getChannelCount() const override { return GetChannelCount(arrangement); }
    bool isTypeOf(FIDString name) const override;
    SpeakerArrangement getArrangement() const { return arrangement; }
    void setArrangement(SpeakerArrangement value) { arrangement = value; }

private:
    SpeakerArrangement arrangement;
};

// An event bus with its channel count.
class EventBus : public Bus
{
public:
    EventBus(const char16* name, BusType busType, uint32 flags, int32 channelCount);

    int32 getChannelCount() const override { return channelCount; }
    bool isTypeOf(FIDString name) const override;

private:
    int32 channelCount;
};

// The buses of one media type and direction, in the order added.
class BusList
{
public:
    BusList(MediaType type, BusDirection direction)
        : type(type)
        , direction(direction)
    {
    }

    MediaType getType() const { return type; }
    BusDirection getDirection() const { return direction; }
    int32 size() const { return int32(buses.size()); }
    // Null outside 0 ... size - 1.
    Bus* at(int32 index) const { return index >= 0 && index < size() ? buses[size_t(index)].get() : nullptr; }
    Bus* add(std::unique_ptr<Bus> bus)
    {
        buses.push_back(std::move(bus));
        return buses.back().get();
    }
    void clear() { buses.clear(); }

private:
    MediaType type;
    BusDirection direction;
    std::vector<std::unique_ptr<Bus>> buses;
};
} // namespace Steinberg::Vst

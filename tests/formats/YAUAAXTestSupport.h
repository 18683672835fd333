// Test support of the Audio Unit and AAX adapters: the adapters around the recording test plug-in, with
// the kit's entry paths made for the Audio Unit one.
#pragma once

#include "formats/aax/YAudioPluginAAXAdapter.h"
#include "formats/au/YAudioPluginAUAdapter.h"
#include "tests/formats/YFormatTestSupport.h"

#include <memory>

// What the next test adapter's plug-in looks like.
struct YAUAAXTestPluginOptions
{
    YEffectTestDSPObject::Options dsp;
    bool sendsMIDI = false;
    bool receivesMIDI = true;
};

inline YAUAAXTestPluginOptions& YNextTestPlugin()
{
    static YAUAAXTestPluginOptions options;
    return options;
}

// A recording test plug-in as the next test adapter gets it.
inline std::unique_ptr<YEffectPluginFacade> YMakeNextTestPlugin()
{
    std::unique_ptr<YEffectPluginFacade> plugin = YMakeRecordingPlugin(YNextTestPlugin().dsp);
    YRecorderOf(*plugin).sendsMIDI = YNextTestPlugin().sendsMIDI;
    YRecorderOf(*plugin).receivesMIDI = YNextTestPlugin().receivesMIDI;
    return plugin;
}

// The Audio Unit adapter around a recording test plug-in (not counted).
class YTestAUAdapter : public YAudioPluginAUAdapter
{
public:
    explicit YTestAUAdapter(ComponentInstance instance)
        : YAudioPluginAUAdapter(instance, YMakeNextTestPlugin(), false)
    {
    }
};

inline ComponentResult YTestAUEntry(ComponentParameters* params, void* storage)
{
    return AUComponentEntryPoint<YTestAUAdapter>::Dispatch(params, storage);
}

inline AudioComponentPlugInInterface* YTestAUFactory(const AudioComponentDescription* description)
{
    return AUFactoryT<YTestAUAdapter>::Factory(description);
}

// The AAX adapter around a recording test plug-in (not counted).
inline std::unique_ptr<YAudioPluginAAXAdapter> YMakeTestAAXAdapter()
{
    return std::make_unique<YAudioPluginAAXAdapter>(YMakeNextTestPlugin(), false);
}

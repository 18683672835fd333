// Tests of the creation of the product's plug-in object and of the instances around it: the module lives
// as long as an instance does.
#include "formats/YAdapterCreation.h"

#include "core/module/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YLibraryEntries.h"
#include "tests/formats/YFormatTestSupport.h"

#include <gtest/gtest.h>

using namespace Steinberg;

TEST(YAdapterCreationTest, ThePluginObjectCarriesTheProductsIdentity)
{
    // Declared before the plug-in so that it is destroyed after it, since locals go in reverse
    // order.
    YEffectBaseConfiguration configuration;
    std::unique_ptr<YEffectPluginFacade> plugin = CreateAdapterPlugin();
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ("YQuandel", YText(plugin->GetPlugin().productName));
    EXPECT_EQ("Vornaxis", YText(plugin->GetPlugin().makerName));
    EXPECT_EQ("8.10", YText(plugin->GetPlugin().versionText));
    // The number packs "8.10" by bytes: 8 in bits 16 to 23 and 10 (0x0A) in bits 8 to 15.
    EXPECT_EQ(0x00080A00, plugin->GetPlugin().versionNumber);
    EXPECT_GT(plugin->GetParameterCount(), 0);
}

TEST(YAdapterCreationTest, TheModuleGoesWithTheLastInstanceAndComesBackForTheNext)
{
    YEffectBaseConfiguration configuration;
    YRecordingVst2Host host;
    // Counts are compared with this starting value, so instances already alive in the process do
    // not disturb the test.
    const int32_t before = YGetLiveInstanceCount();
    Vst2::AEffect* first = VSTPluginMain(&YRecordingVst2Host::Callback);
    ASSERT_NE(nullptr, first);
    void* object = nullptr;
    IPluginFactory* factory = GetPluginFactory();
    ASSERT_EQ(kResultOk, factory->createInstance("VornaxprYQndYQnd", Vst::IComponent::iid.bytes, &object));
    // One effect from the VST2 entry and one component from the VST3 factory make two.
    EXPECT_EQ(before + 2, YGetLiveInstanceCount());
    EXPECT_NE(nullptr, YGetModuleInstance());
    // After effClose `first` must not be used; the component alone now has to keep the module.
    first->dispatcher(first, int32_t(Vst2::EffectOpcode::effClose), 0, 0, nullptr, 0.0f);
    EXPECT_NE(nullptr, YGetModuleInstance());
    static_cast<Vst::IComponent*>(object)->release();
    EXPECT_EQ(before, YGetLiveInstanceCount());
    // The module can be expected gone only if no other instance was alive at the start.
    if (before == 0)
    {
        EXPECT_EQ(nullptr, YGetModuleInstance());
    }
    // The factory obtained before the module went is used again, and creation through it must
    // bring the module back.
    ASSERT_EQ(kResultOk,
              factory->createInstance("VornaxprYQndYQnd", Vst::IAudioProcessor::iid.bytes, &object));
    EXPECT_NE(nullptr, YGetModuleInstance());
    static_cast<Vst::IAudioProcessor*>(object)->release();
    factory->release();
}

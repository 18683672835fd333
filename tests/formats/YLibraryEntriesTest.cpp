// Tests of the library's VST 2 and VST 3 entries: the factory's lifetime and identity, and the hooks.
#include "formats/YLibraryEntries.h"

#include "platform/vst3/Vst3Text.h"
#include "tests/formats/YFormatTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;

// Calls the library's exported entry points directly, as a host would, and checks what they
// answer. The VST 3 factory is one reference-counted object shared by its callers, so each test
// gives back the references it takes; one left over would upset the exact counts expected here.
// The module hooks and the VST 2 entry are checked by return value alone.
TEST(YLibraryEntriesTest, TheFactoryIsSharedUntilItsLastReleaseAndThenMadeAnew)
{
    IPluginFactory* first = GetPluginFactory();
    IPluginFactory* second = GetPluginFactory();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    // Each GetPluginFactory call took a reference, so the count goes 2, 1, 0 over the two
    // releases.
    EXPECT_EQ(1u, second->release());
    EXPECT_EQ(0u, first->release());
    IPluginFactory* third = GetPluginFactory();
    ASSERT_NE(nullptr, third);
    // An answer of 2 shows that the new factory started with a single reference, the one its
    // getter handed out.
    EXPECT_EQ(2u, third->addRef());
    third->release();
    EXPECT_EQ(0u, third->release());
}

TEST(YLibraryEntriesTest, TheFactoryNamesTheProductsOneClass)
{
    IPluginFactory* factory = GetPluginFactory();
    PFactoryInfo info{};
    ASSERT_EQ(kResultOk, factory->getFactoryInfo(&info));
    EXPECT_STREQ("Vornaxis", info.vendor);
    EXPECT_EQ(kUnicode, info.flags);
    EXPECT_EQ(1, factory->countClasses());
    void* obj = nullptr;
    // A successful query adds a reference of its own, hence the separate releases of factory3 and
    // factory at the end.
    ASSERT_EQ(kResultOk, factory->queryInterface(IPluginFactory3::iid.bytes, &obj));
    auto* factory3 = static_cast<IPluginFactory3*>(obj);
    PClassInfo2 classInfo{};
    ASSERT_EQ(kResultOk, factory3->getClassInfo2(0, &classInfo));
    // The class id is 16 raw bytes with no terminator, so it is compared by length and not as a
    // string.
    EXPECT_EQ(0, std::memcmp("VornaxprYQndYQnd", classInfo.cid, 16));
    EXPECT_EQ(kManyInstances, classInfo.cardinality);
    EXPECT_STREQ("Audio Module Class", classInfo.category);
    EXPECT_STREQ("YQuandel", classInfo.name);
    EXPECT_EQ(0u, classInfo.classFlags);
    EXPECT_STREQ("Fx|Filter", classInfo.subCategories);
    EXPECT_STREQ("", classInfo.vendor);
    EXPECT_STREQ("8.10", classInfo.version);
    EXPECT_STREQ("VST 3.5.2", classInfo.sdkVersion);
    PClassInfoW wide{};
    ASSERT_EQ(kResultOk, factory3->getClassInfoUnicode(0, &wide));
    EXPECT_EQ(std::u16string(u"YQuandel"), wide.name);
    factory3->release();
    factory->release();
}

TEST(YLibraryEntriesTest, HooksAnswerTrueAndHostsWithoutVersionGetNothing)
{
    EXPECT_TRUE(ModuleEntry(nullptr));
    EXPECT_TRUE(ModuleExit());
    EXPECT_TRUE(bundleEntry(nullptr));
    EXPECT_TRUE(bundleExit());
    YRecordingVst2Host host;
    host.version = 0;
    // A null effect is the refusal, both for a callback reporting version 0 and for no callback.
    EXPECT_EQ(nullptr, VSTPluginMain(&YRecordingVst2Host::Callback));
    EXPECT_EQ(nullptr, VSTPluginMain(nullptr));
}

// Tests of the VST 3 class factory of our kit.
#include "platform/vst3/PluginFactory.h"

#include "platform/vst3/Vst3Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
// Registers one class with the VST 3 factory, reads it back through the factory interface in
// narrow and wide forms, and creates instances of it. CreateObject counts its calls in gCreated,
// which shows which requests got as far as making an object. The reference counts are checked
// along the way, down to the last release.
constexpr Uid kClass = Uid::FromText("VornaxprYQndYQnd");
int gCreated = 0;

// The new object carries one reference, which the factory has to drop once the caller holds its
// own.
FUnknown* CreateObject(void*)
{
    ++gCreated;
    return static_cast<FObject*>(new FObject());
}

PClassInfo2 ClassInfo()
{
    PClassInfo2 info{};
    // The class id is 16 raw bytes without a terminator, so a string copy would not do.
    std::memcpy(info.cid, kClass.bytes, 16);
    info.cardinality = kManyInstances;
    std::strcpy(info.category, "Audio Module Class");
    std::strcpy(info.name, "YQuandel");
    std::strcpy(info.subCategories, "Fx|Filter");
    std::strcpy(info.version, "8.10");
    return info;
}
} // namespace

TEST(PluginFactoryTest, ClassesAnswerInEveryInfoForm)
{
    PFactoryInfo factoryInfo{};
    std::strcpy(factoryInfo.vendor, "Vornaxis");
    factoryInfo.flags = kUnicode;
    CPluginFactory* slot = nullptr;
    // The factory is given the address of the pointer that holds it, and sets that pointer to null
    // when its last reference goes.
    slot = new CPluginFactory(factoryInfo, &slot);
    slot->registerClass(ClassInfo(), &CreateObject);

    void* obj = nullptr;
    ASSERT_EQ(kResultOk, slot->queryInterface(IPluginFactory3::iid.bytes, &obj));
    auto* factory = static_cast<IPluginFactory3*>(obj);
    // One reference comes from new and one from the query; the two releases at the end match them.
    EXPECT_EQ(2u, slot->getRefCount());
    EXPECT_EQ(1, factory->countClasses());
    PClassInfo info{};
    ASSERT_EQ(kResultOk, factory->getClassInfo(0, &info));
    EXPECT_STREQ("YQuandel", info.name);
    EXPECT_TRUE(kClass.Matches(info.cid));
    PClassInfoW wide{};
    ASSERT_EQ(kResultOk, factory->getClassInfoUnicode(0, &wide));
    EXPECT_EQ(std::u16string(u"8.10"), wide.version);
    EXPECT_STREQ("Fx|Filter", wide.subCategories);
    EXPECT_EQ(kInvalidArgument, factory->getClassInfo2(1, nullptr));
    EXPECT_EQ(kInvalidArgument, factory->getClassInfo(1, &info));

    // Instances: the creation's reference goes, the caller's stays.
    void* instance = nullptr;
    ASSERT_EQ(kResultOk, factory->createInstance(kClass.bytes, FUnknown::iid.bytes, &instance));
    EXPECT_EQ(1u, static_cast<FObject*>(static_cast<FUnknown*>(instance))->getRefCount());
    static_cast<FUnknown*>(instance)->release();
    // The class is known, so an object is made, but it lacks this interface and is dropped again.
    // The request still counts in gCreated, while the unknown class below never reaches
    // CreateObject, hence 2.
    EXPECT_EQ(kNoInterface, factory->createInstance(kClass.bytes, IPluginFactory::iid.bytes, &instance));
    EXPECT_EQ(nullptr, instance);
    EXPECT_EQ(kNoInterface, factory->createInstance("no such class...", FUnknown::iid.bytes, &instance));
    EXPECT_EQ(2, gCreated);

    factory->release();
    slot->release();
    EXPECT_EQ(nullptr, slot);
}

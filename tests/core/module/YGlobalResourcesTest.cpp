// Tests of the embedded resource block and its loading into a module, read in place.
#include "core/module/YGlobalResources.h"

#include "core/module/YModule.h"
#include "core/module/detail/YEmbeddedResources.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The block's resources in index order with their image sizes.
struct Expected
{
    const char* id;
    int width;
    int height;
    int bytes;
};

// The loop compares by position, so the order here must be that of the block's index. The sizes
// are an 18-byte header plus four bytes a pixel: 26 * 16 * 4 + 18 = 1682 and 19 * 19 * 4 + 18 =
// 1462. The 11 by 11 images hold 26 bytes more than that, 528 instead of 502. All 28 sizes add up
// to 40184.
const Expected kResources[] = {
    {"Eqallpass", 26, 16, 1682},       {"Eqbandpass", 26, 16, 1682},      {"Eqeqpoint", 19, 19, 1462},
    {"Eqeqpoint1", 19, 19, 1462},      {"Eqeqpoint10", 19, 19, 1462},     {"Eqeqpoint2", 19, 19, 1462},
    {"Eqeqpoint3", 19, 19, 1462},      {"Eqeqpoint4", 19, 19, 1462},      {"Eqeqpoint5", 19, 19, 1462},
    {"Eqeqpoint6", 19, 19, 1462},      {"Eqeqpoint7", 19, 19, 1462},      {"Eqeqpoint8", 19, 19, 1462},
    {"Eqeqpoint9", 19, 19, 1462},      {"Eqhighpass", 26, 16, 1682},      {"Eqhighshelf", 26, 16, 1682},
    {"Eqhighslope", 26, 16, 1682},     {"Eqlowpass", 26, 16, 1682},       {"Eqlowshelf", 26, 16, 1682},
    {"Eqlowslope", 26, 16, 1682},      {"Eqnotch", 26, 16, 1682},         {"Eqpeak", 26, 16, 1682},
    {"MultiBandBypass0", 11, 11, 528}, {"MultiBandBypass1", 11, 11, 528}, {"MultiBandMute0", 11, 11, 528},
    {"MultiBandMute1", 11, 11, 528},   {"MultiBandSolo0", 11, 11, 528},   {"MultiBandSolo1", 11, 11, 528},
    {"Generallogo", 32, 32, 4114},
};

class YGlobalResourcesTest : public ::testing::Test
{
protected:
    // The registration is global to the process, so TearDown clears it to keep the block out of
    // later tests.
    void SetUp() override { YRegisterGlobalResources(kYEmbeddedResources, kYEmbeddedResourcesSize); }
    void TearDown() override { YRegisterGlobalResources(nullptr, 0); }
};
} // namespace

TEST_F(YGlobalResourcesTest, BlockHasItsFixedLayout)
{
    // The total is the header, the index and the data: 12 + 1708 + 40184 = 41904.
    EXPECT_EQ(kYEmbeddedResourcesSize, 41904u);
    // Three 32-bit numbers with the low byte first: 0x06AC is 1708, the index length, and 0x9CF8
    // is 40184, the data length.
    const uint8_t header[12] = {0, 0, 0, 0, 0xAC, 0x06, 0, 0, 0xF8, 0x9C, 0, 0}; // 0, 1708, 40184
    // The explicit length keeps the zero bytes in the comparison, where a plain C string would end
    // at the first one.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kYEmbeddedResources), 12),
              std::string(reinterpret_cast<const char*>(header), 12));
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kYEmbeddedResources) + 12, declaration.size()),
              declaration);
    EXPECT_EQ(YGetGlobalResources().Data, kYEmbeddedResources);
    EXPECT_EQ(YGetGlobalResources().Size, 41904u);
}

TEST_F(YGlobalResourcesTest, ModuleOpensTheTwentyEightImagesInPlace)
{
    YModule module;
    YLoadGlobalResources(module);
    const YResourceArchive& archive = module.Resources;
    ASSERT_EQ(archive.GetResourceCount(), 28);
    EXPECT_TRUE(archive.IsDataAttached());
    // The data starts behind the header and the index, at offset 1720.
    EXPECT_EQ(archive.GetData(), kYEmbeddedResources + 12 + 1708);
    EXPECT_EQ(YString(archive.GetIndex().GetName()), YString("resources"));
    for (int i = 0; i < 28; ++i)
    {
        const Expected& expected = kResources[i];
        YResourceArchive::Resource* resource = archive.GetResourceAt(i);
        EXPECT_EQ(resource->Id, YString(expected.id)) << i;
        YMemoryStream* stream = resource->GetMemoryStream();
        // This must stop the test on a mismatch, because the header bytes are read from the stream
        // next.
        ASSERT_EQ(stream->GetSize(), expected.bytes) << expected.id;
        // An uncompressed true-colour TGA of 32 bits with alpha, stored from the top row.
        const uint8_t* tga = static_cast<const uint8_t*>(stream->GetData());
        EXPECT_EQ(tga[2], 2) << expected.id;
        // The shift binds tighter than the bitwise or, so this joins the low byte with the high
        // byte: 26 and 0 give 26.
        EXPECT_EQ(tga[12] | tga[13] << 8, expected.width) << expected.id;
        EXPECT_EQ(tga[14] | tga[15] << 8, expected.height) << expected.id;
        EXPECT_EQ(tga[16], 32) << expected.id;
        // 0x28 is 0x20, the flag for the top row first, plus 8 alpha bits.
        EXPECT_EQ(tga[17], 0x28) << expected.id;
        // Read in place: the bytes lie inside the block.
        EXPECT_GE(tga, kYEmbeddedResources) << expected.id;
        EXPECT_LE(tga + expected.bytes, kYEmbeddedResources + kYEmbeddedResourcesSize) << expected.id;
    }
    // Loading again rebuilds the same list.
    YLoadGlobalResources(module);
    // A second load that appended would give 56.
    EXPECT_EQ(module.Resources.GetResourceCount(), 28);
    // The stored id is "Eqpeak", so the lookup ignores letter case.
    EXPECT_TRUE(module.Resources.HasResource("EQPEAK"));
}

TEST_F(YGlobalResourcesTest, NothingIsLoadedWithoutABlock)
{
    // Undoes the registration that SetUp has just made.
    YRegisterGlobalResources(nullptr, 0);
    EXPECT_EQ(YGetGlobalResources().Data, nullptr);
    YModule module;
    YLoadGlobalResources(module);
    EXPECT_TRUE(module.Resources.IsEmpty());
}

// Tests of the Audio Unit kit's CoreFoundation: property-list values, their types and their lifetimes.
#include "platform/au/CoreFoundation.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(YAUCoreFoundationTest, DictionariesFindStringKeysByTextAndReplaceValues)
{
    // No callbacks are given, yet the test expects keys to match by their text and values to be
    // retained, so code using this kit may pass null here.
    CFMutableDictionaryRef dictionary = CFDictionaryCreateMutable(kCFAllocatorDefault, 0, nullptr, nullptr);
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "name", kCFStringEncodingUTF8);
    CFStringRef sameText = CFStringCreateWithCString(kCFAllocatorDefault, "name", kCFStringEncodingUTF8);
    CFStringRef first = CFStringCreateWithCString(kCFAllocatorDefault, "Default", kCFStringEncodingUTF8);
    const int32_t version = 0x00080A00;
    CFNumberRef second = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &version);
    CFDictionarySetValue(dictionary, key, first);
    CFDictionarySetValue(dictionary, sameText, second);
    EXPECT_EQ(CFDictionaryGetCount(dictionary), 1);
    EXPECT_EQ(CFDictionaryGetValue(dictionary, key), second);
    // Replacing the value released the first one, leaving the test's own reference. The second has
    // two owners, the test and the dictionary, until the dictionary goes.
    EXPECT_EQ(CFGetRetainCount(first), 1);
    EXPECT_EQ(CFGetRetainCount(second), 2);
    CFRelease(dictionary);
    EXPECT_EQ(CFGetRetainCount(second), 1);
    for (CFTypeRef object : {CFTypeRef(key), CFTypeRef(sameText), CFTypeRef(first), CFTypeRef(second)})
        CFRelease(object);
}

TEST(YAUCoreFoundationTest, ValuesAnswerOnlyAsTheirOwnType)
{
    const uint8_t bytes[] = {0x78, 0x9c, 0x01};
    CFDataRef data = CFDataCreate(kCFAllocatorDefault, bytes, sizeof bytes);
    const double real = 2.75;
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &real);
    EXPECT_EQ(CFGetTypeID(data), CFDataGetTypeID());
    EXPECT_EQ(CFDataGetLength(data), 3);
    EXPECT_EQ(std::memcmp(CFDataGetBytePtr(data), bytes, 3), 0);
    // Asking an object for another type's content must give zero or null instead of reading its
    // bytes as that type.
    EXPECT_EQ(CFStringGetLength(data), 0);
    EXPECT_EQ(CFStringGetCStringPtr(data, kCFStringEncodingUTF8), nullptr);
    EXPECT_EQ(CFDataGetBytePtr(number), nullptr);
    int32_t truncated = 0;
    EXPECT_TRUE(CFNumberGetValue(number, kCFNumberSInt32Type, &truncated));
    // Reading 2.75 as an integer drops the fraction and still counts as success.
    EXPECT_EQ(truncated, 2);
    EXPECT_EQ(CFGetTypeID(nullptr), 0u);
    CFRelease(data);
    CFRelease(number);
}

TEST(YAUCoreFoundationTest, StringsCopyOutOnlyWhenTheBufferHoldsTheTextAndItsZero)
{
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "Side-chain", kCFStringEncodingUTF8);
    // "Side-chain" has ten characters, so eleven bytes just hold it with its zero. With ten the
    // copy must fail and leave the buffer's old text whole, not cut the string short.
    char exact[11];
    char short10[10] = "unchanged";
    EXPECT_TRUE(CFStringGetCString(text, exact, sizeof exact, kCFStringEncodingUTF8));
    EXPECT_STREQ(exact, "Side-chain");
    EXPECT_FALSE(CFStringGetCString(text, short10, sizeof short10, kCFStringEncodingUTF8));
    EXPECT_STREQ(short10, "unchanged");
    CFRelease(text);
}

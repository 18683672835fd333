// Tests of YNetEntity: address parsing and text forms, resolution of address texts, refused names.
#include "text/net/YNetEntity.h"

#include "core/YException.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>

TEST(YNetEntityTest, ParsesOnlyPlainDottedAddresses)
{
    struct Case
    {
        const char* text;
        bool parsed;
        uint32_t hostOrder;
    };
    const Case cases[] = {
        {"127.0.0.1", true, 0x7F000001},
        {"10.20.30.40", true, 0x0A141E28},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"256.1.1.1", false, 0},
        {"a.b.c.d", false, 0},
        {"", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.4 ", false, 0},
        {"localhost", false, 0},
    };
    for (const Case& c : cases)
    {
        uint32_t address = 0xDEADBEEF;
        EXPECT_EQ(YNetEntity::ParseAddress(YString::FromUTF8(c.text), address), c.parsed) << c.text;
        if (c.parsed)
        {
            EXPECT_EQ(ntohl(address), c.hostOrder) << c.text;
        }
    }
}

TEST(YNetEntityTest, FormatsAddressesFirstByteFirst)
{
    EXPECT_EQ(YTestText(YNetEntity::FormatAddress(htonl(0x7F000001))), "127.0.0.1");
    EXPECT_EQ(YTestText(YNetEntity::FormatAddress(htonl(0xC0A800FF))), "192.168.0.255");
    EXPECT_EQ(YTestText(YNetEntity::FormatAddress(0)), "0.0.0.0");
}

TEST(YNetEntityTest, AddressTextIsStoredWithoutANameQuery)
{
    YNetEntity entity;
    EXPECT_FALSE(entity.IsValid());
    entity.Resolve("127.0.0.1");
    EXPECT_TRUE(entity.IsValid());
    EXPECT_EQ(entity.GetAddress(), htonl(0x7F000001));
    EXPECT_EQ(YTestText(YNetEntity::FormatAddress(entity.GetAddress())), "127.0.0.1");
}

TEST(YNetEntityTest, NameWithAZeroCharacterDoesNotResolve)
{
    YNetEntity entity;
    const char16_t units[] = {u'a', 0, u'b'};
    try
    {
        entity.ResolveName(YString(units, 3));
        ADD_FAILURE() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.code, YException::CodeNetwork);
        EXPECT_EQ(YTestText(e.message).rfind("Could not resolve network name \"a", 0), 0u)
            << YTestText(e.message);
    }
    EXPECT_FALSE(entity.IsValid());
}

// Tests of the link label: a press opens a mail address in the mail program, anything else as an address.
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YWidgetTestSupport.h"
#include "support/YFakeDesktopHelpers.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>

TEST(YStaticLinkTest, APressOpensAMailAddressInTheMailProgramAndAnyOtherLinkAsAnAddress)
{
    YTestStyle style;
    YDefaultStyleScope scope(&style);
    // Stands in for the desktop's helper programs and logs what they are called with, so no real
    // browser or mail program starts.
    YFakeDesktopHelpers helpers;
    YControl window(nullptr, YString("w"));
    auto* link = new YStaticLink(&window, YString("link"), YString("https://example.com/presets"));
    EXPECT_EQ(link->GetContent().GetData().colorId, int32_t(YStdColor::Red));
    struct Case
    {
        const char* link;
        const char* helper;
        const char* other;
    };
    // The mail program is chosen for the text with an at sign. The last link has neither that nor
    // a scheme and is passed on unchanged as an address.
    const Case cases[] = {{"https://example.com/presets", "xdg-open", "xdg-email"},
                          {"support@example.com", "xdg-email", "xdg-open"},
                          {"example.com/contact", "xdg-open", "xdg-email"}};
    for (const Case& c : cases)
    {
        link->SetLink(YString::FromUTF8(c.link));
        EXPECT_EQ(YTestText(link->GetContent().GetText()), c.link);
        YControlMessage press;
        press.type = YControlMessageType::LeftDown;
        EXPECT_EQ(link->ProcessMessage(&press), 1);
        // The log holds exactly one line, so one press makes one call. Reading it also clears it:
        // the second case expects no log from the helper that the first one used.
        EXPECT_EQ(helpers.Log(c.helper), std::string(c.link) + "\n") << c.link;
        EXPECT_FALSE(helpers.HasLog(c.other)) << c.link;
    }
    // Other messages are the label's.
    YControlMessage release;
    release.type = YControlMessageType::LeftUp;
    link->ProcessMessage(&release);
    EXPECT_FALSE(helpers.HasLog("xdg-open"));
    EXPECT_FALSE(helpers.HasLog("xdg-email"));
}

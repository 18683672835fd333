// Tests of the Audio Unit's Cocoa view information: the bundle's URL and the view factory class name.
#include "formats/au/YQuandelCocoaView.h"

#include "core/module/YModule.h"
#include "platform/au/AUTypes.h"
#include "platform/au/CoreFoundation.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <string>

TEST(YQuandelCocoaViewTest, TheViewInformationNamesTheBundleAndTheRegisteredFactoryClass)
{
    AudioUnitCocoaViewInfo info{};
    YGetCocoaViewInfo(info);
    ASSERT_NE(info.mCocoaAUViewClass[0], nullptr);
    ASSERT_NE(info.mCocoaAUViewBundleLocation, nullptr);
    EXPECT_STREQ(CFStringGetCStringPtr(info.mCocoaAUViewClass[0], kCFStringEncodingUTF8),
                 "YQuandelCocoaView");
    ASSERT_NE(CFURLGetPath(info.mCocoaAUViewBundleLocation), nullptr);
    EXPECT_EQ(std::string(CFURLGetPath(info.mCocoaAUViewBundleLocation)),
              YTestText(YModule::GetMainBundlePath()));
    // The class the information names makes a view factory.
    AUCocoaUIBase* factory = AUCocoaCreateViewFactory("YQuandelCocoaView");
    ASSERT_NE(factory, nullptr);
    delete factory;
    CFRelease(info.mCocoaAUViewClass[0]);
    CFRelease(info.mCocoaAUViewBundleLocation);
}

// YSetupDefinition: names, lenient flags and the platform forms of the installation definition.
#include "installer/app/YSetupDefinition.h"

#include "text/xml/YXmlItem.h"

bool YSetupNameIs(const YXmlItem& item, const char* name)
{
    return item.GetName().EqualsNoCase(YString(name));
}

int64_t YSetupInteger(const YXmlItem& item, const char* name, int64_t defaultValue)
{
    const YString none("\x01");
    YString text = item.GetAttribute(YString(name), none);
    if (text == none)
        return defaultValue;
    return text.ToInteger(10);
}

YString YSetupPlatformAttribute(const YXmlItem& item, const char* name, const YString& defaultValue)
{
    const YString none("\x01");
    YString text = item.GetAttribute(YString(name) + YString("mac"), none);
    if (text != none)
        return text;
    return item.GetAttribute(YString(name), defaultValue);
}

bool YSetupHasPlatformAttribute(YXmlItem& item, const char* name)
{
    return item.HasAttribute(YString(name) + YString("mac")) || item.HasAttribute(YString(name));
}

YString YSetupRequiredPlatformAttribute(YXmlItem& item, const char* name)
{
    const YString platformName = YString(name) + YString("mac");
    if (item.HasAttribute(platformName))
        return item.GetAttribute(platformName, YString());
    return item.GetRequiredAttribute(YString(name));
}

bool YSetupOnThisPlatform(const YXmlItem& item)
{
    return YSetupInteger(item, "mac", 1) != 0;
}

// Attribute rules of the meter sources' settings.
#include "effectbase/YMeterSettings.h"

#include "text/YXmlItem.h"

#include <cmath>

// Moves one setting at a time between a variable and an attribute of the context's item, the
// direction choosing which way. Storing keeps only deviations from the default, so an absent
// attribute loads as whatever default the loading call passes. HasAttribute must directly precede
// GetAttribute, which takes no name and answers the attribute just found.
void YMeterStoreFlag(const YStoreContext& context, const char* key, bool& value, bool defaultValue)
{
    if (context.item == nullptr)
    {
        return;
    }
    YXmlItem& item = *context.item;
    const YString name = YString::Borrow(key);
    if (context.IsStoring())
    {
        if (value != defaultValue)
        {
            item.SetAttributeInt(name, value ? 1 : 0);
        }
        else
        {
            item.RemoveAttribute(name);
        }
        return;
    }
    value = item.HasAttribute(name) ? item.GetAttribute().ToInteger() != 0 : defaultValue;
}

void YMeterStoreNumber(const YStoreContext& context, const char* key, double& value, double defaultValue,
                       double minimum, double maximum)
{
    if (context.item == nullptr)
    {
        return;
    }
    YXmlItem& item = *context.item;
    const YString name = YString::Borrow(key);
    if (context.IsStoring())
    {
        if (std::fabs(value - defaultValue) < 1e-20)
        {
            item.RemoveAttribute(name);
        }
        else
        {
            item.SetAttribute(name, value);
        }
        return;
    }
    if (!item.HasAttribute(name))
    {
        value = defaultValue;
        return;
    }
    const double loaded = item.GetAttribute().ToDouble();
    // With limits 0 and 100, a loaded 150 becomes 100 and -5 becomes 0. NaN is tested first
    // because fmax would turn it into the minimum.
    value = std::isnan(loaded) ? defaultValue : std::fmin(std::fmax(loaded, minimum), maximum);
}

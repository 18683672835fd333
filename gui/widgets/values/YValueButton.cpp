// YValueButton: construction and help.
#include "gui/widgets/values/YValueButton.h"

#include "core/sync/YERWLock.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

// Builds a small value field on top of the vertical-drag control, which supplies the value
// handling; the constructor sets only control type, value bar, press feedback and size, and the
// help reuses the base's item under its own title.
YValueButton::YValueButton(YControl* parent, const YString& id, YValue* value, uint32_t flags,
                           bool buttonLook)
    : YControlValueVerticalDragging(parent, id, value, flags)
{
    SetControlType(int32_t(buttonLook ? YControlType::Button : YControlType::Edit));
    SetValueBarOpacity(50);
    Flags.Set(PressFeedback);
    LayoutRatio.y = 0;
    SetStandardSize();
}

void YValueButton::GenerateHelp(YXmlItem& item)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    // The base fills the item first, so the control name and description below are written after
    // anything it sets there, all under one read lock.
    YControlValueVerticalDragging::GenerateHelp(item);
    item.SetAttribute(
        YString("control"),
        YTranslate(
            YString("Value button is an alternative to the tracker and its main advantage is that it is "
                    "very small. In some cases the button simply serves as a clickable item and a menu "
                    "is shown when clicked. However mouse wheel and other controls still do work.")));
    item.SetAttribute(YString("controlname"), YTranslate(YString("Value button")));
}

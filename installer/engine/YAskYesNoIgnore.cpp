// YAskYesNoIgnore: the question asked when a file cannot be written: try again, abort or ignore.
#include "installer/engine/YAskYesNoIgnore.h"

#include "text/locale/YTranslationDictionary.h"

#include <utility>

namespace
{
YAskYesNoIgnoreHandler& Handler()
{
    static YAskYesNoIgnoreHandler handler;
    return handler;
}
} // namespace

YYesNoIgnore YYesNoIgnoreFromModalValue(int32_t value)
{
    switch (value)
    {
    case 1:
        return YYesNoIgnore::Ignore;
    case 4:
        return YYesNoIgnore::Abort;
    default:
        // 2, 3 and a window closed without a button.
        return YYesNoIgnore::TryAgain;
    }
}

YYesNoIgnore YAskYesNoIgnore(const YString& message, const YString& title)
{
    YString shown = title.IsEmpty() ? YTranslate("Question") : title;
    if (!Handler())
        return YYesNoIgnore::Abort;
    return Handler()(message, shown);
}

YAskYesNoIgnoreHandler YSetAskYesNoIgnoreHandler(YAskYesNoIgnoreHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

// YException, the throw helpers, the trace output, the error box hook and the system-exception report.
#include "core/YException.h"

#include "core/containers/YList.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <atomic>
#include <cstring>

namespace
{
// Turns failures into thrown YException objects and passes diagnostics and error boxes to
// replaceable hooks. The throw helpers leave the context empty and differ in whether the message
// is translated and formatted first. Reports of foreign exceptions run through YTraceMessage,
// which drops them while no trace hook is installed. Both hooks are process-wide atomics that
// start null, so throwing and reporting work before anything is installed.
std::atomic<YTraceHook> gTraceHook{nullptr};
std::atomic<YShowErrorMessageHook> gShowErrorMessageHook{nullptr};
} // namespace

YException::YException(const YString& contextText, const YString& messageText, int32_t failureCode)
    : context(contextText)
    , message(messageText)
    , code(failureCode)
{
}

YException::~YException() = default;

void YThrowIndexOutOfRange()
{
    // Skips YTranslate, so the text stays as written whatever dictionary is installed.
    throw YException(YString(), "Index out of range.", YException::CodeGeneral);
}

void YThrowUntranslated(const YString& message, int32_t code)
{
    throw YException(YString(), message, code);
}

void YThrow(const YString& message, int32_t code)
{
    throw YException(YString(), YTranslate(message), code);
}

void YThrowFormattedArguments(const YString& message, int32_t code, const YFormatArgument* arguments,
                              int count)
{
    YStringFormatter formatter(YTranslate(message));
    // Arguments are appended in array order, so the first one fills "{0}". A bool was stored as
    // Integer, so true is appended as the number 1.
    for (int i = 0; i < count; ++i)
    {
        const YFormatArgument& argument = arguments[i];
        switch (argument.kind)
        {
        case YFormatArgument::Integer:
            formatter.AppendInteger(argument.integer);
            break;
        case YFormatArgument::Unsigned:
            formatter.AppendUnsigned(argument.unsignedInteger);
            break;
        case YFormatArgument::Double:
            formatter.AppendDouble(argument.real);
            break;
        case YFormatArgument::String:
            formatter.AppendString(argument.text);
            break;
        }
    }
    // Thrown directly, since going through YThrow would look up the finished text in the
    // dictionary again.
    throw YException(YString(), formatter.GetResult(), code);
}

void YThrowNotImplemented(const YString& service)
{
    YThrowFormatted("Service \"{0}\" is not implemented.", YException::CodeNotImplemented, service);
}

void YReportSystemException(const char* qualifiedName) noexcept
{
    try
    {
        // Building the YString may itself throw, so it happens inside the try; an exception
        // leaving a noexcept function would end the process.
        YReportSystemException(YString(qualifiedName, int(std::strlen(qualifiedName))));
    }
    catch (...)
    {
        // Reporting must never let an exception out of a catch-all.
    }
}

void YReportSystemException(const YString& qualifiedName) noexcept
{
    try
    {
        YStringFormatter formatter("SYSTEM EXCEPTION! {0}");
        formatter.AppendString(qualifiedName);
        YTraceMessage(formatter.GetResult());
    }
    catch (...)
    {
        // Reporting must never let an exception out of a catch-all.
    }
}

void YTraceMessage(const YString& text) noexcept
{
    // Loaded once, so the null test and the call use the same pointer even if another thread swaps
    // the hook between them.
    const YTraceHook hook = gTraceHook.load(std::memory_order_acquire);
    if (hook == nullptr)
        return;
    try
    {
        hook(text);
    }
    catch (...)
    {
    }
}

YTraceHook YSetTraceHook(YTraceHook hook) noexcept
{
    return gTraceHook.exchange(hook, std::memory_order_acq_rel);
}

void YShowErrorMessage(const YString& message, YControl* parentWindow, const YString& title)
{
    const YShowErrorMessageHook hook = gShowErrorMessageHook.load(std::memory_order_acquire);
    // The default title is translated only when a box will be shown. Exceptions from the hook
    // reach the caller.
    if (hook != nullptr)
        hook(message, parentWindow, title.IsEmpty() ? YTranslate(YString("Error")) : title);
}

YShowErrorMessageHook YSetShowErrorMessageHook(YShowErrorMessageHook hook) noexcept
{
    return gShowErrorMessageHook.exchange(hook, std::memory_order_acq_rel);
}

// YException, the throw helpers, the trace output and the catch-all guard of public methods.
#pragma once

#include "text/strings/YString.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

class YControl;

// The framework's one failure type, thrown by value and caught by reference. Catch sites read the three
// fields directly; `message` is the text shown to the user, already translated and formatted.
class YException
{
public:
    // The failure classes.
    enum : int32_t
    {
        CodeGeneral = 0,          // invalid state or argument, resources, formats outside streams
        CodeNotImplemented = 1,   // "Service \"{0}\" is not implemented."
        CodeBadEnumeration = 2,   // an argument outside its enumeration
        CodeStreamData = 256,     // reading data from a stream or file failed or found invalid content
        CodeCannotOpen = 257,     // a file or a compressor could not be created or opened
        CodeNotInitialized = 258, // a stream used before it was opened
        CodeNetwork = 512,        // network failure
        CodeHTTP = 513,           // HTTP protocol failure
    };

    // Stores shared copies of both texts and the code.
    YException(const YString& context, const YString& message, int32_t code);
    YException(const YException& other) = default;
    YException& operator=(const YException& other) = default;
    virtual ~YException();

    // Translation context of the message; the framework's own throw sites pass the empty text.
    YString context;
    // The message as shown.
    YString message;
    // The failure class (see the Code constants).
    int32_t code;
};

// --- Raising failures ------------------------------------------------------------------------------------

// Throws YException(empty context, message, code) with the message as written.
[[noreturn]] void YThrowUntranslated(const YString& message, int32_t code = YException::CodeGeneral);

// Translates the message through the process-wide translation dictionary (when one is installed), then
// throws it. The usual way to raise a framework failure without arguments.
[[noreturn]] void YThrow(const YString& message, int32_t code = YException::CodeGeneral);

// One argument of a formatted message, kept by kind for YStringFormatter.
class YFormatArgument
{
public:
    enum Kind
    {
        Integer,
        Unsigned,
        Double,
        String,
    };

    template <typename T>
    requires std::signed_integral<T> || std::same_as<T, bool> YFormatArgument(T value)
        : kind(Integer)
        , integer(int64_t(value))
    {
    }
    template <typename T>
    requires std::unsigned_integral<T> &&
        (!std::same_as<T, bool>)&&(!std::same_as<T, char16_t>)YFormatArgument(T value)
        : kind(Unsigned)
        , unsignedInteger(uint64_t(value))
    {
    }
    template <typename T>
    requires std::floating_point<T> YFormatArgument(T value)
        : kind(Double)
        , real(double(value))
    {
    }
    YFormatArgument(const YString& value)
        : kind(String)
        , text(value)
    {
    }
    YFormatArgument(const char* value)
        : kind(String)
        , text(value)
    {
    }

    Kind kind;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0.0;
    YString text;
};

// Translates the message, fills its placeholders ("{0}", "{1}" ...) with the arguments in order through
// YStringFormatter, and throws the result: translation comes first, so a dictionary holds the texts with
// their placeholders.
[[noreturn]] void YThrowFormattedArguments(const YString& message, int32_t code,
                                           const YFormatArgument* arguments, int count);

// YThrowFormatted("Error reading from file \"{0}\".", YException::CodeStreamData, path): translate, then
// format with the arguments (integers, unsigned integers, doubles, YStrings, C strings), then throw.
template <typename... TArgs>
[[noreturn]] void YThrowFormatted(const YString& message, int32_t code, const TArgs&... args)
{
    if constexpr (sizeof...(TArgs) == 0)
    {
        YThrowFormattedArguments(message, code, nullptr, 0);
    }
    else
    {
        const YFormatArgument arguments[] = {YFormatArgument(args)...};
        YThrowFormattedArguments(message, code, arguments, int(sizeof...(TArgs)));
    }
}

// Throws "Service \"{0}\" is not implemented." (translated, then formatted with `service`), code 1.
[[noreturn]] void YThrowNotImplemented(const YString& service);

// Formats "SYSTEM EXCEPTION! {0}" with the qualified name and hands it to YTraceMessage.
void YReportSystemException(const char* qualifiedName) noexcept;
// The same for a qualified name made at run time (a name followed by the object it was working on).
void YReportSystemException(const YString& qualifiedName) noexcept;

// --- Trace output and error box --------------------------------------------------------------------------

// Receives the framework's trace texts.
using YTraceHook = void (*)(const YString& text);

// The framework's trace output for diagnostics: passes the text to the installed hook, if any; by
// default it does nothing. No behaviour depends on it. Never throws; any thread.
void YTraceMessage(const YString& text) noexcept;
// Installs a trace hook (null: none); returns the previous one. Tests use it to observe traces.
YTraceHook YSetTraceHook(YTraceHook hook) noexcept;

// Shows an error message box.
using YShowErrorMessageHook = void (*)(const YString& message, YControl* parentWindow, const YString& title);

// The modal error box of GUI catch sites: an empty title becomes the translated "Error". Until the window
// system installs its box (YSetShowErrorMessageHook) it does nothing. Main thread.
void YShowErrorMessage(const YString& message, YControl* parentWindow = nullptr,
                       const YString& title = YString());
// Installs the error box (null: none); returns the previous one.
YShowErrorMessageHook YSetShowErrorMessageHook(YShowErrorMessageHook hook) noexcept;

// --- The catch-all around public methods -----------------------------------------------------------------

// Runs `body` and lets no exception out: a YException ends the call quietly; any other exception is
// reported as "SYSTEM EXCEPTION! <qualifiedName>" through YTraceMessage. Returns nothing.
//   YGuard("YThread::ThreadProc", [&] { ... });
template <typename TBody>
void YGuard(const char* qualifiedName, TBody&& body) noexcept
{
    try
    {
        std::forward<TBody>(body)();
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException(qualifiedName);
    }
}

// The same for a method with a result: the body's result, or `defaultResult` when an exception escaped.
//   return YGuard("YAudioPluginVSTAdapter::getParameter", 0.0f, [&] { return ...; });
template <typename TResult, typename TBody>
TResult YGuard(const char* qualifiedName, TResult defaultResult, TBody&& body) noexcept
{
    try
    {
        return std::forward<TBody>(body)();
    }
    catch (const YException&)
    {
    }
    catch (...)
    {
        YReportSystemException(qualifiedName);
    }
    return defaultResult;
}

// The catch-all of GUI actions: a YException first shows its message in the error box (title "Error",
// parent `parentWindow`), then the call ends; other exceptions as in YGuard.
template <typename TBody>
void YGuardGUI(const char* qualifiedName, YControl* parentWindow, TBody&& body) noexcept
{
    try
    {
        std::forward<TBody>(body)();
    }
    catch (const YException& e)
    {
        try
        {
            YShowErrorMessage(e.message, parentWindow, YString());
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        YReportSystemException(qualifiedName);
    }
}

// The same for a GUI action with a result.
template <typename TResult, typename TBody>
TResult YGuardGUI(const char* qualifiedName, YControl* parentWindow, TResult defaultResult,
                  TBody&& body) noexcept
{
    try
    {
        return std::forward<TBody>(body)();
    }
    catch (const YException& e)
    {
        try
        {
            YShowErrorMessage(e.message, parentWindow, YString());
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        YReportSystemException(qualifiedName);
    }
    return defaultResult;
}

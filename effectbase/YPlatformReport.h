// YPlatformReport: the weekly report of host, host format, editor mode and style, and its worker thread.
#pragma once

#include "core/threads/YThread.h"
#include "text/strings/YString.h"

#include <cstdint>

class YAudioPlugin;

// Everything one report needs, copied on the main thread before its thread starts, so that the thread
// reads nothing of the plug-in object, the style or the configuration.
struct YPlatformReportValues
{
    // "host": the host's name reduced to ASCII letters and digits.
    YString host;
    // "interface": 0 VST, 1 VST3, 2 AU, -1 any other format (AAX) or none.
    int32_t interfaceIndex = -1;
    // "bit": 1 for 64-bit code, 0 for 32-bit code.
    int32_t bits = sizeof(void*) == 8 ? 1 : 0;
    // "editormode": 0 Sliders, 1 Knobs, 2 Buttons.
    int32_t editorMode = 0;
    // "style": the current style's name.
    YString style;
    // "sw": the product name.
    YString product;
    // "hw": the low 32 bits of the MD5 of the installation's random identifier (never a hardware serial).
    uint32_t machineNumber = 0;
    // The report service: host name and port (the path is fixed).
    YString serverHost;
    uint32_t serverPort = 80;
    // The full path of "PlatformReport.xml".
    YString filePath;
    // Network limits in milliseconds: connecting, each read and write, the whole reply header.
    int32_t connectTimeout = 5000;
    int32_t ioTimeout = 5000;
    int32_t headerTimeLimit = 5000;
};

// The platform report: at most once in seven days per combination of host, format, code width, editor
// mode and style, an HTTP/1.0 form post to "/submitplatformreport.php" of the configured service, with the
// date of each accepted report kept in "PlatformReport.xml" (root "PlatformReport", one attribute per
// combination key). Nothing is sent unless the user allowed it ("PlatformReportEnabled" = 1) and a service
// address is configured ("PlatformReportServer").
class YPlatformReport
{
public:
    static constexpr const char* FileName = "PlatformReport.xml";
    static constexpr const char* ServicePath = "/submitplatformreport.php";
    // Seconds a recorded report keeps its combination from being reported again.
    static constexpr int64_t RepeatSeconds = 604800;

    // The process-wide editor mode (0 Sliders, 1 Knobs, 2 Buttons) and the current style's name.
    struct Style
    {
        int32_t editorMode = 0;
        YString name;
    };
    // The styles install the provider of Style (null, the default: mode 0 and an empty name). Read on the
    // main thread when a report is prepared.
    using StyleProvider = Style (*)();
    static void SetStyleProvider(StyleProvider provider);

    // The values of a report for `plugin` when reporting is allowed and a service is configured: the
    // configuration is read, the installation identifier made on first use, the host name filtered, the
    // report file's path taken from the module's user data folder (made when missing). False (nothing
    // to send) without agreement or service address. Throws YException when the configuration is damaged,
    // the identifier cannot be made, the address has a bad port or there is no module. Main thread.
    static bool CollectValues(const YAudioPlugin& plugin, YPlatformReportValues& values);
    // "host" + "_" + "interface" + "_" + "bit" + "_" + "editormode" + "_" + "style", the style reduced to
    // ASCII letters and digits (the key names an attribute of the report file).
    static YString GetCombinationKey(const YPlatformReportValues& values);
    // The last 8 of the 32 hexadecimal digits of YGetMD5Text(identifier), as a number.
    static uint32_t ComputeMachineNumber(const YString& identifier);

    // Sends one report unless the file records this combination less than RepeatSeconds ago (a date in the
    // future counts as recent): posts the fields "hw", "os", "host", "sw", "bit", "interface",
    // "editormode", "style" in this order and, when the reply succeeds and its first body line is "OK"
    // (any case), records the date in the file (temporary name, then renamed). A missing file holds no
    // dates; a file that exists but does not parse counts as holding none and is never overwritten; an
    // unreadable date counts as absent. Network and reply failures throw YException with the file
    // unchanged. Blocks for the request; any thread.
    static void SendPlatformReport(const YPlatformReportValues& values);

    // Starts a report on its own thread when `values` could be collected (see CollectValues) and no
    // report is still running; the process keeps the thread until it ends or StopRunningReport joins it.
    // Answers whether a report was started. Failures of the collection end it quietly (false). Main
    // thread.
    static bool Start(const YAudioPlugin& plugin);
    // Starts a report of the given values (as Start, without the collection).
    static bool StartWith(const YPlatformReportValues& values);
    // True while a started report has not finished its work. Any thread.
    static bool IsReportRunning();
    // Asks a running report to stop and waits until its thread ended (at most the network limits); the
    // library's unloading does this too. Nothing when none runs. Any thread but the report's own.
    static void StopRunningReport();
};

// The worker thread of one report: SendPlatformReport of its copied values, then it ends (a YException
// of the report ends it quietly). Owned by YPlatformReport, which joins it.
class YPlatformReportThread : public YThread
{
public:
    explicit YPlatformReportThread(const YPlatformReportValues& values);
    // Joins the thread.
    ~YPlatformReportThread() override;

protected:
    int32_t Run() override;

private:
    YPlatformReportValues m_values;
};

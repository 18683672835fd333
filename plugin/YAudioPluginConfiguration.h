// YAudioPluginConfiguration: the configuration files of the user data folder and the default settings.
#pragma once

#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

class YAudioPlugin;
class YXmlItem;

// Width and height of an editor in pixels; width 0 means none.
struct YEditorSize
{
    double width = 0.0;
    double height = 0.0;
};

// The global configuration "GlobalConfiguration.xml" (default settings of new instances, default editor
// sizes) and the plug-in configuration "YPluginConfiguration.xml" ("Surround", "ConfirmationEnabled",
// "TabletMode", the platform report's keys), both XML documents with the root "Configuration" in the user
// data folder. Nothing is cached: every getter reads the file, every setter reads it, changes one key and
// writes it again (under a temporary name, then renamed). A file that exists but cannot be parsed is never
// overwritten: the setters throw YException "The configuration file \"{0}\" is damaged and was not changed."
// instead. Numbers are written in the C locale. Main thread.
class YAudioPluginConfiguration
{
public:
    static constexpr const char* GlobalFileName = "GlobalConfiguration.xml";
    static constexpr const char* PluginFileName = "YPluginConfiguration.xml";
    // A configuration file larger than this, holding more elements and attributes, or truncated, is left
    // unread (reported through YTraceMessage) as a damaged one is, so that it never holds up an instance.
    static constexpr YXmlReadLimits FileLimits{int64_t(4) << 20, 100000, true};

    // Where the files live: a function that answers the path of a file name. Default: the user data
    // folder (YFile system folder 1) joined with the name. Null restores the default.
    using PathResolver = YString (*)(const YString& fileName);
    static void SetPathResolver(PathResolver resolver);
    static YString GetFilePath(const YString& fileName);

    // Reads a file into `item`. Missing or unreadable: the item is emptied, named "Configuration" and
    // the answer is false. Exceptions other than YException pass on.
    static bool LoadGlobalConfiguration(YXmlItem& item);
    static bool LoadPluginConfiguration(YXmlItem& item);
    // Names the root "Configuration" and writes the document ("utf-8"); makes the folder when missing.
    // Throws YException when the file cannot be written.
    static void SaveGlobalConfiguration(YXmlItem& item);
    static void SavePluginConfiguration(YXmlItem& item);

    // "Surround" (default 0), "ConfirmationEnabled" (default 1).
    static int32_t LoadSurroundSetting();
    static void SaveSurroundSetting(int32_t value);
    static bool LoadConfirmationEnabled();
    static void SaveConfirmationEnabled(bool value);
    // The platform report's keys: "PlatformReportEnabled" (-1 when absent, so the user was never asked;
    // reports go out only at 1) and "PlatformReportServer", the report service's address as "host",
    // "host:port" or "http://host:port" (empty by default: nothing is sent).
    static int32_t LoadPlatformReportSetting();
    static void SavePlatformReportEnabled(bool value);
    static YString LoadPlatformReportServer();
    // "InstallationID": the random identifier of this installation, 32 upper-case hexadecimal digits
    // made from 16 bytes of the kernel's generator and saved on first use (also when the stored one is
    // not such a text). Throws YException when the file is damaged, no random bytes can be had or the
    // file cannot be written.
    static YString LoadInstallationID();
    // Sets the process-wide editor mode from "TabletMode" when present; never throws.
    static void GetEditorMode();
    // Writes "TabletMode" and sets the process-wide editor mode.
    static void SetEditorMode(int32_t value);
    // The process-wide editor mode (the window system reads it). Any thread.
    static uint8_t GetProcessEditorMode();

    // Runs the plug-in's Store (loading) with the default settings of the global configuration, when it
    // has them. Never throws: a failure leaves the plug-in unchanged.
    static void LoadDefaultSettings(YAudioPlugin& plugin);
    // Stores the plug-in into a "Settings" document and keeps it as the default settings. Never throws
    // (failures are reported through the trace hook, a YException quietly).
    static void SetDefaultSettingsToCurrent(YAudioPlugin& plugin);
    // Throwing forms of the two above (for callers that show the message).
    static void LoadDefaultSettingsOrThrow(YAudioPlugin& plugin);
    static void SetDefaultSettingsToCurrentOrThrow(YAudioPlugin& plugin);

    // The default editor size of a product ("DefaultSize" + the name without blanks); width 0 when none.
    // The height is limited to the first screen's height minus 32 when the screen height is known.
    static YEditorSize LoadDefaultSize(const YString& productName);
    static void SaveDefaultSize(const YString& productName, const YEditorSize& size);
    static void ResetDefaultSize(const YString& productName);
    // The first screen's height in pixels (0: unknown); the window system installs it.
    using ScreenHeightProvider = int32_t (*)();
    static void SetScreenHeightProvider(ScreenHeightProvider provider);

    // Decodes the binary data of `item` (deflated hexadecimal text) and parses it into `target`. Throws
    // YException for damaged data.
    static void LoadSettingsFromBinaryData(const YXmlItem& item, YXmlItem& target);
    // Writes `document` ("utf-8") as the binary data of `target`.
    static void SaveSettingsAsBinaryData(YXmlItem& target, const YXmlItem& document);

private:
    static YString DefaultSizeKey(const YString& productName);
};

// YAudioPluginConfiguration: reading and writing the configuration files and the default settings.
#include "plugin/YAudioPluginConfiguration.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixRandom.h"
#include "plugin/YAudioPlugin.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YStringFormatter.h"
#include "text/xml/YXmlItem.h"

#include <atomic>

namespace
{
// Keeps settings in two XML files, a global one and a plug-in one, and holds a few process-wide
// values in atomics. The single-setting writers load the whole file, change one entry and write
// everything back, so the other entries survive. Plain reads treat a missing and a damaged file
// alike and fall back to defaults, whereas a change to a damaged file throws before anything is
// written. The plug-in's default settings are a document of their own, stored as binary data
// inside the global file and exchanged through the plug-in's Store.
std::atomic<YAudioPluginConfiguration::PathResolver> gResolver{nullptr};
std::atomic<YAudioPluginConfiguration::ScreenHeightProvider> gScreenHeight{nullptr};
// Stays 0 until GetEditorMode finds a stored mode or SetEditorMode sets one.
std::atomic<uint8_t> gEditorMode{0};

// Loads a configuration file. Answers false when it is missing or unreadable (the item then is an empty
// "Configuration"); `damaged` tells a file that exists but could not be parsed.
bool LoadFile(const YString& path, YXmlItem& item, bool* damaged)
{
    // Cleared up front, so the early return for a missing file reports no damage.
    if (damaged != nullptr)
        *damaged = false;
    // A missing file (every instance on a machine without one asks) is answered without the failed
    // open's exception.
    if (!YFile::PathExists(path))
    {
        item.Clear();
        item.SetName("Configuration");
        return false;
    }
    try
    {
        item.LoadFromFile(path, YAudioPluginConfiguration::FileLimits);
        return true;
    }
    catch (const YException& e)
    {
        // A load that fails midway may have filled part of the item; callers must see an empty
        // one.
        item.Clear();
        item.SetName("Configuration");
        // Asked again after the failure: a file that vanished since the first test counts as
        // missing, not damaged, and may be created anew.
        const bool exists = YFile::PathExists(path);
        if (exists)
            YTraceMessage(e.message);
        if (damaged != nullptr)
            *damaged = exists;
        return false;
    }
}

void SaveFile(const YString& path, YXmlItem& item)
{
    // Gives the root its fixed name whatever the caller's item was called, which is why the item
    // is not const.
    item.SetName("Configuration");
    const YString folder = YFile::GetParentPath(path);
    // A bare file name has an empty parent and needs no folder.
    if (!folder.IsEmpty() && !YFile::PathExists(folder))
        YFile::CreatePath(folder);
    item.SaveToFile(path, false, "utf-8");
}

// Loads a file for a change: a damaged file is never overwritten.
void LoadForChange(const YString& path, YXmlItem& item)
{
    bool damaged = false;
    LoadFile(path, item, &damaged);
    // A missing file passes with an empty item, so the first saved setting creates the file. For a
    // damaged one, going on would replace all its settings with the single new one.
    if (damaged)
        YThrowFormatted("The configuration file \"{0}\" is damaged and was not changed.",
                        YException::CodeStreamData, path);
}

YString GlobalPath()
{
    return YAudioPluginConfiguration::GetFilePath(YAudioPluginConfiguration::GlobalFileName);
}

YString PluginPath()
{
    return YAudioPluginConfiguration::GetFilePath(YAudioPluginConfiguration::PluginFileName);
}

int32_t LoadPluginInteger(const char* key, int32_t defaultValue)
{
    YXmlItem item("Configuration");
    YAudioPluginConfiguration::LoadPluginConfiguration(item);
    const YString name = YString::Borrow(key);
    if (!item.HasAttribute(name))
        return defaultValue;
    // GetAttribute without a name reads the attribute that HasAttribute has just found, so no
    // other lookup may come between them.
    return int32_t(item.GetAttribute().ToInteger(10));
}

void SavePluginInteger(const char* key, int32_t value)
{
    // The path is taken once, so load and save use the same file even if the resolver changes in
    // between.
    const YString path = PluginPath();
    YXmlItem item("Configuration");
    LoadForChange(path, item);
    item.SetAttributeInt(YString::Borrow(key), value);
    SaveFile(path, item);
}
} // namespace

int32_t YAudioPluginConfiguration::LoadPlatformReportSetting()
{
    // -1 tells a setting that was never stored from a stored 0 or 1.
    return LoadPluginInteger("PlatformReportEnabled", -1);
}

void YAudioPluginConfiguration::SavePlatformReportEnabled(bool value)
{
    SavePluginInteger("PlatformReportEnabled", value ? 1 : 0);
}

YString YAudioPluginConfiguration::LoadPlatformReportServer()
{
    YXmlItem item("Configuration");
    LoadPluginConfiguration(item);
    return item.GetAttribute("PlatformReportServer", YString());
}

YString YAudioPluginConfiguration::LoadInstallationID()
{
    static constexpr int kBytes = 16;
    const YString path = PluginPath();
    YXmlItem item("Configuration");
    // Loading for a change makes a damaged file throw here, instead of yielding a fresh identifier
    // on every call.
    LoadForChange(path, item);
    if (item.HasAttribute("InstallationID"))
    {
        const YString stored = item.GetAttribute();
        int used = 0;
        // The number itself is dropped; only how far the parsing got matters. 16 bytes make 32 hex
        // digits, so a text of 32 characters that stops being hex at the tenth is rejected and
        // replaced below.
        stored.ToInteger(16, &used);
        if (stored.GetLength() == 2 * kBytes && used == 2 * kBytes)
            return stored;
    }
    uint8_t bytes[kBytes];
    // Throws before anything is stored, so a failed draw leaves the file as it was.
    if (!YPosixFillRandom(bytes, sizeof bytes))
        YThrow("Could not make the installation identifier.");
    YMemoryStream stream;
    stream.Write(bytes, kBytes);
    const YString identifier = stream.GetHexText(true);
    item.SetAttribute("InstallationID", identifier);
    // Saved before it is returned: if saving throws, the caller never receives an identifier that
    // the next call would not find.
    SaveFile(path, item);
    return identifier;
}

void YAudioPluginConfiguration::SetPathResolver(PathResolver resolver)
{
    gResolver.store(resolver);
}

YString YAudioPluginConfiguration::GetFilePath(const YString& fileName)
{
    // One load into a local makes the pointer tested the same one that is called, even while
    // another thread sets a new resolver.
    if (PathResolver resolver = gResolver.load())
        return resolver(fileName);
    return YFile::CombinePath(YFile::GetSystemFolder(1), fileName);
}

bool YAudioPluginConfiguration::LoadGlobalConfiguration(YXmlItem& item)
{
    return LoadFile(GlobalPath(), item, nullptr);
}

bool YAudioPluginConfiguration::LoadPluginConfiguration(YXmlItem& item)
{
    return LoadFile(PluginPath(), item, nullptr);
}

void YAudioPluginConfiguration::SaveGlobalConfiguration(YXmlItem& item)
{
    // Writes the item as the whole file: entries it lacks are lost from disk, so callers that
    // change one entry must load first.
    SaveFile(GlobalPath(), item);
}

void YAudioPluginConfiguration::SavePluginConfiguration(YXmlItem& item)
{
    SaveFile(PluginPath(), item);
}

int32_t YAudioPluginConfiguration::LoadSurroundSetting()
{
    return LoadPluginInteger("Surround", 0);
}

void YAudioPluginConfiguration::SaveSurroundSetting(int32_t value)
{
    SavePluginInteger("Surround", value);
}

bool YAudioPluginConfiguration::LoadConfirmationEnabled()
{
    // Confirmation is on until a 0 is stored; any other number counts as on.
    return LoadPluginInteger("ConfirmationEnabled", 1) != 0;
}

void YAudioPluginConfiguration::SaveConfirmationEnabled(bool value)
{
    SavePluginInteger("ConfirmationEnabled", value ? 1 : 0);
}

void YAudioPluginConfiguration::GetEditorMode()
{
    YGuard("YAudioPlugin::GetEditorMode",
           []
           {
               YXmlItem item("Configuration");
               LoadPluginConfiguration(item);
               // Without a stored mode the process value keeps what it had; it is not reset to 0.
               if (item.HasAttribute("TabletMode"))
                   gEditorMode.store(uint8_t(item.GetAttribute().ToInteger(10)));
           });
}

void YAudioPluginConfiguration::SetEditorMode(int32_t value)
{
    // Saving comes first: if it throws, the running mode stays unchanged too.
    SavePluginInteger("TabletMode", value);
    gEditorMode.store(uint8_t(value));
}

uint8_t YAudioPluginConfiguration::GetProcessEditorMode()
{
    return gEditorMode.load();
}

void YAudioPluginConfiguration::LoadSettingsFromBinaryData(const YXmlItem& item, YXmlItem& target)
{
    YMemoryStream stream;
    item.GetBinaryData(stream, true);
    // Back to the start, so that parsing begins at the first byte just written.
    stream.Seek(0, YStream::SeekBegin);
    target.LoadFromStream(stream);
}

void YAudioPluginConfiguration::SaveSettingsAsBinaryData(YXmlItem& target, const YXmlItem& document)
{
    // Mirror of LoadSettingsFromBinaryData: a change to the stored form here needs the same change
    // there.
    YMemoryStream stream;
    document.SaveToStream(stream, false, "utf-8");
    stream.Seek(0, YStream::SeekBegin);
    target.SetBinaryData(stream, true);
}

void YAudioPluginConfiguration::LoadDefaultSettingsOrThrow(YAudioPlugin& plugin)
{
    YXmlItem configuration("Configuration");
    LoadGlobalConfiguration(configuration);
    YXmlItem* defaults = configuration.FindSubItem("DefaultSettings");
    // No stored defaults: the plug-in keeps its present state.
    if (defaults == nullptr)
        return;
    YXmlItem document("Settings");
    LoadSettingsFromBinaryData(*defaults, document);
    // Mode 0 makes Store read the document into the plug-in; saving the defaults passes 1 to write
    // the other way.
    YStoreContext context{0, &document};
    plugin.Store(context);
}

void YAudioPluginConfiguration::LoadDefaultSettings(YAudioPlugin& plugin)
{
    YGuard("YAudioPlugin::LoadDefaultSettings", [&] { LoadDefaultSettingsOrThrow(plugin); });
}

void YAudioPluginConfiguration::SetDefaultSettingsToCurrentOrThrow(YAudioPlugin& plugin)
{
    const YString path = GlobalPath();
    YXmlItem configuration("Configuration");
    // Loaded before the plug-in is asked for its state, so a damaged file stops the work early and
    // the default sizes in the same file are kept.
    LoadForChange(path, configuration);
    YXmlItem settings("Settings");
    YStoreContext context{1, &settings};
    plugin.Store(context);
    SaveSettingsAsBinaryData(*configuration.GetOrAddSubItem("DefaultSettings"), settings);
    SaveFile(path, configuration);
}

void YAudioPluginConfiguration::SetDefaultSettingsToCurrent(YAudioPlugin& plugin)
{
    YGuard("YAudioPlugin::SetDefaultSettingsToCurrent", [&] { SetDefaultSettingsToCurrentOrThrow(plugin); });
}

YString YAudioPluginConfiguration::DefaultSizeKey(const YString& productName)
{
    YString name = productName;
    // An XML attribute name cannot contain blanks: "My Synth" gives "DefaultSizeMySynth". Names
    // that differ only in blanks share one entry.
    name.RemoveBlanks();
    return YString("DefaultSize") + name;
}

YEditorSize YAudioPluginConfiguration::LoadDefaultSize(const YString& productName)
{
    YEditorSize size;
    YXmlItem configuration("Configuration");
    LoadGlobalConfiguration(configuration);
    const YString key = DefaultSizeKey(productName);
    if (!configuration.HasAttribute(key))
        return size;
    const YString text = configuration.GetAttribute();
    const int comma = text.Find(u',');
    if (comma < 0)
        return size;
    size.width = text.Left(comma).ToDouble();
    size.height = text.Mid(comma + 1).ToDouble();
    // Written as a negated test so that NaN fails too. A new object is returned because size
    // already holds the rejected numbers.
    if (!(size.width > 0.0) || !(size.height > 0.0))
        return YEditorSize();
    if (ScreenHeightProvider provider = gScreenHeight.load())
    {
        const int32_t screen = provider();
        // Leaves 32 free below the screen height: on a screen of 1080 a stored height of 1200
        // becomes 1048, while the width stays. A screen height of 0 or less means no limit.
        if (screen > 0 && size.height > screen - 32)
            size.height = screen - 32;
    }
    return size;
}

void YAudioPluginConfiguration::SaveDefaultSize(const YString& productName, const YEditorSize& size)
{
    const YString path = GlobalPath();
    YXmlItem configuration("Configuration");
    LoadForChange(path, configuration);
    YStringFormatter text("{0.6},{1.6}");
    // Width first, then height, the order in which LoadDefaultSize splits the text at the comma.
    text.AppendDouble(size.width).AppendDouble(size.height);
    configuration.SetAttribute(DefaultSizeKey(productName), text.GetResult());
    SaveFile(path, configuration);
}

void YAudioPluginConfiguration::ResetDefaultSize(const YString& productName)
{
    const YString path = GlobalPath();
    YXmlItem configuration("Configuration");
    LoadForChange(path, configuration);
    // With the entry gone, LoadDefaultSize answers a default-constructed size again.
    configuration.RemoveAttribute(DefaultSizeKey(productName));
    SaveFile(path, configuration);
}

void YAudioPluginConfiguration::SetScreenHeightProvider(ScreenHeightProvider provider)
{
    // Passing null turns the height limit off.
    gScreenHeight.store(provider);
}

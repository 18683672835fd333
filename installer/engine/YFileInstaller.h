// YFileInstaller: installs the "files" sets of a definition from the package, or removes them again.
#pragma once

#include "text/streams/YFileStream.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class YInstallFolder;
class YInstallProgress;
class YLargeResourceLibrary;

// Carries out the "files" part of a definition: in install mode it copies the package's entries into
// the sets' and copies' folders ("currentpath"), makes and deletes folders, merges preset files the user
// may have changed and sets modes (files 0644, or 0755 for ELF programs and "#!" scripts; folders 0755);
// in uninstall mode it removes what was installed, and each set's folder when nothing else is left in it.
// Every file it writes takes its name only whole, with its mode (YInstallFileWriter): a run that fails or
// is killed leaves each file as it was or as the package has it, never a part, and an entry whose bytes
// fail their checks is never installed. Every change stays beneath its set's or copy's folder:
// a name that leaves it ends an installation with "The path \"{0}\" leaves its installation folder." and
// counts as an error of an uninstallation, which then deletes nothing for it. Each run keeps a log,
// "InstallerLog.txt" in the user data folder, of the last run only. One thread at a time.
class YFileInstaller
{
public:
    enum class Mode
    {
        Install = 0,
        Uninstall = 1,
    };
    // Sizes the 1 MiB copy buffer and recreates the log file (logging stays off when it cannot).
    YFileInstaller();
    ~YFileInstaller();
    YFileInstaller(const YFileInstaller&) = delete;
    YFileInstaller& operator=(const YFileInstaller&) = delete;

    // Installs or uninstalls the "files" sets of the definition root. The package is needed to install
    // (none to uninstall); progress may be null. Throws the YException that ends the run (a missing
    // required attribute, a name leaving its folder, the Abort answer, a write error); failed deletions
    // only count in ErrorCount.
    void Process(YXmlItem& root, YLargeResourceLibrary* package, YInstallProgress* progress, Mode mode);

    // Failed deletions and removals of the last run. A set's folder that still holds what is not the set's
    // stays without counting; a "dir" item's folder that does counts.
    int32_t ErrorCount = 0;

    // The log's path: the user data folder joined with "InstallerLog.txt".
    static YString GetLogPath();
    // Appends a line to the log (nothing while logging is off); never throws.
    void Log(const YString& line);

private:
    struct Context;

    void ProcessItem(YInstallFolder& folder, const YString& relative, YXmlItem& item,
                     bool inheritedRewritable, Context& context);
    void InstallFile(YInstallFolder& folder, const YString& name, YXmlItem& item, bool rewritable);
    void MergePresetFile(YInstallFolder& folder, const YString& name, YXmlItem& item);
    void ProcessDirectory(YInstallFolder& folder, const YString& relative, const YString& name,
                          YXmlItem& item, bool rewritable, Context& context);
    void DeleteCounted(YInstallFolder& folder, const YString& name, bool directory);
    // Uninstall: removes a set's or copy's folder when it is empty; only a failed removal counts.
    void RemoveSetFolder(const YString& path);
    void ShowItem(const char* format, const YString& path);
    void ShowTotal(uint64_t value, uint64_t maximum);
    void Pump();

    YLargeResourceLibrary* m_package = nullptr;
    YInstallProgress* m_progress = nullptr;
    Mode m_mode = Mode::Install;
    std::vector<uint8_t> m_buffer;
    uint64_t m_totalBytes = 0;
    uint64_t m_writtenBytes = 0;
    uint64_t m_currentFileSize = 0;
    uint64_t m_currentFileWritten = 0;
    int32_t m_totalCount = 0;
    int32_t m_currentCount = 0;
    std::unique_ptr<YFileStream> m_log;
};

// The installer's merge of a preset file: the presets and folders of `source` merged into `target` by the
// preset store, a preset of the same name replaced by the source's, exchange index 0, no categorizing.
// Returns how many presets were added or replaced.
int32_t YMergePresets(YXmlItem& target, YXmlItem& source);

// YFileInstaller: installs the "files" sets of a definition from the package, or removes them again.
#include "installer/engine/YFileInstaller.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/threads/YThread.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/engine/YAskYesNoIgnore.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/engine/YInstallProgress.h"
#include "presets/YPresetManagerBase.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <optional>
#include <string>

namespace
{
// The copy buffer in bytes: 1048576 is 1 MiB. It is the size of m_buffer and also the length
// passed to each entry read, so the two must stay equal or a read could run past the buffer.
constexpr int32_t kCopyBufferSize = 1048576;
constexpr int kAttempts = 10;
// With ten attempts there are nine pauses, so a step that keeps failing holds up the run for at
// least 900 ms before it is given up.
constexpr int kAttemptPauseMs = 100;

// Reads a flag attribute: a non-zero number is on. The caller passes the value an absent attribute
// has, and the defaults differ: "enabled" is off when absent, "createpath", "rewritable" and "mac"
// are on.
bool IsOn(const YXmlItem& item, const char* name, const char* absent)
{
    return item.GetAttribute(YString(name), YString(absent)).ToInteger() != 0;
}

bool NameIs(const YXmlItem& item, const char* name)
{
    return item.GetName().EqualsNoCase(YString(name));
}

// Walks the whole subtree depth first, going into children whatever their element name. The
// pointers belong to the definition's tree, so the tree must not change while the list is in use.
void CollectFiles(const YXmlItem& item, std::vector<YXmlItem*>& files)
{
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* child = item.GetSubItemAt(i);
        if (NameIs(*child, "file"))
            files.push_back(child);
        CollectFiles(*child, files);
    }
}

// The empty relative path stands for the set's folder itself, so no slash is put in front: "" and
// "a" give "a", while "a" and "b" give "a/b".
YString Join(const YString& relative, const YString& name)
{
    return relative.IsEmpty() ? name : relative + YString("/") + name;
}

// The counterpart of Join: "a/b/c" gives "a/b", and a name without a slash gives the empty path,
// which InstallFile takes as the set's own folder.
YString ParentOf(const YString& relative)
{
    int slash = relative.ReverseFind(u'/');
    return slash < 0 ? YString() : relative.Left(slash);
}

// The bytes of a file (a preset file, read within a data file's limits before).
std::string ReadWholeFile(const YString& path)
{
    YFileStream in(path, YFileStream::ModeRead);
    std::string bytes;
    char block[65536];
    // Read may return less than a block, so only the bytes it reports are appended; zero or a
    // negative count ends the loop.
    for (int32_t got; (got = in.Read(block, int32_t(sizeof block))) > 0;)
        bytes.append(block, size_t(got));
    in.Close();
    return bytes;
}

YString Quoted(const YString& text)
{
    return YString("\"") + text + YString("\"");
}

// Runs a step up to ten times, 100 ms apart; true when it succeeded. A name leaving its folder is never
// retried.
template <typename TStep>
bool WithAttempts(TStep step)
{
    // Other exceptions of the YException family are swallowed, so the return value is the sole
    // sign that every attempt failed. The step runs again from its start and must bear being
    // repeated after a partial run.
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        try
        {
            step();
            return true;
        }
        catch (const YPathLeavesFolderException&)
        {
            throw;
        }
        catch (const YException&)
        {
            if (attempt + 1 < kAttempts)
                YThread::Sleep(kAttemptPauseMs);
        }
    }
    return false;
}
} // namespace

int32_t YMergePresets(YXmlItem& target, YXmlItem& source)
{
    return YPresetManagerBase::MergePresets(&target, &source, 0, YPresetDuplicates::Replace, false);
}

// The settings of one walk over a set, made anew for the set's own folder and for each copy. It is
// passed by reference through the recursion, so a change made deeper down is seen by the callers
// until it is put back. The two extension lists are parallel: entry j of one belongs to entry j of
// the other.
struct YFileInstaller::Context
{
    Mode mode = Mode::Install;
    bool ignoreSubfolders = false;
    YStringList sourceExtensions;
    YStringList targetExtensions;
};

YString YFileInstaller::GetLogPath()
{
    return YFile::CombinePath(YFile::GetSystemFolder(1), "InstallerLog.txt");
}

YFileInstaller::YFileInstaller()
    : m_buffer(kCopyBufferSize)
{
    try
    {
        m_log = std::make_unique<YFileStream>(GetLogPath(), YFileStream::ModeWrite | YFileStream::ModeCreate);
    }
    catch (const YException&)
    {
        m_log.reset();
    }
}

YFileInstaller::~YFileInstaller()
{
    if (m_log)
    {
        YGuard("YFileInstaller::~YFileInstaller",
               [&]
               {
                   try
                   {
                       // An exception that left the destructor would end the program, so a failed
                       // close is dropped here.
                       m_log->Close();
                   }
                   catch (const YException&)
                   {
                   }
               });
    }
}

void YFileInstaller::Log(const YString& line)
{
    if (!m_log)
        return;
    try
    {
        m_log->WriteLine(line);
    }
    catch (const YException&)
    {
        // The first failed write switches logging off for the rest of this object's life: the null
        // stream makes later calls return at once.
        m_log.reset();
    }
}

void YFileInstaller::Pump()
{
    if (m_progress)
        m_progress->PumpEvents();
}

// The format's {0} is the path, {1} the files done so far and {2} the total. Callers raise the
// count after this call, so the first of three files shows "0 of 3".
void YFileInstaller::ShowItem(const char* format, const YString& path)
{
    if (!m_progress)
        return;
    m_progress->SetItem(YStringFormatter(YString(format))
                            .AppendString(path)
                            .AppendInteger(m_currentCount)
                            .AppendInteger(m_totalCount)
                            .GetResult());
    Pump();
}

void YFileInstaller::ShowTotal(uint64_t value, uint64_t maximum)
{
    if (!m_progress)
        return;
    m_progress->SetTotalProgress(value, maximum);
    Pump();
}

// Works in two passes over the same sets. The first adds up the files and bytes, and when
// installing makes the target folders; the second does the work, so the progress has its final
// maximum from its first step. Counters and ErrorCount start from zero, so one object can serve
// several runs.
void YFileInstaller::Process(YXmlItem& root, YLargeResourceLibrary* package, YInstallProgress* progress,
                             Mode mode)
{
    m_package = package;
    m_progress = progress;
    m_mode = mode;
    ErrorCount = 0;
    m_totalBytes = m_writtenBytes = m_currentFileSize = m_currentFileWritten = 0;
    m_totalCount = m_currentCount = 0;
    const bool install = mode == Mode::Install;

    if (m_progress)
    {
        m_progress->SetPhase(YTranslate("Checking installation..."));
        Pump();
    }
    // Only direct children of the root count as sets; a "files" element deeper in the definition
    // is not found.
    std::vector<YXmlItem*> sets;
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        if (NameIs(*root.GetSubItemAt(i), "files"))
            sets.push_back(root.GetSubItemAt(i));
    }
    for (YXmlItem* set : sets)
    {
        std::vector<YXmlItem*> files;
        CollectFiles(*set, files);
        int32_t count = 0;
        uint64_t bytes = 0;
        for (YXmlItem* file : files)
        {
            YString op = file->GetAttribute(YString("op"), YString());
            // An uninstallation counts files whatever their "op", because ProcessItem does not
            // look at it when removing files either.
            if (!install)
            {
                ++count;
                continue;
            }
            if (!op.EqualsNoCase(YString("leave")))
                ++count;
            // Only these two operations copy data. For a set with a create of 100 bytes, an update
            // of 50, a delete and a leave, the count is 3 and the bytes are 150. A missing
            // "filesize" ends the run here, before any file is written, even when the set is
            // disabled. A negative size counts as 0, since the cast would turn it into a huge
            // total.
            if (op.EqualsNoCase(YString("create")) || op.EqualsNoCase(YString("update")))
                bytes += uint64_t(
                    std::max<int64_t>(0, file->GetRequiredAttribute(YString("filesize")).ToInteger()));
        }
        if (IsOn(*set, "enabled", "0"))
        {
            if (install && IsOn(*set, "createpath", "1"))
                YInstallFolder(set->GetRequiredAttribute(YString("currentpath"))).CreateSelf();
            m_totalCount += count;
            m_totalBytes += bytes;
        }
        // A copy installs the set's files again into another folder, so the same count and bytes
        // are added once more for it: 3 files and 150 bytes with one active copy make 6 and 300.
        // Copies do not depend on the set's own "enabled".
        for (int i = 0; i < set->GetSubItemCount(); ++i)
        {
            YXmlItem* copy = set->GetSubItemAt(i);
            if (!NameIs(*copy, "copy") || !IsOn(*copy, "enabled", "0"))
                continue;
            if (install && IsOn(*copy, "createpath", "1"))
                YInstallFolder(copy->GetRequiredAttribute(YString("currentpath"))).CreateSelf();
            if (IsOn(*copy, "mac", "1"))
            {
                m_totalCount += count;
                m_totalBytes += bytes;
            }
        }
    }

    if (m_progress)
    {
        m_progress->SetPhase(YTranslate("Copying files..."));
        Pump();
    }
    Log("Performing installation");
    for (YXmlItem* set : sets)
    {
        // Skipping the set here, and not only in ProcessItem, also spares its folder from
        // RemoveSetFolder and leaves its copies alone.
        if (!install && set->GetAttribute(YString("uninstall"), YString("1")) == YString("0"))
            continue;
        if (IsOn(*set, "enabled", "0"))
        {
            YString path = set->GetRequiredAttribute(YString("currentpath"));
            Log(YString("Initiating install to ") + path);
            YInstallFolder folder(path);
            Context context;
            context.mode = mode;
            // Flattening applies only when the target path has no dot anywhere: "/Library/Parts"
            // may be flattened, "/Applications/Name.app" keeps its subfolders.
            context.ignoreSubfolders = IsOn(*set, "ignoresubdirs", "0") && path.Find(u'.') < 0;
            ProcessItem(folder, YString(), *set, true, context);
            // This has to follow ProcessItem: the folder can be empty only once the set's files
            // and folders are gone.
            if (!install && IsOn(*set, "createpath", "1"))
            {
                Log(YString("Deleting directory ") + path);
                RemoveSetFolder(path);
            }
        }
        for (int i = 0; i < set->GetSubItemCount(); ++i)
        {
            YXmlItem* copy = set->GetSubItemAt(i);
            if (!NameIs(*copy, "copy") || !IsOn(*copy, "enabled", "0") || !IsOn(*copy, "mac", "1"))
                continue;
            YString path = copy->GetRequiredAttribute(YString("currentpath"));
            YInstallFolder folder(path);
            Context context;
            context.mode = mode;
            context.ignoreSubfolders = IsOn(*copy, "ignoresubdirs", "0") && path.Find(u'.') < 0;
            // Both attributes are required, so a pair is either added to both lists or ends the
            // run, and the lists keep the same length.
            for (int j = 0; j < copy->GetSubItemCount(); ++j)
            {
                YXmlItem* extension = copy->GetSubItemAt(j);
                if (!NameIs(*extension, "extension"))
                    continue;
                context.sourceExtensions.Add(extension->GetRequiredAttribute(YString("src")));
                context.targetExtensions.Add(extension->GetRequiredAttribute(YString("dst")));
            }
            // The items come from the set, not from the copy; the copy supplies just the folder,
            // the flattening and the extension pairs.
            ProcessItem(folder, YString(), *set, true, context);
            if (!install && IsOn(*set, "createpath", "1"))
                RemoveSetFolder(path);
        }
    }
}

void YFileInstaller::RemoveSetFolder(const YString& path)
{
    // A set's folder may hold what is not the set's: another product's plug-ins in a shared folder, or
    // the installation's "setup.state", which the uninstaller deletes last. Such a folder stays and is no
    // failure; what the set itself could not delete has been counted already.
    try
    {
        YInstallFolder::RemoveFolderIfEmpty(path);
    }
    catch (const YException&)
    {
        ++ErrorCount;
    }
}

// One failed deletion must not stop the others, so it is counted and the walk goes on.
// Installations use this too for their "delete" operations.
void YFileInstaller::DeleteCounted(YInstallFolder& folder, const YString& name, bool directory)
{
    try
    {
        if (directory)
            folder.RemoveDirectory(name);
        else
            folder.DeleteFile(name);
    }
    catch (const YException&)
    {
        ++ErrorCount;
    }
}

// Handles the "file" and "dir" children of a set or directory. Directories go to ProcessDirectory,
// which calls back here for their contents, so the two recurse together. `relative` is the path
// below the folder reached so far, empty at the top.
void YFileInstaller::ProcessItem(YInstallFolder& folder, const YString& relative, YXmlItem& item,
                                 bool inheritedRewritable, Context& context)
{
    // The flag can only be lost on the way down: beneath an element with "rewritable" 0, a
    // directory that says 1 is still not rewritable.
    const bool rewritable = inheritedRewritable && IsOn(item, "rewritable", "1");
    const bool install = context.mode == Mode::Install;
    // An uninstallation leaves the whole subtree in place when it opts out or is not rewritable,
    // since such files may hold the user's changes.
    if (!install && (item.GetAttribute(YString("uninstall"), YString("1")) == YString("0") || !rewritable))
        return;
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem& child = *item.GetSubItemAt(i);
        const bool isFile = NameIs(child, "file");
        if (!isFile && !NameIs(child, "dir"))
            continue;
        YString name = child.GetAttribute(YString("name"), YString());
        if (name.IsEmpty())
            name = YFile::GetFileName(item.GetRequiredAttribute(YString("path")));
        // Renames for a copy, comparing without case; directories are renamed as well as files.
        // The first matching pair wins: with "one" to "two" and then "one" to "three", "part.ONE"
        // gets the extension "two".
        if (context.sourceExtensions.GetCount() > 0)
        {
            YString extension = YFile::GetExtension(name);
            for (int j = 0; j < context.sourceExtensions.GetCount(); ++j)
            {
                if (YString::CompareNoCase(extension, context.sourceExtensions[j]) == 0)
                {
                    name = YFile::ChangeExtension(name, context.targetExtensions[j]);
                    break;
                }
            }
        }
        const YString relativeName = Join(relative, name);
        const YString path = folder.GetFullPath(relativeName);
        // Required even when uninstalling. When installing, a file is acted on for "delete",
        // "create" and "update"; another value, such as "leave", passes through without work.
        const YString op = child.GetRequiredAttribute(YString("op"));
        m_currentFileSize = m_currentFileWritten = 0;
        if (!YInstallFolder::IsConfinedName(relativeName))
        {
            // Nothing is done for a name that leaves its folder: it ends an installation and counts as
            // an error of an uninstallation.
            if (install)
                YInstallFolder::ThrowLeaves(path);
            ++ErrorCount;
            continue;
        }
        try
        {
            if (!isFile)
            {
                Log(YString("Processing directory ") + Quoted(path) + YString(" operation ") + op);
                // The parent path and the name are passed apart, because a flattened directory
                // drops its name and puts its contents straight into `relative`.
                ProcessDirectory(folder, relative, name, child, rewritable, context);
                continue;
            }
            Log(YString("Processing file ") + Quoted(path) + YString(" operation ") + op);
            if (!install)
            {
                // Progress is measured in files here, as the byte total stays 0 in an
                // uninstallation.
                ShowTotal(uint64_t(m_currentCount), uint64_t(m_totalCount));
                ++m_currentCount;
                // A file that is already gone is no error; it still counts as done, so the
                // progress keeps in step with the total.
                if (rewritable && folder.Exists(relativeName))
                {
                    Log(YString("Deleting file ") + path);
                    DeleteCounted(folder, relativeName, false);
                }
            }
            else if (op.EqualsNoCase(YString("delete")))
            {
                ShowItem("deleting file {0} ({1} of {2})", path);
                ++m_currentCount;
                if (rewritable && folder.Exists(relativeName))
                {
                    Log(YString("Deleting file ") + path);
                    DeleteCounted(folder, relativeName, false);
                }
            }
            else if (op.EqualsNoCase(YString("create")) || op.EqualsNoCase(YString("update")))
                InstallFile(folder, relativeName, child, rewritable);
        }
        catch (const YPathLeavesFolderException&)
        {
            // A link planted on the way: an installation ends, an uninstallation counts it and goes on.
            if (install)
                throw;
            ++ErrorCount;
        }
    }
}

// Makes the parent folder, then decides from what stands at the name: a file that may not be
// rewritten is kept or merged, anything else is replaced through a YInstallFileWriter fed from the
// package entry. Errors while copying end the run; an error on opening the writer asks the user.
void YFileInstaller::InstallFile(YInstallFolder& folder, const YString& name, YXmlItem& item, bool rewritable)
{
    const YString path = folder.GetFullPath(name);
    ShowItem("creating file {0} ({1} of {2})", path);
    Log(YString("Creating directory ") + YFile::GetParentPath(path));
    const YString parent = ParentOf(name);
    WithAttempts(
        [&]
        {
            if (parent.IsEmpty())
                folder.CreateSelf();
            else
                folder.MakeDirectories(parent);
        });
    bool isDirectory = false;
    const bool exists = folder.Exists(name, &isDirectory);
    Log(YString("File exists = ") + YString(exists ? "1" : "0") + YString("  rewritable = ") +
        YString(rewritable ? "1" : "0"));
    // The test looks at the full path without regard to case, so "Presets.xml" qualifies for
    // merging, and so does any file below a folder with "presets." in its name.
    if (exists && !rewritable)
    {
        if (path.FindNoCase(YString("presets.")) >= 0)
            MergePresetFile(folder, name, item);
        return;
    }
    // A file at the name is replaced in one step once the new one is whole, so that a run that ends
    // early leaves the old file; only a folder in its way is deleted first.
    if (exists && isDirectory)
    {
        Log(YString("Pre-deleting file ") + path);
        WithAttempts([&] { folder.DeleteFile(name); });
    }
    Log(YString("Rewriting file ") + path);
    // Stays empty when the file is to be left out, and that is what skips the copying below.
    std::optional<YInstallFileWriter> file;
    // Left by a successful open, by a break for a skipped file or by an exception. The answer
    // TryAgain matches neither test below and so starts the next round.
    for (;;)
    {
        try
        {
            file.emplace(folder, name);
            Log("File successfuly created");
            break;
        }
        catch (const YPathLeavesFolderException&)
        {
            throw;
        }
        catch (const YException&)
        {
            // A font that is already there and cannot be replaced is kept without a question.
            if (exists && YString::CompareNoCase(YFile::GetExtension(name), YString("ttf")) == 0)
                break;
            YString message =
                YStringFormatter(
                    YTranslate("Could not rewrite file\n\n{0}\n\n Do you want to try again? If you "
                               "select \"No\", the installation will abort. If you select ignore, "
                               "the installation will continue without creating the file."))
                    .AppendString(path)
                    .GetResult();
            YYesNoIgnore answer = YAskYesNoIgnore(message, YString());
            if (answer == YYesNoIgnore::Abort)
            {
                Log("File could NOT been created. Terminating.");
                // Rethrows the error from opening the file, so the caller learns the real cause
                // and not just that the user chose to abort.
                throw;
            }
            if (answer == YYesNoIgnore::Ignore)
            {
                Log("File could NOT been created. Ignoring.");
                break;
            }
        }
    }
    if (file)
    {
        // Without a package there is nothing to copy, so the writer is discarded before the error
        // is thrown.
        if (!m_package)
        {
            file->Discard();
            YThrow("Could not read required data from stream.", YException::CodeStreamData);
        }
        YLargeResourceLibraryStream* entry = nullptr;
        try
        {
            entry = m_package->OpenEntry(item);
            m_currentFileSize = uint64_t(std::max<int64_t>(0, entry->GetSize()));
            m_currentFileWritten = 0;
            Log(YString("Writing file ") + YString::FromInteger(int64_t(m_currentFileSize)));
            // The progress is shown before each read, so the last round shows the finished file.
            // If reads fill the buffer, a file of 2.5 MiB shows 0, 1, 2 and 2.5 MiB, and the
            // fourth read returns 0 and ends the loop.
            for (;;)
            {
                if (m_progress)
                {
                    m_progress->SetTotalProgress(m_writtenBytes, m_totalBytes);
                    m_progress->SetFileProgress(m_currentFileWritten, m_currentFileSize);
                    Pump();
                }
                // The entry checks its bytes as they are read; the read that reaches its end refuses
                // damaged data before the file takes its name.
                int32_t read = entry->Read(m_buffer.data(), kCopyBufferSize);
                if (read <= 0)
                    break;
                file->Write(m_buffer.data(), read);
                m_writtenBytes += uint64_t(read);
                m_currentFileWritten += uint64_t(read);
            }
            // The mode is set before the file takes its name: 0644, or 0755 for a program; never
            // writable by others.
            file->Commit();
        }
        catch (const YException&)
        {
            Log("Error writing the file");
            // What was written is cut short or damaged: it goes with its temporary name, and the name
            // keeps what it had.
            file->Discard();
            // The entry is handed back to the package on this path as well as on the successful
            // one; a new way out of this block has to do the same.
            m_package->CloseEntry(item, entry);
            throw;
        }
        // Raised only after the commit, so a file that failed or was ignored is not shown as done.
        ++m_currentCount;
        Log("Success, closing the file");
        m_package->CloseEntry(item, entry);
    }
    else
        Log("File not open!");
    Log("Fixing file permissions");
}

// Merges in memory and writes only if something was added or replaced. Apart from a name leaving
// its folder, errors are swallowed: the user's presets matter more than the update, and the
// installation goes on.
void YFileInstaller::MergePresetFile(YInstallFolder& folder, const YString& name, YXmlItem& item)
{
    const YString path = folder.GetFullPath(name);
    Log(YString("Processing preset file ") + path);
    // Stays 0 when the run fails before the entry is open, and the byte progress then does not
    // move.
    int64_t size = 0;
    try
    {
        YXmlItem existing;
        // Loaded before the package is touched: a user's file that cannot be parsed skips the
        // merge and is not overwritten.
        existing.LoadFromFile(path, YXmlItem::DataFileLimits());
        YXmlItem incoming;
        if (!m_package)
            YThrow("Could not read required data from stream.", YException::CodeStreamData);
        YLargeResourceLibraryStream* entry = m_package->OpenEntry(item);
        try
        {
            size = entry->GetSize();
            incoming.Parse(*entry, YXmlItem::DataFileLimits());
            // The rest of the entry is read too, so that its checks see all of it.
            while (entry->Read(m_buffer.data(), kCopyBufferSize) > 0)
            {
            }
        }
        catch (const YException&)
        {
            // The entry is closed before the error travels on to the outer handler, which no
            // longer knows it.
            m_package->CloseEntry(item, entry);
            throw;
        }
        m_package->CloseEntry(item, entry);
        // The package's presets replace the user's of the same name; the user's others stay.
        if (YMergePresets(existing, incoming) > 0)
        {
            // The user's file becomes the backup and the merged one takes its name, each written whole
            // before it shows: whenever the run ends, the name holds the user's file or the merged one,
            // and the backup nothing or the user's file.
            YString backup = name + YString("backup");
            // The suffix is added without a dot: "presets.xml" is backed up as
            // "presets.xmlbackup". A backup from an earlier run is removed first, so just the
            // latest one is kept.
            if (folder.Exists(backup))
                folder.RemoveTree(backup);
            // A backup that cannot be written does not hold back the merge; only a name leaving
            // its folder does.
            try
            {
                const std::string original = ReadWholeFile(path);
                folder.WriteWholeFile(backup, original.data(), int64_t(original.size()));
            }
            catch (const YPathLeavesFolderException&)
            {
                throw;
            }
            catch (const YException&)
            {
            }
            // The XML is built in memory first, so an error while producing it comes before the
            // user's file is touched.
            YMemoryStream merged;
            existing.SaveToStream(merged, false, "utf-8");
            folder.WriteWholeFile(name, merged.GetData(), merged.GetSize());
        }
    }
    catch (const YPathLeavesFolderException&)
    {
        throw;
    }
    catch (const YException&)
    {
        // The existing preset file stays as it was (or under its backup name when saving failed).
    }
    // Reached after a merge, after one that changed nothing and after a swallowed error alike,
    // since the file is dealt with in each case.
    ++m_currentCount;
    m_writtenBytes += uint64_t(std::max<int64_t>(0, size));
    ShowTotal(m_writtenBytes, m_totalBytes);
}

// Creates a directory before its contents and deletes it after them. While subfolders are ignored,
// a directory whose name has no dot is passed over and its contents move up: "Sub" holding "a.txt"
// yields "a.txt", not "Sub/a.txt".
void YFileInstaller::ProcessDirectory(YInstallFolder& folder, const YString& relative, const YString& name,
                                      YXmlItem& item, bool rewritable, Context& context)
{
    const bool install = context.mode == Mode::Install;
    const bool savedIgnore = context.ignoreSubfolders;
    if (context.ignoreSubfolders)
    {
        if (name.Find(u'.') < 0)
        {
            // Passes `relative` without the name, and returns before any creating or deleting,
            // because this directory does not exist in the target.
            ProcessItem(folder, relative, item, rewritable, context);
            return;
        }
        // Inside a directory with a dot in its name, such as "Name.bundle", the structure matters,
        // so flattening is off for everything below it.
        context.ignoreSubfolders = false;
    }
    const YString relativeName = Join(relative, name);
    const YString path = folder.GetFullPath(relativeName);
    const YString op = item.GetRequiredAttribute(YString("op"));
    const bool create = install && op.EqualsNoCase(YString("create"));
    if (create)
    {
        ShowItem("creating directory {0} ({1} of {2})", path);
        Log(YString("Creating directory ") + path);
        WithAttempts([&] { folder.MakeDirectories(relativeName); });
    }
    ProcessItem(folder, relativeName, item, rewritable, context);
    // Put back for the siblings that follow, which share the same context.
    context.ignoreSubfolders = savedIgnore;
    if (create && name.Find(u'.') >= 0)
    {
        // A bundle: its modification time tells the desktop it changed ("touch -c").
        Log(YString("Touching bundle ") + path);
        // Done after the contents are written, so the bundle's time is not older than the files
        // inside it.
        folder.Touch(relativeName);
    }
    // An uninstallation tries to remove each directory it reaches, whatever its "op"; an
    // installation removes only those marked "delete".
    if (install ? op.EqualsNoCase(YString("delete")) : true)
    {
        if (install)
            ShowItem("deleting directory {0} ({1} of {2})", path);
        else
            ShowTotal(uint64_t(m_currentCount), uint64_t(m_totalCount));
        Log(YString("Deleting directory ") + path);
        bool isDirectory = false;
        // A directory that is missing, or a file that has taken its name, is passed over without
        // counting as an error.
        if (folder.Exists(relativeName, &isDirectory) && isDirectory)
            DeleteCounted(folder, relativeName, true);
    }
}

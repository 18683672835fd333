// YInstallFolder: one destination folder of an installation; every change stays beneath it.
#pragma once

#include "core/YException.h"
#include "platform/posix/YPosixConfinedFolder.h"
#include "text/strings/YString.h"

#include <cstdint>

class YStringList;

// The failure of a name that leaves its folder: ends an installation, never asked about or retried.
class YPathLeavesFolderException : public YException
{
public:
    using YException::YException;
};

// The user an administrator run works for and how an entry is given to that user: the production form
// reads PKEXEC_UID / SUDO_UID and the password database and changes the owner of entries the
// administrator owns (lchown); tests replace it to follow the ownership without being root.
class YInstallOwnership
{
public:
    virtual ~YInstallOwnership() = default;
    // The invoking user's id, group and home; false when the run works for nobody else.
    virtual bool GetInvokingUser(uint32_t& uid, uint32_t& gid, YString& home);
    // Gives the entry (never followed) to the user when the administrator owns it; 0 or the errno value.
    virtual int GiveEntry(const YString& path, uint32_t uid, uint32_t gid);
    // Gives a file just created at the path, open as the descriptor, to the user (fchown); 0 or the errno
    // value.
    virtual int GiveCreatedFile(int fd, const YString& path, uint32_t uid, uint32_t gid);
};

// A destination folder (a file set's or copy's, a shortcut folder, the main folder) and the changes made
// below it by relative names. A name that is empty, absolute, holds a ".." part or leads out through a
// link is refused with "The path \"{0}\" leaves its installation folder." (the folder joined with the
// name); the last part of a name is never followed. Other failures throw the framework's file messages.
// Files get 0644, or 0755 when they start with an ELF header or "#!" (set before a file takes its name,
// YInstallFileWriter); folders 0755. When the process runs
// as the administrator for another user (PKEXEC_UID, SUDO_UID) and the folder lies in that user's home,
// whatever is made is given to that user. One thread at a time.
class YInstallFolder
{
public:
    // The folder (absolute, need not exist yet: it is opened on first use).
    explicit YInstallFolder(const YString& folder);

    const YString& GetPath() const { return m_path; }
    // The folder joined with the name, as shown in logs and messages.
    YString GetFullPath(const YString& name) const;

    // Whether the name stays beneath the folder by its text ('\' counts as '/').
    static bool IsConfinedName(const YString& name);
    // Throws YPathLeavesFolderException with the leaving message for the path.
    [[noreturn]] static void ThrowLeaves(const YString& fullPath);

    // Makes the folder itself with its parents (each given to the invoking user when in that user's
    // home); throws "Could not create path \"{0}\".".
    void CreateSelf();
    // Makes every missing folder along the name; throws "Could not create path \"{0}\".".
    void MakeDirectories(const YString& name);
    // Whether something is at the name (a link not followed), and whether it is a folder.
    bool Exists(const YString& name, bool* isDirectory = nullptr);
    // A new file at the name for writing (nothing may be there), mode 0600; the descriptor. Throws the
    // file stream's creation failure, saying why where the system tells ("File \"{0}\" could not be
    // created: its folder is read-only.", "...: a part of its path is a file, not a folder.", ...).
    // Installed files are written through YInstallFileWriter instead, which never shows a part of a file
    // under its name.
    int CreateFile(const YString& name);
    // Closes a descriptor.
    static void CloseFile(int fd);
    // Writes the bytes as the file at the name through YInstallFileWriter (replacing a file there in one
    // step); its failures.
    void WriteWholeFile(const YString& name, const void* bytes, int64_t count);
    // Copies the folder tree at the absolute path `source` (links in it read as the files they name)
    // without the entries whose relative paths equal one of `leaveOut` (letter case ignored) to the name,
    // in place of whatever is there, so that the name shows the old tree or the whole new one and never a
    // part: the copy is made in a temporary folder beside the name (each file written through
    // YInstallFileWriter, keeping the source's execute bits: 0755 or 0644), then swapped with what the
    // name held (a folder or a link, never followed), which is removed afterwards. A file at the name
    // refuses with "Could not create path \"{0}\".". Throws the failures of reading and writing.
    void CopyTreeOver(const YString& source, const YString& name, const YStringList& leaveOut);
    // Deletes a file or link; throws "Could not delete file \"{0}\".".
    void DeleteFile(const YString& name);
    // Removes an empty folder; throws "Could not remove directory \"{0}\".".
    void RemoveDirectory(const YString& name);
    // Removes a file or a whole folder tree, links never followed; throws "Could not delete file
    // \"{0}\".".
    void RemoveTree(const YString& name);
    // Renames within the folder, never over an existing name; throws the framework's rename message.
    void Rename(const YString& from, const YString& to);
    // Makes a link at the name whose content is the target; throws "Could not create file link at
    // \"{0}\" to \"{1}\".".
    void CreateLink(const YString& target, const YString& name);
    // Gives what lies at the name, and every folder along it that the administrator owns, to the invoking
    // user when the folder lies in that user's home (for files made by other means than CreateFile).
    void GiveToInvokingUser(const YString& name) { GiveToOwner(CheckedName(name)); }
    // Sets the modification time to now ("touch -c": nothing is made); false when it failed.
    bool Touch(const YString& name);
    // Removes the folder at the absolute path when it is empty (a link there is removed itself). False,
    // and nothing done, when nothing is there or the folder still holds something; throws "Could not
    // remove directory \"{0}\"." for any other failure.
    static bool RemoveFolderIfEmpty(const YString& path);

    // The mode of an installed file that starts with these bytes: 0755 for an ELF header or "#!",
    // else 0644.
    static uint32_t FileModeFor(const uint8_t* firstBytes, int64_t count);
    static constexpr uint32_t kFolderMode = 0755;

    // Replaces the ownership policy of folders made afterwards (null restores the production one); returns
    // the previous one. Not owned. Set before a run, not during one.
    static YInstallOwnership* SetOwnership(YInstallOwnership* ownership);

private:
    friend class YInstallFileWriter;

    // Opens the folder when it is not open yet; false when it does not exist.
    bool OpenFolder();
    YString CheckedName(const YString& name) const;
    // Runs the operation on the checked name's UTF-8 form and returns its errno value (ENOENT when the
    // folder does not exist); EXDEV becomes the leaving exception.
    template <typename TOperation>
    int Apply(const YString& name, TOperation operation);
    void GiveToOwner(const YString& name);

    YString m_path;
    YPosixConfinedFolder m_folder;
    bool m_hasOwner = false;
    uint32_t m_uid = 0;
    uint32_t m_gid = 0;
    YInstallOwnership* m_ownership = nullptr;
};

// A new file for a name of a folder that takes the name only whole: it is written under a temporary name
// beside it (the folder part of the name, then ".yq-", 12 random letters or digits and ".tmp", as the
// framework's file stream writes), and Commit gives it its final mode (from its first bytes, 0755 for a
// program, else 0644, unless SetMode chose one) and owner, syncs it to the disk and renames it over
// whatever file or link is at the name in one step. Until then the name shows what it showed before, and
// a process killed at any moment leaves the old file or the whole new one; a temporary it leaves behind
// is never read by a later run. A writer that is not committed removes its temporary. One thread at a
// time.
class YInstallFileWriter
{
public:
    // Makes the temporary beside the name. A folder at the name refuses at once, as do the failures the
    // system reports for the name (too long, a part of its path is a file): the file stream's creation
    // failures, with the name's full path ("File \"{0}\" could not be created: a folder has that name.",
    // "...: its folder is read-only.", ...); a name that leaves its folder throws the leaving exception.
    YInstallFileWriter(YInstallFolder& folder, const YString& name);
    // Removes the temporary unless the file was committed.
    ~YInstallFileWriter();
    YInstallFileWriter(const YInstallFileWriter&) = delete;
    YInstallFileWriter& operator=(const YInstallFileWriter&) = delete;

    // Appends the bytes; throws "Error writing to file \"{0}\". Probably disk full." (code 256, the
    // name's full path).
    void Write(const void* bytes, int64_t count);
    // The final mode in place of the one the first bytes give.
    void SetMode(uint32_t mode) { m_mode = int32_t(mode); }
    // Mode, owner, sync, then the rename over the name. On failure the temporary is removed and the name
    // keeps what it had: "Error writing to file \"{0}\". Probably disk full." when the data could not be
    // made durable, the creation failures when the name cannot be replaced (a folder there).
    void Commit();
    // Removes the temporary now (nothing after a commit).
    void Discard() noexcept;

    // The temporary's name relative to the folder.
    const YString& GetTemporaryName() const { return m_temporary; }

private:
    [[noreturn]] void Fail(int error, bool writing);

    YInstallFolder& m_folder;
    YString m_name;
    YString m_temporary;
    int m_fd = -1;
    bool m_committed = false;
    int64_t m_written = 0;
    uint8_t m_first[4] = {0, 0, 0, 0};
    int64_t m_firstCount = 0;
    int32_t m_mode = -1;
};

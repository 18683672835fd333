// YSetupApplication: the installer program's module: its start, its modes and its package.
#pragma once

#include "gui/YWindowsModule.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YAskYesNoIgnore.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMultiFileStream.h"

#include <cstdint>
#include <memory>

// The module of `setup`. One executable plays every role of the installer, chosen from its first
// argument (compared ignoring case) and from what lies beside its bundle: a plain start relaunches
// itself with administrator rights and ends with 1; the privileged copy ("root", or any start that
// already has them) writes an MD5 file ("md5"), acts as update manager ("update"), self-updater
// ("updatesetup", or a bundle named "updatesetup") or uninstaller when "setup.state" lies beside its
// bundle, and otherwise checks and opens its package and runs the update-package mode, the wizard or the
// downloader. Path is the bundle path ("<folder>/setup.app"); the modes, the relaunch and the window
// system's start are virtual operations, so a derived application can replace them. Main thread.
class YSetupApplication : public YWindowsModule
{
public:
    // A closed package file stream, a constructed multi-part stream, no package stream, an empty
    // library and the non-interactive YSetupInteraction.
    YSetupApplication();
    ~YSetupApplication() override;

    // The whole program flow; 1 after a relaunch with administrator rights, -1 when the user declines a
    // corrupt package or the package is neither a resource library nor a download description (damaged:
    // said so with the reader's reason), 0 otherwise. YExceptions of the modes are handled as the flow
    // says; others leave.
    int32_t PerformMain() override;

    // --- Modes -------------------------------------------------------------------------------------------

    // Writes "<input>.md5" for the second argument (default "setup.dat"), with console lines, the
    // progress window, the clipboard and the text box. Never throws a YException (it shows it).
    virtual void RunMD5Mode();
    // Locates the package ("setup.dat" inside or beside the bundle, else "setup.multi"), checks it
    // against its ".md5" file or its part list, opens it and sets PackageStream (at position 0). Returns
    // true when the user declined to go on with a corrupt package. Throws YException when the package
    // cannot be found or opened.
    virtual bool CheckAndOpenPackage();
    // The wizard (ShowWizardWindow), then the update manager when the definition asks for it and the
    // wizard installed a copy of the installer.
    virtual void RunWizard();
    // The update manager window (YRunUpdateManager) on the installation of the current folder. Without
    // the window system it says on the console that it needs one. Throws the window's YExceptions.
    virtual void RunUpdateManager();
    // The uninstaller of an installed copy ("setup.state" in the current folder): with the window
    // system its window (YUninstallWindow), followed by the update manager when the user chose "Update"
    // (its YExceptions ignored). Without it a form without window: asks "Are you sure you want to
    // uninstall {0}?", removes the installation (YUninstaller) and says that it has been completed, and
    // whether some files stayed; no note is sent. A missing state file is shown as an error.
    virtual void RunUninstaller();
    // Copies the running bundle over "setup.app" beside it, without its package, and makes its program
    // executable (0755); retried SelfUpdateAttempts times, SelfUpdateWaitMilliseconds apart, then given
    // up silently.
    virtual void RunSelfUpdate();
    // The update-package mode: finds the installation of the definition's "installationname" (else
    // "name"; when there is none and the user wants to, ChooseInstallationFolder) and makes it the
    // current folder, installs the package's "updateinformation" over it
    // (RunPackageUpdate), then refreshes its "setup.app" from the running bundle without the package
    // (copy errors ignored). Throws the update's YException (a missing record, for one).
    virtual void RunUpdatePackage();
    // The update-package mode's choice of the installation by hand: with the window system the folder
    // dialog "SelectInstallation" from "/", again after "Sorry, there is no installation present in
    // specified directory." until the chosen folder holds "setup.state"; throws "Update installation has
    // been cancelled." when the dialog is cancelled. Without the window system: empty (no choice).
    virtual YString ChooseInstallationFolder();
    // The package installation of the update manager: with the window system its window in package mode
    // (YRunPackageUpdateManager); without it asks IsUpdateUsable, installs, and shows the error or
    // "Updates has been successfully installed.".
    virtual void RunPackageUpdate(YXmlItem& item);
    // The downloader over a package that is no resource library (YDownloader on the bundle path); with
    // the window system its progress window has Cancel, which ends the download after the current part.
    virtual void RunDownloader(YStream& package);

    // --- Seams to the platform and the window system ---------------------------------------------------

    // Relaunches ExecutablePath with administrator rights and the argument "root" and waits for it: true
    // afterwards. False, and nothing started, when the process already has them (effective user 0).
    // Throws YException when the rights cannot be had.
    virtual bool RelaunchWithAdminRights();
    // Starts the window system on the display of DISPLAY (windows draw into bitmaps) and installs the
    // dialog that asks about a file the installation cannot write (YAskYesNoIgnoreDialog); without a
    // display, or when it cannot be opened, the modes run without windows and that question answers
    // Abort.
    virtual void StartWindowSystem();
    // Releases the base style of the window system this module made (YWindowsStyles::ReleaseStyle), once
    // the flow has closed its last window. Nothing without one.
    virtual void DestroyStyle();
    // Shows the wizard (YSetupWindow) on the package library modally; returns the path of the installer
    // copy it installed (empty when none). Without the window system it says so on the console and
    // returns empty. Throws the wizard's YExceptions (a definition without "name", for one).
    virtual YString ShowWizardWindow();

    // The screen outside the wizard; never null.
    YSetupInteraction& GetInteraction() { return *m_interaction; }
    // Replaces it (null puts back the non-interactive one).
    void SetInteraction(std::unique_ptr<YSetupInteraction> interaction);

    // Whether the window system runs (YWindowsInstance): the modes then show their windows.
    bool HasWindowSystem() const;
    // Whether the first argument equals the text, ignoring case and accents.
    bool IsFirstArgument(const char* text) const;
    // The folder that holds the bundle.
    YString GetBundleFolder() const;
    // Whether the definition asks for the update manager after the wizard: it has "updateaddress", its
    // "executeupdate" item (added when absent) has a non-zero "enabled", and the wizard installed a
    // copy of the installer.
    bool WantsUpdateManagerAfterWizard(const YString& installedSetupPath);

    // The running program's absolute path (the privileged copy is started from it).
    YString ExecutablePath;
    // The package as one file, opened read-only by CheckAndOpenPackage.
    YFileStream PackageFile;
    // The package in parts ("setup.multi").
    YMultiFileStream MultiFile;
    // The stream the package is read through: PackageFile or MultiFile; null at start. Not owned.
    YStream* PackageStream = nullptr;
    // The opened package; its definition is what every later step reads.
    YLargeResourceLibrary Library;
    // The self-update's attempts and the wait between them.
    int32_t SelfUpdateAttempts = 10000;
    int32_t SelfUpdateWaitMilliseconds = 1000;

protected:
    // Writes a line to the console saying that a mode is not part of this build.
    void ReportMissingMode(const char* mode);
    // Writes the outcome of an uninstallation to the console, for whoever started the program from a
    // terminal or a script: "setup: Uninstallation has been completed." or, after failed deletions,
    // "setup: Uninstallation has been completed; N files or folders could not be deleted.".
    void ReportUninstallation(int32_t errorCount);

private:
    // Steps from the installed-copy test to the wizard; the flow's generic handler is around it.
    int32_t RunInstallerFlow();

    std::unique_ptr<YSetupInteraction> m_interaction;
    // The file-write question's dialog, installed by StartWindowSystem; the handler it replaced is put
    // back when the application goes.
    bool m_askingHandlerInstalled = false;
    YAskYesNoIgnoreHandler m_previousAskingHandler;
};

// The executable's path: `selfPath` (the kernel's name of the running program) when not empty, else
// argv[0], searched along PATH when it holds no '/'; then every link resolved. Empty when nothing
// exists there.
YString YFindSetupExecutable(const YString& argv0, const YString& selfPath);
// The bundle path of an executable: everything from the first "/Contents/MacOS" (any letter case) on
// removed; the path itself when it holds none.
YString YGetSetupBundlePath(const YString& executable);
// The process start after the module exists: the executable and bundle paths, the arguments
// (argv[1] onwards), Initialize (a YException there is shown and gives -1), then PerformMain_.
int32_t YRunSetupModule(YSetupApplication& application, int argc, const char* const* argv);
// Writes "<path>.md5" holding the digest text (32 upper-case hexadecimal digits) and one line feed
// (created under a temporary name, then renamed). Throws the file stream's errors.
void YWritePackageDigestFile(const YString& path, const YString& digest);
// Digests the whole file and writes its "<path>.md5" as above; returns the digits. Throws the file
// streams' errors.
YString YWritePackageDigestFile(const YString& path);
// `main` of `setup`: the processor probe, the module, YRunSetupModule, the module's deletion. -1 (exit
// status 255) when no module could be made.
int YSetupMain(int argc, const char* const* argv);

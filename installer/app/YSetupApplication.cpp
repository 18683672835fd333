// YSetupApplication: the installer program's module: its start, its modes and its package.
#include "installer/app/YSetupApplication.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/threads/YThread.h"
#include "gui/files/YDirectoryDialog.h"
#include "gui/files/YDirectoryTreeControl.h"
#include "gui/styles/YTexturedStyle.h"
#include "gui/windows/YWindows.h"
#include "installer/app/YAdminRelaunch.h"
#include "installer/app/YSetupWindow.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/update/YDownloader.h"
#include "installer/update/YUninstaller.h"
#include "installer/update/YUpdateService.h"
#include "installer/windows/YDialogInteraction.h"
#include "installer/windows/YUninstallWindow.h"
#include "installer/windows/YUpdateInstallerWindow.h"
#include "installer/windows/YYesNoIgnoreDialog.h"
#include "platform/posix/YPosixUser.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

#include <cstdlib>

namespace
{
// Makes the folder current; a folder that cannot be entered leaves the current one (every path the
// flow uses afterwards is absolute).
void ChangeDirectory(const YString& folder)
{
    YCHARBuffer bytes = YFile::GetAbsolutePath(folder).ToUTF8(true);
    YPosixChangeDirectory(bytes.GetData());
}

// Copies the running bundle over the "setup.app" of the folder in one step, without its package.
void CopyBundle(const YString& from, const YString& folder)
{
    YStringList leaveOut;
    leaveOut.Add("Contents/Resources/setup.dat");
    YInstallFolder(folder).CopyTreeOver(from, "setup.app", leaveOut);
}
} // namespace

YSetupApplication::YSetupApplication()
    : m_interaction(std::make_unique<YSetupInteraction>())
{
}

YSetupApplication::~YSetupApplication()
{
    if (m_askingHandlerInstalled)
        YSetAskYesNoIgnoreHandler(std::move(m_previousAskingHandler));
}

void YSetupApplication::SetInteraction(std::unique_ptr<YSetupInteraction> interaction)
{
    m_interaction = interaction ? std::move(interaction) : std::make_unique<YSetupInteraction>();
}

bool YSetupApplication::IsFirstArgument(const char* text) const
{
    return Arguments.GetCount() > 0 && YString::CompareNoCase(Arguments[0], YString(text)) == 0;
}

YString YSetupApplication::GetBundleFolder() const
{
    return YFile::GetParentPath(Path);
}

int32_t YSetupApplication::PerformMain()
{
    StartWindowSystem();
    if (!IsFirstArgument("root"))
    {
        try
        {
            if (RelaunchWithAdminRights())
                return 1;
        }
        catch (const YException& e)
        {
            GetInteraction().ShowMessage(
                YTranslate("Setup was unable to get administrator permissions and will "
                           "try to perform the installation without them.\n\nError "
                           "message: ") +
                e.message);
        }
    }
    // An administrator copy works for the user who started it: "~" is that user's home.
    YAdoptInvokingUser();
    // Legacy data folders of earlier installations are not moved: there are none on this platform.
    if (IsFirstArgument("md5"))
    {
        RunMD5Mode();
        return 0;
    }
    try
    {
        return RunInstallerFlow();
    }
    catch (const YException&)
    {
        GetInteraction().ShowErrorMessage(YTranslate("There are no installer data availble. The installer is "
                                                     "probably corrupt, please download it again."));
        DestroyStyle();
        return 0;
    }
}

int32_t YSetupApplication::RunInstallerFlow()
{
    const YString folder = GetBundleFolder();
    ChangeDirectory(folder);
    if (YFile::PathExists(YFile::CombinePath(folder, "setup.state")))
    {
        ChangeDirectory(folder);
        if (IsFirstArgument("update"))
        {
            RunUpdateManager();
            return 0;
        }
        if (IsFirstArgument("updatesetup") ||
            YString::CompareNoCase(YFile::GetFileNameWithoutExtension(Path), YString("updatesetup")) == 0)
        {
            RunSelfUpdate();
            return 0;
        }
        RunUninstaller();
        DestroyStyle();
        return 0;
    }

    if (CheckAndOpenPackage())
        return -1;
    try
    {
        Library.Open(PackageStream);
    }
    catch (const YException& error)
    {
        // Not a resource library: a download description for the downloader, unless it is no document
        // either. Then the package is damaged (cut short, for one), which is said as such, and the run
        // ends as one that installed nothing.
        PackageStream->Seek(0, YStream::SeekBegin);
        if (!YDownloader::IsDescription(*PackageStream))
        {
            GetInteraction().ShowErrorMessage(
                YStringFormatter(YTranslate("The installer package is damaged ({0}). Please download the "
                                            "installer again."))
                    .AppendString(error.message)
                    .GetResult());
            DestroyStyle();
            return -1;
        }
        PackageStream->Seek(0, YStream::SeekBegin);
        RunDownloader(*PackageStream);
        DestroyStyle();
        return 0;
    }
    if (Library.Definition.HasSubItem("updateinformation"))
    {
        try
        {
            RunUpdatePackage();
        }
        catch (const YException& e)
        {
            GetInteraction().ShowErrorMessage(e.message);
        }
        DestroyStyle();
        return 0;
    }
    try
    {
        RunWizard();
    }
    catch (const YException&)
    {
        PackageStream->Seek(0, YStream::SeekBegin);
        RunDownloader(*PackageStream);
    }
    DestroyStyle();
    return 0;
}

bool YSetupApplication::WantsUpdateManagerAfterWizard(const YString& installedSetupPath)
{
    YXmlItem& definition = Library.Definition;
    if (!definition.HasAttribute("updateaddress"))
        return false;
    YXmlItem* executeUpdate = definition.GetOrAddSubItem("executeupdate");
    if (executeUpdate->GetAttribute("enabled", YString()).ToInteger(10) == 0)
        return false;
    return !installedSetupPath.IsEmpty();
}

void YSetupApplication::RunWizard()
{
    const YString installed = ShowWizardWindow();
    if (WantsUpdateManagerAfterWizard(installed))
    {
        ChangeDirectory(YFile::GetParentPath(installed));
        RunUpdateManager();
    }
}

void YSetupApplication::RunSelfUpdate()
{
    const YString target = YFile::CombinePath(GetBundleFolder(), "setup.app");
    if (YString::CompareNoCase(YFile::GetAbsolutePath(target), YFile::GetAbsolutePath(Path)) == 0)
        return;
    for (int32_t attempt = 0; attempt < SelfUpdateAttempts; ++attempt)
    {
        try
        {
            CopyBundle(Path, GetBundleFolder());
            // Executable for everyone, writable by its owner only: a world-writable program that an
            // administrator runs would hand out the administrator's rights.
            try
            {
                YFile::SetAttributes(YFile::CombinePath(target, "Contents/MacOS/setup.bin"), 0755);
            }
            catch (const YException&)
            {
            }
            catch (...)
            {
                YReportSystemException("Set setup attributes");
            }
            return;
        }
        catch (const YException&)
        {
            YThread::Sleep(SelfUpdateWaitMilliseconds);
        }
    }
}

void YSetupApplication::ReportMissingMode(const char* mode)
{
    Console.WriteLine(YString("setup: the ") + YString(mode) + YString(" is not part of this build yet."));
}

bool YSetupApplication::HasWindowSystem() const
{
    return YWindowsInstance != nullptr;
}

void YSetupApplication::RunUpdateManager()
{
    if (!HasWindowSystem())
    {
        Console.WriteLine(YString("setup: the update manager needs the window system."));
        return;
    }
    YRunUpdateManager();
}

void YSetupApplication::RunUninstaller()
{
    if (HasWindowSystem())
    {
        bool update = false;
        {
            YUninstallWindow window(nullptr);
            window.ShowModal(nullptr);
            update = window.WantsUpdateManager();
            if (window.HasUninstalled())
                ReportUninstallation(window.GetErrorCount());
        }
        if (update)
        {
            try
            {
                RunUpdateManager();
            }
            catch (const YException&)
            {
            }
            catch (...)
            {
                YReportSystemException("YUninstallWindow::OnUpdate");
            }
        }
        return;
    }
    std::unique_ptr<YUninstaller> uninstaller;
    try
    {
        uninstaller = std::make_unique<YUninstaller>(YFile::GetCurrentDirectory(), nullptr);
    }
    catch (const YException& e)
    {
        GetInteraction().ShowErrorMessage(e.message);
        return;
    }
    const YString question = YStringFormatter(YTranslate("Are you sure you want to uninstall {0}?"))
                                 .AppendString(uninstaller->GetProductName())
                                 .GetResult();
    if (!GetInteraction().AskQuestion(question))
        return;
    try
    {
        uninstaller->PerformUninstallation();
    }
    catch (const YException&)
    {
        // The completion message follows all the same.
    }
    ReportUninstallation(uninstaller->GetErrorCount());
    if (uninstaller->GetErrorCount() == 0)
        GetInteraction().ShowMessage(YTranslate("Uninstallation has been completed."));
    else
        GetInteraction().ShowMessage(YTranslate(
            "<b>Uninstallation has been completed.</b><p><p>Some of the files could not be deleted. You "
            "may delete them manually, but they are completely harmless."));
}

void YSetupApplication::ReportUninstallation(int32_t errorCount)
{
    if (errorCount == 0)
        Console.WriteLine(YString("setup: Uninstallation has been completed."));
    else
        Console.WriteLine(YString("setup: Uninstallation has been completed; ") +
                          YString::FromInteger(errorCount) +
                          YString(" files or folders could not be deleted."));
}

void YSetupApplication::RunUpdatePackage()
{
    YXmlItem& definition = Library.Definition;
    YXmlItem* item = definition.GetOrAddSubItem("updateinformation");
    YString name = definition.GetAttribute(YString("installationname"), YString());
    if (!definition.HasAttribute("installationname"))
        name = definition.GetRequiredAttribute(YString("name"));
    YString folder;
    try
    {
        folder = YInstallationRecords::GetSoftwareInstallationPath(name);
    }
    catch (const YException&)
    {
        if (GetInteraction().AskQuestion(
                YTranslate("No installation has been found on this computer. Would you "
                           "like to select the installation directory manually?")))
            folder = ChooseInstallationFolder();
    }
    if (!folder.IsEmpty())
        ChangeDirectory(folder);
    RunPackageUpdate(*item);
    try
    {
        CopyBundle(Path, YFile::GetCurrentDirectory());
        YFile::SetAttributes(
            YFile::CombinePath(YFile::GetCurrentDirectory(), "setup.app/Contents/MacOS/setup.bin"), 0755);
    }
    catch (const YException&)
    {
    }
}

YString YSetupApplication::ChooseInstallationFolder()
{
    if (!HasWindowSystem())
        return YString();
    for (;;)
    {
        YDirectoryDialog dialog(YString("SelectInstallation"), YTranslate("Select installation path"),
                                YString("/"), true);
        dialog.Preselect(YString("/"));
        if (dialog.ShowModal(nullptr) != int32_t(YModalValue::Ok))
            YThrow("Update installation has been cancelled.");
        const YString folder = dialog.GetTree()->GetSelectedPath();
        if (YInstallationRecords::HasSetupState(folder))
            return folder;
        GetInteraction().ShowErrorMessage(
            YTranslate("Sorry, there is no installation present in specified directory."));
    }
}

void YSetupApplication::RunPackageUpdate(YXmlItem& item)
{
    if (HasWindowSystem())
    {
        YRunPackageUpdateManager(item, PackageStream);
        return;
    }
    YUpdateService update(YFile::GetCurrentDirectory(), GetInteraction(), nullptr);
    update.Package = &item;
    update.PackageStream = PackageStream;
    if (!update.IsUpdateUsable(item))
        return;
    update.ProcessSelected();
    if (!update.ErrorText.IsEmpty())
        GetInteraction().ShowErrorMessage(update.ErrorText);
    else
        GetInteraction().ShowMessage(YTranslate("Updates has been successfully installed."));
}

void YSetupApplication::RunDownloader(YStream& package)
{
    if (HasWindowSystem())
    {
        // The progress window with Cancel, which the downloader looks at after each part.
        YDialogInteraction screen(nullptr);
        screen.SetProgressCancel(true);
        YDownloader downloader(screen);
        downloader.CancelRequested = [&screen] { return screen.IsProgressCancelled(); };
        downloader.Run(package, Path);
        return;
    }
    YDownloader downloader(GetInteraction());
    downloader.Run(package, Path);
}

YString YSetupApplication::ShowWizardWindow()
{
    // The wizard's title is the product's name: a definition without one cannot be shown.
    Library.Definition.GetRequiredAttribute("name");
    if (YWindowsInstance == nullptr)
    {
        Console.WriteLine(YString("setup: the installation wizard needs the window system."));
        return YString();
    }
    YSetupWindow window(Library, Path);
    window.ShowModal(nullptr);
    return window.InstalledSetupPath;
}

bool YSetupApplication::RelaunchWithAdminRights()
{
    if (YHasAdminRights())
        return false;
    if (ExecutablePath.IsEmpty())
        YThrowUntranslated("Cannot run setup.bin");
    YExecuteWithAdminRights(ExecutablePath, "root");
    return true;
}

void YSetupApplication::StartWindowSystem()
{
    // Without a display the modes run without windows.
    const char* display = std::getenv("DISPLAY");
    if (YWindowsInstance != nullptr || display == nullptr || display[0] == 0)
        return;
    try
    {
        // The style packages travel in the bundle's resources; the style's own search is the fallback.
        auto style = std::make_unique<YTexturedStyle>();
        const YString folder = YFile::CombinePath(Path, "Contents/Resources/YTexturedStyles");
        if (YFile::IsDirectory(folder))
            style->SetStylesFolder(folder);
        YXmlItem settings("StyleConfiguration");
        settings.SetAttribute("Style", "Default");
        style->LoadSettings(settings);
        style->Initialize(nullptr);
        InitializeYWindows(nullptr, style.release(), nullptr);
        // From now on a file the installation cannot write is asked about.
        if (!m_askingHandlerInstalled)
        {
            m_previousAskingHandler = YSetAskYesNoIgnoreHandler(&YAskYesNoIgnoreDialog);
            m_askingHandlerInstalled = true;
        }
    }
    catch (const YException&)
    {
        // No window system: the modes run without windows.
    }
}

void YSetupApplication::DestroyStyle()
{
    // Only the base style of the window system this program made; every window is closed by now.
    if (OwnsYWindows() && YWindowsInstance != nullptr)
        YWindowsInstance->ReleaseStyle();
}

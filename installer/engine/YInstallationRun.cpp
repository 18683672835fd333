// YInstallationRun: the installation the processing page starts: files, the installer's copy, the
// record, shortcuts and "setup.state".
#include "installer/engine/YInstallationRun.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/engine/YFileInstaller.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/engine/YInstallationRecords.h"
#include "installer/engine/YPathMacros.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

namespace
{
bool IsOn(const YXmlItem& item, const char* name)
{
    return item.GetAttribute(YString(name), YString("0")).ToInteger() != 0;
}

bool NameIs(const YXmlItem& item, const char* name)
{
    return item.GetName().EqualsNoCase(YString(name));
}

void ResolveDestination(const YInstallationRunSettings& settings, YXmlItem& item)
{
    YString destination = item.GetAttribute(YString("destinationmac"), YString());
    if (!item.HasAttribute("destinationmac"))
        destination = item.GetRequiredAttribute(YString("destination"));
    item.SetAttribute("currentpath", settings.macros ? settings.macros->Expand(destination) : destination);
}

void PlaceInstallerCopy(const YInstallationRunSettings& settings)
{
    YInstallFolder main(settings.mainFolder);
    main.CreateSelf();
    // Whatever lies at "setup.app" is replaced by the whole copy in one step (a link there is removed
    // itself, never followed), so that a run that ends early leaves the earlier copy or the new one.
    YString target = main.GetFullPath("setup.app");
    bool isDirectory = false;
    if (main.Exists("setup.app", &isDirectory) && !isDirectory)
        main.RemoveTree("setup.app");
    YStringList leaveOut;
    leaveOut.Add("Contents/Resources/setup.dat");
    main.CopyTreeOver(settings.installerBundle, "setup.app", leaveOut);
    try
    {
        // Readable and runnable by everybody, writable by its owner only.
        YFile::SetAttributes(YFile::CombinePath(target, "Contents/MacOS/setup.bin"), 0755);
    }
    catch (const YException&)
    {
    }
}
} // namespace

void YCreateShortcuts(const YInstallationRunSettings& settings, const YString& folder, YXmlItem& item)
{
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem& child = *item.GetSubItemAt(i);
        if (!NameIs(child, "shortcut"))
            continue;
        YString target;
        if (child.HasAttribute("preset"))
        {
            YString preset = child.GetAttribute(YString("preset"), YString());
            if (preset.EqualsNoCase(YString("uninstall")) || preset.EqualsNoCase(YString("update")))
                target = YFile::CombinePath(settings.mainFolder, "setup.app");
        }
        else
        {
            target = child.GetRequiredAttribute(YString("destination"));
            if (settings.macros)
                target = settings.macros->Expand(target);
        }
        if (target.IsEmpty() || !(YFile::PathExists(target) || YIsURL(target)))
            continue;
        YString name = child.GetRequiredAttribute(YString("name"));
        YString linkFolder = folder;
        if (IsOn(child, "desktop"))
            linkFolder = YFile::GetSystemFolder(settings.adminRights ? 11 : 12);
        YGuard("YCreateShortcuts",
               [&]
               {
                   try
                   {
                       YInstallFolder(linkFolder).CreateLink(target, name);
                   }
                   catch (const YException&)
                   {
                       // This link is left out.
                   }
               });
    }
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem& child = *item.GetSubItemAt(i);
        if (!NameIs(child, "shortcutdirectory"))
            continue;
        YString name = child.GetRequiredAttribute(YString("name"));
        YInstallFolder parent(folder);
        parent.MakeDirectories(name);
        YCreateShortcuts(settings, parent.GetFullPath(name), child);
    }
}

void YRunInstallation(const YInstallationRunSettings& settings)
{
    YXmlItem& root = *settings.root;
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        YXmlItem& set = *root.GetSubItemAt(i);
        if (!NameIs(set, "files"))
            continue;
        if (IsOn(set, "enabled"))
            ResolveDestination(settings, set);
        for (int j = 0; j < set.GetSubItemCount(); ++j)
        {
            YXmlItem& copy = *set.GetSubItemAt(j);
            if (NameIs(copy, "copy") && IsOn(copy, "enabled"))
                ResolveDestination(settings, copy);
        }
    }

    {
        YFileInstaller installer;
        installer.Process(root, settings.package, settings.progress, YFileInstaller::Mode::Install);
    }
    if (settings.progress)
        settings.progress->PumpEvents();

    if (!settings.installerBundle.IsEmpty())
        PlaceInstallerCopy(settings);

    YGuard("YRunInstallation",
           [&]
           {
               try
               {
                   YString name = root.GetAttribute(YString("installationname"), YString());
                   if (!root.HasAttribute("installationname"))
                       name = root.GetRequiredAttribute(YString("name"));
                   YInstallationRecords::WriteRecord(name, settings.mainFolder);
               }
               catch (const YException&)
               {
                   // Without a record the installation is found through the fallback folders.
               }
           });

    if (settings.progress)
    {
        settings.progress->SetPhase(YTranslate("Creating shortcuts..."));
        settings.progress->PumpEvents();
    }
    YCreateShortcuts(settings, YFile::GetSystemFolder(settings.adminRights ? 9 : 10), root);

    root.SetAttribute("mainpath", settings.mainFolder);
    root.SetAttributeInt("adminrights", settings.adminRights ? 1 : 0);
    YInstallFolder main(settings.mainFolder);
    main.CreateSelf();
    root.SaveToFile(main.GetFullPath("setup.state"), false, "utf-8");
}

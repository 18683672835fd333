// YInstallationRun: the installation the processing page starts: files, the installer's copy, the
// record, shortcuts and "setup.state".
#pragma once

#include "text/strings/YString.h"

class YInstallProgress;
class YLargeResourceLibrary;
class YPathMacroTable;
class YXmlItem;

// What one installation run works on; nothing is owned.
struct YInstallationRunSettings
{
    // The definition root, changed by the run ("currentpath", "mainpath", "adminrights").
    YXmlItem* root = nullptr;
    YLargeResourceLibrary* package = nullptr;
    // The wizard's macros, with the directory entries the processing page added.
    const YPathMacroTable* macros = nullptr;
    // The main installation folder, which receives "setup.app" and "setup.state".
    YString mainFolder;
    bool adminRights = false;
    // The bundle of the running installer ("setup.app"); empty: no copy is placed.
    YString installerBundle;
    // The page's labels and bars (may be null).
    YInstallProgress* progress = nullptr;
};

// Runs the installation: resolves the enabled sets' and copies' destinations ("destinationmac", else
// "destination", expanded) into "currentpath", installs the files, copies the installer bundle without
// "Contents/Resources/setup.dat" to main folder/"setup.app" (its program 0755), records the installation
// (a failure there is ignored), creates the shortcuts in the menu folder (system folder 9 with
// administrator rights, else 10), and saves the definition with "mainpath" and "adminrights" as main
// folder/"setup.state". Throws the YException that ends the run; what was installed stays.
void YRunInstallation(const YInstallationRunSettings& settings);

// Creates the links of the item's "shortcut" children in the folder and recurses into its
// "shortcutdirectory" children. A link that cannot be made is left out; a sub-folder that cannot be made
// ends the run.
void YCreateShortcuts(const YInstallationRunSettings& settings, const YString& folder, YXmlItem& item);

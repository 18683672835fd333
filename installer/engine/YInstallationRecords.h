// YInstallationRecords: "YInstallations.dat", the machine-wide list of installations, and "setup.state".
#pragma once

#include "text/strings/YString.h"

// The list of installations: "YInstallations.dat" in the shared data folder, root "Installations", one
// child per installation named by its key, with the main folder in "path". As the administrator the file
// is trusted only when the administrator owns it and nobody else may write it; an untrusted file is
// neither read nor ever overwritten. A file that cannot be read within a user file's limits
// (YXmlItem::UserFileLimits: damaged, truncated, or a hostile mass of elements) is set aside as
// "YInstallations.dat.damaged" and counts as missing, so that the next record starts a fresh list instead
// of writing the junk back; a file that cannot be set aside counts as unreadable and is left alone. Keys
// are made XML names, in writing and lookup alike. One thread at a time.
class YInstallationRecords
{
public:
    YInstallationRecords() = delete;

    // The shared data folder joined with "YInstallations.dat".
    static YString GetInstallationsPath();
    // Whether folder joined with "setup.state" exists.
    static bool HasSetupState(const YString& folder);
    // The key of an installation name: blanks (codes 32 and below) removed, then every character that
    // is not an ASCII letter, digit, '_', '-' or '.' made '_', and '_' put before a first character
    // that cannot start an XML name (a digit, '-', '.'); "_" for an empty name.
    static YString MakeKey(const YString& name);
    // Records the installation's main folder under the key of its name (an existing record of the same
    // key, letter case ignored, is updated). Returns false, changing nothing, when the existing file is
    // not trusted or cannot be set aside; throws the writer's YException when saving fails.
    static bool WriteRecord(const YString& name, const YString& mainFolder);
    // Removes the record of the name's key (letter case ignored). Returns false when the file is missing,
    // cannot be read (it is then set aside) or is not trusted; throws the writer's YException when saving
    // fails.
    static bool RemoveRecord(const YString& name);
    // The main folder of an installed product: the recorded folder when it holds a "setup.state", else
    // "{programfiles}/Vornaxis/" + name, else that path without "Vornaxis " (letter case ignored). Throws
    // "Software installation has not been found. Please use the newest installer.".
    static YString GetSoftwareInstallationPath(const YString& name);
};

// Removes every character whose code is 32 or below.
void YRemoveBlanks(YString& text);

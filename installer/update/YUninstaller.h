// YUninstaller: what the uninstaller window does: the note of reasons and the removal of an installation.
#pragma once

#include "installer/engine/YFileInstaller.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>

class YInstallProgress;

// The removal of an installed product, read from "setup.state": its files (the file installer in
// uninstall mode), its shortcuts, its record in "YInstallations.dat", the state file, the installer copy
// "setup.app" and the main folder when it is empty. Every removal stays beneath its folder. The window is a
// view over it (check boxes, comments, buttons); progress may be null. Main thread.
class YUninstaller
{
public:
    static constexpr int32_t kReasonCount = 7;
    // The reasons, untranslated, as the note carries them; the window shows them translated.
    static const char* const kReasons[kReasonCount];

    // Loads "setup.state" from the folder. Throws "Sorry. The software definition file has not been
    // found." when it is missing or unreadable, or (as the administrator) when somebody else may write it.
    YUninstaller(const YString& folder, YInstallProgress* progress);
    ~YUninstaller();
    YUninstaller(const YUninstaller&) = delete;
    YUninstaller& operator=(const YUninstaller&) = delete;

    // The root "name" (required).
    YString GetProductName() const;
    // Whether the window offers "Update": a non-zero root "update".
    bool OffersUpdate() const;
    // The note's text: each checked reason followed by a line feed, then two line feeds and the comments
    // without leading and trailing blanks (codes 32 and below). Empty when no reason is checked and the
    // comments are blank: no note is sent then.
    static YString GetNoteText(const bool checked[kReasonCount], const YString& comments);
    // The note's subject: "UNINSTALLATION - " + the product name.
    YString GetNoteSubject() const;
    // The note's check input: the current UTC year times kNoteCheckMultiplier, in decimal.
    static YString GetNoteCheckText();
    // Sends the note of the checked reasons and the comments to the process's note service
    // (YNoteWindow::GetServiceAddress, "host[:port]/submitnoteprog.php") with an empty e-mail and no
    // attachment. False, and nothing sent, when the note is empty or no service address is set; the
    // post's YExceptions pass on.
    bool SendNote(const bool checked[kReasonCount], const YString& comments) const;
    // What the note service multiplies the year by to check a note.
    static constexpr int32_t kNoteCheckMultiplier = 7919;

    // The removal steps. Failed removals count in GetErrorCount; a state file that cannot be deleted
    // ends the steps there (the installer copy and the main folder stay).
    void PerformUninstallation();
    // Removes the links of the item's "shortcut" children in the folder (or on the desktop) and recurses
    // into its "shortcutdirectory" children, removing their folders when empty. A "shortcutdirectory"
    // without "name" throws the required attribute error.
    void RemoveShortcuts(const YString& folder, YXmlItem& item);
    int32_t GetErrorCount() const { return m_installer.ErrorCount; }

private:
    YInstallProgress* m_progress;
    YXmlItem m_state;
    YString m_mainPath;
    bool m_adminRights = false;
    YFileInstaller m_installer;
};

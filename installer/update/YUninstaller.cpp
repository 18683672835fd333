// YUninstaller: what the uninstaller window does: the note of reasons and the removal of an installation.
#include "installer/update/YUninstaller.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "gui/dialogs/YNoteWindow.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/engine/YInstallationRecords.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/locale/YDateTime.h"
#include "text/locale/YTranslationDictionary.h"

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

YString Trimmed(const YString& text)
{
    int first = 0;
    int last = text.GetLength();
    while (first < last && text[first] <= 32)
        ++first;
    while (last > first && text[last - 1] <= 32)
        --last;
    return text.Mid(first, last - first);
}
} // namespace

const char* const YUninstaller::kReasons[kReasonCount] = {
    "I like it, I will install it again.",
    "It is too complicated for me.",
    "It is too slow.",
    "I just don't like it.",
    "It does not work... <i>(please specify what it does)</i>",
    "I use another software... <i>(please specify)</i>",
    "Something else... <i>(please specify)</i>",
};

YUninstaller::YUninstaller(const YString& folder, YInstallProgress* progress)
    : m_progress(progress)
{
    try
    {
        const YString path = YFile::CombinePath(YFile::GetAbsolutePath(folder), "setup.state");
        YCHARBuffer bytes = path.ToUTF8(true);
        if (YPosixGetEffectiveUserId() == 0 && !YPosixIsPrivateRegularFile(bytes.GetData(), 0))
            YThrowUntranslated("untrusted");
        // The record lists every installed file: the limits of the large data files.
        m_state.LoadFromFile(path, YXmlItem::DataFileLimits());
    }
    catch (const YException&)
    {
        YThrow("Sorry. The software definition file has not been found.");
    }
    m_mainPath = m_state.GetAttribute(YString("mainpath"), YString());
}

YUninstaller::~YUninstaller() = default;

YString YUninstaller::GetProductName() const
{
    return m_state.GetRequiredAttribute(YString("name"));
}

bool YUninstaller::OffersUpdate() const
{
    return IsOn(m_state, "update");
}

YString YUninstaller::GetNoteText(const bool checked[kReasonCount], const YString& comments)
{
    YString reasons;
    for (int32_t i = 0; i < kReasonCount; ++i)
    {
        if (checked[i])
            reasons += YString(kReasons[i]) + YString("\n");
    }
    const YString trimmed = Trimmed(comments);
    if (reasons.IsEmpty() && trimmed.IsEmpty())
        return YString();
    return reasons + YString("\n\n") + trimmed;
}

YString YUninstaller::GetNoteSubject() const
{
    return YString("UNINSTALLATION - ") + GetProductName();
}

YString YUninstaller::GetNoteCheckText()
{
    return YString::FromInteger(int64_t(YDateTime::GetCurrentUTC().year) * kNoteCheckMultiplier);
}

bool YUninstaller::SendNote(const bool checked[kReasonCount], const YString& comments) const
{
    const YString text = GetNoteText(checked, comments);
    const YString address = YNoteWindow::GetServiceAddress();
    if (text.IsEmpty() || address.IsEmpty())
        return false;
    YNoteWindow::PostNote(address, GetNoteSubject(), GetNoteCheckText(), text, YString(), YString(),
                          YString(), false);
    return true;
}

void YUninstaller::PerformUninstallation()
{
    m_mainPath = m_state.GetRequiredAttribute(YString("mainpath"));
    m_adminRights = m_state.GetRequiredAttribute(YString("adminrights")).ToInteger() != 0;
    if (m_progress)
    {
        m_progress->SetPhase(YTranslate("Removing files..."));
        m_progress->PumpEvents();
    }
    // The file installer drives only the bar: the status line keeps "Removing files..." meanwhile.
    YInstallProgressFilter bar(m_progress, YInstallProgressFilter::TotalBar);
    m_installer.Process(m_state, nullptr, m_progress ? &bar : nullptr, YFileInstaller::Mode::Uninstall);

    try
    {
        RemoveShortcuts(YFile::GetSystemFolder(m_adminRights ? 9 : 10), m_state);
    }
    catch (const YException&)
    {
        try
        {
            RemoveShortcuts(YFile::GetSystemFolder(m_adminRights ? 7 : 8), m_state);
        }
        catch (const YException&)
        {
            ++m_installer.ErrorCount;
        }
    }

    try
    {
        YString name = m_state.GetAttribute(YString("installationname"), YString());
        if (!m_state.HasAttribute("installationname"))
            name = GetProductName();
        YInstallationRecords::RemoveRecord(name);
    }
    catch (const YException&)
    {
    }

    YInstallFolder main(m_mainPath);
    try
    {
        main.DeleteFile("setup.state");
    }
    catch (const YException&)
    {
        return;
    }
    try
    {
        if (main.Exists("setup.app"))
            main.RemoveTree("setup.app");
    }
    catch (const YException&)
    {
    }
    try
    {
        // Only an empty folder goes: files the user added stay.
        YFile::RemoveDirectory(m_mainPath);
    }
    catch (const YException&)
    {
    }
    if (m_progress)
    {
        m_progress->SetPhase(YTranslate("Done."));
        m_progress->PumpEvents();
    }
}

void YUninstaller::RemoveShortcuts(const YString& folder, YXmlItem& item)
{
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        const YXmlItem& child = *item.GetSubItemAt(i);
        if (!NameIs(child, "shortcut") || child.GetAttribute(YString("name"), YString()).IsEmpty())
            continue;
        const YString name = child.GetAttribute(YString("name"), YString());
        YInstallFolder links(IsOn(child, "desktop") ? YFile::GetSystemFolder(m_adminRights ? 11 : 12)
                                                    : folder);
        try
        {
            const YString url = name + YString(".url");
            links.DeleteFile(links.Exists(url) ? url : name);
        }
        catch (const YException&)
        {
            // This link stays; the others go.
        }
    }
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem& child = *item.GetSubItemAt(i);
        if (!NameIs(child, "shortcutdirectory"))
            continue;
        const YString name = child.GetRequiredAttribute(YString("name"));
        YInstallFolder parent(folder);
        if (!YInstallFolder::IsConfinedName(name))
            YInstallFolder::ThrowLeaves(parent.GetFullPath(name));
        RemoveShortcuts(parent.GetFullPath(name), child);
        try
        {
            parent.RemoveDirectory(name);
        }
        catch (const YException&)
        {
        }
    }
}

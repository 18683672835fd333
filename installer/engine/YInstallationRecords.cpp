// YInstallationRecords: "YInstallations.dat", the machine-wide list of installations, and "setup.state".
#include "installer/engine/YInstallationRecords.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/xml/YXmlItem.h"

namespace
{
bool IsNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-' || c == u'.';
}

enum class Loaded
{
    Missing,
    Read,
    Unusable,
};

// Reads the list into `records`; an untrusted file is Unusable. One that cannot be read within the limits of
// a user's file is set aside as "YInstallations.dat.damaged" and counts as Missing, so the next write
// starts a fresh list instead of carrying the junk along.
Loaded LoadRecords(YXmlItem& records)
{
    YString path = YInstallationRecords::GetInstallationsPath();
    records.Clear();
    records.SetName("Installations");
    if (!YFile::PathExists(path))
        return Loaded::Missing;
    if (YPosixGetEffectiveUserId() == 0)
    {
        YCHARBuffer bytes = path.ToUTF8(true);
        if (!YPosixIsPrivateRegularFile(bytes.GetData(), 0))
            return Loaded::Unusable;
    }
    try
    {
        if (records.LoadFromFileOrSetAside(path, YXmlItem::UserFileLimits()))
            return Loaded::Read;
        records.Clear();
        records.SetName("Installations");
        return Loaded::Missing;
    }
    catch (const YException&)
    {
        return Loaded::Unusable;
    }
}

YXmlItem* FindRecord(YXmlItem& records, const YString& key)
{
    for (int i = 0; i < records.GetSubItemCount(); ++i)
    {
        if (records.GetSubItemAt(i)->GetName().EqualsNoCase(key))
            return records.GetSubItemAt(i);
    }
    return nullptr;
}
} // namespace

void YRemoveBlanks(YString& text)
{
    YString kept;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] > 32)
            kept += text[i];
    }
    text = kept;
}

YString YInstallationRecords::GetInstallationsPath()
{
    return YFile::CombinePath(YFile::GetSystemFolder(0), "YInstallations.dat");
}

bool YInstallationRecords::HasSetupState(const YString& folder)
{
    return YFile::PathExists(YFile::CombinePath(folder, "setup.state"));
}

YString YInstallationRecords::MakeKey(const YString& name)
{
    YString text = name;
    YRemoveBlanks(text);
    YString key;
    for (int i = 0; i < text.GetLength(); ++i)
        key += IsNameCharacter(text[i]) ? text[i] : u'_';
    if (key.IsEmpty() || (key[0] >= u'0' && key[0] <= u'9') || key[0] == u'-' || key[0] == u'.')
        key = YString("_") + key;
    return key;
}

bool YInstallationRecords::WriteRecord(const YString& name, const YString& mainFolder)
{
    YXmlItem records;
    if (LoadRecords(records) == Loaded::Unusable)
        return false;
    YString key = MakeKey(name);
    YXmlItem* record = FindRecord(records, key);
    if (!record)
        record = records.AddSubItem(key);
    record->SetAttribute("path", mainFolder);
    records.SaveToFile(GetInstallationsPath(), false, "utf-8");
    return true;
}

bool YInstallationRecords::RemoveRecord(const YString& name)
{
    YXmlItem records;
    if (LoadRecords(records) != Loaded::Read)
        return false;
    if (YXmlItem* record = FindRecord(records, MakeKey(name)))
        YXmlItem::Delete(record);
    records.SaveToFile(GetInstallationsPath(), false, "utf-8");
    return true;
}

YString YInstallationRecords::GetSoftwareInstallationPath(const YString& name)
{
    YXmlItem records;
    if (LoadRecords(records) == Loaded::Read)
    {
        if (YXmlItem* record = FindRecord(records, MakeKey(name)))
        {
            YString folder = record->GetAttribute("path", YString());
            if (!folder.IsEmpty() && HasSetupState(folder))
                return folder;
        }
    }
    YString fallback = YFile::CombinePath(YFile::GetSystemFolder(5), YString("Vornaxis/") + name);
    if (HasSetupState(fallback))
        return fallback;
    fallback.Replace(YString("Vornaxis "), YString());
    if (HasSetupState(fallback))
        return fallback;
    YThrow("Software installation has not been found. Please use the newest installer.");
}

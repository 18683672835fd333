// YUpdateService: the working half of the update manager: the service's index, downloads, installation.
#include "installer/update/YUpdateService.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/engine/YInstallProgress.h"
#include "installer/update/YFileSizeText.h"
#include "installer/update/YUpdateSignature.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/net/YHTTPStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <string>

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

YString Formatted(const char* format, const YString& argument)
{
    return YStringFormatter(YTranslate(format)).AppendString(argument).GetResult();
}

YDateTime ReadTime(const YXmlItem& item)
{
    YDateTime time;
    time.FromText(item.GetRequiredAttribute(YString("time")));
    return time;
}

int64_t ReadSize(const YXmlItem& item)
{
    return item.GetRequiredAttribute(YString("size")).ToInteger();
}

// The file name of "filename" without folder and extension.
YString UpdateName(const YString& fileName)
{
    YString name = fileName;
    const int slash = std::max(name.ReverseFind(u'/'), name.ReverseFind(u'\\'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    const int dot = name.ReverseFind(u'.');
    if (dot >= 0)
        name = name.Left(dot);
    return name;
}

// The name as it goes into the query: letters, digits, '.', '-' and '_' as they are, other bytes of its
// UTF-8 form percent-encoded.
YString QueryText(const YString& name)
{
    YCHARBuffer bytes = name.ToUTF8(false);
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int32_t i = 0; i < bytes.GetSize(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes.GetData()[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '-' || c == '_')
            text += char(c);
        else
        {
            text += '%';
            text += digits[c >> 4];
            text += digits[c & 15];
        }
    }
    return YString::FromUTF8(text.c_str());
}

// A "currentpath" naming a file becomes its folder.
void RemoveLastFile(YXmlItem& item)
{
    YString path = item.GetAttribute(YString("currentpath"), YString());
    const int slash = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
    if (path.Mid(slash + 1).Find(u'.') < 0)
        return;
    item.SetAttribute("currentpath", slash <= 0 ? YString("/") : path.Left(slash));
}

void MergeSets(YXmlItem& installed, YXmlItem& update)
{
    if (IsOn(update, "removelastfilefrompath"))
    {
        try
        {
            if (IsOn(installed, "enabled"))
                RemoveLastFile(installed);
            for (int i = 0; i < installed.GetSubItemCount(); ++i)
            {
                YXmlItem& copy = *installed.GetSubItemAt(i);
                if (NameIs(copy, "copy") && IsOn(copy, "enabled"))
                    RemoveLastFile(copy);
            }
        }
        catch (const YException&)
        {
            YThrow(
                "Installation log is not complete. Please download and use the newest installer. There is no "
                "need to remove current installation.");
        }
    }
    installed.RemoveSubItems("file");
    installed.RemoveSubItems("dir");
    update.RemoveSubItems("copy");
    for (int i = 0; i < update.GetSubItemCount(); ++i)
    {
        const YXmlItem& child = *update.GetSubItemAt(i);
        *installed.AddSubItem(child.GetName()) = child;
    }
}

std::vector<YXmlItem*> FileSets(const YXmlItem& root)
{
    std::vector<YXmlItem*> sets;
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        if (NameIs(*root.GetSubItemAt(i), "files"))
            sets.push_back(root.GetSubItemAt(i));
    }
    return sets;
}
} // namespace

YUpdateService::YUpdateService(const YString& folder, YSetupInteraction& interaction,
                               YInstallProgress* progress)
    : m_folder(YFile::GetAbsolutePath(folder))
    , m_interaction(interaction)
    , m_progress(progress)
{
    try
    {
        const YString path = YFile::CombinePath(m_folder, "setup.state");
        YCHARBuffer bytes = path.ToUTF8(true);
        // A record somebody else may write would let that user choose what the administrator installs.
        if (YPosixGetEffectiveUserId() == 0 && !YPosixIsPrivateRegularFile(bytes.GetData(), 0))
            YThrowUntranslated("untrusted");
        // The record lists every installed file: the limits of the large data files.
        m_state.LoadFromFile(path, YXmlItem::DataFileLimits());
        m_mainPath = m_state.GetRequiredAttribute(YString("mainpath"));
    }
    catch (const YException&)
    {
        YThrow("Software definition file has not been found. Please reinstall the application.");
    }
    m_state.GetRequiredAttribute(YString("name"));
    // Without a readable "time" every dated update counts as newer.
    m_lastUpdate = YDateTime(1, 1, 1);
    try
    {
        if (m_state.HasAttribute("time"))
            m_lastUpdate = ReadTime(m_state);
    }
    catch (const YException&)
    {
        m_lastUpdate = YDateTime(1, 1, 1);
    }
}

YUpdateService::~YUpdateService() = default;

void YUpdateService::FindServiceAddress()
{
    if (m_state.HasAttribute("updateaddress"))
    {
        YString address = m_state.GetAttribute(YString("updateaddressmac"), YString());
        if (!m_state.HasAttribute("updateaddressmac"))
            address = m_state.GetAttribute(YString("updateaddress"), YString()) + YString("mac");
        const int slash = address.Find(u'/');
        Host = slash < 0 ? address : address.Left(slash);
        QueryBase = slash < 0 ? YString() : address.Mid(slash);
        if (QueryBase.IsEmpty() || QueryBase[QueryBase.GetLength() - 1] != u'/')
            QueryBase += u'/';
        QueryBase += u'?';
        return;
    }
    Host = Settings.host;
    QueryBase = YString("/downloadupdate/?name=") + QueryText(m_state.GetRequiredAttribute(YString("id"))) +
                YString("mac&");
}

void YUpdateService::Download(const YString& operation, YStream& output, int64_t maxSize, int32_t timeLimit,
                              bool showProgress)
{
    if (showProgress && m_progress)
        m_progress->SetFileProgress(0, 100);
    YHTTPStream http;
    http.SetMaxBodySize(maxSize);
    http.SetExchangeTimeLimit(timeLimit);
    try
    {
        http.OpenURL(Host + QueryBase + operation);
    }
    catch (const YException&)
    {
        YThrowUntranslated(
            YTranslate("Could not connect to the update server. The computer probably does not have internet "
                       "access. Please check ") +
            Settings.webSite + YTranslate(" for potential updates."));
    }
    bool succeeded = false;
    try
    {
        succeeded = http.PerformRequest(5);
    }
    catch (const YException& e)
    {
        // A reply that is too large or too slow says so; one whose header is no HTTP the user is told
        // could not be read, in those words.
        if (e.code == YException::CodeHTTP && e.message != YTranslate("The HTTP exchange took too long.") &&
            e.message != YTranslate("The HTTP reply is too large."))
            ThrowUnreadableReply(e.message);
        throw;
    }
    if (!succeeded)
        YThrow("Could not download a file from the update server.");
    // A body sent in chunks or compressed (which no request here asks for) would be read as its codes.
    const YHTTPStream::PairList& headers = http.GetReplyHeaders();
    for (int i = 0; i < headers.GetCount(); ++i)
    {
        const YAttribute& header = *headers[i];
        YString coding = header.value;
        coding.Trim();
        if ((header.name.EqualsNoCase(YString("Transfer-Encoding")) ||
             header.name.EqualsNoCase(YString("Content-Encoding"))) &&
            !coding.EqualsNoCase(YString("identity")))
            ThrowUnreadableReply(header.name + YString(": ") + header.value + YString(" is not read here."));
    }
    const int64_t total = http.GetSize();
    int64_t received = 0;
    char block[1024];
    for (;;)
    {
        const int32_t got = http.Read(block, int32_t(sizeof block));
        if (got <= 0)
            break;
        output.Write(block, got);
        received += got;
        if (showProgress && m_progress)
            m_progress->SetFileProgress(uint64_t(received), uint64_t(total < received ? received : total));
    }
}

bool YUpdateService::CheckForUpdates()
{
    FindServiceAddress();
    YMemoryStream reply;
    // The index is small and fetched while the window waits: a service that answers slowly is given up
    // after the index's own time limit, not after the long one of the updates.
    Download("op=getindex", reply, Settings.maxIndexSize, Settings.indexTimeLimit, false);
    reply.Seek(0, YStream::SeekBegin);
    try
    {
        Index.Parse(reply, YXmlItem::UserFileLimits());
    }
    catch (const YException& e)
    {
        Index.Clear();
        ThrowUnreadableReply(e.message);
    }
    Updates.clear();
    Packages.clear();
    PackageTicked.clear();
    for (int i = 0; i < Index.GetSubItemCount(); ++i)
    {
        YXmlItem& entry = *Index.GetSubItemAt(i);
        if (!NameIs(entry, "update"))
            continue;
        const YDateTime time = ReadTime(entry);
        // What the service did not sign is never offered: it may come from anybody on the way.
        if (!YUpdateSignature::IsEntryAuthentic(entry))
            continue;
        if (IsOn(entry, "package"))
        {
            const YString text = entry.GetAttribute(YString("time"), YString());
            bool installed = false;
            for (int j = 0; j < m_state.GetSubItemCount() && !installed; ++j)
            {
                const YXmlItem& done = *m_state.GetSubItemAt(j);
                installed = NameIs(done, "package") &&
                            done.GetAttribute(YString("time"), YString()).EqualsNoCase(text);
            }
            if (!installed)
            {
                Packages.push_back(&entry);
                PackageTicked.push_back(false);
            }
        }
        else if (m_lastUpdate.Compare(time) < 0)
            Updates.push_back(&entry);
    }
    if (!Updates.empty() || !Packages.empty())
        return true;
    m_interaction.ShowMessage(YTranslate("No updates or packages are available at the moment."));
    return false;
}

bool YUpdateService::IsUpdateUsable(YXmlItem& entry)
{
    bool usable = true;
    YGuard(
        "YUpdateInstallerWindow::IsUpdateUsable",
        [&]
        {
            try
            {
                if (IsOn(entry, "package"))
                    return;
                if (m_lastUpdate.Compare(ReadTime(entry)) < 0)
                    return;
                usable = m_interaction.AskQuestion(YTranslate(
                    "<b>The update has already been installed. Do you want to reinstall it anyway?</b><p><p>"
                    "Reinstalling existing update may help if you experience problems or if you accidentally "
                    "destroyed the software files. However note that this may be dangerous, so it is always "
                    "adviced to use the newest installer instead."));
            }
            catch (const YException&)
            {
                usable = true;
            }
        });
    return usable;
}

int32_t YUpdateService::ProcessSelected()
{
    try
    {
        if (Package)
        {
            if (!PackageStream)
                YThrow("The update has not been downloaded correctly. Please try again.");
            InstallPackage(*Package, *PackageStream);
            return 0;
        }
        m_totalDone = 0;
        if (m_progress)
            m_progress->SetTotalProgress(0, uint64_t(GetSelectedCount()));
        for (YXmlItem* entry : Updates)
        {
            if (m_stop)
                break;
            if (InstallUpdate(*entry))
                return 1;
        }
        for (size_t i = 0; i < Packages.size(); ++i)
        {
            if (m_stop)
                break;
            if (PackageTicked[i] && InstallUpdate(*Packages[i]))
                return 1;
        }
        return 0;
    }
    catch (const YException& e)
    {
        ErrorText = e.message;
        return 0;
    }
}

bool YUpdateService::InstallUpdate(YXmlItem& entry)
{
    const YString name = entry.GetAttribute(YString("name"), YString());
    Show(Formatted("<b>Installing {0}...", name), Formatted("Downloading {0}...", name));
    // Only what the service signed is fetched, and only data with the signed digest is opened.
    if (!YUpdateSignature::IsEntryAuthentic(entry))
        YThrow("The update has not been downloaded correctly. Please try again.");
    // The body goes to a temporary file beside the record, read back for its digest and then as the
    // package; the file never takes its name and is removed however the installation ends.
    YFileStream data(YFile::CombinePath(m_folder, "update.download"),
                     YFileStream::ModeRead | YFileStream::ModeWrite | YFileStream::ModeCreate);
    bool restart = false;
    try
    {
        Download(YString("op=getupdate&updatename=") +
                     QueryText(UpdateName(entry.GetRequiredAttribute(YString("filename")))),
                 data, Settings.maxUpdateSize, Settings.exchangeTimeLimit, true);
        if (!YUpdateSignature::MatchesSHA256(entry.GetAttribute(YString("sha256"), YString()), data))
            YThrow("The update has not been downloaded correctly. Please try again.");
        restart = InstallPackage(entry, data);
    }
    catch (...)
    {
        data.Discard();
        throw;
    }
    data.Discard();
    return restart;
}

bool YUpdateService::InstallPackage(YXmlItem& entry, YStream& data)
{
    const bool isPackage = IsOn(entry, "package");
    const YString name = entry.GetRequiredAttribute(YString("name"));
    Show(Formatted("<b>Installing <i>{0}</i>...", name), YString());
    YLargeResourceLibrary library;
    try
    {
        data.Seek(0, YStream::SeekBegin);
        library.Open(&data);
    }
    catch (const YException&)
    {
        YThrow("The update has not been downloaded correctly. Please try again.");
    }
    Show(YString(), Formatted("Installing {0}...", name));

    // Sets pair by position; what the update installs replaces the set's file list.
    const std::vector<YXmlItem*> installed = FileSets(m_state);
    const std::vector<YXmlItem*> update = FileSets(library.Definition);
    for (size_t i = 0; i < installed.size() && i < update.size(); ++i)
        MergeSets(*installed[i], *update[i]);
    // The file installer reports its files and bars; the headline keeps naming what is installed.
    YInstallProgressFilter files(m_progress, YInstallProgressFilter::Item | YInstallProgressFilter::FileBar |
                                                 YInstallProgressFilter::TotalBar);
    m_installer.Process(m_state, &library, m_progress ? &files : nullptr, YFileInstaller::Mode::Install);

    Show(YString(), YString("Updating installation state..."));
    if (isPackage)
    {
        YXmlItem* record = m_state.AddSubItem("package");
        *record = entry;
        record->SetName("package");
    }
    else
        m_state.SetAttribute("time", entry.GetAttribute(YString("time"), YString()));
    SaveState();
    ++m_totalDone;
    if (m_progress)
        m_progress->SetTotalProgress(uint64_t(m_totalDone),
                                     uint64_t(std::max(GetSelectedCount(), m_totalDone)));

    if (entry.HasAttribute("showinfo"))
        m_interaction.ShowMessage(entry.GetAttribute(YString("showinfo"), YString()));
    const bool restart = IsOn(entry, "restart");
    if (restart && !Package)
        m_interaction.ShowMessage(YTranslate(
            "The update requires the installer to exit. Please run the update installer again later."));
    if (entry.HasAttribute("execute"))
        Execute(entry, restart);
    return restart;
}

void YUpdateService::Execute(const YXmlItem& entry, bool restart)
{
    const YString value = entry.GetAttribute(YString("execute"), YString());
    YInstallFolder main(m_mainPath);
    if (!YInstallFolder::IsConfinedName(value))
        YInstallFolder::ThrowLeaves(main.GetFullPath(value));
    const YString path = main.GetFullPath(value);
    bool isDirectory = false;
    YCHARBuffer bytes = path.ToUTF8(true);
    // The program itself must lie beneath the main folder: neither a link nor reached through one.
    if (!main.Exists(value, &isDirectory) || isDirectory || YPosixIsSymbolicLink(bytes.GetData()))
        YThrowFormatted("Could not execute file \"{0}\".", YException::CodeGeneral, path);
    YFile::Execute(path, nullptr, m_mainPath, !restart);
}

void YUpdateService::ThrowUnreadableReply(const YString& detail)
{
    // The reader's own words are for whoever looks into the log.
    m_installer.Log(YString("The update server's reply could not be read: ") + detail);
    YThrow("The update server's reply could not be read. Please try again later.", YException::CodeHTTP);
}

void YUpdateService::SaveState()
{
    m_state.SaveToFile(YFile::CombinePath(m_folder, "setup.state"), false, "utf-8");
}

void YUpdateService::Show(const YString& phase, const YString& item)
{
    if (!m_progress)
        return;
    if (!phase.IsEmpty())
        m_progress->SetPhase(phase);
    if (!item.IsEmpty())
        m_progress->SetItem(item);
}

int32_t YUpdateService::GetSelectedCount() const
{
    int32_t count = int32_t(Updates.size());
    for (bool ticked : PackageTicked)
        count += ticked ? 1 : 0;
    return count;
}

int64_t YUpdateService::GetUpdateBytes() const
{
    int64_t bytes = 0;
    for (const YXmlItem* entry : Updates)
        bytes += ReadSize(*entry);
    return bytes;
}

int64_t YUpdateService::GetTickedPackageBytes() const
{
    int64_t bytes = 0;
    for (size_t i = 0; i < Packages.size(); ++i)
    {
        if (PackageTicked[i])
            bytes += ReadSize(*Packages[i]);
    }
    return bytes;
}

YString YUpdateService::GetSummaryText() const
{
    const int64_t updateBytes = GetUpdateBytes();
    const int64_t packageBytes = GetTickedPackageBytes();
    return YStringFormatter(YTranslate("<tr><td><p>Number of updates: {0}<p>Size: {1}</td><td><p>Number of "
                                       "packages: {2} of {3}<p>Size: {4}</td><td valign=center><p><b>To "
                                       "download: <cgreen>{5}</cgreen></b>"))
        .AppendInteger(int64_t(Updates.size()))
        .AppendString(YFormatFileSize(updateBytes))
        .AppendInteger(GetSelectedCount() - int64_t(Updates.size()))
        .AppendInteger(int64_t(Packages.size()))
        .AppendString(YFormatFileSize(packageBytes))
        .AppendString(YFormatFileSize(updateBytes + packageBytes))
        .GetResult();
}

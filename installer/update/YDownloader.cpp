// YDownloader: the web installer's mode: fetches the full installer from mirrors, in checked parts, with
// resume.
#include "installer/update/YDownloader.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "installer/app/YSetupInteraction.h"
#include "installer/engine/YInstallFolder.h"
#include "installer/update/YFileSizeText.h"
#include "installer/update/YUpdateSignature.h"
#include "platform/posix/YPosixFile.h"
#include "platform/posix/YPosixUser.h"
#include "text/codecs/YMD5Stream.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/net/YHTTPStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"
#include "text/strings/YStringFormatter.h"

#include <chrono>
#include <string>

namespace
{
// Seconds from 1970-01-01 to 2001-01-01, where the downloader's clock starts.
constexpr int64_t kClockEpoch = 978307200;

[[noreturn]] void ThrowNoMirrors()
{
    YThrow("No mirrors are available. Please check your internet connection.");
}

int64_t Number(const YXmlItem& item, const char* name)
{
    return item.GetAttribute(YString(name), YString("0")).ToInteger();
}

bool NameIs(const YXmlItem& item, const char* name)
{
    return item.GetName().EqualsNoCase(YString(name));
}

// The whole body of a GET, or false for a status outside 2xx.
bool Get(const YString& url, int32_t redirects, int64_t maxSize, std::string& body)
{
    YHTTPStream http;
    http.SetMaxBodySize(maxSize);
    http.OpenURL(url);
    if (!http.PerformRequest(redirects))
        return false;
    YMemoryStream data;
    YStream::CopyStream(http, data);
    body.assign(static_cast<const char*>(data.GetData()), size_t(data.GetSize()));
    return true;
}

// What the checks of a downloaded file need: its MD5 and SHA-256 texts and its first bytes.
struct FileDigests
{
    YString md5;
    YString sha256;
    uint8_t first[4] = {};
    int64_t firstCount = 0;
};

// The digests of a file, read in blocks of 4096 bytes: the file is never held whole in memory.
FileDigests DigestFile(const YString& path)
{
    FileDigests digests;
    YFileStream file(path, YFileStream::ModeRead);
    YMD5Stream md5;
    char block[4096];
    for (int32_t got; (got = file.Read(block, int32_t(sizeof block))) > 0;)
    {
        for (int32_t i = 0; i < got && digests.firstCount < 4; ++i)
            digests.first[digests.firstCount++] = uint8_t(block[i]);
        md5.Write(block, got);
    }
    md5.Finish();
    digests.md5 = md5.GetHashText();
    digests.sha256 = YUpdateSignature::ComputeSHA256Text(file);
    file.Close();
    return digests;
}
// Closes a downloaded file and gives it to the user the run works for.
void CloseFile(YFileStream& out, YInstallFolder& folder, const YString& relative)
{
    out.Close();
    folder.GiveToInvokingUser(relative);
}
} // namespace

YDownloader::YDownloader(YSetupInteraction& interaction)
    : m_interaction(interaction)
{
    StartProgram = [](const YString& path) { YFile::Execute(path, nullptr, YString(), false); };
}

int64_t YDownloader::GetClockMilliseconds()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() - kClockEpoch * 1000;
}

int32_t YDownloader::ChooseMirror(int64_t milliseconds, int32_t mirrorCount)
{
    // The framework's generator seeded with the clock: its next state picks the mirror and stays shared.
    YSetRandomState(uint32_t(uint64_t(milliseconds)));
    return YRandomBelow(mirrorCount);
}

void YDownloader::Run(YStream& description, const YString& bundlePath)
{
    try
    {
        Download(description, bundlePath);
    }
    catch (const YException& e)
    {
        m_interaction.CloseProgress();
        m_interaction.ShowErrorMessage(e.message);
    }
}

bool YDownloader::IsDescription(YStream& stream)
{
    try
    {
        YXmlItem root;
        root.LoadFromStream(stream, YXmlItem::UserFileLimits());
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

void YDownloader::Download(YStream& description, const YString& bundlePath)
{
    YXmlItem root;
    // The description is a small document: what is larger or not complete is no description.
    root.LoadFromStream(description, YXmlItem::UserFileLimits());
    const YString id = root.GetRequiredAttribute(YString("ID"));
    m_mirrors.clear();
    for (int i = 0; i < root.GetSubItemCount(); ++i)
    {
        if (!NameIs(*root.GetSubItemAt(i), "Mirror"))
            continue;
        YString mirror = root.GetSubItemAt(i)->GetText();
        if (mirror.IsEmpty() || mirror[mirror.GetLength() - 1] != u'/')
            mirror += u'/';
        m_mirrors.push_back(mirror + id + YString("/"));
    }
    if (m_mirrors.empty())
        ThrowNoMirrors();

    const YString title = id + YTranslate(" downloader");
    m_interaction.ShowProgress(YTranslate("Connecting the download server..."), 0, title);
    const YString extension = YFile::GetExtension(bundlePath);
    m_folder = YFile::GetAbsolutePath(
        extension.IsEmpty() ? bundlePath
                            : bundlePath.Left(bundlePath.GetLength() - extension.GetLength() - 1));
    YInstallFolder folder(m_folder);
    folder.CreateSelf();
    m_statePath = folder.GetFullPath("downloader.dat");
    bool loaded = false;
    if (YFile::PathExists(m_statePath))
    {
        YCHARBuffer bytes = m_statePath.ToUTF8(true);
        try
        {
            // Somebody else's state could name what the administrator downloads and starts.
            if (YPosixGetEffectiveUserId() == 0 && !YPosixIsPrivateRegularFile(bytes.GetData(), 0))
                YThrowUntranslated("untrusted");
            YFileStream file(m_statePath, YFileStream::ModeRead);
            m_state.LoadFromStream(file, YXmlItem::DataFileLimits());
            loaded = true;
        }
        catch (const YException&)
        {
            folder.DeleteFile("downloader.dat");
        }
    }
    if (!loaded)
        FetchIndex();

    for (int i = 0; i < m_state.GetSubItemCount(); ++i)
    {
        if (NameIs(*m_state.GetSubItemAt(i), "Directory"))
            folder.MakeDirectories(m_state.GetSubItemAt(i)->GetText());
    }
    m_mirror = ChooseMirror(GetClockMilliseconds(), int32_t(m_mirrors.size()));
    Status = YTranslate("Downloading files...");
    m_interaction.ShowProgress(Status, Number(m_state, "Size"), title);
    m_interaction.SetProgress(Number(m_state, "DownloadedTotal"));

    int32_t fetched = 0;
    YString unsignedFile;
    for (int i = 0; i < m_state.GetSubItemCount(); ++i)
    {
        YXmlItem& file = *m_state.GetSubItemAt(i);
        if (!NameIs(file, "File"))
            continue;
        // A file the service did not sign is not fetched (and so never started).
        if (!YUpdateSignature::IsFileAuthentic(file))
        {
            if (unsignedFile.IsEmpty())
                unsignedFile = file.GetText();
            continue;
        }
        if (!DownloadFile(file))
        {
            m_interaction.CloseProgress();
            return;
        }
        ++fetched;
    }
    SaveState();
    m_interaction.CloseProgress();
    // Success is claimed only for a download that is whole and checked.
    if (!YUpdateSignature::HasKey())
        YThrow("The download cannot be checked: this installer holds no key to verify the downloaded files "
               "with. Please download the full installer.");
    if (!unsignedFile.IsEmpty())
        YThrowFormatted("The download cannot be trusted: the file \"{0}\" carries no valid signature and has "
                        "not been downloaded. Please download the full installer.",
                        YException::CodeGeneral, unsignedFile);
    if (fetched == 0)
        YThrow("The download index lists no files: nothing has been downloaded.");
    OfferInstaller();
}

void YDownloader::FetchIndex()
{
    for (const YString& mirror : m_mirrors)
    {
        try
        {
            std::string body;
            // The redirect count is capped by the HTTP stream (same host only).
            if (!Get(mirror + YString("INDEX.ZIP"), 10, MaxIndexSize, body))
                continue;
            YMemoryStream data;
            data.Write(body.data(), int32_t(body.size()));
            data.Seek(0, YStream::SeekBegin);
            m_state.LoadFromStream(data, YXmlItem::DataFileLimits());
            SaveState();
            return;
        }
        catch (const YException&)
        {
        }
    }
    YThrow("Could not connect to any download server. Please check your internet connection.");
}

bool YDownloader::DownloadFile(YXmlItem& file)
{
    const YString relative = file.GetText();
    YInstallFolder folder(m_folder);
    const YString path = folder.GetFullPath(relative);
    bool isDirectory = false;
    const bool exists = folder.Exists(relative, &isDirectory);
    if (exists && file.HasAttribute("Finished"))
        return true;
    YCHARBuffer native = path.ToUTF8(true);
    // Never written through a planted link.
    if (exists && (isDirectory || YPosixIsSymbolicLink(native.GetData())))
        YInstallFolder::ThrowLeaves(path);

    for (int32_t attempt = 0; attempt < FileAttempts; ++attempt)
    {
        YFileStream out;
        out.OpenForAppend(path);
        int64_t size = Number(file, "NextPartSize");
        int64_t index = Number(file, "NextPartIndex");
        // A state that claims more than the file holds starts the file again; it is never padded.
        if (size > out.GetSize() || size < 0 || index < 0)
        {
            size = 0;
            index = 0;
        }
        out.Seek(size, YStream::SeekBegin);
        out.Truncate();
        const int64_t before = Number(m_state, "Downloaded");
        int32_t partIndex = 0;
        for (int i = 0; i < file.GetSubItemCount(); ++i)
        {
            const YXmlItem& part = *file.GetSubItemAt(i);
            if (!NameIs(part, "Part") || partIndex++ < index)
                continue;
            const int64_t start = GetClockMilliseconds();
            std::string body;
            if (!FetchPart(file, part, body))
            {
                file.SetAttributeInt64("NextPartIndex", index);
                file.SetAttributeInt64("NextPartSize", size);
                CloseFile(out, folder, relative);
                SaveProgress(file, before);
                ThrowNoMirrors();
            }
            out.Write(body.data(), int32_t(body.size()));
            size += int64_t(body.size());
            ++index;
            m_interaction.SetProgress(before + size);
            const float seconds = float(GetClockMilliseconds() - start) * 0.001f;
            m_speedSum += double(body.size()) / std::max(0.0001, double(seconds));
            if (++m_speedCount == 4)
            {
                Statistics = YStringFormatter("Speed: {0}/s\nDownloaded: {1}\nTotal size: {2}")
                                 .AppendString(YFormatFileSize(int64_t(m_speedSum / 4)))
                                 .AppendString(YFormatFileSize(before + size))
                                 .AppendString(YFormatFileSize(Number(m_state, "Size")))
                                 .GetResult();
                m_speedSum = 0;
                m_speedCount = 0;
                m_interaction.SetProgressStatistics(Statistics);
            }
            if (CancelRequested && CancelRequested())
            {
                file.SetAttributeInt64("NextPartIndex", index);
                file.SetAttributeInt64("NextPartSize", size);
                CloseFile(out, folder, relative);
                SaveProgress(file, before);
                return false;
            }
        }
        CloseFile(out, folder, relative);
        file.SetAttributeInt64("NextPartIndex", index);
        file.SetAttributeInt64("NextPartSize", size);

        SetStatus(YTranslate("Checking file integrity..."));
        const FileDigests digests = DigestFile(path);
        const YString sha256 = file.GetAttribute(YString("sha256"), YString());
        if (digests.md5.EqualsNoCase(file.GetRequiredAttribute(YString("md5"))) && !sha256.IsEmpty() &&
            digests.sha256.EqualsNoCase(sha256))
        {
            YFile::SetAttributes(path,
                                 uint16_t(YInstallFolder::FileModeFor(digests.first, digests.firstCount)));
            file.SetAttribute("Finished", YString("1"));
            m_state.SetAttributeInt64("Downloaded", before + size);
            m_state.SetAttributeInt64("DownloadedTotal", before + size);
            SetStatus(YTranslate("Downloading..."));
            SaveState();
            return true;
        }
        SetStatus(YTranslate("Download failed, retrying..."));
        file.SetAttributeInt64("NextPartIndex", 0);
        file.SetAttributeInt64("NextPartSize", 0);
    }
    // A file that keeps failing its whole check ends the run, saying so: its parts arrived, so the mirrors
    // are not what failed.
    SaveProgress(file, Number(m_state, "Downloaded"));
    YThrowFormatted("The downloaded file \"{0}\" does not match its checksum, also after {1} downloads. The "
                    "file on the download server is probably damaged; please try again later.",
                    YException::CodeGeneral, relative, YString::FromInteger(FileAttempts));
}

bool YDownloader::FetchPart(const YXmlItem& file, const YXmlItem& part, std::string& body)
{
    const YString name =
        file.GetRequiredAttribute(YString("ID")) + YString(".") + part.GetText() + YString(".zip");
    const YString md5 = part.GetRequiredAttribute(YString("md5"));
    for (int32_t attempt = 0; attempt < PartAttempts; ++attempt)
    {
        try
        {
            if (Get(m_mirrors[size_t(m_mirror)] + name, 0, MaxPartSize, body) &&
                YComputeMD5Text(body.data(), int64_t(body.size())).EqualsNoCase(md5))
                return true;
        }
        catch (const YException&)
        {
        }
        m_mirror = (m_mirror + 1) % int32_t(m_mirrors.size());
    }
    return false;
}

void YDownloader::SetStatus(const YString& text)
{
    Status = text;
    m_interaction.SetProgressText(text);
}

void YDownloader::SaveProgress(YXmlItem& file, int64_t before)
{
    m_state.SetAttributeInt64("DownloadedTotal", before + Number(file, "NextPartSize"));
    SaveState();
}

void YDownloader::SaveState()
{
    m_state.SaveCompressedToFile(m_statePath, "utf-8");
}

bool YDownloader::IsVerifiedDownload(const YString& relative)
{
    for (int i = 0; i < m_state.GetSubItemCount(); ++i)
    {
        const YXmlItem& file = *m_state.GetSubItemAt(i);
        if (!NameIs(file, "File") || file.GetText() != relative || !YUpdateSignature::IsFileAuthentic(file) ||
            file.GetAttribute(YString("Finished"), YString()) != YString("1"))
            continue;
        const YString sha256 = file.GetAttribute(YString("sha256"), YString());
        return !sha256.IsEmpty() &&
               DigestFile(YInstallFolder(m_folder).GetFullPath(relative)).sha256.EqualsNoCase(sha256);
    }
    return false;
}

void YDownloader::OfferInstaller()
{
    YString base = m_folder;
    YStringList folders;
    YFile::GetFileList(true, false, base, m_folder, false, folders);
    folders.Sort();
    for (int i = 0; i < folders.GetCount(); ++i)
    {
        const YString name = YFile::GetFileName(folders[i]);
        if (name.FindNoCase("setup") < 0 || !YFile::GetExtension(name).EqualsNoCase(YString("app")))
            continue;
        if (m_interaction.AskQuestion(YTranslate(
                "The software has successfully been downloaded. Do you want to run the installer now?")))
        {
            const YString relative = name + YString("/Contents/MacOS/setup.bin");
            // Only a program whose bytes the service signed is started.
            if (IsVerifiedDownload(relative))
                StartProgram(YInstallFolder(m_folder).GetFullPath(relative));
        }
        return;
    }
    m_interaction.ShowMessage(YTranslate("The software has successfully been downloaded."));
}

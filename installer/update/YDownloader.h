// YDownloader: the web installer's mode: fetches the full installer from mirrors, in checked parts, with
// resume.
#pragma once

#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cstdint>
#include <functional>
#include <vector>

class YSetupInteraction;
class YStream;

// Reads a download description (root "ID", "Mirror" items), fetches "INDEX.ZIP" from the first mirror that
// has it, and downloads each "File" in its "Part"s into the download folder (the bundle path without its
// extension), resuming from "downloader.dat". A part counts when its MD5 matches; a whole file when its
// MD5 and its signed SHA-256 (YUpdateSignature) match; a "File" whose signature does not hold is not
// downloaded, and only a finished file whose digest still matches is started. Every path stays beneath the
// download folder. As the administrator "downloader.dat" is trusted only when the administrator owns it and
// nobody else may write it. Main thread; blocks while it downloads.
class YDownloader
{
public:
    explicit YDownloader(YSetupInteraction& interaction);

    // The whole mode; every YException is shown as an error (after the progress window is closed). A run
    // says the download succeeded only when every file listed was signed and has arrived whole and
    // checked: a build without a key, an unsigned file or an index without files end with an error that
    // says so, and a file that keeps failing its checksum with one that names it.
    void Run(YStream& description, const YString& bundlePath);
    // Whether the stream, from its position, holds a document that can be a download description (plain
    // or deflated XML within a user file's limits); the stream is left anywhere.
    static bool IsDescription(YStream& stream);

    // Polled after each stored part: true ends the run quietly with the progress saved.
    std::function<bool()> CancelRequested;
    // Starts the downloaded installer (absolute path, no arguments, not waited for). Default YFile::Execute.
    std::function<void(const YString&)> StartProgram;
    // The progress window's info text ("Checking file integrity...", "Download failed, retrying..."), as
    // last shown in the window.
    YString Status;
    // The statistics text of the progress window ("Speed: ..."), renewed every four parts.
    YString Statistics;
    // A part is asked of at most this many mirrors, a file is downloaded at most this many times.
    int32_t PartAttempts = 10;
    int32_t FileAttempts = 3;
    // Largest part and largest index accepted, in bytes.
    int64_t MaxPartSize = int64_t(64) << 20;
    int64_t MaxIndexSize = int64_t(4) << 20;

    // The index of the first mirror from the milliseconds of the downloader's clock: the framework's 32-bit
    // random state is set to their low 32 bits and YRandomBelow picks it (so the state moves on too).
    static int32_t ChooseMirror(int64_t milliseconds, int32_t mirrorCount);
    // The downloader's clock: milliseconds since the start of 2001 (UTC).
    static int64_t GetClockMilliseconds();

private:
    void Download(YStream& description, const YString& bundlePath);
    void FetchIndex();
    // Downloads the file's remaining parts and checks it; false when the user cancelled.
    bool DownloadFile(YXmlItem& file);
    // One part from the mirrors in turn; the body, or throws after PartAttempts failures.
    bool FetchPart(const YXmlItem& file, const YXmlItem& part, std::string& body);
    void SaveState();
    // The progress window's info text, kept in Status.
    void SetStatus(const YString& text);
    void SaveProgress(YXmlItem& file, int64_t before);
    void OfferInstaller();
    // Whether the file at the relative path is a finished "File" whose signed digest matches its content.
    bool IsVerifiedDownload(const YString& relative);

    YSetupInteraction& m_interaction;
    YString m_folder;
    YString m_statePath;
    std::vector<YString> m_mirrors;
    int32_t m_mirror = 0;
    YXmlItem m_state;
    double m_speedSum = 0;
    int32_t m_speedCount = 0;
};

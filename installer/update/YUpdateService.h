// YUpdateService: the working half of the update manager: the service's index, downloads, installation.
#pragma once

#include "installer/engine/YFileInstaller.h"
#include "text/locale/YDateTime.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <atomic>
#include <cstdint>
#include <vector>

class YInstallProgress;
class YSetupInteraction;
class YStream;

// Where the maker's update service is reached when the installation record names none.
struct YUpdateServiceSettings
{
    // Host, with an optional ":port" (80 when absent).
    YString host = "update.vornaxis.com";
    // Named in the message of a failed connection.
    YString webSite = "www.vornaxis.com";
    // Largest reply accepted: the index (a small document, read within a user file's limits), and an
    // update (streamed to a temporary file).
    int64_t maxIndexSize = int64_t(2) << 20;
    int64_t maxUpdateSize = int64_t(512) << 20;
    // Milliseconds the index request may take in all, from sending to its last byte: it runs on the main
    // thread while the window shows.
    int32_t indexTimeLimit = 30 * 1000;
    // Milliseconds the request of one update may take in all (a large update over a slow line); it runs
    // on the worker.
    int32_t exchangeTimeLimit = 30 * 60 * 1000;
};

// An installed product's updates: reads the installation record "setup.state" of a folder, asks the update
// service for its index, offers the entries whose signature holds (YUpdateSignature), downloads each into
// a temporary file beside the record (never held whole in memory), checks its SHA-256 there before
// opening it, installs it over the installation with the file
// installer, records it in "setup.state" and runs its follow-up program (beneath the main folder, by
// absolute path, without a shell). In package mode (an "updateinformation" item and the installer's own
// package) the same installation runs without a download. The window is a view over it: questions and
// messages go to the interaction, texts and bars to the progress (which may be null). Construction,
// CheckForUpdates and the selection on the main thread; ProcessSelected on the worker; RequestStop from
// any thread.
class YUpdateService
{
public:
    // Loads "setup.state" from the folder and reads its "mainpath" and "time". As the administrator the
    // record is trusted only when the administrator owns it and nobody else may write it. Throws
    // "Software definition file has not been found. Please reinstall the application." when it is
    // missing, untrusted, unreadable or without "mainpath"; a record without "name" throws the required
    // attribute error.
    YUpdateService(const YString& folder, YSetupInteraction& interaction, YInstallProgress* progress);
    ~YUpdateService();
    YUpdateService(const YUpdateService&) = delete;
    YUpdateService& operator=(const YUpdateService&) = delete;

    // Finds the service address (host and query base) from the record; the "id" goes into the query with
    // every byte but letters, digits, '.', '-' and '_' percent-encoded.
    void FindServiceAddress();
    // One request: GET of the query base + operation, at most 5 redirects, the body copied into `output`
    // in blocks of 1024 bytes (at most `maxSize` bytes, all within `timeLimit` milliseconds). Throws the
    // connection message, "Could not download a file from the update server." for a status outside 2xx,
    // "The update server's reply could not be read. Please try again later." (translated; the reader's
    // reason goes to the log) for a reply header that is no HTTP or a body sent in chunks or encoded,
    // and the stream's other errors ("The HTTP exchange took too long." past the time limit, "The HTTP
    // reply is too large.", the network's).
    void Download(const YString& operation, YStream& output, int64_t maxSize, int32_t timeLimit,
                  bool showProgress);
    // Fetches the index (within Settings.indexTimeLimit and Settings.maxIndexSize) and fills Updates and
    // Packages with the authentic entries that are new. Returns whether anything is offered; when nothing
    // is, says so ("No updates or packages are available at the moment."). Throws the request's errors,
    // "The update server's reply could not be read. Please try again later." for an index that is no
    // document within a user file's limits (the reader's reason goes to the log), and the required "time"
    // error.
    bool CheckForUpdates();

    // Whether processing the entry may start: packages always, updates when newer than the record's time
    // or when the user wants to reinstall.
    bool IsUpdateUsable(YXmlItem& entry);
    // The worker's body: the package in package mode, else every update and every ticked package until
    // one asks for a restart (1) or a stop was requested (0). A YException ends it with its message in
    // ErrorText and 0.
    int32_t ProcessSelected();
    // Downloads one index entry into a temporary file beside the record, checks its digest there, installs
    // it and removes the file again (also on failure); returns its restart flag.
    bool InstallUpdate(YXmlItem& entry);
    // Installs from a resource library held in `data`; returns the entry's restart flag. Throws "The
    // update has not been downloaded correctly. Please try again." when the data is no library.
    bool InstallPackage(YXmlItem& entry, YStream& data);
    // Asks the worker to stop before its next entry.
    void RequestStop() { m_stop = true; }

    // Number of updates plus ticked packages, and the bytes of the updates and of the ticked packages.
    int32_t GetSelectedCount() const;
    int64_t GetUpdateBytes() const;
    int64_t GetTickedPackageBytes() const;
    // The summary line of the selection (styled text).
    YString GetSummaryText() const;

    YUpdateServiceSettings Settings;
    YString Host;
    YString QueryBase;
    // The offers, pointing into Index; PackageTicked runs beside Packages.
    std::vector<YXmlItem*> Updates;
    std::vector<YXmlItem*> Packages;
    std::vector<bool> PackageTicked;
    // Package mode: the "updateinformation" item and the installer's package stream (not owned).
    YXmlItem* Package = nullptr;
    YStream* PackageStream = nullptr;
    // The message of the exception that ended ProcessSelected; empty when none.
    YString ErrorText;

    const YXmlItem& GetState() const { return m_state; }
    const YString& GetMainPath() const { return m_mainPath; }
    const YDateTime& GetLastUpdateTime() const { return m_lastUpdate; }
    YXmlItem Index;

private:
    // Starts the entry's "execute" program: beneath the main folder, waited for unless `restart`.
    void Execute(const YXmlItem& entry, bool restart);
    void SaveState();
    // Logs the reader's reason and throws the user's message for a reply that could not be read.
    [[noreturn]] void ThrowUnreadableReply(const YString& detail);
    void Show(const YString& phase, const YString& item);

    YString m_folder;
    YSetupInteraction& m_interaction;
    YInstallProgress* m_progress;
    YXmlItem m_state;
    YString m_mainPath;
    YDateTime m_lastUpdate;
    YFileInstaller m_installer;
    std::atomic<bool> m_stop{false};
    int32_t m_totalDone = 0;
};

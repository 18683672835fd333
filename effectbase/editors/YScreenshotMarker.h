// YScreenshotMarker: the marker file through which screenshot runs of all processes take turns.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// The marker "!MUTEX.txt" in the user data folder: it exists while some plug-in object runs the
// screenshot and documentation tool. The holder writes its process id and the UTC time (seconds) into
// it, so a marker left behind by a crashed or killed run does not block every later run: a marker whose
// process is gone, that is older than ten minutes (or dated more than ten minutes ahead), or that cannot be
// read is taken over. Main thread.
class YScreenshotMarker
{
public:
    // How long a marker of a living process blocks others, in seconds.
    static constexpr int64_t StaleSeconds = 600;

    // Not held; path is the marker's full path.
    explicit YScreenshotMarker(const YString& path);
    YScreenshotMarker(const YScreenshotMarker&) = delete;
    YScreenshotMarker& operator=(const YScreenshotMarker&) = delete;
    // Releases a held marker.
    ~YScreenshotMarker();

    // Takes the marker when no other run holds it (see the class): writes this process's id and `now`
    // and returns true; returns false while another run holds it or when the file cannot be written.
    // True at once while already held. Never throws.
    bool TryAcquire(int64_t now);
    // TryAcquire with the current UTC time.
    bool TryAcquire();
    // Deletes the marker when this object holds it; never throws.
    void Release();

    bool IsHeld() const { return m_held; }
    const YString& GetPath() const { return m_path; }

private:
    // True when the marker on disk belongs to a living run younger than StaleSeconds.
    bool IsHeldByOther(int64_t now) const;

    YString m_path;
    bool m_held = false;
};

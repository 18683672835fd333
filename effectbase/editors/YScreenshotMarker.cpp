// YScreenshotMarker: taking, checking and releasing the marker file of the screenshot runs.
#include "effectbase/editors/YScreenshotMarker.h"

#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixProcess.h"
#include "text/locale/YDateTime.h"
#include "text/streams/YFileStream.h"

#include <cstdint>

// Turns a small text file into a lock between processes, with m_held recording whether this object
// owns it. TryAcquire judges the file on disk through IsHeldByOther and then overwrites it with
// its own id and time; Release deletes it only if owned, so a waiting object never removes
// another's marker. File errors do not leave the class: they count as not acquired, or are dropped
// on release.
YScreenshotMarker::YScreenshotMarker(const YString& path)
    : m_path(path)
{
}

YScreenshotMarker::~YScreenshotMarker()
{
    Release();
}

bool YScreenshotMarker::TryAcquire()
{
    return TryAcquire(YDateTime::GetCurrentUTC().GetSeconds());
}

bool YScreenshotMarker::TryAcquire(int64_t now)
{
    if (m_held)
        return true;
    try
    {
        if (IsHeldByOther(now))
            return false;
        YFileStream file(m_path, YFileStream::ModeWrite | YFileStream::ModeCreate);
        file.WriteString(YString::FromInteger(YPosixCurrentProcessId()) + " " + YString::FromInteger(now) +
                         "\n");
        // Closed inside the try, so an error on closing also means not acquired.
        file.Close();
    }
    catch (const YException&)
    {
        return false;
    }
    m_held = true;
    return true;
}

bool YScreenshotMarker::IsHeldByOther(int64_t now) const
{
    if (!YFile::FileExists(m_path))
        return false;
    YString text;
    {
        // The inner block closes the file before TryAcquire opens it for writing.
        YFileStream file(m_path, YFileStream::ModeRead);
        text = file.ReadAllText(true);
    }
    text.Trim();
    YStringList fields;
    text.SplitAtBlanks(fields);
    if (fields.GetCount() != 2)
        return false;
    int usedPid = 0;
    int usedTime = 0;
    const int64_t pid = fields[0].ToInteger(10, &usedPid);
    const int64_t time = fields[1].ToInteger(10, &usedTime);
    // Both fields must be numbers throughout: "12x" uses two of three characters and is refused.
    // The upper bound keeps the cast to int below exact.
    if (usedPid != fields[0].GetLength() || usedTime != fields[1].GetLength() || pid <= 0 || pid > INT32_MAX)
        return false;
    // A time slightly ahead of the clock counts as now; one far ahead is no time this run wrote.
    if (time > now + StaleSeconds)
        return false;
    // With now at 1000, a time of 1300 gives age 0, 500 gives 500 and still blocks, and 400 gives
    // 600 and no longer does.
    const int64_t age = now - (time > now ? now : time);
    return age < StaleSeconds && YPosixProcessExists(int(pid));
}

void YScreenshotMarker::Release()
{
    if (!m_held)
        return;
    // Cleared first, so a failed delete is not repeated by the destructor; the file left behind
    // then lapses by age or with this process.
    m_held = false;
    try
    {
        YFile::Delete(m_path);
    }
    catch (const YException&)
    {
    }
}

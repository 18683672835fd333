// YFileLock: taking and releasing the lock through the POSIX layer.
#include "core/files/YFileLock.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "platform/posix/YPosixFile.h"

YFileLock::YFileLock(const YString& path)
    : m_descriptor(YPosixLockFile(YFile::GetAbsolutePath(path).ToUTF8(true).GetData()))
{
    if (m_descriptor < 0)
        YThrowFormatted("The file \"{0}\" could not be locked.", YException::CodeCannotOpen, path);
}

YFileLock::~YFileLock()
{
    YPosixCloseHandle(m_descriptor);
}

// Test support: the lock with which test processes sharing one X server take turns with its input.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// The tests that move the pointer or the keyboard focus of the server hold this lock, so that test
// processes running side by side on one server take turns with the input.
class YX11InputLock
{
public:
    YX11InputLock()
    {
        const char* display = std::getenv("DISPLAY");
        std::string name = std::string("/tmp/yq-x11-input-") + (display ? display : "") + ".lock";
        m_file = open(name.c_str(), O_CREAT | O_RDWR, 0666);
        if (m_file >= 0)
            flock(m_file, LOCK_EX);
    }
    YX11InputLock(const YX11InputLock&) = delete;
    YX11InputLock& operator=(const YX11InputLock&) = delete;
    ~YX11InputLock()
    {
        if (m_file >= 0)
            close(m_file);
    }

private:
    int m_file = -1;
};

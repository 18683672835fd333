// Test support for tests on an X server: the input lock that test processes sharing one server take
// turns with, and the comparison of a window's pixels on the server with RGBA pixels.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

// The tests that move the pointer or the keyboard focus of the server, or own one of its selections (the
// clipboard, a drop's XdndSelection), hold this lock, so that test processes running side by side on one
// server take turns with the input and with the server-wide selections.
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

// The window's top-left `width` x `height` pixels on the server as RGBA (alpha 255); empty when the image
// cannot be read.
std::vector<uint8_t> YReadWindowPixels(_XDisplay* display, unsigned long window, int width, int height);

// How many of the window's `width` x `height` pixels on the server differ from `rgba` (4 bytes a pixel,
// red, green, blue, alpha; alpha not compared); -1 when the image cannot be read.
int YCountDifferingPixels(_XDisplay* display, unsigned long window, const uint8_t* rgba, int width,
                          int height);

// A thread on which the client `other`, owner of a selection through `window`, answers the first
// request for it with `reply` as `type` (an atom); it gives up after about ten seconds. `answered`, when
// given, is set once the answer went out.
std::thread YAnswerOneSelectionRequest(_XDisplay* other, unsigned long window, unsigned long type,
                                       std::string reply, std::atomic<bool>* answered = nullptr);

// Plays a file manager dropping on `target` at (rootX, rootY): `other` takes XdndSelection through
// `source` and sends XdndEnter (offering "text/uri-list"), XdndPosition and XdndDrop. The list itself
// is answered with YAnswerOneSelectionRequest.
void YSendXdndDrop(_XDisplay* other, unsigned long source, unsigned long target, int rootX, int rootY);

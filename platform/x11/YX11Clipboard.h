// YX11Clipboard: the X11 CLIPBOARD selection as raw bytes of one type, owned and requested.
#pragma once

#include "platform/x11/YDisplaySeam.h"

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

// Owns the CLIPBOARD through an unmapped window of its own and answers other clients' requests for it
// (the type it holds, or TARGETS); asks the owner for a type and waits for the answer. Answers fit one
// X request: incremental transfers (INCR) are neither sent nor read. Part of YXlibDisplay; main thread.
class YX11Clipboard
{
public:
    YX11Clipboard() = default;
    YX11Clipboard(const YX11Clipboard&) = delete;
    YX11Clipboard& operator=(const YX11Clipboard&) = delete;
    ~YX11Clipboard() { Close(); }

    void Open(_XDisplay* display);
    void Close();
    // Answers a SelectionRequest or forgets the content on a SelectionClear; false for other events.
    bool Handle(const _XEvent& event);
    // Makes this client the owner of `bytes` as `type`.
    YDisplaySeam::Result Set(const std::string& type, const std::vector<uint8_t>& bytes, std::string& error);
    // The owner's bytes of `type`, waiting at most `timeoutMs`; requests for what this client owns are
    // answered meanwhile, other events stay queued.
    YDisplaySeam::Result Get(const std::string& type, std::vector<uint8_t>& bytes, int32_t timeoutMs,
                             std::string& error);

private:
    void Answer(const _XEvent& event);

    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_clipboard = 0;
    unsigned long m_targets = 0;
    unsigned long m_incr = 0;
    unsigned long m_transfer = 0;
    bool m_owner = false;
    std::string m_type;
    std::vector<uint8_t> m_bytes;
};

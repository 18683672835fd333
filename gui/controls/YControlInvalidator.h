// YControlInvalidator: how code off the main thread asks for a control's repaint.
#pragma once

#include "core/events/YEventTarget.h"

#include <atomic>

class YControl;

// Registered with YWindowsInstance while it has a control; the module tick calls Process on the main
// thread. InvalidateAll only sets an atomic flag: wait-free, for the audio thread too.
class YControlInvalidator : public YEventTarget
{
public:
    explicit YControlInvalidator(YControl* control = nullptr);
    YControlInvalidator(const YControlInvalidator&) = delete;
    YControlInvalidator& operator=(const YControlInvalidator&) = delete;
    // Unregisters under the list lock, so a tick never processes a dying invalidator.
    ~YControlInvalidator() override;

    // Binds the invalidator; the first non-null control registers it. Main thread.
    void SetControl(YControl* control);
    YControl* GetControl() const { return m_control; }
    // Asks for a repaint of the whole control at the next tick. Any thread; takes no lock, allocates
    // nothing.
    void InvalidateAll() noexcept { m_all.store(true, std::memory_order_release); }
    // Repaints the whole control when asked since the last call. Main thread; no exception leaves it.
    void Process();
    bool IsRegistered() const { return m_registered; }

private:
    bool m_registered = false;
    YControl* m_control = nullptr;
    std::atomic<bool> m_all{false};
};

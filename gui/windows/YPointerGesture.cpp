// YPointerGesture: the held state of the pointer's gesture and its listeners.
#include "gui/windows/YPointerGesture.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct GestureState
{
    std::mutex lock;
    bool held = false;
    std::thread::id holder;
    std::vector<YPointerGesture::Listener*> listeners;
};

GestureState& State()
{
    // Destroyed with the library: a host that unloads and loads it again leaves nothing behind. Every
    // listener (a plug-in's link to its host) is gone by then, and so is every window that could
    // dispatch.
    static GestureState state;
    return state;
}

void End()
{
    GestureState& state = State();
    std::vector<YPointerGesture::Listener*> told;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.held)
            return;
        state.held = false;
        told = state.listeners;
    }
    for (YPointerGesture::Listener* listener : told)
    {
        {
            // One removed by an earlier listener is not told.
            std::lock_guard<std::mutex> guard(state.lock);
            if (std::find(state.listeners.begin(), state.listeners.end(), listener) == state.listeners.end())
                continue;
        }
        listener->OnPointerGestureEnded();
    }
}
} // namespace

void YPointerGesture::Press()
{
    GestureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.held)
        return;
    state.held = true;
    state.holder = std::this_thread::get_id();
}

void YPointerGesture::Buttons(uint32_t held)
{
    if ((held & 7u) == 0)
        End();
}

void YPointerGesture::Cancel()
{
    End();
}

bool YPointerGesture::IsHeld()
{
    GestureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.held && state.holder == std::this_thread::get_id();
}

void YPointerGesture::AddListener(Listener* listener)
{
    GestureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (listener != nullptr &&
        std::find(state.listeners.begin(), state.listeners.end(), listener) == state.listeners.end())
        state.listeners.push_back(listener);
}

void YPointerGesture::RemoveListener(Listener* listener)
{
    GestureState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.listeners.erase(std::remove(state.listeners.begin(), state.listeners.end(), listener),
                          state.listeners.end());
}

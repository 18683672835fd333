// YHeadlessDisplay: a display without a server, for tests of the window system.
#include "platform/x11/YHeadlessDisplay.h"

#include <algorithm>
#include <cstring>

// Keeps a window system in memory: a map of window records under ids, a stacking list, one event
// queue, and a pointer and clock kept as plain numbers. Calls that move, resize or newly show a
// window change its record and append an event to the same queue that PostEvent feeds, and
// NextEvent takes from its front. Open has to succeed before CreateWindow does; the other window
// calls need only an id that is still in the map. Failures go through Fail, which pairs a result
// code with a text.
YHeadlessDisplay::YHeadlessDisplay() = default;

// Returns the code it is given, so that a caller can store the text and leave in one statement.
// The text stays until a later failure replaces it or a successful Open or CreateWindow clears it.
YDisplaySeam::Result YHeadlessDisplay::Fail(Result code, const std::string& text)
{
    m_error = text;
    return code;
}

// The pointer leads into the map's own node, so it survives other windows being added or removed
// and ends when this window is erased.
YHeadlessDisplay::Window* YHeadlessDisplay::Find(uint64_t window)
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : &found->second;
}

const YHeadlessDisplay::Window* YHeadlessDisplay::FindWindow(uint64_t window) const
{
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : &found->second;
}

// The frame is worked out when the event is queued, not when it is read: two moves in a row give
// two events, each with its own position. Callers change the record first and have already found
// the window, so the lookup for the rectangle succeeds.
void YHeadlessDisplay::PostConfigure(uint64_t window)
{
    YDisplayEvent configure;
    configure.type = YDisplayEventType::Configure;
    configure.window = window;
    GetWindowRect(window, configure.rect);
    m_events.push_back(configure);
}

void YHeadlessDisplay::PostEvent(const YDisplayEvent& event)
{
    m_events.push_back(event);
}

void YHeadlessDisplay::SetPointer(int32_t rootX, int32_t rootY, uint32_t buttons, uint32_t modifiers)
{
    m_pointerX = rootX;
    m_pointerY = rootY;
    m_buttons = buttons;
    m_modifiers = modifiers;
}

YDisplaySeam::Result YHeadlessDisplay::Open()
{
    if (m_unavailable)
        return Fail(NoDisplay, "No X display: the headless display is set unavailable.");
    m_open = true;
    m_error.clear();
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::CreateWindow(const YDisplayWindowRequest& request, uint64_t& window)
{
    // Zero is never given out as an id, since the counter starts at 1, so a failed call leaves the
    // caller with "no window".
    window = 0;
    if (!m_open)
        return Fail(NoDisplay, "The display is not open.");
    if (request.width < 1 || request.height < 1)
        return Fail(Refused, "A window needs a size of at least 1 x 1.");
    if (request.parent != 0 && Find(request.parent) == nullptr)
        return Fail(UnknownId, "The parent window is unknown.");
    if (request.openGL)
        return Fail(NoOpenGL, "The headless display has no OpenGL.");
    Window made;
    made.request = request;
    // The factors are widened before they are multiplied, so that the product is not computed in
    // 32 bits. The loop below then sets each fourth byte, the alpha: a 2 x 1 window has 8 bytes,
    // of which 3 and 7 become 255.
    made.pixels.assign(size_t(request.width) * size_t(request.height) * 4, 0);
    for (size_t i = 3; i < made.pixels.size(); i += 4)
        made.pixels[i] = 255;
    // Windows and cursors draw from one counter, so an id names one or the other and is not reused
    // after its window is destroyed.
    window = m_nextId++;
    m_windows.emplace(window, std::move(made));
    // A new window goes on top of the stack even though it is still hidden.
    m_stacking.push_back(window);
    m_error.clear();
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::DestroyWindow(uint64_t window)
{
    if (m_windows.erase(window) == 0)
        return Fail(UnknownId, "The window is unknown.");
    m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), window), m_stacking.end());
    if (m_focus == window)
        m_focus = 0;
    // Events of a destroyed window are never delivered.
    m_events.erase(std::remove_if(m_events.begin(), m_events.end(),
                                  [window](const YDisplayEvent& e) { return e.window == window; }),
                   m_events.end());
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::ShowWindow(uint64_t window, bool show)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // Must be read before the flag is overwritten: only the change from hidden to shown queues
    // Damage, so showing a shown window again adds no event.
    const bool exposed = show && !w->shown;
    w->shown = show;
    if (!show && m_focus == window)
        m_focus = 0;
    // As a server does, a window that appears is exposed whole.
    if (exposed)
    {
        YDisplayEvent damage;
        damage.type = YDisplayEventType::Damage;
        damage.window = window;
        // Window coordinates with inclusive edges: a 200 x 100 window gives 0, 0, 199, 99.
        damage.rect = {0, 0, w->request.width - 1, w->request.height - 1};
        m_events.push_back(damage);
    }
    return Ok;
}

bool YHeadlessDisplay::IsWindowShown(uint64_t window) const
{
    const Window* w = FindWindow(window);
    return w != nullptr && w->shown;
}

// A shown child of a hidden parent answers true to IsWindowShown but false here. A parent id that
// is no longer in the map also ends the climb with false, and the depth limit bounds it.
bool YHeadlessDisplay::IsWindowViewable(uint64_t window) const
{
    // Up the parents: each must be shown.
    const Window* w = FindWindow(window);
    for (int depth = 0; w != nullptr && depth < 64; ++depth)
    {
        if (!w->shown)
            return false;
        if (w->request.parent == 0)
            return true;
        w = FindWindow(w->request.parent);
    }
    return false;
}

YDisplaySeam::Result YHeadlessDisplay::RaiseWindow(uint64_t window, bool focus)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // Taking the id out before appending it keeps each window in the list once.
    m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), window), m_stacking.end());
    m_stacking.push_back(window);
    // A hidden window is still raised, but the focus stays where it was.
    if (focus && w->shown)
        m_focus = window;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::MoveWindow(uint64_t window, int32_t x, int32_t y)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // The position is relative to the parent. Children keep their own numbers and move along,
    // because GetWindowRect adds up the parents; they get no Configure of their own.
    w->request.x = x;
    w->request.y = y;
    PostConfigure(window);
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::ResizeWindow(uint64_t window, int32_t width, int32_t height)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (width < 1 || height < 1)
        return Fail(Refused, "A window needs a size of at least 1 x 1.");
    // The same size keeps the contents as they are (the server still reports the configuration).
    if (width == w->request.width && height == w->request.height &&
        w->pixels.size() == size_t(width) * size_t(height) * 4)
    {
        PostConfigure(window);
        return Ok;
    }
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // What fits keeps its pixels, as a server keeps the window's contents on a resize.
    const int32_t rows = std::min(height, w->request.height);
    const size_t rowBytes = size_t(std::min(width, w->request.width)) * 4;
    // Copied row by row because the two buffers have different row lengths. From 4 x 3 to 6 x 2,
    // two rows of 16 bytes are kept, and row 1 goes from byte 16 of the old buffer to byte 24 of
    // the new one.
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(width) * 4],
                    &w->pixels[size_t(y) * size_t(w->request.width) * 4], rowBytes);
    w->pixels = std::move(pixels);
    // The old width served as the row length of the source above, so the record takes the new size
    // only after the copy.
    w->request.width = width;
    w->request.height = height;
    PostConfigure(window);
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::GetWindowRect(uint64_t window, YDisplayRect& rect)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // Adds the offsets of all parents to reach root coordinates; the far edges are inclusive. A 30
    // x 40 child at 10, 20 in a parent at 100, 50 gives 110, 70, 139, 109. On an unknown id the
    // caller's rectangle is left untouched.
    int32_t x = w->request.x;
    int32_t y = w->request.y;
    for (const Window* p = FindWindow(w->request.parent); p != nullptr; p = FindWindow(p->request.parent))
    {
        x += p->request.x;
        y += p->request.y;
    }
    rect = {x, y, x + w->request.width - 1, y + w->request.height - 1};
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetTitle(uint64_t window, const std::string& title)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    w->request.title = title;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetTransientFor(uint64_t window, uint64_t owner)
{
    Window* w = Find(window);
    if (w == nullptr || (owner != 0 && Find(owner) == nullptr))
        return Fail(UnknownId, "The window or its owner is unknown.");
    // Up the known windows; a window embedded in one of another client stands for that one.
    uint64_t top = owner;
    for (const Window* o = Find(owner); o != nullptr && o->request.parent != 0; o = Find(top))
        top = o->request.parent;
    w->transientFor = top;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetWindowType(uint64_t window, YDisplayWindowType type, bool decorated)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    // Type and decoration apply to top-level windows; for a child the call succeeds and changes
    // nothing.
    if (w->request.parent != 0)
        return Ok;
    w->request.type = type;
    w->request.undecorated = !decorated;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetShape(uint64_t window, const uint8_t* mask, int32_t width,
                                                int32_t height)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (mask == nullptr)
    {
        w->shape.clear();
        return Ok;
    }
    if (width < 1 || height < 1)
        return Fail(Refused, "A shape mask needs a size of at least 1 x 1.");
    // One mask byte per pixel, copied, so the caller may free its mask after the call.
    w->shape.assign(mask, mask + size_t(width) * size_t(height));
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetDropTarget(uint64_t window, bool on)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (w->request.parent == 0)
        w->dropTarget = on;
    return Ok;
}

// An unknown id is passed over silently, as there is no result to report it with.
void YHeadlessDisplay::FinishDrop(uint64_t window, bool accepted)
{
    if (Window* w = Find(window))
        w->dropAnswers.push_back(accepted);
}

YDisplaySeam::Result YHeadlessDisplay::UploadPixels(uint64_t window, const uint8_t* rgba, int32_t width,
                                                    int32_t height, int32_t stride, const YDisplayRect& dirty)
{
    Window* w = Find(window);
    if (w == nullptr)
        return Fail(UnknownId, "The window is unknown.");
    if (rgba == nullptr || width < 0 || height < 0 || stride < width * 4)
        return Fail(Refused, "The pixel buffer is malformed.");
    // The dirty rectangle has inclusive edges and is cut to both the source image and the window.
    // With a 120 x 60 image, a 100 x 50 window and dirty 90, 40, 130, 70, the part copied is 90,
    // 40 to 99, 49: ten rows of 40 bytes. If nothing is left, the loop does not run and the call
    // still succeeds.
    const int32_t left = std::max(dirty.left, 0);
    const int32_t top = std::max(dirty.top, 0);
    const int32_t right = std::min({dirty.right, width - 1, w->request.width - 1});
    const int32_t bottom = std::min({dirty.bottom, height - 1, w->request.height - 1});
    // The same point is addressed in two layouts: the window's rows are packed at its own width,
    // while the source's rows lie a stride apart and may carry padding.
    for (int32_t y = top; y <= bottom && left <= right; ++y)
        std::memcpy(&w->pixels[(size_t(y) * size_t(w->request.width) + size_t(left)) * 4],
                    rgba + size_t(y) * size_t(stride) + size_t(left) * 4, size_t(right - left + 1) * 4);
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::MakeCurrent(uint64_t)
{
    return Fail(NoOpenGL, "The headless display has no OpenGL.");
}

YDisplaySeam::Result YHeadlessDisplay::CreateImageCursor(const uint8_t* rgba, int32_t width, int32_t height,
                                                         int32_t hotX, int32_t hotY, uint64_t& cursor)
{
    cursor = 0;
    if (rgba == nullptr || width < 1 || height < 1 || hotX < 0 || hotY < 0 || hotX >= width || hotY >= height)
        return Fail(Refused, "A cursor image needs pixels and a hot spot inside them.");
    cursor = m_nextId++;
    // The image itself is not kept; -1 tells it apart from the standard cursors, whose values
    // start at 0.
    m_cursors[cursor] = -1;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::CreateStandardCursor(int32_t standard, uint64_t& cursor)
{
    cursor = 0;
    if (standard < 0 || standard > 13)
        return Fail(Refused, "There is no standard cursor " + std::to_string(standard) + ".");
    cursor = m_nextId++;
    m_cursors[cursor] = standard;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::SetCursor(uint64_t window, uint64_t cursor)
{
    Window* w = Find(window);
    // Cursor 0 is accepted without a lookup and takes the window's cursor away.
    if (w == nullptr || (cursor != 0 && m_cursors.count(cursor) == 0))
        return Fail(UnknownId, "The window or the cursor is unknown.");
    w->cursor = cursor;
    return Ok;
}

// Buttons and modifiers are those last given to SetPointer; scripted button and key events do not
// change them.
YDisplaySeam::Result YHeadlessDisplay::QueryPointer(int32_t& rootX, int32_t& rootY, uint32_t& buttons,
                                                    uint32_t& modifiers)
{
    rootX = m_pointerX;
    rootY = m_pointerY;
    buttons = m_buttons;
    modifiers = m_modifiers;
    return Ok;
}

// Only the stored position changes; no MouseMove is queued.
YDisplaySeam::Result YHeadlessDisplay::WarpPointer(int32_t rootX, int32_t rootY)
{
    m_pointerX = rootX;
    m_pointerY = rootY;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::GetWorkArea(YDisplayRect& area)
{
    area = m_workArea;
    return Ok;
}

bool YHeadlessDisplay::NextEvent(YDisplayEvent& event)
{
    if (m_events.empty())
        return false;
    event = std::move(m_events.front());
    m_events.pop_front();
    // An event with a time of its own can move the clock forward but never back: with the clock at
    // 500, an event at 800 sets it to 800, and one at 300 leaves it there.
    if (event.time == 0)
        event.time = m_time;
    else
        m_time = std::max(m_time, event.time);
    // Scripted mouse points are window points and move the pointer; key events happen where the
    // pointer is.
    YDisplayRect frame;
    const bool mouse = event.type == YDisplayEventType::MouseMove ||
                       event.type == YDisplayEventType::ButtonDown ||
                       event.type == YDisplayEventType::ButtonUp || event.type == YDisplayEventType::Wheel;
    const bool key = event.type == YDisplayEventType::KeyDown || event.type == YDisplayEventType::KeyUp;
    if ((mouse || key) && GetWindowRect(event.window, frame) == Ok)
    {
        // With the window's frame at 100, 50, a mouse event at 10, 5 puts the pointer at 110, 55.
        // A key event that follows skips this step and gets its points from that position,
        // whatever the script put in them.
        if (mouse)
        {
            m_pointerX = frame.left + event.x;
            m_pointerY = frame.top + event.y;
        }
        event.rootX = m_pointerX;
        event.rootY = m_pointerY;
        event.x = m_pointerX - frame.left;
        event.y = m_pointerY - frame.top;
    }
    // Comes last because the click counter needs the time and the root point filled in above.
    if (event.type == YDisplayEventType::ButtonDown)
        event.clickCount = m_clicks.Press(event.button, event.rootX, event.rootY, event.time);
    return true;
}

bool YHeadlessDisplay::Wait(int32_t timeoutMs)
{
    if (!m_events.empty())
        return true;
    // A negative timeout counts as 0 and leaves the clock alone. From 1000, a wait of 16 with an
    // empty queue returns false at 1016; with an event waiting, no time passes.
    m_time += uint64_t(std::max(timeoutMs, 0));
    return false;
}

YDisplaySeam::Result YHeadlessDisplay::SetClipboard(const std::string& type,
                                                    const std::vector<uint8_t>& bytes)
{
    // One type is held at a time, so a new call replaces both the type and the bytes.
    m_clipboardType = type;
    m_clipboard = bytes;
    return Ok;
}

YDisplaySeam::Result YHeadlessDisplay::GetClipboard(const std::string& type, std::vector<uint8_t>& bytes,
                                                    int32_t)
{
    // Emptied first, so a failed request does not leave old bytes with the caller. The type must
    // match exactly; nothing is converted, and the timeout is ignored as the answer is already at
    // hand.
    bytes.clear();
    if (m_clipboardType.empty() || type != m_clipboardType)
        return Fail(NoData, "The clipboard holds no \"" + type + "\".");
    bytes = m_clipboard;
    return Ok;
}

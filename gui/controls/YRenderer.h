// YRenderer: how a window's controls reach its drawer; the bitmap renderer and the direct renderer.
#pragma once

#include "core/YObject.h"
#include "graphics/YRectT.h"

#include <cstdint>
#include <mutex>

class YBitmap;
class YControl;
class YDrawer;

// The renderer a window owns (deleted through this base). Callers: InvalidateRect under the process
// paint lock, Paint when the window is painted, CreateDrawer/DestroyDrawer when controls measure
// outside painting, ReleaseCache when a control is hidden, ReleaseControl when it is deinitialized or
// deleted. Main thread, under the window's lock.
class YRenderer
{
public:
    virtual ~YRenderer() = default;

    // Stores an object the window system attaches; not used by the renderer.
    virtual void Attach(YObject* object) { m_attached = object; }
    // Called when the control is initialized. Both renderers: nothing.
    virtual void PrepareControl(YControl* /*control*/) {}
    // Merges a rectangle (control coordinates) into the control's pending one and carries it on; false
    // when it already lay inside.
    virtual bool InvalidateRect(YControl* control, const YRectT<int>& rect) = 0;
    // Paints the rectangle of the control.
    virtual void Paint(YControl* control, const YRectT<int>& rect) = 0;
    // A drawer that answers style questions for the control outside painting; give it back with
    // DestroyDrawer.
    virtual YDrawer* CreateDrawer(YControl* control) = 0;
    virtual void DestroyDrawer(YControl* control, YDrawer* drawer);
    // Drops the control's cached bitmap (the control was hidden).
    virtual void ReleaseCache(YControl* /*control*/) {}
    // Drops everything the renderer keeps of the control.
    virtual void ReleaseControl(YControl* control) { ReleaseCache(control); }

    // Merges `rect` into the control's pending rectangle; false (nothing changed) when it lies inside.
    // The process paint lock guards the pending rectangles of every window.
    static bool MergeInvalidRect(YControl* control, const YRectT<int>& rect);
    // The process paint lock: every control's YPaintingInfo. Not re-entrant; renderers take it
    // themselves, so it is never held around a renderer call.
    static std::mutex& GetPaintLock();

protected:
    YObject* m_attached = nullptr;
};

// The CPU renderer: every control whose type is not "empty" keeps a cached bitmap under 'YBCP'; a
// repaint copies the nearest cached ancestor's pixels under the control, lets the control paint over
// them and copies the result into the window's drawer.
class YRenderer_YBitmap : public YRenderer
{
public:
    // The tag of a control's cached bitmap.
    static constexpr uint32_t kCacheTag = 0x59424350u; // 'YBCP'

    bool InvalidateRect(YControl* control, const YRectT<int>& rect) override;
    void Paint(YControl* control, const YRectT<int>& rect) override;
    YDrawer* CreateDrawer(YControl* control) override;
    void ReleaseCache(YControl* control) override;

    // Finds or creates the control's cached bitmap (opaque black when new) with the control's paint
    // size. When the control's tag set is full, a temporary bitmap of `temporary` is used and returned.
    static YBitmap& GetCacheBitmap(YControl* control, YBitmap& temporary);
    // Finds or creates the cached bitmap; null when the tag set is full.
    static YBitmap* GetCacheBitmap(YControl* control);

    // Clears parentless controls of other types than "window" to opaque black before painting.
    bool clearRoot = true;
};

// The GPU renderer: no caches; each control paints straight into the window's drawer at its window
// position.
class YRenderer_ToWindow : public YRenderer
{
public:
    bool InvalidateRect(YControl* control, const YRectT<int>& rect) override;
    void Paint(YControl* control, const YRectT<int>& rect) override;
    YDrawer* CreateDrawer(YControl* control) override;

    // Every merged rectangle is also merged, in window coordinates, into the window's.
    bool reportToWindow = true;
};

// The paint size of a control: its collapsed size per axis while collapsed and not 0, else its size.
int32_t YPaintWidth(const YControl* control);
int32_t YPaintHeight(const YControl* control);

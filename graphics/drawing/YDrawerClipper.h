// YDrawerClipper: the scoped guard through which a painter narrows a drawer's clip rectangle.
#pragma once

#include "graphics/YRectT.h"

class YDrawer;

// Kept on the painter's stack while it paints one part of a control. It saves the drawer's clip when it
// is made; SetClip narrows the drawing, and the saved clip comes back when the clipper goes out of scope,
// whether the painter returns or throws. The painter draws nothing while IsEmpty() is true. The drawer
// must outlive the clipper. Painting thread only.
class YDrawerClipper
{
public:
    // Saves the drawer's current clip rectangle; nothing is changed yet.
    explicit YDrawerClipper(YDrawer& drawer);
    // Gives the drawer its saved clip back when SetClip changed it. Never throws.
    ~YDrawerClipper();
    YDrawerClipper(const YDrawerClipper&) = delete;
    YDrawerClipper& operator=(const YDrawerClipper&) = delete;

    // Restricts the drawing to `rect` (inclusive edges); with `intersect`, to its overlap with the saved
    // clip (each call starts again from the saved clip, so a later call may widen an earlier one). An
    // empty result marks the clipper empty and leaves the drawer's clip as it was; otherwise the drawer's
    // clip becomes the rectangle.
    void SetClip(YRectT<int> rect, bool intersect);
    // Gives the drawer its saved clip back now, when SetClip changed it.
    void Restore();

    // True when nothing of the last requested rectangle is visible.
    bool IsEmpty() const { return m_empty; }
    // True while the drawer's clip is the clipper's and must be restored.
    bool IsSet() const { return m_set; }
    // The drawer's clip when the clipper was made.
    const YRectT<int>& GetSavedClip() const { return m_savedClip; }

private:
    YDrawer* m_drawer;
    YRectT<int> m_savedClip;
    bool m_empty = false;
    bool m_set = false;
};

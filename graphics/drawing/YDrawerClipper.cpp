// YDrawerClipper: saving, narrowing and restoring a drawer's clip rectangle.
#include "graphics/drawing/YDrawerClipper.h"

#include "core/YException.h"
#include "graphics/drawing/YDrawer.h"

#include <algorithm>

// Holds a drawer's clip from construction on, so that SetClip can replace it and Restore, or the
// destructor, can put it back.
YDrawerClipper::YDrawerClipper(YDrawer& drawer)
    : m_drawer(&drawer)
    , m_savedClip(drawer.GetClipRect())
{
}

YDrawerClipper::~YDrawerClipper()
{
    YGuard("YDrawerClipper::~YDrawerClipper", [this] { Restore(); });
}

void YDrawerClipper::SetClip(YRectT<int> rect, bool intersect)
{
    if (intersect)
    {
        rect.left = std::max(rect.left, m_savedClip.left);
        rect.top = std::max(rect.top, m_savedClip.top);
        rect.right = std::min(rect.right, m_savedClip.right);
        rect.bottom = std::min(rect.bottom, m_savedClip.bottom);
    }
    if (rect.IsEmpty())
    {
        // `m_set` stays as it is: a clip set by an earlier call remains in the drawer and is still
        // restored later.
        m_empty = true;
        return;
    }
    m_empty = false;
    m_set = true;
    m_drawer->SetClipRect(rect);
}

void YDrawerClipper::Restore()
{
    if (!m_set)
        return;
    // Cleared first, so the destructor does nothing after an explicit Restore.
    m_set = false;
    m_drawer->SetClipRect(m_savedClip);
}

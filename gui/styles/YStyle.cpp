// YStyle: the process default style and the drawer instances over a style.
#include "gui/styles/YStyle.h"

#include "gui/styles/YDrawerUsingStyle.h"

#include <atomic>

namespace
{
std::atomic<YStyle*> g_defaultStyle{nullptr};
} // namespace

YStyle* YGetDefaultStyle()
{
    return g_defaultStyle.load();
}

void YSetDefaultStyle(YStyle* style)
{
    g_defaultStyle.store(style);
}

template class YDrawerUsingStyle<YDrawer>;
template class YDrawerUsingStyle<YDrawerToYBitmap>;

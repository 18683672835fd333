// YViewer and YViewerWindow: the text in its scroller, its size from the screen, and the window around it.
#include "gui/dialogs/YViewer.h"

#include "graphics/YDrawerToYBitmap.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "text/locale/YTranslationDictionary.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds a scroller whose container is filled by one wrapping text, and a window that sets such a
// viewer over its button bar. ChooseSize runs from the constructor, after the text has its content
// and m_text is set, because it measures through that control. Without auto size the text keeps
// the 200 pixel least width.
constexpr int32_t kMinimalTextWidth = 200;
} // namespace

// Bar flags 2 leave the horizontal bar hidden, so the container takes the width of the client area
// and the text wraps to it; only the height can scroll.
YViewer::YViewer(YControl* parent, const YString& id, const YContent& content, bool autoSize)
    : YScroller(parent, id, 2, int32_t(YControlType::Panel))
{
    new YLayoutOccupyBorder(this, 10, 10, 10, 10);
    auto* text = new YStaticMultiLine(GetContainer(), YString("static"), YString(), 8);
    text->SetContentQuiet(content);
    text->LayoutRatio = {100, 100};
    text->MinimalClientSize.x = kMinimalTextWidth;
    text->Flags.Set(Plastic);
    GetContainer()->SetClientControl(text);
    m_text = text;
    if (autoSize)
        ChooseSize();
}

void YViewer::ChooseSize()
{
    const YRectT<int> area = GetScreenArea(this);
    const int32_t sw = area.right - area.left + 1;
    const int32_t sh = area.bottom - area.top + 1;
    const int32_t halfW = sw / 2;
    // At least 1, because halfH is a divisor below and a screen height of 1 would halve to 0.
    const int32_t halfH = std::max(1, sh / 2);
    // Measured as the text control paints: its own font and upper-case setting.
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(m_text, GetEffectiveStyle());
    const YContent content = static_cast<YStatic*>(m_text)->GetContentRef();
    YVector2DT<int> size = YContentGetSize(content, drawer);
    int32_t w = size.x;
    int32_t h = size.y;
    bool done = false;
    if (w > halfW)
    {
        w = halfW;
        h = YContentGetHeightForWidth(content, drawer, halfW, nullptr);
        if (h > halfH)
        {
            // Still too tall when wrapped at half the screen: the size stops at half the screen
            // both ways and the rest is scrolled.
            w = halfW;
            h = halfH;
            done = true;
        }
    }
    if (!done)
    {
        const double area2 = double(w) * double(h);
        // Keeps the text's area but gives it the screen's proportions: on a 1920 x 1080 screen a
        // text of 800 x 300 has area 240000, and sqrt(960 * 240000 / 540) gives a width of 653.
        // The floor there is 1920 / 8 = 240.
        w = std::max(sw / 8, int32_t(std::trunc(std::sqrt(double(halfW) * area2 / double(halfH)))));
        h = YContentGetHeightForWidth(content, drawer, w, nullptr);
    }
    m_text->MinimalClientSize = {w, h};
    // The viewer holds the text at that width with the text's own frame, so it fits without scrolling.
    MinimalClientSize = {w, std::max(h, m_text->PlasticOtherLength(0, w))};
}

YViewerWindow::YViewerWindow(YControl* parent, const YString& id, const YContent& content,
                             const YString& title, int32_t windowKind)
    : YWindow(parent, id, title.IsEmpty() ? YTranslate(YString("Information")) : title, windowKind)
{
    m_viewer = new YViewer(this, YString("viewer"), content, true);
    m_viewer->SetControlType(int32_t(YControlType::NoBackground));
    SetClientControl(m_viewer);
    YDialogButtons::Create(m_buttons, this, false);
}

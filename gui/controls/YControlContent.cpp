// YControlContent: the content control's content, measures and painting.
#include "gui/controls/YControlContent.h"

#include "core/sync/YERWLock.h"
#include "core/sync/YLocker.h"
#include "graphics/YBitmap.h"
#include "graphics/YColor.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/drawing/YDrawer.h"
#include "graphics/fonts/YFont.h"
#include "gui/controls/YContentMeasure.h"
#include "gui/controls/YContentPaint.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/controls/YRenderer.h"

// Stores one content handle, measures it and paints it, first drawing pending rotated text into an
// alpha mask. The setters only store; GetContentSize and Paint turn the stored rotated text into
// an image content before they use the handle. Where both locks are needed, the window's lock
// comes first and the content lock second, and new code must keep that order. Measuring borrows
// the renderer's drawer, or uses a bitmap drawer when there is none to borrow.
template <typename TMeasure>
auto YControlContent::WithMeasuringDrawer(TMeasure&& measure)
{
    YRenderer* renderer = Window != nullptr ? Window->Renderer.get() : nullptr;
    if (renderer != nullptr)
        if (YDrawer* lent = renderer->CreateDrawer(this))
        {
            // Give the drawer back however the measure ends.
            struct Lend
            {
                YRenderer* renderer;
                YControl* control;
                YDrawer* drawer;
                ~Lend() { renderer->DestroyDrawer(control, drawer); }
            } lend{renderer, this, lent};
            // The result is returned by value and is complete before `lend` hands the drawer back,
            // so a measure must not return anything that points into the drawer.
            return measure(*lent);
        }
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    return measure(drawer);
}

// Derived classes come through here because the template's body exists only in this source file.
// It takes no content lock itself, and a result has to leave through the callable's captures.
void YControlContent::RunWithMeasuringDrawer(const std::function<void(YDrawer&)>& measure)
{
    WithMeasuringDrawer([&](YDrawer& drawer) { measure(drawer); });
}

YControlContent::YControlContent(YControl* parent, const YString& id, const YContent& content)
    : YControl(parent, id)
    , m_content(content)
{
}

void YControlContent::SetContent(const YContent& content)
{
    {
        YControlLocker locker(this, YERWLock::ModeWrite);
        YLocker contentLock(m_contentLock);
        m_content = content;
        OnContentChanged(m_content);
    }
    // Both locks are released before the repaint is requested. Rectangles include their last
    // pixel, so a 100 x 20 control gives {0, 0, 99, 19}.
    const YVector2DT<int> size = GetEffectiveSize();
    InvalidateRect({0, 0, size.x - 1, size.y - 1});
}

// Leaves the window's lock alone because BuildRotatedTextContent calls it with the content lock
// already held; asking for the window's write lock at that point would reverse the lock order.
void YControlContent::SetContentQuiet(const YContent& content)
{
    YLocker contentLock(m_contentLock);
    m_content = content;
    OnContentChanged(m_content);
}

void YControlContent::SetCentered()
{
    LayoutRatio.x = 100;
    LayoutPlacement = 0;
    YLocker contentLock(m_contentLock);
    m_content.SetTextFlags(25);
}

void YControlContent::SetRotatedText(const YString& text, bool counterClockwise)
{
    YLocker contentLock(m_contentLock);
    m_rotatedText = text;
    m_rotateCounterClockwise = counterClockwise;
    // An empty mask is the sign that the text still has to be drawn; without this the old picture
    // would stay.
    m_rotatedMask.Free();
}

void YControlContent::BuildRotatedTextContent(YDrawer& measuring)
{
    if (m_rotatedText.IsEmpty() || m_rotatedMask.GetWidth() > 0)
        return;
    YFont* font = measuring.GetFont(-1);
    // Leaving early keeps the mask empty, so the next measure or paint tries again.
    if (font == nullptr)
        return;
    const YVector2DT<int> size = font->GetTextSize(m_rotatedText);
    if (size.x < 1 || size.y < 1)
        return;
    YBitmap upright;
    upright.SetSize(size);
    // White text on a fully transparent ground leaves the glyph shapes in the alpha channel, the
    // only part kept below.
    upright.Fill(YColor(0, 0, 0, 0));
    YDrawerToYBitmap drawer(&upright);
    drawer.AlignedTextOut(font, {0, 0, size.x - 1, size.y - 1}, m_rotatedText, 25, YColor(255, 255, 255, 255),
                          YColorOp::Overlay);
    YBitmap turned;
    if (m_rotateCounterClockwise)
        upright.RotateCounterClockwise(turned);
    else
        upright.RotateClockwise(turned);
    // A text of 60 x 12 pixels becomes a mask of 12 x 60.
    turned.CopyAlphaTo(m_rotatedMask);
    YContent content;
    YContentData& data = content.Edit();
    // The content refers to the member mask by address, so this image depends on the control
    // staying alive.
    data.image.pointer = &m_rotatedMask;
    data.imageKind = YContentData::ImageAlphaMask;
    data.flags |= YContentData::HasImage;
    // Takes the content lock again on the thread that already holds it, so that lock has to be
    // re-entrant.
    SetContentQuiet(content);
}

void YControlContent::Deinitialize()
{
    YControlLocker locker(this, YERWLock::ModeWrite);
    YControl::Deinitialize();
    YLocker contentLock(m_contentLock);
    // The text itself is kept, so a later measure or paint would draw the mask anew.
    m_rotatedMask.Free();
}

YContent YControlContent::GetContent()
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YLocker contentLock(m_contentLock);
    return m_content;
}

void YControlContent::LoadXml(YXmlItem& item)
{
    YControl::LoadXml(item);
    YLocker contentLock(m_contentLock);
    m_content.LoadXml(item);
}

YVector2DT<int> YControlContent::GetContentSize()
{
    YLocker contentLock(m_contentLock);
    return WithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            BuildRotatedTextContent(drawer);
            // The handle under the content lock only: the window lock is never taken after it.
            const YContent content = m_content;
            if (!Flags.Get(Plastic))
                return YContentGetSize(content, drawer);
            YContent single = content;
            // Adds bit 16 and keeps the other flags: 9 becomes 25, and 25 stays 25.
            single.SetTextFlags(uint8_t(single.GetTextFlags() | 16));
            return YVector2DT<int>{YContentGetMinimalWidth(single, drawer),
                                   YContentGetHeight(content, drawer)};
        });
}

int32_t YControlContent::ComputePlasticControlSize(int axis, int32_t length)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YLocker contentLock(m_contentLock);
    return WithMeasuringDrawer(
        [&](YDrawer& drawer)
        {
            return axis == 1 ? YContentGetWidthForHeight(m_content, drawer, length)
                             : YContentGetHeightForWidth(m_content, drawer, length, nullptr);
        });
}

bool YControlContent::PaintBackground(YDrawer& drawer)
{
    if (ControlType != int32_t(YControlType::Empty) && ControlType != int32_t(YControlType::NoBackground))
        return YControl::PaintBackground(drawer);
    if (Flags.Get(ContrastFill))
    {
        YColor colour = drawer.GetColor(int32_t(YStdColor::Shape));
        YGetContrastColor(colour);
        const YVector2DT<int> size = GetEffectiveSize();
        drawer.FillRectangle({0, 0, size.x - 1, size.y - 1}, colour, YColorOp::Alphablend);
    }
    return true;
}

void YControlContent::Paint(YDrawer& drawer)
{
    YControlLocker locker(this, YERWLock::ModeRead);
    YLocker contentLock(m_contentLock);
    YStyle* style = GetEffectiveStyle();
    // This may replace m_content while the window is locked only for reading; the content lock
    // keeps other users of the handle out meanwhile.
    BuildRotatedTextContent(drawer);
    const YRectT<int> rect = style != nullptr ? style->AdjustContentRect(this, InnerRect) : InnerRect;
    YPaintContent(m_content, drawer, rect);
}

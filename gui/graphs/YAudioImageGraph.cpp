// YAudioImageGraph: rendering the visible frames and stretching the picture.
#include "gui/graphs/YAudioImageGraph.h"

#include "core/sync/YERWLock.h"
#include "graphics/YAudioSample.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/controls/YStyle.h"
#include "gui/graphs/YGraphEditor.h"

#include <algorithm>
#include <cmath>

// Keeps a waveform picture of the graph rectangle's size and blends it onto the editor. OnResize
// renders at once, while Paint renders only when the picture's size differs from the rectangle,
// which is also how a picture freed by SetSample gets filled again. Paint does not compare the
// view or DisplayMode, so a change of either shows once RenderImage has run again.
YAudioImageGraph::YAudioImageGraph()
{
    GraphFlags.Clear(GraphDragging);
}

void YAudioImageGraph::SetSample(YAudioSample* sample)
{
    AttachData(sample, false);
    m_image.Free();
}

void YAudioImageGraph::RenderImage(YGraphEditor* editor)
{
    YControlLocker locker(editor, YERWLock::ModeWrite);
    const YRectT<int>& g = editor->GetGraphRect();
    const YAudioSample* sample = GetSample();
    if (sample == nullptr || g.right < g.left || g.bottom < g.top)
    {
        m_image.Free();
        return;
    }
    const YVector2DT<int> size{g.right + 1 - g.left, g.bottom + 1 - g.top};
    if (m_image.GetSize() != size)
    {
        m_image.Free();
        m_image.SetSize(size);
    }
    // Clearing to alpha 0 removes the previous waveform and lets whatever lies under the graph
    // show through.
    m_image.Fill(YColor(255, 255, 255, 0));
    YStyle* style = editor->GetEffectiveStyle();
    YColor a = style != nullptr ? style->GetColor(2, editor, editor->GetState()) : YColor(0, 0, 0, 255);
    YColor b = style != nullptr ? style->GetColor(4, editor, editor->GetState()) : YColor(0, 0, 255, 255);
    a.alpha = b.alpha = 255;
    const bool vertical = GraphFlags.Get(GraphDragging);
    const int n = sample->GetLength();
    const YGraphEditor::View& time = vertical ? editor->ViewY : editor->ViewX;
    const YGraphEditor::View& level = vertical ? editor->ViewX : editor->ViewY;
    double lo = level.start;
    double hi = level.end;
    // Only the signed waveform spans -1..1, so the view's fractions are stretched for it: 0.5..1
    // becomes 0..1.
    if (DisplayMode == 0)
    {
        lo = lo * 2.0 - 1.0;
        hi = hi * 2.0 - 1.0;
    }
    if (n > 0)
    {
        // The clamp keeps a view end of 1.0 on the last frame: with n = 1000 it gives 1000, then
        // 999.
        const int first = std::clamp(int(time.start * n), 0, n - 1);
        const int last = std::clamp(int(time.end * n), 0, n - 1);
        sample->PaintWaveform(m_image, vertical, first, last, a, b, DisplayMode, float(lo), float(hi));
    }
    m_image.SetChanged(true);
}

void YAudioImageGraph::Paint(YGraphEditor* editor, YDrawer& drawer)
{
    if (GetSample() == nullptr)
        return;
    const YRectT<int>& g = editor->GetGraphRect();
    if (m_image.GetSize() != YVector2DT<int>{g.right + 1 - g.left, g.bottom + 1 - g.top})
        RenderImage(editor);
    // An empty rectangle has left no picture, so there is nothing to stretch.
    const YVector2DT<int> size = m_image.GetSize();
    if (size.x < 1 || size.y < 1)
        return;
    drawer.StretchBlt(g, m_image, {0, 0, size.x - 1, size.y - 1}, Alpha, YColorOp::Alphablend);
}

void YAudioImageGraph::OnResize(YGraphEditor* editor)
{
    RenderImage(editor);
}

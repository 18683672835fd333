// Tests of the audio image graph: nothing without a sample, a picture of the view's frames rendered once
// per size or view, an empty sample, and a new sample emptying the picture.
#include "gui/graphs/YAudioImageGraph.h"

#include "graphics/YAudioSample.h"
#include "graphics/YDrawerToYBitmap.h"
#include "gui/graphs/YGraphEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Fixture
{
    Fixture()
    {
        editor.Size = {300, 200};
        editor.ClientRect = {0, 0, 299, 199};
        editor.Initialize();
        editor.AddGraph(&graph, true);
    }
    ~Fixture() { editor.RemoveGraph(&graph); }
    void Paint()
    {
        YBitmap bitmap({300, 200});
        YDrawerToYBitmap drawer(&bitmap);
        graph.Paint(&editor, drawer);
    }
    // Opaque pixels of the picture in the columns x0 ... x1.
    int Drawn(int x0, int x1) const
    {
        const YBitmap& image = graph.GetImage();
        int drawn = 0;
        for (int y = 0; y < image.GetSize().y; ++y)
            for (int x = x0; x <= x1; ++x)
                drawn += image.GetPixels()[y * image.GetSize().x + x].alpha > 0 ? 1 : 0;
        return drawn;
    }
    YGraphEditor editor{nullptr, YString()};
    YAudioImageGraph graph;
};
} // namespace

TEST(YAudioImageGraphTest, WithoutASampleNothingIsRenderedAndAnEmptySampleRendersATransparentPicture)
{
    Fixture f;
    f.Paint();
    EXPECT_EQ(f.graph.GetImage().GetSize(), (YVector2DT<int>{0, 0}));
    YAudioSample empty;
    f.graph.SetSample(&empty);
    f.Paint();
    const YRectT<int>& g = f.editor.GetGraphRect();
    EXPECT_EQ(f.graph.GetImage().GetSize(), (YVector2DT<int>{g.right + 1 - g.left, g.bottom + 1 - g.top}));
    EXPECT_EQ(f.Drawn(0, f.graph.GetImage().GetSize().x - 1), 0);
}

TEST(YAudioImageGraphTest, ThePictureShowsTheFramesOfTheViewAndANewSampleEmptiesIt)
{
    Fixture f;
    // Silence in the first half, a full-scale sine in the second.
    YAudioSample sample;
    sample.SetSize(1, 4000);
    for (int i = 0; i < 4000; ++i)
        sample.GetChannel(0)[i] = i < 2000 ? 0.0f : float(std::sin(i * 0.05));
    f.graph.SetSample(&sample);
    f.Paint();
    const int w = f.graph.GetImage().GetSize().x;
    ASSERT_GT(w, 100);
    // The loud half draws much more than the silent one.
    EXPECT_GT(f.Drawn(w / 2 + 5, w - 1), 4 * f.Drawn(0, w / 2 - 5));

    // Zoomed onto the silent half, the picture shows only its flat line.
    const int loud = f.Drawn(0, w - 1);
    f.editor.ViewX = {0.0, 0.45};
    f.graph.OnResize(&f.editor);
    EXPECT_LT(f.Drawn(0, w - 1) * 4, loud);

    YAudioSample other;
    f.graph.SetSample(&other);
    EXPECT_EQ(f.graph.GetImage().GetSize(), (YVector2DT<int>{0, 0}));
}

// Speed of the OpenGL drawer: the poly-line normals beside a plain per-point loop, and a meter-like frame
// through OpenGL beside the same frame through the bitmap drawer plus one upload of its bitmap. Needs an
// X display with OpenGL (run under xvfb-run); without one the frame benchmarks report an error.
#include "graphics/opengl/YDrawerOpenGL.h"

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "graphics/opengl/YOpenGLContext.h"
#include "graphics/opengl/YOpenGLTexture.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Shared by both normals benchmarks, so that their points/s counters stand for the same work.
constexpr int kPoints = 4096;

YList<YVector2DT<double>> Curve(int count, double width)
{
    YList<YVector2DT<double>> points;
    for (int i = 0; i < count; ++i)
        points.Add(
            YVector2DT<double>{width * i / count, 100 + 60 * std::sin(i * 0.05) + 7 * std::sin(i * 0.7)});
    return points;
}

// The baseline: each point's normal from its two segments, bisected and scaled, one point at a time.
void BaselinePolyLineNormals(benchmark::State& state)
{
    const YList<YVector2DT<double>> points = Curve(kPoints, 1024);
    std::vector<YVector2DT<double>> normals(kPoints);
    const double length = 1.5;
    for (auto _ : state)
    {
        const YVector2DT<double>* p = points.GetItems();
        // Normal of the segment that ends at point i, so i must be at least 1. The direction is
        // turned by a quarter: (3, 4) gives (-0.8, 0.6). The floor of 1e-10 keeps coinciding
        // points from dividing by zero.
        const auto unitNormal = [&](int i)
        {
            const double dx = p[i].x - p[i - 1].x;
            const double dy = p[i].y - p[i - 1].y;
            const double l = std::max(std::sqrt(dx * dx + dy * dy), 1e-10);
            return YVector2DT<double>{-dy / l, dx / l};
        };
        for (int i = 0; i < kPoints; ++i)
        {
            // Point 0 has no segment before it and takes that of point 1; the last point has none
            // after it and keeps its own.
            YVector2DT<double> n = unitNormal(i == 0 ? 1 : i);
            if (i > 0 && i + 1 < kPoints)
            {
                const YVector2DT<double> next = unitNormal(i + 1);
                const YVector2DT<double> sum{n.x + next.x, n.y + next.y};
                // Where the line folds back on itself the two normals nearly cancel and their sum
                // has no usable direction; the normal of the segment before the point then stands.
                if (std::fabs(sum.x) + std::fabs(sum.y) > 0.5)
                {
                    const double l = std::max(std::sqrt(sum.x * sum.x + sum.y * sum.y), 1e-10);
                    // The bisector is brought back to length 1, so a corner is offset by 1.5 like
                    // any other point, with no lengthening for the mitre.
                    n = YVector2DT<double>{sum.x / l, sum.y / l};
                }
            }
            normals[i] = YVector2DT<double>{n.x * length, n.y * length};
        }
        benchmark::DoNotOptimize(normals.data());
        benchmark::ClobberMemory();
    }
    state.counters["points/s"] =
        benchmark::Counter(double(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

void PolyLineNormals(benchmark::State& state)
{
    const YList<YVector2DT<double>> points = Curve(kPoints, 1024);
    // Kept across iterations, so the call is handed the same list each time, as the baseline
    // writes to one vector.
    YList<YVector2DT<double>> normals;
    for (auto _ : state)
    {
        YDrawerOpenGL::ComputePolyLineNormals(normals, points, 1.5);
        benchmark::DoNotOptimize(normals.GetItems());
        benchmark::ClobberMemory();
    }
    state.counters["points/s"] =
        benchmark::Counter(double(state.iterations()) * kPoints, benchmark::Counter::kIsRate);
}

// The meter-like frame: a 1024-point graph line of width 3, a 512-point filled graph, 200 glyphs and 20
// images on a 1024 x 300 window.
constexpr int kWidth = 1024;
constexpr int kHeight = 300;

// Both frame benchmarks paint through this one type and the YDrawer interface, so they differ in
// the drawer and not in the picture.
struct Scene
{
    YList<YVector2DT<double>> line = Curve(1024, kWidth);
    YList<YVector2DT<double>> graph = Curve(512, kWidth);
    YBitmap image{YVector2DT<int>{32, 32}};
    YFont font;
    YString text{"-12.5 dB  -6.0 dB  0.0 dB  +3.0 dB  L  R  M  S  peak  rms  "};

    Scene()
    {
        image.Fill(YColor(30, 200, 120, 200));
        YStartFontLibrary();
        YFontDescriptor descriptor;
        descriptor.file = YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font.LoadFromFile(descriptor);
        font.SetSize(-12, 0);
    }

    void Paint(YDrawer& d)
    {
        // Copy over the whole window comes first: it wipes the last frame, and all that follows is
        // blended over it. Rectangles here include their right and bottom edges, hence the minus
        // one.
        d.FillRectangle(YRectT<int>{0, 0, kWidth - 1, kHeight - 1}, YColor(16, 18, 24), YColorOp::Copy);
        d.PaintHorizontalGraph(graph, 280, YColor(40, 90, 200, 120), YColorOp::Alphablend, {0, 0});
        d.PaintHorizontalPolyLine(line, YLineStyle{YColor(250, 200, 40), YColorOp::Alphablend, 3}, {0, 0});
        // 200 glyphs: the text above is 50 characters, four times.
        for (int row = 0; row < 4; ++row)
            d.AlignedTextOut(&font, YRectT<int>{4, 4 + 16 * row, kWidth - 1, 20 + 16 * row}, text, 0,
                             YColor(230, 230, 230), YColorOp::Alphablend);
        // Each target is 32 x 32 like the image, with 8 pixels between neighbours; the last ends
        // at x = 801, within the window.
        for (int i = 0; i < 20; ++i)
            d.BitBlt(YRectT<int>{40 * i + 10, 200, 40 * i + 41, 231}, image, {0, 0}, 255,
                     YColorOp::Alphablend);
    }
};

// Returns a context that is already current, or null after the error was reported to `state`; a
// caller that gets null has only to return.
std::unique_ptr<YOpenGLContext> MakeContext(benchmark::State& state)
{
    try
    {
        auto context = std::make_unique<YOpenGLContext>(kWidth, kHeight);
        context->MakeCurrent();
        return context;
    }
    catch (const YException& e)
    {
        const YCHARBuffer message = e.message.ToUTF8(true);
        state.SkipWithError(message.GetData());
        return nullptr;
    }
}

void MeterFrameOpenGL(benchmark::State& state)
{
    // Declared before the drawer, so it is destroyed after it and the drawer never outlives its
    // context.
    const std::unique_ptr<YOpenGLContext> context = MakeContext(state);
    if (!context)
        return;
    Scene scene;
    YDrawerOpenGL drawer;
    drawer.Attach(nullptr);
    for (auto _ : state)
    {
        drawer.SetupFrame(YVector2DT<int>{kWidth, kHeight});
        scene.Paint(drawer);
        drawer.PresentFrame();
        // OpenGL may only queue commands; waiting for them puts the drawing itself inside the
        // measured time.
        glFinish();
    }
}

void MeterFrameBitmapAndUpload(benchmark::State& state)
{
    const std::unique_ptr<YOpenGLContext> context = MakeContext(state);
    if (!context)
        return;
    Scene scene;
    // The drawer paints into this bitmap through a pointer, so the bitmap is declared first and
    // outlives it.
    YBitmap frame(YVector2DT<int>{kWidth, kHeight});
    YDrawerToYBitmap drawer(&frame);
    YOpenGLTexture texture;
    for (auto _ : state)
    {
        scene.Paint(drawer);
        // Follows the painting, since it takes the finished pixels; the whole frame is uploaded in
        // every iteration.
        texture.UploadBitmap(frame, false);
        glFinish();
    }
}
} // namespace

BENCHMARK(BaselinePolyLineNormals);
BENCHMARK(PolyLineNormals);
BENCHMARK(MeterFrameOpenGL)->Unit(benchmark::kMillisecond);
BENCHMARK(MeterFrameBitmapAndUpload)->Unit(benchmark::kMillisecond);

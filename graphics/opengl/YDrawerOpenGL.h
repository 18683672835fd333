// YDrawerOpenGL: the drawer of GPU mode, painting through OpenGL's fixed-function pipeline.
#pragma once

#include "core/containers/YList.h"
#include "graphics/drawing/YDrawer.h"

#include <cstdint>

class YOpenGLTexture;

// A vertex of the client vertex arrays.
struct YGLVertex
{
    float x = 0;
    float y = 0;
};

// The drawer of a window in GPU mode. The window system makes the window's OpenGL context current,
// attaches the drawer once (Attach), then runs frames: SetupFrame, the controls' painting through the
// slots, PresentFrame. With the framebuffer-object extension the frame renders into an off-screen frame
// texture that persists between frames (only the invalid part is repainted) and PresentFrame copies it
// to the window; without it, or in GPU mode 2, the frame renders straight into the window's buffer and
// the window repaints all of itself (its full-repaint flag, written through the link given to Attach).
//
// The clip is OpenGL's scissor, handed over only when the clip rectangle changed. Every image draws as
// one textured quad from its bitmap's or mask's cached texture (YOpenGLTexture); lines, shapes, curves
// and graphs are immediate-mode primitives or client vertex arrays built in six work lists that only
// grow, so steady frames allocate nothing. Drawing operations map onto blend functions: Alphablend,
// Modulate, Copy, Invert, Add and Subtract as the bitmap drawer draws them; every other operation draws
// as Alphablend. The drawing slots and GetScreenShot catch everything (a YException ends the call
// quietly, others are traced); the frame operations catch nothing. Main thread, with the context
// current; nothing is locked.
class YDrawerOpenGL : public YDrawer
{
public:
    // One glDrawArrays (or immediate-mode primitive) of the last slot, for tests and benchmarks.
    struct DrawRecord
    {
        uint32_t mode = 0;
        int32_t count = 0;
    };
    static constexpr int kMaximumDrawRecords = 4;

    // Size 0 x 0, no window link, clip (0, 0, -1, -1), no path, no frame buffer, empty work lists.
    YDrawerOpenGL();
    YDrawerOpenGL(const YDrawerOpenGL&) = delete;
    YDrawerOpenGL& operator=(const YDrawerOpenGL&) = delete;
    // Forgets the context objects (it deletes none: they end with the context) and frees the lists.
    ~YDrawerOpenGL() override;

    // --- Attaching and frames ------------------------------------------------------------------------

    // The OpenGL half of switching a window to OpenGL, with the window's context current: keeps
    // `fullRepaint` (the window's full-repaint flag; null: none is written), reads GL_MAX_TEXTURE_SIZE
    // into the GPU settings (2048 or less turns any-size off), initialises GLEW and sets the flag;
    // then, with the framebuffer-object extension, a maximum texture size of at least 4097 and a GPU
    // mode other than 2, makes the frame buffer and the frame texture and sizes it
    // (ResizeRenderTarget), clearing the flag when it is usable; the window's frame buffer stays bound.
    // Throws YException "Cannot initialise OpenGL: " + GLEW's text when GLEW fails.
    void Attach(bool* fullRepaint);
    // Forgets frame size, path and OpenGL names without an OpenGL call (the context is going away).
    // A later Attach starts again without a frame buffer.
    void ReleaseContextObjects();
    // Sizes the frame texture for the frame size (powers of two of at least 64 without any-size, and
    // at least 1 x 1) and binds the frame buffer; true when it is usable. An incomplete frame buffer is
    // dropped for good.
    bool ResizeRenderTarget();
    // Opens a frame of `size` (client width and height): the frame buffer when usable (the full-repaint
    // flag becomes its negation), the whole-frame clip, a projection with (0, 0) at the top-left pixel
    // centre, and the state every slot relies on. Nothing is cleared.
    void SetupFrame(YVector2DT<int> size);
    // Closes the frame: copies the frame texture to the window when there is a frame buffer, flushes.
    void PresentFrame();
    // Copies the frame's pixels (from the buffer bound now; after PresentFrame the window's) into
    // `bitmap`, sized to the frame, top row first, alpha 255.
    void GetScreenShot(YBitmap& bitmap);

    // --- The slots -------------------------------------------------------------------------------------

    using YDrawer::AlignedTextOut;
    using YDrawer::AlphaMask;
    using YDrawer::BitBlt;

    // The frame's width and height (0 before the first frame).
    int32_t GetWidth() const override;
    int32_t GetHeight() const override;
    // The clip rectangle, (0, 0, -1, -1) before the first frame.
    YRectT<int> GetClipRect() const override;
    // Stores a rectangle that differs; the scissor follows at the next primitive.
    void SetClipRect(const YRectT<int>& rect) override;

    void PatBlt(YRectT<int> dest, const YBitmap& pattern, YRectT<int> patternRect, uint8_t alpha,
                YColorOp op) override;
    // BitBlt and AlphaMask draw only what the image holds from `origin`; an empty rest draws nothing.
    void BitBlt(YRectT<int> dest, const YBitmap& source, YVector2DT<int> origin, uint8_t alpha,
                YColorOp op) override;
    void AlphaMask(YRectT<int> dest, const YAlphaMask& mask, YVector2DT<int> origin, YColor colour,
                   YColorOp op) override;
    void StretchBlt(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                    YColorOp op) override;
    void StretchBltH(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override;
    void StretchBltV(YRectT<int> dest, const YBitmap& source, YRectT<int> sourceRect, uint8_t alpha,
                     YColorOp op) override;
    // The laid-out text, glyph by glyph through this drawer's AlphaMask.
    void AlignedTextOut(YFont& font, const YRectT<int>& rect, const YString& text, uint8_t flags,
                        YColor colour, YColorOp op) override;
    // The path: an open line strip that any other slot, PresentFrame or GetScreenShot ends; the next
    // LineTo goes on from the last point. LineToF() starts a new path.
    void LineTo(const YVector2DT<int>& to, const YLineStyle& style) override;
    void LineToF(const YVector2DT<double>& to, const YLineStyle& style) override;
    void Line(const YVector2DT<int>& from, const YVector2DT<int>& to, const YLineStyle& style) override;
    void LineToF(const YVector2DT<double>& from, const YVector2DT<double>& to,
                 const YLineStyle& style) override;
    void LineToF() override;
    // Rectangles: an empty one (right < left or bottom < top) draws nothing.
    void Rectangle(YRectT<int> rect, YColor colour, YColorOp op) override;
    void FillRectangle(YRectT<int> rect, YColor colour, YColorOp op) override;
    void FillRectangleGradient(YRectT<int> rect, YColor first, YColor second, int32_t direction,
                               YColorOp op) override;
    // Curves: one vertex per pixel of radius in each quarter; radii above 65536 draw as 65536.
    void RoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override;
    void FillRoundRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op) override;
    void Circle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override;
    void FillCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op) override;
    void FillTriangle(YVector2DT<int> a, YVector2DT<int> b, YVector2DT<int> c, YColor colour,
                      YColorOp op) override;
    // Poly-lines and graphs draw from 2 points, polygons from 3.
    void PolyLine(const YList<YVector2DT<int>>& points, const YLineStyle& style,
                  const YVector2DT<int>& pointOffset) override;
    void PolyLineF(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                   const YVector2DT<int>& pointOffset) override;
    void FillPolygon(const YList<YVector2DT<int>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override;
    void FillPolygon(const YList<YVector2DT<double>>& points, YColor colour, YColorOp op,
                     const YVector2DT<int>& pointOffset) override;
    void PaintHorizontalPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                                 const YVector2DT<int>& pointOffset) override;
    void PaintHorizontalGraph(YList<YVector2DT<double>>& points, int32_t baseline, YColor colour, YColorOp op,
                              const YVector2DT<int>& pointOffset) override;
    // The band between the curves, over the points both lists hold.
    void PaintHorizontalIntervalGraph(YList<YVector2DT<double>>& upper,
                                      const YList<YVector2DT<double>>& lower, YColor colour, YColorOp op,
                                      const YVector2DT<int>& pointOffset) override;
    // The pixel blended with the colour by its alpha (never replaced).
    void SetPixel(const YVector2DT<int>& point, YColor colour) override;

    // --- Helpers ---------------------------------------------------------------------------------------

    // Hands a changed clip rectangle to OpenGL's scissor.
    void ApplyScissor();
    // Draws the `source` part of `texture` onto `dest` (a quad covering exactly its pixels) with the
    // operation's blend, modulated by the current colour. Nothing without a texture or for an empty
    // destination.
    void PaintGLTexture(const YRectT<int>& dest, const YRectT<int>& source, YOpenGLTexture* texture,
                        YColorOp op);
    // Draws the `source` part of a mask's alpha texture onto `dest` in `colour`, the mask's bytes being
    // the coverage of their pixels under every operation (as the bitmap drawer's mask blit takes them).
    void PaintMaskTexture(const YRectT<int>& dest, const YRectT<int>& source, YOpenGLTexture* texture,
                          YColor colour, YColorOp op);
    // Sets the blend of a drawing operation.
    static void ApplyBlend(YColorOp op);
    // Fills arc u and arc v with the n points strictly inside a quarter circle of radius r: corner form
    // (offsets from the corner of the bounding square) or centre form (offsets from the centre).
    void ComputeQuarterArc(int32_t n, bool cornerForm, double r);
    // Fills `normals` with each point's offset of a band around the poly-line: the unit bisector of its
    // two segment normals (a point where the path turns back keeps its segment's normal) times `length`.
    static void ComputePolyLineNormals(YList<YVector2DT<double>>& normals,
                                       const YList<YVector2DT<double>>& points, double length);

    // --- What tests and benchmarks read ----------------------------------------------------------------

    const YList<double>& GetArcU() const { return m_arcU; }
    const YList<double>& GetArcV() const { return m_arcV; }
    const YList<YVector2DT<double>>& GetNormals() const { return m_normals; }
    const YList<YGLVertex>& GetVertices() const { return m_vertices; }
    const YList<YGLVertex>& GetSecondVertices() const { return m_secondVertices; }
    const YList<uint32_t>& GetVertexColours() const { return m_vertexColours; }
    // The primitives the last slot drew (at most kMaximumDrawRecords).
    int GetDrawRecordCount() const { return m_drawRecordCount; }
    const DrawRecord& GetDrawRecord(int index) const { return m_drawRecords[index]; }
    // The off-screen target: names (0: none) and the frame texture's allocated size.
    uint32_t GetFrameBuffer() const { return m_frameBuffer; }
    YVector2DT<int> GetFrameTextureSize() const { return {m_frameTextureWidth, m_frameTextureHeight}; }
    // The texture coordinates PresentFrame used last for the frame's right and top edges.
    float GetPresentS() const { return m_presentS; }
    float GetPresentT() const { return m_presentT; }

private:
    // Ends an open line strip (the path goes on from its last point) and clears the draw records.
    void BeginSlot();
    void EndStrip();
    // ApplyScissor, the current colour and the blend of the operation.
    void Prologue(YColor colour, YColorOp op);
    // The textured quad of PaintGLTexture and PaintMaskTexture, with the blend and colour already set.
    void DrawTexturedQuad(const YRectT<int>& dest, const YRectT<int>& source, const YOpenGLTexture& texture);
    // Records a primitive for GetDrawRecord.
    void Record(uint32_t mode, int32_t count);
    // glDrawArrays of `count` vertices from `vertices`, every `stride` bytes, recorded.
    void DrawArrays(uint32_t mode, const YGLVertex* vertices, int32_t stride, int32_t count);
    // The point of a path: opens the strip (with the path's last point when it goes on) and adds it.
    void AddPathPoint(double x, double y, bool integer, const YLineStyle& style);
    // The 4 n + 4 points of a circle of radius r around (cx, cy) from the centre-form arc, written to
    // every `step`-th vertex from `first`.
    void PutCircle(double cx, double cy, double r, int32_t n, int first, int step);
    // The 4 n + 8 points of a rounded rectangle's outline on the edges l, t, r, b from the corner-form
    // arc.
    void PutRoundRectangle(double l, double t, double r, double b, int32_t n);
    // Line and the two-point LineToF: one segment (integer points exactly, others as float).
    void Segment(double x1, double y1, double x2, double y2, bool integer, const YLineStyle& style);
    // Both FillPolygon slots.
    template <typename TPoint>
    void Polygon(const YList<TPoint>& points, YColor colour, YColorOp op, const YVector2DT<int>& offset);
    // RoundRectangle and FillRoundRectangle.
    void RoundedRectangle(YRectT<int> rect, int32_t radius, YColor colour, YColorOp op, bool filled);
    // The start of Circle and FillCircle: a radius below 1 draws the centre pixel (result 0); otherwise
    // the slot's prologue, and the radius limited to the largest one.
    int32_t BeginCircle(YVector2DT<int> centre, int32_t radius, YColor colour, YColorOp op);
    // The feathered band of a thick poly-line (width 2 or more).
    void ThickPolyLine(const YList<YVector2DT<double>>& points, const YLineStyle& style,
                       const YVector2DT<int>& offset);

    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    bool* m_fullRepaint = nullptr;
    YRectT<int> m_clip{0, 0, -1, -1};
    bool m_scissorPending = false;
    // Vertices issued into the open strip (0: none open), points of the path since LineToF() and the
    // path's last point.
    int32_t m_stripVertices = 0;
    int32_t m_pathPoints = 0;
    double m_pathX = 0;
    double m_pathY = 0;
    uint32_t m_frameBuffer = 0;
    uint32_t m_frameTexture = 0;
    int32_t m_frameTextureWidth = 0;
    int32_t m_frameTextureHeight = 0;
    YList<double> m_arcU;
    YList<double> m_arcV;
    YList<YVector2DT<double>> m_normals;
    YList<YGLVertex> m_vertices;
    YList<YGLVertex> m_secondVertices;
    YList<uint32_t> m_vertexColours;
    DrawRecord m_drawRecords[kMaximumDrawRecords];
    int m_drawRecordCount = 0;
    float m_presentS = 0;
    float m_presentT = 0;
};

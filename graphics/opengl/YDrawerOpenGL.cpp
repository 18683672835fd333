// YDrawerOpenGL: attaching, frames, the clip's scissor, blends, the textured quad and the screenshot.
#include "graphics/opengl/YDrawerOpenGL.h"

#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/opengl/YGPUSettings.h"
#include "graphics/opengl/YOpenGLTexture.h"
#include "graphics/opengl/detail/YGL.h"

namespace
{
// Rounds a frame side up to a power of two of at least 64 (sides below 3 are first kept, then raised).
int32_t PowerOfTwoFrameSide(int32_t value)
{
    // Doubles from 1 until the value is reached: 1000 gives 1024, while 3 gives 4 and is then
    // raised to 64. The bound of 1 << 30 stops the shift before it would overflow a signed 32-bit
    // side.
    int32_t side = value;
    if (value >= 3)
    {
        side = 1;
        while (side < value && side < (1 << 30))
            side <<= 1;
    }
    return side < 64 ? 64 : side;
}
} // namespace

YDrawerOpenGL::YDrawerOpenGL() = default;

YDrawerOpenGL::~YDrawerOpenGL()
{
    ReleaseContextObjects();
}

void YDrawerOpenGL::Attach(bool* fullRepaint)
{
    m_fullRepaint = fullRepaint;
    YGPUSettings& settings = YGPUSettings::Get();
    GLint maximum = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    settings.maximumTextureSize = maximum;
    if (maximum <= 2048)
        settings.anySize = false;
    // The entry points past OpenGL 1.1 (blend equations, frame buffers) come from GLEW; without them
    // this drawer cannot draw, and the window system falls back to the bitmap drawer.
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // Clears an error that GLEW's start may leave behind, so that it is not taken for the failure
    // of a later call.
    glGetError();
    if (result != GLEW_OK)
        YThrowUntranslated(YString("Cannot initialise OpenGL: ") +
                           YString::FromUTF8(reinterpret_cast<const char*>(glewGetErrorString(result))));
    // Full repaint is the starting assumption; it is withdrawn further down only when the
    // off-screen frame proves usable.
    if (m_fullRepaint != nullptr)
        *m_fullRepaint = true;
    if (GLEW_ARB_framebuffer_object && maximum >= 4097 && settings.gpuMode != 2)
    {
        GLuint made = 0;
        // Empties the error flag first, so the check after glGenFramebuffers speaks of that call
        // alone.
        glGetError();
        glGenFramebuffers(1, &made);
        m_frameBuffer = glGetError() == GL_NO_ERROR ? made : 0;
        if (m_frameBuffer != 0)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
            GLuint texture = 0;
            glGenTextures(1, &texture);
            if (glGetError() != GL_NO_ERROR || texture == 0)
            {
                // Without a texture the frame buffer has no use: it is unbound, deleted and its
                // name zeroed, which makes ResizeRenderTarget and PresentFrame take the direct
                // path.
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glDeleteFramebuffers(1, &made);
                m_frameBuffer = 0;
            }
            else
            {
                m_frameTexture = texture;
                glBindTexture(GL_TEXTURE_2D, m_frameTexture);
                // The default minifying filter expects mipmaps, and this texture has level 0 only,
                // so it would count as incomplete. Nearest also fits the one-to-one copy in
                // PresentFrame.
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glBindTexture(GL_TEXTURE_2D, 0);
                // No frame has been set up yet, so this makes a smallest texture, 1 x 1 or 64 x
                // 64, to learn whether the frame buffer works; SetupFrame gives it the real size.
                if (ResizeRenderTarget() && m_fullRepaint != nullptr)
                    *m_fullRepaint = false;
            }
        }
    }
    // ResizeRenderTarget leaves the off-screen buffer bound on success.
    if (m_frameBuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void YDrawerOpenGL::ReleaseContextObjects()
{
    m_frameWidth = m_frameHeight = 0;
    // With the strip count at 0, a later EndStrip makes no glEnd call into a context that may be
    // gone.
    m_stripVertices = m_pathPoints = 0;
    m_frameBuffer = m_frameTexture = 0;
    // ResizeRenderTarget keeps sides of at least 1, so a stored size of 0 matches none and forces
    // the next texture to be allocated.
    m_frameTextureWidth = m_frameTextureHeight = 0;
}

bool YDrawerOpenGL::ResizeRenderTarget()
{
    if (m_frameBuffer == 0)
        return false;
    glGetError();
    // Bound before the size comparison, because PresentFrame unbinds it each time and the early
    // return for an unchanged size must still leave it as the target.
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glGetError();
    int32_t width = m_frameWidth;
    int32_t height = m_frameHeight;
    if (!YGPUSettings::Get().anySize)
    {
        width = PowerOfTwoFrameSide(width);
        height = PowerOfTwoFrameSide(height);
    }
    // A frame buffer with a 0-pixel attachment is incomplete, and an incomplete one is dropped for good:
    // a window collapsed to nothing keeps a 1 x 1 texture instead.
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // Skipping the allocation keeps the pixels of the previous frame, which repainting only the
    // invalid part relies on.
    if (width == m_frameTextureWidth && height == m_frameTextureHeight)
        return true;
    m_frameTextureWidth = width;
    m_frameTextureHeight = height;
    glBindTexture(GL_TEXTURE_2D, m_frameTexture);
    // The null pointer reserves storage without uploading pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGetError();
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frameTexture, 0);
    glGetError();
    const GLenum buffers[1] = {GL_COLOR_ATTACHMENT0};
    glDrawBuffers(1, buffers);
    glGetError();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    // A zero name makes each later call return false at the top, so the drawer stays with the
    // window's own buffer until Attach runs again.
    m_frameBuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
}

void YDrawerOpenGL::SetupFrame(YVector2DT<int> size)
{
    glGetError();
    m_frameWidth = size.x;
    m_frameHeight = size.y;
    m_stripVertices = m_pathPoints = 0;
    const bool usable = ResizeRenderTarget();
    if (m_fullRepaint != nullptr)
        *m_fullRepaint = !usable;
    glGetError();
    // Right and bottom are inclusive: a frame 800 wide ends at column 799.
    m_clip = YRectT<int>{0, 0, size.x - 1, size.y - 1};
    // Forced even when the rectangle is unchanged, since SetClipRect is bypassed here and the
    // scissor's row depends on the frame height too.
    m_scissorPending = true;
    ApplyScissor();
    glViewport(0, 0, size.x, size.y);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Top is 0 and bottom is the height, which turns OpenGL's upward axis into rows counted from
    // the top.
    glOrtho(0, size.x, size.y, 0, 0, 1);
    glGetError();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Moves whole coordinates onto pixel centres: a point at x = 3 lands at 3.5, the middle of
    // column 3. DrawTexturedQuad takes the half pixel back to reach pixel edges.
    glTranslatef(0.5f, 0.5f, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_TEXTURE_2D);
    // Textures are multiplied by the current colour, so whoever draws one has to set that colour
    // first.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glGetError();
    m_scissorPending = false;
}

void YDrawerOpenGL::PresentFrame()
{
    // An open strip must end first, because binding and state calls are errors between glBegin and
    // glEnd.
    EndStrip();
    if (m_frameBuffer != 0)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetError();
        SetClipRect(YRectT<int>{0, 0, m_frameWidth - 1, m_frameHeight - 1});
        ApplyScissor();
        glMatrixMode(GL_MODELVIEW);
        // Drops the half-pixel shift of SetupFrame, so the quad's whole-number corners fall on the
        // window's edges. The next SetupFrame restores the shift, the scissor test and blending.
        glLoadIdentity();
        glGetError();
        if (glBlendEquation != nullptr)
            glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ZERO);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        // White leaves the texture unchanged under GL_MODULATE; a colour left from the last slot
        // would tint the window.
        glColor4ub(255, 255, 255, 255);
        glGetError();
        glBindTexture(GL_TEXTURE_2D, m_frameTexture);
        glGetError();
        // The frame texture holds the window bottom row first, as OpenGL renders.
        m_presentS = float(double(m_frameWidth) / double(m_frameTextureWidth));
        // The frame may fill only part of the texture: 1000 x 700 in 1024 x 1024 gives S =
        // 0.9765625 and T = 0.68359375. The window's top corners take T and its bottom corners 0,
        // which keeps the picture upright.
        m_presentT = float(double(m_frameHeight) / double(m_frameTextureHeight));
        glBegin(GL_QUADS);
        glTexCoord2f(0, m_presentT);
        glVertex2i(0, 0);
        glTexCoord2f(m_presentS, m_presentT);
        glVertex2i(m_frameWidth, 0);
        glTexCoord2f(m_presentS, 0);
        glVertex2i(m_frameWidth, m_frameHeight);
        glTexCoord2f(0, 0);
        glVertex2i(0, m_frameHeight);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glGetError();
    }
    glGetError();
    // Hands the queued commands to the driver; no buffers are swapped here.
    glFlush();
    glGetError();
}

void YDrawerOpenGL::GetScreenShot(YBitmap& bitmap)
{
    YGuard("YDrawerOpenGL::GetScreenShot",
           [&]
           {
               // glReadPixels is an error inside an open strip, and the strip's lines should be in
               // the picture.
               EndStrip();
               if (m_frameWidth < 1 || m_frameHeight < 1)
               {
                   bitmap.Free();
                   return;
               }
               bitmap.SetSize(YVector2DT<int>{m_frameWidth, m_frameHeight});
               // Without pixel storage there is nowhere to read into.
               if (bitmap.GetPixels() == nullptr)
                   return;
               glGetError();
               glGetError();
               // Rows are written back to back, each exactly width * 4 bytes.
               glPixelStorei(GL_PACK_ALIGNMENT, 1);
               glGetError();
               glReadPixels(0, 0, m_frameWidth, m_frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.GetPixels());
               glGetError();
               glGetError();
               if (m_frameBuffer != 0)
                   glBindFramebuffer(GL_FRAMEBUFFER, 0);
               bitmap.SetAlpha(255);
               // glReadPixels delivers the bottom row first.
               bitmap.FlipVertically();
           });
}

int32_t YDrawerOpenGL::GetWidth() const
{
    return m_frameWidth;
}

int32_t YDrawerOpenGL::GetHeight() const
{
    return m_frameHeight;
}

YRectT<int> YDrawerOpenGL::GetClipRect() const
{
    return m_clip;
}

void YDrawerOpenGL::SetClipRect(const YRectT<int>& rect)
{
    // An equal rectangle leaves the pending mark alone, so repeated clips cost no OpenGL call.
    if (rect == m_clip)
        return;
    m_clip = rect;
    m_scissorPending = true;
}

void YDrawerOpenGL::ApplyScissor()
{
    if (!m_scissorPending)
        return;
    m_scissorPending = false;
    glGetError();
    // OpenGL counts window rows from the bottom. An empty clip gives an empty box, not a negative one.
    const int64_t width = int64_t(m_clip.right) - m_clip.left + 1;
    // Inclusive edges need the + 1, and 64 bits keep extreme edges from overflowing. In a frame
    // 600 high, rows 10 to 19 give a height of 10 and a box starting at 600 - 1 - 19 = 580.
    const int64_t height = int64_t(m_clip.bottom) - m_clip.top + 1;
    glScissor(m_clip.left, int32_t(int64_t(m_frameHeight) - 1 - m_clip.bottom),
              GLsizei(width < 0 ? 0 : width), GLsizei(height < 0 ? 0 : height));
    glGetError();
}

void YDrawerOpenGL::ApplyBlend(YColorOp op)
{
    GLenum equation = GL_FUNC_ADD;
    GLenum source = GL_SRC_ALPHA;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    switch (op)
    {
    // The destination is multiplied by the source: 200 under a source of 128 becomes about 100.
    case YColorOp::Modulate:
        source = GL_ZERO;
        destination = GL_SRC_COLOR;
        break;
    case YColorOp::Copy:
        source = GL_ONE;
        destination = GL_ZERO;
        break;
    // The source is weighted by the inverse of the destination, so white over 200 leaves 55.
    case YColorOp::Invert:
        source = GL_ONE_MINUS_DST_COLOR;
        destination = GL_ZERO;
        break;
    // The source is still weighted by its alpha; only the destination is kept whole.
    case YColorOp::Add:
        destination = GL_ONE;
        break;
    case YColorOp::Subtract:
        // The destination less the source weighted by its alpha, as the bitmap drawer subtracts.
        equation = GL_FUNC_REVERSE_SUBTRACT;
        // A destination of 200 less a source of 100 at alpha 128 leaves about 150.
        destination = GL_ONE;
        break;
    default:
        break;
    }
    // GLEW's pointer is null when the driver does not offer the call.
    if (glBlendEquation != nullptr)
        glBlendEquation(equation);
    glBlendFunc(source, destination);
}

// Uses the colour that is current, and expects no open strip: nothing here ends one, and the
// scissor and blend calls are not allowed inside it.
void YDrawerOpenGL::PaintGLTexture(const YRectT<int>& dest, const YRectT<int>& source,
                                   YOpenGLTexture* texture, YColorOp op)
{
    YGuard("YDrawerOpenGL::PaintGLTexture",
           [&]
           {
               if (texture == nullptr || dest.IsEmpty())
                   return;
               ApplyScissor();
               glGetError();
               ApplyBlend(op);
               DrawTexturedQuad(dest, source, *texture);
           });
}

void YDrawerOpenGL::DrawTexturedQuad(const YRectT<int>& dest, const YRectT<int>& source,
                                     const YOpenGLTexture& texture)
{
    // Texture coordinate per content pixel. If 100 content pixels span 0.78125 of the texture, one
    // pixel is 0.0078125, and source columns 10 to 19 run from 0.078125 to 0.15625.
    const double sx = texture.sExtent / texture.contentWidth;
    const double sy = texture.tExtent / texture.contentHeight;
    const double s0 = source.left * sx;
    const double s1 = (double(source.right) + 1) * sx;
    const double t0 = source.top * sy;
    const double t1 = (double(source.bottom) + 1) * sy;
    // Half a pixel outwards on each side, against the shift of SetupFrame: columns 5 to 7 become
    // 4.5 to 7.5, drawn as 5 to 8, exactly three pixels.
    const double x0 = dest.left - 0.5;
    const double x1 = dest.right + 0.5;
    const double y0 = dest.top - 0.5;
    const double y1 = dest.bottom + 0.5;
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glBegin(GL_QUADS);
    glTexCoord2f(float(s0), float(t0));
    glVertex2f(float(x0), float(y0));
    glTexCoord2f(float(s1), float(t0));
    glVertex2f(float(x1), float(y0));
    glTexCoord2f(float(s1), float(t1));
    glVertex2f(float(x1), float(y1));
    glTexCoord2f(float(s0), float(t1));
    glVertex2f(float(x0), float(y1));
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glGetError();
    Record(GL_QUADS, 4);
}

void YDrawerOpenGL::BeginSlot()
{
    EndStrip();
    m_drawRecordCount = 0;
}

void YDrawerOpenGL::EndStrip()
{
    // glEnd without a matching glBegin is an error, so the count doubles as the mark of an open
    // strip.
    if (m_stripVertices == 0)
        return;
    // Only the strip's count is cleared; the path's point count and last point stay, so the next
    // LineTo can go on from there.
    m_stripVertices = 0;
    glEnd();
    glGetError();
}

// Has to run before glBegin, since the scissor and blend calls are not accepted inside a
// primitive.
void YDrawerOpenGL::Prologue(YColor colour, YColorOp op)
{
    ApplyScissor();
    glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
    ApplyBlend(op);
}

void YDrawerOpenGL::Record(uint32_t mode, int32_t count)
{
    // Once the array is full, further primitives are still drawn but leave no record.
    if (m_drawRecordCount < kMaximumDrawRecords)
        m_drawRecords[m_drawRecordCount++] = DrawRecord{mode, count};
}

void YDrawerOpenGL::DrawArrays(uint32_t mode, const YGLVertex* vertices, int32_t stride, int32_t count)
{
    // OpenGL reads the caller's memory during glDrawArrays, so the vertices must stay in place
    // until that call returns. SetupFrame has enabled the vertex array this relies on. The stride
    // is in bytes: 16 would take every second YGLVertex.
    glVertexPointer(2, GL_FLOAT, stride, vertices);
    glDrawArrays(mode, 0, count);
    glGetError();
    Record(mode, count);
}

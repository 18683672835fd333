// Paints the contact sheet's page of the drawing interface through the bitmap drawer and through the OpenGL
// drawer (on a pixel buffer of the X display; run it under xvfb-run without a screen) and writes both as PNG.
//   yopenglsheet <bitmap.png> <opengl.png>
#include "YDrawerPage.h"
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLContext.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: yopenglsheet <bitmap.png> <opengl.png>\n");
        return 2;
    }
    try
    {
        const YVector2DT<int> size = YDrawerPageSize();
        YBitmap page(size);
        YDrawerToYBitmap software(&page);
        YPaintDrawerPage(software);
        // Opaque, as the screenshot of the OpenGL frame is.
        page.SetAlpha(255);
        page.SaveToPNGFile(YString(argv[1]));

        YOpenGLContext context(size.x, size.y);
        context.MakeCurrent();
        YDrawerOpenGL drawer;
        drawer.Attach(nullptr);
        drawer.SetupFrame(size);
        YPaintDrawerPage(drawer);
        drawer.PresentFrame();
        YBitmap shot;
        drawer.GetScreenShot(shot);
        drawer.ReleaseContextObjects();
        context.ReleaseCurrent();
        shot.SaveToPNGFile(YString(argv[2]));
    }
    catch (const YException& e)
    {
        const YCHARBuffer message = e.message.ToUTF8(true);
        std::fprintf(stderr, "yopenglsheet: %s\n", message.GetData());
        return 1;
    }
    std::printf("drawer pages: %s (bitmap drawer), %s (OpenGL drawer)\n", argv[1], argv[2]);
    return 0;
}

// Paints the contact sheet's page of the drawing interface through the bitmap drawer and through the OpenGL
// drawer (on a pixel buffer of the X display; run it under xvfb-run without a screen) and writes both as PNG;
// with two more names, the pages of shapes and of text through the OpenGL drawer too.
//   yopenglsheet <bitmap.png> <opengl.png> [<shapes-opengl.png> <text-opengl.png>]
#include "YDrawerPage.h"
#include "YShapesPage.h"
#include "YTextPage.h"
#include "core/YException.h"
#include "graphics/YBitmap.h"
#include "graphics/YDrawerToYBitmap.h"
#include "graphics/opengl/YDrawerOpenGL.h"
#include "graphics/opengl/YOpenGLContext.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
    {
        std::fprintf(
            stderr,
            "usage: yopenglsheet <bitmap.png> <opengl.png> [<shapes-opengl.png> <text-opengl.png>]\n");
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

        // One pixel buffer large enough for every page.
        YOpenGLContext context(std::max({size.x, YShapesPageSize().x, YTextPageSize().x}),
                               std::max({size.y, YShapesPageSize().y, YTextPageSize().y}));
        context.MakeCurrent();
        YDrawerOpenGL drawer;
        drawer.Attach(nullptr);
        const auto paint = [&](YVector2DT<int> pageSize, void (*page)(YDrawer&), const char* path)
        {
            drawer.SetupFrame(pageSize);
            page(drawer);
            drawer.PresentFrame();
            YBitmap shot;
            drawer.GetScreenShot(shot);
            shot.SaveToPNGFile(YString(path));
        };
        paint(size, YPaintDrawerPage, argv[2]);
        if (argc == 5)
        {
            paint(YShapesPageSize(), YPaintShapesPage, argv[3]);
            paint(YTextPageSize(), YPaintTextPage, argv[4]);
        }
        drawer.ReleaseContextObjects();
        context.ReleaseCurrent();
    }
    catch (const YException& e)
    {
        const YCHARBuffer message = e.message.ToUTF8(true);
        std::fprintf(stderr, "yopenglsheet: %s\n", message.GetData());
        return 1;
    }
    std::printf("drawer pages: %s (bitmap drawer), %s (OpenGL drawer)\n", argv[1], argv[2]);
    if (argc == 5)
        std::printf("shapes and text pages through OpenGL: %s, %s\n", argv[3], argv[4]);
    return 0;
}

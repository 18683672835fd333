// Test support for tests on an X server: comparing a window's pixels on the server.
#include "gui/windows/YX11TestSupport.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

int YCountDifferingPixels(_XDisplay* display, unsigned long window, const uint8_t* rgba, int width,
                          int height)
{
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const auto channel = [](unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        return unsigned((pixel & mask) >> shift);
    };
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const uint8_t* p = &rgba[size_t((y * width + x) * 4)];
            wrong += channel(pixel, attributes.visual->red_mask) != p[0] ||
                     channel(pixel, attributes.visual->green_mask) != p[1] ||
                     channel(pixel, attributes.visual->blue_mask) != p[2];
        }
    XDestroyImage(image);
    return wrong;
}

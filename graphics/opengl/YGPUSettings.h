// YGPUSettings: the process-wide settings of GPU painting that the OpenGL drawer and its textures read.
#pragma once

#include <cstdint>
#include <limits>

// What OpenGL allows and what the user chose, once for the process. The window system writes them when a
// window gets its OpenGL context (and from "GPU.xml"); the drawer and the textures read them. Main
// thread.
struct YGPUSettings
{
    // Textures may have sizes that are not powers of two. Turned off when OpenGL reports a maximum
    // texture size of 2048 or less, and for good after a texture upload of such a size fails.
    bool anySize = true;
    // GL_MAX_TEXTURE_SIZE, read when a drawer attaches; the largest value until then.
    int32_t maximumTextureSize = std::numeric_limits<int32_t>::max();
    // 0 paints through the bitmap drawer; 2 uses OpenGL without an off-screen frame buffer; any other
    // value uses OpenGL with one when possible.
    int32_t gpuMode = 1;

    // The process's settings.
    static YGPUSettings& Get();
};

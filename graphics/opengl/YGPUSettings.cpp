// YGPUSettings: the process-wide settings of GPU painting that the OpenGL drawer and its textures read.
#include "graphics/opengl/YGPUSettings.h"

YGPUSettings& YGPUSettings::Get()
{
    static YGPUSettings settings;
    return settings;
}

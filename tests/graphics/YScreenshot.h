// Test support: writes a bitmap as a PNG into the build tree's "screenshots" folder for a person to look at.
#pragma once

#include "graphics/YBitmap.h"

#include <unistd.h>

#include <filesystem>
#include <string>

// Saves `bitmap` as "<build>/screenshots/<name>.png", <build> being the folder above the test binary's
// folder; returns the path. Failures are not the test's business: they only lose the picture.
inline std::string YSaveScreenshot(const YBitmap& bitmap, const std::string& name)
{
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = binary.parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (name + ".png")).string();
    try
    {
        bitmap.SaveToPNGFile(YString::FromUTF8(path.c_str()));
    }
    catch (...)
    {
    }
    return path;
}

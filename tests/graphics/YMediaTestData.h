// Test support for the media readers: byte strings, and the committed audio and image fixtures under
// tests/data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

// The path of a fixture below tests/data ("audio/sine-mono.mp3"): under YQ_TEST_DATA, which the test
// runner sets; else beside this source when its path is absolute, else two folders above the test
// program (build/tests/ in the source tree).
inline std::string YMediaTestData(const std::string& relative)
{
    namespace fs = std::filesystem;
    const char* root = std::getenv("YQ_TEST_DATA");
    fs::path base;
    if (root != nullptr && root[0] != '\0')
        base = root;
    else if (fs::path(__FILE__).is_absolute())
        base = fs::path(__FILE__).parent_path().parent_path() / "data";
    else
    {
        std::error_code ignored;
        base = fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path().parent_path() /
               "tests/data";
    }
    return (base / relative).string();
}

// The bytes of the values (each taken modulo 256).
inline std::string YBytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

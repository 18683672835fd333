// Test support for the media readers: byte strings, and the committed audio and image fixtures under
// tests/data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

// The path of a fixture below tests/data ("audio/sine-mono.mp3"): from YQ_TEST_DATA, which the test runner
// sets, else beside this source.
inline std::string YMediaTestData(const std::string& relative)
{
    const char* root = std::getenv("YQ_TEST_DATA");
    const std::filesystem::path base =
        root != nullptr && root[0] != '\0'
            ? std::filesystem::path(root)
            : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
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

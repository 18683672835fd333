// Test helper: hostile XML documents written to files, and what reading them costs in time and memory.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

// Writes `<root>` followed by empty elements `<a/>` up to about `bytes` bytes and `</root>` (a document
// that is small per element and huge in elements); returns the bytes written.
inline int64_t YWriteManyElements(const std::string& path, const std::string& root, int64_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << "<" << root << ">";
    const std::string block = []
    {
        std::string text;
        for (int i = 0; i < 4096; ++i)
            text += "<a/>";
        return text;
    }();
    int64_t written = int64_t(root.size()) + 2;
    for (; written + int64_t(block.size()) <= bytes; written += int64_t(block.size()))
        out << block;
    out << "</" << root << ">";
    return written + int64_t(root.size()) + 3;
}

// Measures a call: the seconds it took and how far the process's resident size rose above where it
// stood when the call began (Linux: the peak is reset first through /proc/self/clear_refs).
class YCostProbe
{
public:
    YCostProbe()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        m_startResident = Field("VmRSS:");
        m_start = std::chrono::steady_clock::now();
    }
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }
    // The rise of the peak resident size, in bytes.
    int64_t PeakGrowth() const { return (Field("VmHWM:") - m_startResident) * 1024; }

private:
    // A field of /proc/self/status in kB.
    static int64_t Field(const char* name)
    {
        std::ifstream in("/proc/self/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(name, 0) == 0)
                return std::stoll(line.substr(std::string(name).size()));
        return 0;
    }

    int64_t m_startResident = 0;
    std::chrono::steady_clock::time_point m_start;
};

// Test helper: a private temporary folder removed with everything in it at the end of the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Made under $TMPDIR (default /tmp) with mkdtemp; never under the real home.
class YTemporaryFolder
{
public:
    YTemporaryFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/yq-test-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "mkdtemp failed";
    }
    ~YTemporaryFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
        {
            // Make everything writable first so read-only test files do not stop the clean-up.
            for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
                 it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    YTemporaryFolder(const YTemporaryFolder&) = delete;
    YTemporaryFolder& operator=(const YTemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The folder joined with a relative name.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

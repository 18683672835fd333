// Test support: stand-in desktop helpers (xdg-open, xdg-email) that record the arguments they were given.
#pragma once

#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

// Puts a folder of stand-in desktop helpers first on PATH while it lives; each records its arguments, one
// per line, into <folder>/<name>.log.
class YFakeDesktopHelpers
{
public:
    YFakeDesktopHelpers()
    {
        const char* path = std::getenv("PATH");
        const std::string oldPath = path ? path : "";
        for (const char* name : {"xdg-open", "xdg-email"})
        {
            std::string script = m_folder / name;
            YTemporaryFolder::WriteFile(
                script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + m_folder / name +
                            ".part\"\nmv \"" + m_folder / name + ".part\" \"" + m_folder / name + ".log\"\n");
            chmod(script.c_str(), 0755);
        }
        m_path.emplace("PATH", m_folder.Path() + ":" + oldPath);
    }

    // The recorded arguments of a helper, waiting for the detached child to write them (at most 10 s); the
    // record is removed.
    std::string Log(const char* name)
    {
        std::string log = m_folder / (std::string(name) + ".log");
        for (int i = 0; i < 1000 && !std::filesystem::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string text = YTemporaryFolder::ReadFile(log);
        std::filesystem::remove(log);
        return text;
    }
    bool HasLog(const char* name) { return std::filesystem::exists(m_folder / (std::string(name) + ".log")); }

private:
    YTemporaryFolder m_folder;
    std::optional<YScopedEnvironment> m_path; // set once the helpers are in place
};

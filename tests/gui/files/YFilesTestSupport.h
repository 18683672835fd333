// Test support for the file controls: a temporary folder tree, a window to hold the controls, names.
#pragma once

#include "core/containers/YStringList.h"
#include "core/files/YFileList.h"
#include "gui/windows/YHeadlessWindows.h"
#include "support/YScopedEnvironment.h"
#include "support/YTemporaryFolder.h"
#include "support/YTestText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

inline YString YFilesText(const std::string& text)
{
    return YString::FromUTF8(text.data(), int(text.size()));
}

// A temporary folder as the home and the data folders, a headless display and a window for controls.
struct YFilesFixture
{
    YFilesFixture()
        : home("HOME", folder / "home")
        , user("YQ_USER_DATA_HOME", folder / "data")
        , global("YQ_GLOBAL_DATA_HOME", folder / "global")
    {
        window = gui.MakeWindow({0, 0}, {400, 300});
    }
    // Makes the files (paths relative to the folder, "x/" for a folder) with a few bytes each.
    void Make(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            const std::string path = folder / name;
            if (path.back() == '/')
                std::filesystem::create_directories(path);
            else
            {
                std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                YTemporaryFolder::WriteFile(path, "data");
            }
        }
    }
    YString Path(const std::string& name) const { return YFilesText(folder / name); }

    YTemporaryFolder folder;
    YScopedEnvironment home;
    YScopedEnvironment user;
    YScopedEnvironment global;
    YHeadlessWindows gui;
    std::unique_ptr<YWindow> window;
};

// Filters owned by the test, handed out as the list the controls take.
struct YTestFilters
{
    void Add(const char* description, const char* extensions)
    {
        owned.push_back(std::make_unique<YFile::FileFilter>(YString(description), YString(extensions)));
        list.Add(owned.back().get());
    }
    std::vector<std::unique_ptr<YFile::FileFilter>> owned;
    YFile::FileFilterList list;
};

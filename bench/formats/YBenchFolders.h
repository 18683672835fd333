// The data folders of a benchmark run: a temporary folder of its own, never the real home.
#pragma once

#include <stdlib.h>

#include <filesystem>

// Points the data folders at a temporary folder for the run and removes it after.
struct YBenchFolders
{
    YBenchFolders()
    {
        if (mkdtemp(folder) == nullptr)
            return;
        made = true;
        setenv("YQ_USER_DATA_HOME", folder, 1);
        setenv("YQ_GLOBAL_DATA_HOME", folder, 1);
    }
    ~YBenchFolders()
    {
        if (made)
            std::filesystem::remove_all(folder);
    }
    YBenchFolders(const YBenchFolders&) = delete;
    YBenchFolders& operator=(const YBenchFolders&) = delete;
    char folder[24] = "/tmp/yq-bench-XXXXXX";
    bool made = false;
};

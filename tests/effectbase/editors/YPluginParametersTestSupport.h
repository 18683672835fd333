// Test support for the generic parameter panel: a plug-in host over a description block of the test's own.
#pragma once

#include "gui/controls/YControl.h"
#include "plugin/YPlugin.h"
#include "plugin/YPluginHost.h"
#include "plugin/parameters/YPluginParameterDescriptor.h"

#include <cstdint>
#include <memory>

// A host over `count` fresh descriptions and a value-control kind of the test's choice (0 sliders); it
// talks to no DSP object.
class YBlockHost : public YPluginHost
{
public:
    explicit YBlockHost(int32_t count)
        : records(std::make_unique<YPluginParameterDescriptor[]>(size_t(count)))
    {
        info.descriptors = records.get();
        info.descriptorCount = count;
        info.contextInUse->editorSettings = &mode;
        description = &info;
        name = "Test";
    }
    bool Connect() override { return false; }

    YPluginParameterDescriptor& operator[](int i) { return records[size_t(i)]; }

    std::unique_ptr<YPluginParameterDescriptor[]> records;
    YPluginInfo info;
    int32_t mode = 0;
};

// The first control of the subtree (the root included) with the id; null when none.
inline YControl* YFindById(YControl* root, const char* id)
{
    if (root == nullptr)
        return nullptr;
    if (root->Id == YString(id))
        return root;
    for (YControl* child : root->Children)
        if (YControl* found = YFindById(child, id))
            return found;
    return nullptr;
}

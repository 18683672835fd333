// YSetupBrowse: the directory page's folder choice.
#include "installer/wizard/YSetupBrowse.h"

namespace
{
YSetupBrowseHook g_hook = nullptr;
} // namespace

void YSetSetupBrowseHook(YSetupBrowseHook hook)
{
    g_hook = hook;
}

bool YSetupBrowseForFolder(YControl* parent, const YString& caption, const YString& current, YString& chosen)
{
    if (g_hook)
        return g_hook(parent, caption, current, chosen);
    // This build has no folder dialog: the folder is typed into the edit.
    return false;
}

// YSetupBrowse: the directory page's folder choice.
#include "installer/wizard/YSetupBrowse.h"

#include "gui/files/YDirectoryDialog.h"
#include "gui/files/YDirectoryTreeControl.h"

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
    // An empty id: the dialog keeps one window state for every row of the page.
    YDirectoryDialog dialog(YString(), caption, YString("/"), true);
    dialog.Preselect(current);
    if (dialog.ShowModal(parent) != int32_t(YModalValue::Ok))
        return false;
    chosen = dialog.GetTree()->GetSelectedPath();
    return true;
}

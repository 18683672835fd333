// YStyle: the styles folder and package list, the process default style and the drawer instances.
#include "gui/controls/YStyle.h"

#include "core/containers/YStringList.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YDrawerUsingStyle.h"

#include <atomic>

int32_t YEditorMode = int32_t(YEditorModeKind::Buttons);

namespace
{
// Atomic, so the pointer can be read and replaced without a lock; this does not extend the
// lifetime of the style it points to.
std::atomic<YStyle*> g_defaultStyle{nullptr};
} // namespace

YStyle* YGetDefaultStyle()
{
    return g_defaultStyle.load();
}

void YSetDefaultStyle(YStyle* style)
{
    // The previous style is not deleted; whoever set it still owns it.
    g_defaultStyle.store(style);
}

double YStyle::GetSliderValueAt(YControl* tracker, int32_t x)
{
    const YRectT<int>& r = tracker->ClientRect;
    // Keeps the division below from dividing by zero. For a client rectangle from 0 to 100, x 25
    // gives 0.25 and x -10 gives -0.1.
    if (r.right <= r.left)
        return 0.0;
    return double(x - r.left) / double(r.right - r.left);
}

YString YStyle::GetStylesFolder()
{
    if (!m_stylesFolder.IsEmpty())
        return m_stylesFolder;
    YModule* module = YGetModuleInstance();
    return module != nullptr ? module->GetDataPath_Global("YStyles") : YString();
}

void YStyle::ListStyles(YStringList& list)
{
    const YString folder = GetStylesFolder();
    YStringList files;
    YString base;
    YFile::GetFileList(false, true, base, folder, false, files);
    // Sorted in a list of its own, so names already in the caller's list keep their place and the
    // new ones follow them.
    YStringList names;
    for (int i = 0; i < files.GetCount(); ++i)
    {
        const YString& file = files.GetAt(i);
        if (YFile::GetExtension(file).EqualsNoCase("ystyle"))
            names.Add(YFile::GetFileNameWithoutExtension(file));
    }
    names.Sort();
    for (int i = 0; i < names.GetCount(); ++i)
        list.Add(names.GetAt(i));
}

// Instantiates the template for both bases the renderers use: direct and bitmap.
template class YDrawerUsingStyle<YDrawer>;
template class YDrawerUsingStyle<YDrawerToYBitmap>;

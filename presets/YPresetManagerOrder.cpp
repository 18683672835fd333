// YPresetManagerBase: the order of presets and the paths that name them.
#include "core/containers/YSort.h"
#include "core/containers/YStringList.h"
#include "presets/YPresetManagerBase.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/xml/YXmlItem.h"

// Flattens the folder tree into one list and translates between places in that list and paths
// joined by "~". At each level the presets come first, in stored order, then the folders by name
// ignoring case, expanded the same way. An index has meaning only together with the list it was
// taken from.
void YPresetManagerBase::CollectPresets(YXmlItem* node, YList<YXmlItem*>& list, bool skipRandomizer)
{
    const YXmlItem* randomizer = skipRandomizer ? YFindFolder(node, kRandomizerFolder) : nullptr;
    const YXmlItem* randomizerMulti = skipRandomizer ? YFindFolder(node, kRandomizerMultiFolder) : nullptr;

    YList<YXmlItem*> folders;
    for (YXmlItem* item : node->GetSubItems())
    {
        if (YIsPresetElement(item))
            list.Add(item);
        else if (YIsFolderElement(item) && item != randomizer && item != randomizerMulti)
            folders.Add(item);
    }
    YQuickSort(folders.GetItems(), 0, folders.GetCount() - 1,
               [](const YXmlItem* a, const YXmlItem* b) {
                   return YString::CompareNoCase(a->GetAttribute("Name", YString()),
                                                 b->GetAttribute("Name", YString()));
               });
    // Passing false limits the skip to the top level: a deeper folder with a randomizer name is
    // still collected.
    for (YXmlItem* folder : folders)
        CollectPresets(folder, list, false);
}

int32_t YPresetManagerBase::FindPresetIndex(YXmlItem* root, const YList<YXmlItem*>& list, const YString& path)
{
    if (path.IsEmpty())
        return -1;
    if (path[0] == u'~')
    {
        // "~3" means place 3 in the list; the range is checked in 64 bits before narrowing.
        const int64_t index = path.Mid(1).ToInteger(10);
        return index < 0 || index >= list.GetCount() ? -1 : int32_t(index);
    }
    YStringList pieces;
    path.Split(u'~', pieces);
    if (pieces.GetCount() == 0)
        return -1;
    YXmlItem* folder = root;
    // "Bass~Deep" enters folder Bass, then looks for preset Deep there; a single piece is looked
    // up directly under the root.
    for (int i = 0; i + 1 < pieces.GetCount(); ++i)
    {
        folder = folder->FindSubItemByAttribute("Directory", "Name", pieces[i]);
        if (folder == nullptr)
            return -1;
    }
    YXmlItem* preset = folder->FindSubItemByAttribute("preset", "name", pieces[pieces.GetCount() - 1]);
    return preset == nullptr ? -1 : list.IndexOf(preset);
}

YString YPresetManagerBase::GetNodePath(YXmlItem* element, const YList<YXmlItem*>& list)
{
    if (!element->HasAttribute("Name"))
        return YString("~") + YString::FromInteger(list.IndexOf(element));
    YString path = element->GetAttribute();
    // Stops before the parentless root, whose name stays out of the path.
    for (YXmlItem* folder = element->GetParent(); folder != nullptr && folder->GetParent() != nullptr;
         folder = folder->GetParent())
        path = folder->GetAttribute("Name", YString()) + "~" + path;
    return path;
}

int32_t YPresetManagerBase::StepIndex(int32_t index, int32_t step, int32_t count)
{
    int32_t next = index + step;
    // Stepping back from 0 in a list of 5 gives -1 + 500 = 499, and 499 % 5 = 4, the last place.
    // The count must be above zero.
    if (next < 0)
        next = next + count * 100 > 0 ? next + count * 100 : 0;
    return next % count;
}

// YBaseStylePresets: the family of a style's colour schemes and picking one preset.
#include "gui/styles/YBaseStylePresets.h"

#include "core/YException.h"
#include "core/YList.h"
#include "text/YXmlItem.h"

void YMergeXmlItem(YXmlItem& target, const YXmlItem& source)
{
    for (int i = 0; i < source.GetAttributeCount(); ++i)
    {
        const YAttribute& attribute = *source.GetAttributes().GetAt(i);
        target.SetAttribute(attribute.name, attribute.value);
    }
    for (int i = 0; i < source.GetSubItemCount(); ++i)
    {
        const YXmlItem* sub = source.GetSubItemAt(i);
        *target.AddSubItem(sub->GetName()) = *sub;
    }
}

void YBaseStylePresets::SetStyle(const YString& style)
{
    SetFamilyId(kFamilyPrefix + style);
}

void YBaseStylePresets::GetPresetItem(int32_t index, YXmlItem& preset)
{
    YList<YXmlItem*> list;
    // A negative index is a stored "ColorScheme" the user could have written; it finds nothing.
    if (index < 0 || !LoadAndCollectPresets(list, true) || index >= list.GetCount())
        YThrow("Preset hasn't been found.");
    YXmlItem* element = list.GetAt(index);
    UnpackPreset(element, preset);
    ApplySharedAttributes(element, preset);
}

// YPresetBase: storing and loading the current-preset record.
#include "presets/YPresetBase.h"

#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"

void YStoreCurrentPreset(YCurrentPreset& identity, const YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    YXmlItem& item = *context.item;
    if (context.IsStoring())
    {
        // A reused item must not keep the ID of an earlier preset.
        if (identity.ID.IsEmpty())
            item.RemoveAttribute("CurrentPresetID");
        else
            item.SetAttribute("CurrentPresetID", identity.ID);
        return;
    }
    identity.ID = item.GetAttribute("CurrentPresetID", YString());
    if (item.HasAttribute("CurrentPresetName"))
    {
        identity.Name = item.GetAttribute();
        return;
    }
    // The ID "Bass~Deep" has its last separator at 4, so Mid(5) gives "Deep"; without a separator
    // the whole ID is the name, and an empty ID gives an empty name.
    const int separator = identity.ID.ReverseFind(u'~');
    identity.Name = separator < 0 ? identity.ID : identity.ID.Mid(separator + 1);
}

bool YReadPresetName(YXmlItem& item, YContent& content)
{
    if (!item.HasAttribute(YString("name")))
        return false;
    content = YPresetNameContent(item.GetAttribute());
    return true;
}

YContent YPresetNameContent(const YString& name)
{
    return YContent(name.IsEmpty() ? YTranslate(YString("Unnamed preset")) : name, 24);
}

// YActivePresets: reading the active presets' list file and decoding its entries.
#include "effectbase/state/YActivePresets.h"

#include "core/YException.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "presets/YPresetManagerBase.h"
#include "presets/detail/YPresetTreeWalk.h"
#include "text/xml/YXmlItem.h"

// Finds and reads the list file of a product's active presets, and unpacks single entries on
// request. ReadList keeps each entry's text packed beside its full name, and Decode later turns
// such a text into settings. GetFilePath needs the module instance and throws without it.
YString YActivePresets::GetFileName(const YString& productName)
{
    return productName + YString("presets.active");
}

YString YActivePresets::GetFilePath(const YString& productName)
{
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    return module->GetDataPath_File_Global(GetFileName(productName), true);
}

bool YActivePresets::ReadList(const YString& path, std::vector<YActivePreset>& list)
{
    // A missing file is an ordinary answer, with the list untouched; a file that cannot be loaded
    // throws instead.
    if (!YFile::PathExists(path))
        return false;
    YXmlItem document;
    try
    {
        document.LoadFromFile(path, YXmlItem::DataFileLimits());
    }
    catch (const YException&)
    {
        // The loader's own error is replaced by one that names the file.
        YThrowFormatted("The active presets file \"{0}\" is damaged.", YException::CodeGeneral, path);
    }
    const YString prefix = document.GetAttribute("NamePrefix", YString());
    // Entries are appended, so what the list already held stays. With the prefix "Bass " and the
    // name "Deep", the entry is called "Bass Deep".
    for (const YXmlItem* element : document.GetSubItems())
        if (YIsPresetElement(element))
            list.push_back({prefix + element->GetAttribute("Name", YString()), element->GetText()});
    return true;
}

void YActivePresets::Decode(const YString& data, YXmlItem& settings)
{
    // The entry's text is a packed preset of the preset store in all but its element.
    YXmlItem packed("preset");
    // The attribute marks the text as packed for UnpackPreset.
    packed.SetAttribute("compressed", "1");
    packed.SetText(data);
    YPresetManagerBase::UnpackPreset(&packed, settings);
}

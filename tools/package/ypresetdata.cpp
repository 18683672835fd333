// ypresetdata: writes YQuandel's factory presets and its list of active presets, made by the product itself.
//   ypresetdata OUTPUT-FOLDER
// The plug-in object is created as a host format creates it, its data folders in a scratch folder below
// the output. Its preset manager adds the plug-in's default settings as the preset "Default" and saves the
// family's presets file, which is copied out as "YQuandelpresets.xml". The list "YQuandelpresets.active"
// takes every preset of that store, packed as the store packs it, and is read back through the plug-in's
// own reader before the tool succeeds. The package installs both into the product's all-users data folder.
#include "core/YException.h"
#include "core/containers/YList.h"
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YModuleInstance.h"
#include "core/module/YStartup.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/state/YActivePresets.h"
#include "presets/YPresetManagerBase.h"
#include "product/YQuandelAudioEffectPluginInterface.h"
#include "text/xml/YXmlItem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// The program's module: a plain one, for the data folders.
void YCreateModuleInstance()
{
    YCreateModuleInstanceOf<YModule>();
}

namespace
{
constexpr const char* kDefaultPresetName = "Default";

YString Native(const char* text)
{
    return YString::FromUTF8(text);
}

void Run(const YString& output)
{
    const YString scratch = YFile::CombinePath(output, ".scratch");
    if (YFile::PathExists(scratch))
        YFile::RemoveDirectoryTree(scratch);
    YFile::CreatePath(scratch);
    // The plug-in reads and writes only here: nothing of the builder's own data folders is touched.
    const YCHARBuffer user = YFile::CombinePath(scratch, "user").ToUTF8(true);
    const YCHARBuffer global = YFile::CombinePath(scratch, "global").ToUTF8(true);
    setenv("YQ_USER_DATA_HOME", user.GetData(), 1);
    setenv("YQ_GLOBAL_DATA_HOME", global.GetData(), 1);
    unsetenv("XDG_DATA_HOME");

    YEnsureModuleInstance();
    YModule* module = YGetModuleInstance();
    if (module == nullptr)
        YThrow("The module has not been initialized.");
    const YPluginIdentity identity = YQuandelPluginIdentity();
    // The data folders are named after the library the host loads, not after this program.
    module->Name = identity.name;

    std::unique_ptr<YEffectPluginFacade> facade =
        YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(), identity);
    if (facade == nullptr)
        YThrow("Error creating plugin.");
    auto& presets = facade->GetPlugin().PresetManager;
    presets.AddPreset(kDefaultPresetName);

    const YString presetsFile = YFile::CombinePath(output, YPresetManagerBase::GetPresetsFileName(presets));
    YFile::CopyFile(presets.FilePath, presetsFile);

    YXmlItem list("ActivePresets");
    YList<YXmlItem*> stored;
    YPresetManagerBase::CollectPresets(&presets.Root, stored, true);
    for (int32_t i = 0; i < stored.GetCount(); ++i)
    {
        YXmlItem* entry = list.AddSubItem("preset");
        entry->SetAttribute("Name", stored[i]->GetAttribute("name", YString()));
        entry->SetText(stored[i]->GetText());
    }
    const YString listFile = YFile::CombinePath(output, YActivePresets::GetFileName(identity.name));
    list.SaveToFile(listFile, false, "utf-8");

    // What the plug-in will read: every entry decodes to settings.
    std::vector<YActivePreset> entries;
    if (!YActivePresets::ReadList(listFile, entries) || entries.empty())
        YThrowFormatted("The active presets file \"{0}\" is damaged.", YException::CodeGeneral, listFile);
    for (const YActivePreset& entry : entries)
    {
        YXmlItem settings;
        YActivePresets::Decode(entry.Data, settings);
    }
    facade.reset();
    YFile::RemoveDirectoryTree(scratch);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: ypresetdata OUTPUT-FOLDER\n");
        return 2;
    }
    try
    {
        const YString output = YFile::GetAbsolutePath(Native(argv[1]));
        YFile::CreatePath(output);
        Run(output);
        return 0;
    }
    catch (const YException& e)
    {
        std::fprintf(stderr, "ypresetdata: %s\n", e.message.ToUTF8(true).GetData());
        return 1;
    }
}

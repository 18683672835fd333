// The test copy of the library: installs the demo editor's plug-in object when the library is loaded.
#include "demolib/YDemoEditorPlugin.h"
#include "formats/YAdapterCreation.h"

namespace
{
std::unique_ptr<YAudioEffectPluginToAudioPluginAdapter> MakeDemoPlugin()
{
    return std::make_unique<YDemoEditorPlugin>();
}

// Runs when the library is loaded, before a host can ask for an instance.
struct YDemoLibraryStartup
{
    YDemoLibraryStartup()
    {
        YAdapterPluginKind kind;
        kind.make = &MakeDemoPlugin;
        kind.editorWidth = YDemoEditor::kWidth;
        kind.editorHeight = YDemoEditor::kHeight;
        YSetAdapterPluginKind(kind);
    }
};

YDemoLibraryStartup gDemoLibraryStartup;
} // namespace

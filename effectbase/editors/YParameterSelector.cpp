// The parameter selector: the list with tree filled with the plug-in's parameters, run modally.
#include "effectbase/editors/YParameterSelector.h"

#include "core/YException.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "plugin/YAudioPlugin.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YTextFinder.h"

// Fills a tree window with the plug-in's parameters and runs it as a modal choice.
// LetUserSelectParameter has the hidden window built first and then shows it. Each entry carries
// its host index, so a skipped parameter leaves a gap and shifts nothing: with index 1 reserved,
// the entries answer 0 and 2.
std::unique_ptr<YStringListBoxWithTreeWindow> CreateParameterSelector(YAudioPlugin& plugin,
                                                                      int32_t preselected)
{
    auto window = std::make_unique<YStringListBoxWithTreeWindow>(
        YString("ParameterSelector"), YTranslate(YString("Select parameter")), YTranslate(YString("Global")));
    const YTextFinder reserved(YString("Reserved "), false);
    const YString separator(" - ");
    const int32_t count = plugin.GetHostParameterCount();
    for (int32_t index = 0; index < count; ++index)
    {
        const YString id = plugin.GetParameterID(index);
        // Find answers a negative number when the text does not occur, so these are the parameters
        // to keep.
        if (reserved.Find(id) < 0)
            window->AddItem(id, separator, index);
    }
    try
    {
        window->SetCurrentValue(preselected);
    }
    catch (const YException&)
    {
        // No entry carries the index (none, or a reserved parameter): the window opens without a selection.
    }
    catch (...)
    {
        YReportSystemException("LetUserSelectParameter");
    }
    return window;
}

int32_t LetUserSelectParameter(YAudioPlugin& plugin, YControl* parent, int32_t preselected)
{
    int32_t result = -1;
    YGuard("LetUserSelectParameter",
           [&]
           {
               std::unique_ptr<YStringListBoxWithTreeWindow> window =
                   CreateParameterSelector(plugin, preselected);
               // Only the answer 1 replaces the -1 set above; another answer, or an exception
               // caught by the guard, leaves it.
               if (window->ShowModal(parent) == 1)
                   result = window->GetCurrentValue();
           });
    return result;
}

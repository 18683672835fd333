// YScreenshotPlan: ordering styles, building the configurations and naming the images of a screenshot run.
#include "effectbase/editors/YScreenshotPlan.h"

#include "core/YRandom.h"
#include "core/containers/YStringList.h"

namespace
{
// Moves `name` to the front of the list when it is there.
void MoveToFront(YStringList& names, const YString& name)
{
    const int index = names.FindNoCase(name);
    if (index >= 0)
        names.MoveItem(index, 0);
}
} // namespace

void YScreenshotPlan::OrderStyleNames(YStringList& names)
{
    names.Sort();
    // Each move pushes the earlier ones back, so the calls run from lowest to highest priority.
    // With both coins true the list starts Ozone, Futuristic, Ironic, Vintage; with both false,
    // Ozone, Vintage, then the sorted rest.
    MoveToFront(names, "Vintage");
    if (YRandomCoin())
        MoveToFront(names, "Ironic");
    if (YRandomCoin())
        MoveToFront(names, "Futuristic");
    MoveToFront(names, "Ozone");
}

YString YScreenshotPlan::GetEditorModeOfStyle(const YString& style)
{
    if (style.EqualsNoCase("Minimalistic") || style.EqualsNoCase("Woody"))
        return "Buttons";
    if (style.EqualsNoCase("Levitation") || style.EqualsNoCase("Marbler"))
        return "Sliders";
    return "Knobs";
}

std::vector<YXmlItem> YScreenshotPlan::BuildConfigurations(const YStringList& names, bool easyScreenAvailable,
                                                           bool editMode)
{
    const int perStyle = easyScreenAvailable ? 2 : 1;
    std::vector<YXmlItem> configurations;
    configurations.reserve(size_t(names.GetCount() * perStyle));
    for (int i = 0; i < names.GetCount(); ++i)
    {
        // Looked up once per style, so both configurations of a style share the same editor mode.
        const YString editorMode = GetEditorModeOfStyle(names[i]);
        for (int k = 0; k < perStyle; ++k)
        {
            YXmlItem& item = configurations.emplace_back("RandomStyle");
            // Written even when 1, and read back by ApplyConfiguration, which sets the plug-in's
            // mode from it.
            item.SetAttributeInt("EditMode", editMode ? 1 : 0);
            item.SetAttribute("Style", names[i]);
            item.SetAttributeInt("ColorScheme", 1);
            item.SetAttributeInt("SetDefaultColors", 1);
            item.SetAttribute("ResizeX", YString("1"));
            item.SetAttribute("ResizeY", YString("1"));
            item.SetAttribute("EditorMode", editorMode);
            // Flips the local copy only. Starting at true, two styles with the easy screen give 1,
            // 0, 1, 0, so each is shown in both modes; without it they give 1, 0, so the modes
            // alternate between styles.
            editMode = !editMode;
        }
    }
    return configurations;
}

YString YScreenshotPlan::GetScreenshotFileName(const YString& screenshotPath, int index)
{
    // Index 7 gives "07" and 100 gives "100", so names sort in capture order up to 99.
    return screenshotPath + YString::FromInteger(index, 10, 2, u'0') + ".png";
}

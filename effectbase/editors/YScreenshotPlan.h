// YScreenshotPlan: the order of the styles, the configurations and the file names of a screenshot run.
#pragma once

#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <vector>

class YStringList;

// The pure part of the screenshot and documentation tool: which style configurations it captures, in
// which order, and where the images go. Every configuration is an item "RandomStyle" that, saved as a
// document, is the style settings file the style code reads. Main thread (the ordering advances the
// process-wide random generator).
class YScreenshotPlan
{
public:
    // Sorts the style names ignoring case, then brings "Vintage" to the front, on a coin of the
    // process-wide random generator "Ironic", on a second coin "Futuristic", and last "Ozone" (an absent
    // name changes nothing). Both coins are thrown whatever the names.
    static void OrderStyleNames(YStringList& names);

    // The editor mode a style is shown in: "Buttons" for "Minimalistic" and "Woody", "Sliders" for
    // "Levitation" and "Marbler", "Knobs" for every other style (names compared ignoring case).
    static YString GetEditorModeOfStyle(const YString& style);

    // The configurations of the ordered names: with the easy screen two per style, without it one; the
    // edit mode starts at `editMode` and flips after every configuration.
    static std::vector<YXmlItem> BuildConfigurations(const YStringList& names, bool easyScreenAvailable,
                                                     bool editMode);

    // The image file of capture `index`: `screenshotPath` + the number (at least two digits) + ".png".
    static YString GetScreenshotFileName(const YString& screenshotPath, int index);
};

// The parameter selector: a modal window in which the user picks one parameter of a plug-in.
#pragma once

#include <cstdint>
#include <memory>

class YAudioPlugin;
class YControl;
class YStringListBoxWithTreeWindow;

// Builds the selector ("ParameterSelector", titled "Select parameter", root "Global") over every host
// parameter of `plugin` whose identifier does not contain "Reserved " (case and accents ignored): the
// identifier's parts before the last " - " are its groups, the last part its row, the index its value.
// `preselected` is made current when an entry carries it; otherwise the window starts without a
// selection. Built hidden; the caller owns it. Main thread.
std::unique_ptr<YStringListBoxWithTreeWindow> CreateParameterSelector(YAudioPlugin& plugin,
                                                                      int32_t preselected);

// Shows the selector modally over `parent` and answers the chosen parameter's index, or -1 when the user
// cancels or closes it (0 when OK is pressed without a selection). Main thread, inside a handler; a
// failure to build or show the window answers -1.
int32_t LetUserSelectParameter(YAudioPlugin& plugin, YControl* parent, int32_t preselected);

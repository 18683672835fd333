// YHostEditor: the test host's editor command: opens a plug-in's editor in an X window of its own.
#pragma once

#include <string>

namespace YHost
{
// Opens the editor of the VST 2 library and of the VST 3 bundle in a top-level X window through each
// format's editor calls, clicks and types into it with XTest, closes and reopens it, and writes PNG
// screenshots of the window into `folder`. A product library (no YQ_DEMO_EXPECTED) is first installed
// into a global data folder under `folder` from the build's package data beside it, so that its editor
// offers the easy screen. With `windowManager` (a program such as "openbox") that window manager is started
// on the display first (the run fails when it cannot be), a host main window stands beside the editor's,
// and the first start's style wizard and the product's platform-report question are checked as the window
// manager sees them: dialogs of the editor's window that it frames or manages, moves with "xdotool
// windowmove" and keeps above that window only. Prints one line per check; 0 when all passed, 1 otherwise
// (also without a display).
int EditorCommand(const std::string& library, const std::string& bundle, const std::string& folder,
                  const std::string& windowManager = std::string());

// Whether an X display can be opened here (the plug-in offers its editor exactly then).
bool DisplayReachable();
} // namespace YHost

// YHostToolbar: the test host's walk through the product editor's toolbar windows and menus.
#pragma once

#include "tools/host/YHostSession.h"
#include "tools/host/YHostX11.h"

#include <string>

namespace YHost
{
// Writes the product's drawing settings into a user data folder so that its windows paint on the CPU (as
// on a system without OpenGL); true when written.
bool SeedCPUDrawing(const std::string& userDataHome);

// Drives the toolbar of the product's open editor as a person does, aiming by the geometry file the
// toolbar writes (`geometry`, YQ_EDITOR_GEOMETRY): the "settings" caption button's menu and its "Settings"
// window, the channel-mode menu, the "settingsinfo" contact menu and the modal "ABCD morphing" window
// (dragged, then cancelled from a second thread), each pictured as "<format>-toolbar-*.png" in `folder`
// and closed again; the host's idle calls go on throughout and the editor stays embedded. With `painted`
// the pictures of the menus and the settings window must show them painted (no black area left), and
// surround is turned on through the channel-mode menu and its modal surround window opened.
void ExerciseToolbar(Display* display, EditorWindow& window, const std::string& format, int32_t width,
                     int32_t height, const EditorCalls& calls, const std::string& folder,
                     const std::string& geometry, bool painted, YCheckLog& log);
} // namespace YHost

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

// Installs a product's data as its package does for all users: the files of the build's package folder
// "package-data/<product>" beside the library (the factory presets, the list of active presets that offers
// the easy screen, the colour schemes) are copied into "<globalDataHome>/Vornaxis/<product>", the product
// named by the library's file name. True when the list of active presets is in place.
bool InstallProductData(const std::string& library, const std::string& globalDataHome);

// Leaves the easy screen that an installed product's editor opens on for the full editor: pictures it as
// "<format>-easy-screen.png", clicks the caption's "Edit" switch (aimed at by `geometry`) and gives the
// host's window the size the editor then asks for (`width`, `height` updated), as a host does. Checks
// that the easy screen was offered and painted and that the switch changed the view; true when it did.
bool LeaveEasyScreen(EditorWindow& window, const std::string& format, int32_t& width, int32_t& height,
                     const EditorCalls& calls, const std::string& folder, const std::string& geometry,
                     YCheckLog& log);

// Drives the toolbar of the product's open editor as a person does, aiming by the geometry file the
// toolbar writes (`geometry`, YQ_EDITOR_GEOMETRY): the "settings" caption button's menu and its "Settings"
// window, the channel-mode menu, the "settingsinfo" contact menu and the modal "ABCD morphing" window
// (dragged, then cancelled from a second thread), each pictured as "<format>-toolbar-*.png" in `folder`
// and closed again; the host's idle calls go on throughout and the editor stays embedded. The pictures of
// the menus and the settings window must show them painted (no black area left, on the CPU as with
// OpenGL), and surround is turned on through the channel-mode menu, whose rows are aimed at by its picture,
// and its modal surround window opened. Last the "Edit" switch turns to the easy screen
// ("<format>-toolbar-easy-screen.png") and back to the full editor.
void ExerciseToolbar(Display* display, EditorWindow& window, const std::string& format, int32_t width,
                     int32_t height, const EditorCalls& calls, const std::string& folder,
                     const std::string& geometry, YCheckLog& log);
} // namespace YHost

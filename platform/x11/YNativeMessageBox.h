// YNativeMessageBox: a plain modal message box drawn with Xlib, the last resort for messages.
#pragma once

#include <string>

// The box's window title.
inline constexpr const char* kYNativeMessageBoxTitle = "Message";

// Shows `text` (UTF-8; lines separated by '\n') in a box with an OK button on the process's display,
// centred on the screen, and returns when OK, Return, Escape, Space or the window manager's close button
// ends it: true. Without a display nothing is shown: false. Other windows' events stay queued meanwhile.
// Main thread.
bool YNativeMessageBox(const std::string& text);

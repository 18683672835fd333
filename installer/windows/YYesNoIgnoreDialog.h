// YYesNoIgnoreDialog: the installer's question about a file it cannot write, as a message box.
#pragma once

#include "installer/engine/YAskYesNoIgnore.h"

// The question of YAskYesNoIgnore as the framework's modal message box with the bitmap "question": the
// title, the message as wrapping plain text and the buttons "Yes" (modal value 3), "No" (4) and "Ignore"
// (1), translated; the answer by YYesNoIgnoreFromModalValue. The wait cursor pauses while it runs. Main
// thread; the window system must exist. `setup` installs it as the question's handler.
YYesNoIgnore YAskYesNoIgnoreDialog(const YString& message, const YString& title);

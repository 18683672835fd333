// YAskYesNoIgnore: the question asked when a file cannot be written: try again, abort or ignore.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>
#include <functional>

// The answers of YAskYesNoIgnore.
enum class YYesNoIgnore
{
    Abort = 0,
    TryAgain = 1,
    Ignore = -1,
};

// The answer a modal value of the question's dialog stands for: 1 ("Ignore") Ignore, 2 and 3 ("Yes")
// TryAgain, 4 ("No") Abort, and any other value TryAgain, so a dialog closed without a button tries again.
YYesNoIgnore YYesNoIgnoreFromModalValue(int32_t value);

// Who answers the question: the window system's dialog once it exists, a recorder in tests.
using YAskYesNoIgnoreHandler = std::function<YYesNoIgnore(const YString& message, const YString& title)>;

// Asks the installed handler; the title is Translate("Question") when empty. `setup` installs its dialog
// when its window system starts. Without a handler (a run without a display, which shows no dialog) the
// answer is Abort, as a "No" would give, like every other question of such a run: an unattended run never
// loops on a file it cannot write and never leaves a file out silently, it ends with the file's error.
YYesNoIgnore YAskYesNoIgnore(const YString& message, const YString& title);

// Installs the handler (an empty one restores the non-interactive answer); returns the previous one.
// Set from the main thread before a run, not during one.
YAskYesNoIgnoreHandler YSetAskYesNoIgnoreHandler(YAskYesNoIgnoreHandler handler);

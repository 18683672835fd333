// YAskYesNoIgnore: the question asked when a file cannot be written: try again, abort or ignore.
#pragma once

#include "text/strings/YString.h"

#include <functional>

// The answers of YAskYesNoIgnore.
enum class YYesNoIgnore
{
    Abort = 0,
    TryAgain = 1,
    Ignore = -1,
};

// Who answers the question: the window system's dialog once it exists, a recorder in tests.
using YAskYesNoIgnoreHandler = std::function<YYesNoIgnore(const YString& message, const YString& title)>;

// Asks the installed handler; the title is Translate("Question") when empty. Without a handler (no
// dialogs: a run without a screen) the answer is Abort, so an unattended run never loops on a file it
// cannot write and never leaves a file out silently: the run ends with the file's error.
YYesNoIgnore YAskYesNoIgnore(const YString& message, const YString& title);

// Installs the handler (an empty one restores the non-interactive answer); returns the previous one.
// Set from the main thread before a run, not during one.
YAskYesNoIgnoreHandler YSetAskYesNoIgnoreHandler(YAskYesNoIgnoreHandler handler);

// YSetupBrowse: the folder choice behind the directory page's "Browse" buttons.
#pragma once

#include "text/strings/YString.h"

class YControl;

// Shows the folder dialog with the caption and the tree root "/", the current folder selected; true and
// the chosen folder on OK, false on any other ending.
bool YSetupBrowseForFolder(YControl* parent, const YString& caption, const YString& current, YString& chosen);

// Replaces the folder dialog (tests); null puts it back.
using YSetupBrowseHook = bool (*)(YControl* parent, const YString& caption, const YString& current,
                                  YString& chosen);
void YSetSetupBrowseHook(YSetupBrowseHook hook);

// The help window and the short help message: modal viewers of gathered help texts.
#pragma once

#include "text/YContent.h"
#include "text/strings/YString.h"

class YControl;

// Shows the help in a modal viewer "help" (no state file, at least 400 pixels wide) with the button
// "Generate" ("Display in web browser") first in its button row; true when that button closed it.
bool YShowHelpViewer(const YContent& content, YControl* owner, const YString& title);

// Shows a short message in the same viewer without the documentation button.
void YShowHelpMessage(const YContent& content, YControl* owner, const YString& title);

// Writes the page of the control's window and opens it in the web browser; a page that cannot be
// written is reported in an error box rather than left to the key or click handling that asked for it.
void YShowDocumentationInBrowser(YControl* control);

// The styled text the help window shows for `control` (the documentation item's "info", "control" and
// "controlitem" entries around the sub-controls' help); empty when there is no help. `shown` receives the
// control whose help it is (the first up the UseParentHelp chain that does not defer).
YString YAssembleHelpText(YControl* control, YControl*& shown);

// YSetupExecute: how the wizard opens what an "execute" item of the definition names.
#pragma once

#include "text/strings/YString.h"

// Opens the destination (already expanded): an executable file runs with no arguments and its folder as
// working folder, waited for when `wait` is true; an address or any other document goes to the desktop's
// opener. The destination's normalised absolute path is used, never a search along PATH. In a process
// with administrator rights started for a known user, the program or the opener starts as that user
// (its groups, ids and home), never as the administrator. Throws "Could not execute file \"{0}\"." when
// a program cannot be started.
void YSetupExecute(const YString& destination, bool wait);

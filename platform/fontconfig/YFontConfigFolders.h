// The font folders that the system's font configuration names.
#pragma once

#include <string>
#include <vector>

// Appends to `folders` the font folders of the system's font configuration (fontconfig's configured
// "dir" entries, in configuration order, as UTF-8 paths; the configuration file is the one fontconfig
// itself would read, so FONTCONFIG_FILE selects another). A configuration that cannot be read adds
// nothing. Reads the configuration afresh on every call; main thread.
void YFontConfigGetFontFolders(std::vector<std::string>& folders);

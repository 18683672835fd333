// The font folders that the system's font configuration names, read through fontconfig.
#include "platform/fontconfig/YFontConfigFolders.h"

#include <fontconfig/fontconfig.h>

void YFontConfigGetFontFolders(std::vector<std::string>& folders)
{
    // A configuration of our own, loaded without scanning any font: the folders are all we want, and
    // the process-wide configuration of other fontconfig users stays untouched.
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr)
        return;
    if (FcStrList* list = FcConfigGetFontDirs(config))
    {
        while (FcChar8* folder = FcStrListNext(list))
            folders.emplace_back(reinterpret_cast<const char*>(folder));
        FcStrListDone(list);
    }
    FcConfigDestroy(config);
}

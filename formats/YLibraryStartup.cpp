// YLibraryStartup: what only the loaded plug-in library switches on at its static start-up (test programs
// that link the format folder drive the main run loop themselves).
#include "core/threads/YMessageThread.h"

namespace
{
// Hosts pump the main run loop only while an editor is open; the library's own message thread drives it
// otherwise (started with the first instance, joined with the last).
struct YLibraryOnlyStartup
{
    YLibraryOnlyStartup() { YMessageThread::SetEnabled(true); }
};

YLibraryOnlyStartup gLibraryOnlyStartup;
} // namespace

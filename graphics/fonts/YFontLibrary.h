// The process-wide font library (FreeType): its start and stop.
#pragma once

// Starts FreeType into the process-wide library handle and marks it started; a started library is
// left as it is (the initialisation's result is not checked: fonts then fail to load). Called by the
// window-system module's constructor and by tests. Main thread.
void YStartFontLibrary() noexcept;

// Closes every open font (their faces go with the library), stops FreeType and forgets the system
// font list, so that the next lookup scans again. Fonts stay usable objects: a closed font renders
// nothing until it is loaded again. Nothing when the library is not started. Called first by the
// window-system module's destructor. Main thread.
void YStopFontLibrary() noexcept;

// True between YStartFontLibrary and YStopFontLibrary.
bool YIsFontLibraryStarted() noexcept;

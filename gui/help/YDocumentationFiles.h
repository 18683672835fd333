// The documentation's files: folders and names, the module texts of a page, and the lists of texts a
// product inserts into every page.
#pragma once

#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <memory>

class YFileStream;
class YStream;

// Module documentation texts written into every page before the window, after it and after the "Used
// controls" section (empty at start; nothing in the framework adds to them).
extern YStringList YDocTextsBeforeWindow;
extern YStringList YDocTextsAfterWindow;
extern YStringList YDocTextsAfterControls;

// Writes each named module documentation text as one line (a missing text is an empty line).
void YWriteDocumentationTexts(const YStringList& names, YStream& stream);

// A name without the maker's name and its blank (ignoring ASCII case), made safe as one folder or file
// name: "/", "\" and NUL become "_", and an empty, "." or ".." name becomes "_".
YString YDocumentationName(const YString& id);

// The text cut to at most `maxBytes` bytes of UTF-8, never inside a character.
YString YCutToUTF8Bytes(const YString& text, int maxBytes);

// Opens "index.htm" for writing in the documentation folder of a window name: "Documentations/<name>" in
// the global data folder when it can be written there, else in the user data folder (created). `index`
// receives the page's path. Throws when neither can be written.
std::unique_ptr<YFileStream> YOpenDocumentationPage(const YString& windowName, YString& index);

// The first "<name><number>.png" (numbers from `first` on, `digits` wide) that does not exist in the
// folder, or the one numbered `last` when all do. `first` -1 tries "<name>.png" first, then 0, 1, ...
YString YFindFreePictureName(const YString& folder, const YString& name, int first, int last, int digits);

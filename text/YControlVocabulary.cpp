// The control vocabularies: their name tables and parsers.
#include "text/YControlVocabulary.h"

#include "core/YException.h"
#include "core/containers/YEnumNameDictionary.h"

namespace
{
// The index of `text` in the table; -1 for a name outside it, 0 for the empty text.
int Find(const YEnumNameDictionary& dictionary, const YString& text)
{
    // The empty text is answered without a lookup, so a missing value counts as the first name and
    // not as an unknown one.
    return text.IsEmpty() ? 0 : dictionary.Find(text);
}

// The index of `text` in the table, 0 for the empty text and for a name outside it.
int32_t FindOrZero(const YEnumNameDictionary& dictionary, const YString& text)
{
    const int found = Find(dictionary, text);
    // Folds the -1 into 0, after which a caller cannot tell a misspelt name from the first one in
    // the table.
    return found < 0 ? 0 : found;
}

// A name's place in the table is its number: "empty" is 0, "knob" 11 and "menubar" 21. Inserting
// or moving a name renumbers those behind it, so this order must match the numbers used elsewhere.
// The same holds for the tables below.
const char* const kControlTypeNames[] = {
    "empty",       "nobackground",  "window",   "panel",    "control",     "static",
    "button",      "captionbutton", "checkbox", "tracker",  "rotator",     "knob",
    "hscrollbar",  "vscrollbar",    "edit",     "switcher", "progressbar", "listbox",
    "treecontrol", "tabset",        "menu",     "menubar"};
// Ties the table to the literal 22 in YParseControlType. After adding a name, both numbers have to
// change.
static_assert(sizeof(kControlTypeNames) / sizeof(kControlTypeNames[0]) == 22);

const char* const kCaptionTypeNames[] = {"none", "small", "normal", "large"};
static_assert(sizeof(kCaptionTypeNames) / sizeof(kCaptionTypeNames[0]) == 4);

// The index is built from two parts: 0 centre, 1 left or 2 right, plus 4 for top or 8 for bottom.
// So "left,top" is 1 + 4 = 5 and "right,bottom" 2 + 8 = 10. "yyy" and "xxx" fill 3 and 7, which no
// pair of parts gives, and keep the later names in place; as table entries they still have those
// numbers.
const char* const kAlignmentNames[] = {"center,center", "left,center", "right,center", "yyy",
                                       "center,top",    "left,top",    "right,top",    "xxx",
                                       "center,bottom", "left,bottom", "right,bottom"};
static_assert(sizeof(kAlignmentNames) / sizeof(kAlignmentNames[0]) == 11);

// "yes" and "no" are 3 and 4 here but 0 and 1 in the bitmap table, so numbers from the two must
// not be mixed.
const char* const kModalValueNames[] = {"none", "ok", "cancel", "yes", "no"};
static_assert(sizeof(kModalValueNames) / sizeof(kModalValueNames[0]) == 5);

// "off" and "on" match 0 and 1 of a plain switch; "grayed" is the third state, 2.
const char* const kCheckBoxStateNames[] = {"off", "on", "grayed"};
static_assert(sizeof(kCheckBoxStateNames) / sizeof(kCheckBoxStateNames[0]) == 3);

// The entries are mostly pairs, x before y or left before right, but single ones such as
// "labelspace" (7) stand between them, so the second of a pair may have an odd or an even number.
const char* const kStdMetricNames[] = {
    "xspaceinycontent",         "yspaceinycontent",        "xborderinycontent",     "yborderinycontent",
    "deflayoutspace",           "defgridlayoutspace",      "scrollerlayoutspace",   "labelspace",
    "defaultlistboxitemheight", "listboxitemcheckboxsize", "defaulttreeitemheight", "treeitemcheckboxsize",
    "tabsetleftsize",           "tabsetrightsize",         "tabsetoverlapsize",     "menubarleftsize",
    "menubarrightsize",         "menubaroverlapsize",      "maxstdiconsizex",       "maxstdiconsizey",
    "maxstdbitmapsizex",        "maxstdbitmapsizey",       "hsplittersize",         "vsplittersize",
    "windowbordersizex",        "windowbordersizey"};
static_assert(sizeof(kStdMetricNames) / sizeof(kStdMetricNames[0]) == 26);

const char* const kStdCursorNames[] = {"arrow", "wait",    "cross",   "ibeam",     "link",
                                       "no",    "pen",     "eraser",  "selection", "move",
                                       "size",  "arrowud", "arrowlr", "hollow"};
static_assert(sizeof(kStdCursorNames) / sizeof(kStdCursorNames[0]) == 14);

// The four large sizes follow each other, "large1" at 4 to "large4" at 7. The value 0xFFFFFFFF, a
// control's own font in YContentData, has no name here.
const char* const kStdFontNames[] = {"normal", "bold",   "italic", "small",
                                     "large1", "large2", "large3", "large4"};
static_assert(sizeof(kStdFontNames) / sizeof(kStdFontNames[0]) == 8);

// YContentData keeps an icon as one of these numbers, so new names belong at the end. The first
// twelve are three groups of four, each left, right, up, down: "left" is 0, "leftthick" 4,
// "leftthin" 8. The triangles at 12 start with right instead, so a direction cannot be worked out
// as an offset there.
const char* const kStdIconNames[] = {"left",
                                     "right",
                                     "up",
                                     "down",
                                     "leftthick",
                                     "rightthick",
                                     "upthick",
                                     "downthick",
                                     "leftthin",
                                     "rightthin",
                                     "upthin",
                                     "downthin",
                                     "righttriangle",
                                     "lefttriangle",
                                     "uptriangle",
                                     "downtriangle",
                                     "add",
                                     "delete",
                                     "replace",
                                     "moveup",
                                     "movedown",
                                     "duplicate",
                                     "merge",
                                     "report",
                                     "list",
                                     "eye",
                                     "rotate",
                                     "plus",
                                     "minus",
                                     "mul",
                                     "div",
                                     "close",
                                     "maximize",
                                     "unmaximize",
                                     "minimize",
                                     "fullscreen",
                                     "help",
                                     "collapse",
                                     "collapseh",
                                     "load",
                                     "save",
                                     "saveas",
                                     "deletefile",
                                     "download",
                                     "upload",
                                     "export",
                                     "import",
                                     "directory",
                                     "directoryup",
                                     "ok",
                                     "cancel",
                                     "default",
                                     "enable",
                                     "pencil",
                                     "selector",
                                     "eraser",
                                     "hand",
                                     "aim",
                                     "arrow",
                                     "undo",
                                     "redo",
                                     "snaphorizontal",
                                     "snapvertical",
                                     "grid",
                                     "fadeout",
                                     "fadein",
                                     "lock",
                                     "unlock",
                                     "clipboard",
                                     "clipboardcopy",
                                     "clipboardpaste",
                                     "play",
                                     "mute",
                                     "pause",
                                     "record",
                                     "start",
                                     "stop",
                                     "repeat",
                                     "rewindleft",
                                     "rewindright",
                                     "nextsong",
                                     "prevsong",
                                     "input",
                                     "sidechain",
                                     "output",
                                     "invertphase",
                                     "eject",
                                     "panic",
                                     "sound",
                                     "zoomin",
                                     "zoomout",
                                     "zoomdefault",
                                     "parallel",
                                     "serial",
                                     "swap",
                                     "feedback",
                                     "bullet1",
                                     "bullet2",
                                     "bullet3",
                                     "checkboxoff",
                                     "checkboxon",
                                     "checkboxgrayed",
                                     "www",
                                     "mail",
                                     "message",
                                     "phone",
                                     "video",
                                     "audio",
                                     "midi",
                                     "facebook",
                                     "twitter",
                                     "youtube",
                                     "thumbup",
                                     "thumbdown",
                                     "starfull",
                                     "starempty",
                                     "heartfull",
                                     "heartempty",
                                     "presets",
                                     "randomize",
                                     "process",
                                     "settings",
                                     "menu",
                                     "reset",
                                     "analyse",
                                     "normalize",
                                     "search",
                                     "dragndrop",
                                     "keyboard",
                                     "tap",
                                     "style",
                                     "eq",
                                     "graph",
                                     "clock",
                                     "layout",
                                     "morphing",
                                     "network",
                                     "link",
                                     "bypass",
                                     "user",
                                     "signal",
                                     "pin",
                                     "paperclip",
                                     "bell",
                                     "book"};
// Checks the number of names, not their order: two swapped names still compile and exchange their
// icons.
static_assert(sizeof(kStdIconNames) / sizeof(kStdIconNames[0]) == 145);

const char* const kStdBitmapNames[] = {"yes", "no", "notice", "question", "exclamation"};
static_assert(sizeof(kStdBitmapNames) / sizeof(kStdBitmapNames[0]) == 5);

// The defaults of YContentData point in here: colorId 0 is "text" and imageColorId 1 is "shape".
// Its -1, which selects the record's own colour, has no name.
const char* const kStdColorNames[] = {"text", "shape", "red", "green", "blue"};
static_assert(sizeof(kStdColorNames) / sizeof(kStdColorNames[0]) == 5);

// The index works like three bits: 1 inverted, 2 double, 4 horizontal. "Horizontal double
// inverted" is 4 + 2 + 1 = 7.
const char* const kGradientTypeNames[] = {
    "Vertical",   "Vertical inverted",   "Vertical double",   "Vertical double inverted",
    "Horizontal", "Horizontal inverted", "Horizontal double", "Horizontal double inverted"};
static_assert(sizeof(kGradientTypeNames) / sizeof(kGradientTypeNames[0]) == 8);

// Again two bits: 1 is exterior and 2 triangle, so "Triangle exterior" is 3.
const char* const kCornerTypeNames[] = {"Round", "Round exterior", "Triangle", "Triangle exterior"};
static_assert(sizeof(kCornerTypeNames) / sizeof(kCornerTypeNames[0]) == 4);

// 0 is "Not inverted", which is also what an empty or unknown text gives.
const char* const kInversionNames[] = {"Not inverted", "Inverted", "By the parent", "Automatic"};
static_assert(sizeof(kInversionNames) / sizeof(kInversionNames[0]) == 4);
} // namespace

// Returns the table itself, which lives as long as the program and must not be freed. It has no
// null at its end, so a caller has to know the count, here 22. The other name functions below work
// the same way, each with the count asserted at its table.
const char* const* YControlTypeNames()
{
    return kControlTypeNames;
}

int32_t YParseControlType(const YString& text)
{
    // Built on the first call and kept for later ones; the language makes this first construction
    // happen once even when several threads call together. The count passed must not exceed the
    // table's length, or names would be read past its end.
    static const YEnumNameDictionary dictionary(kControlTypeNames, 22);
    return FindOrZero(dictionary, text);
}

const char* const* YCaptionTypeNames()
{
    return kCaptionTypeNames;
}

// An unknown caption type reads as "none", so a misspelt name gives no caption instead of an
// error.
int32_t YParseCaptionType(const YString& text)
{
    static const YEnumNameDictionary dictionary(kCaptionTypeNames, 4);
    return FindOrZero(dictionary, text);
}

// The list includes the fillers "yyy" and "xxx" at 3 and 7; code that offers the names for choice
// has to skip them.
const char* const* YAlignmentNames()
{
    return kAlignmentNames;
}

// The one parser here that refuses an unknown name. The empty text still gives 0, "center,center",
// which differs from the 5 ("left,top") a new YContentData starts with.
int32_t YParseAlignment(const YString& text)
{
    static const YEnumNameDictionary dictionary(kAlignmentNames, 11);
    // Uses Find and not FindOrZero, because the -1 is needed to notice the unknown name.
    const int found = Find(dictionary, text);
    // "top,left", for instance, is not in the table, as the horizontal part comes first; it throws
    // with that text in the message. Since the exception leaves before any result exists,
    // YContentData::LoadXml keeps its earlier alignment.
    if (found < 0)
        YThrowFormatted("Invalid YAlignment identifier to parse ({0}).", YException::CodeGeneral, text);
    return found;
}

const char* const* YModalValueNames()
{
    return kModalValueNames;
}

// An unknown answer becomes "none" (0), which is a different value from "cancel" (2).
int32_t YParseModalValue(const YString& text)
{
    static const YEnumNameDictionary dictionary(kModalValueNames, 5);
    return FindOrZero(dictionary, text);
}

const char* const* YCheckBoxStateNames()
{
    return kCheckBoxStateNames;
}

// Anything but the three names reads as "off", including texts such as "1" or "true".
int32_t YParseCheckBoxState(const YString& text)
{
    static const YEnumNameDictionary dictionary(kCheckBoxStateNames, 3);
    return FindOrZero(dictionary, text);
}

const char* const* YStdMetricNames()
{
    return kStdMetricNames;
}

// A misspelt metric silently becomes "xspaceinycontent", the name at 0, so the result alone does
// not show the mistake.
int32_t YParseStdMetric(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdMetricNames, 26);
    return FindOrZero(dictionary, text);
}

const char* const* YStdCursorNames()
{
    return kStdCursorNames;
}

// Falls back to the plain "arrow" cursor at 0; the similar names "arrowud" and "arrowlr" are 11
// and 12.
int32_t YParseStdCursor(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdCursorNames, 14);
    return FindOrZero(dictionary, text);
}

const char* const* YStdFontNames()
{
    return kStdFontNames;
}

// The result is not negative, and YContentData::LoadXml relies on that when it casts to unsigned:
// a -1 would turn into 0xFFFFFFFF and mean the control's own font.
int32_t YParseStdFont(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdFontNames, 8);
    return FindOrZero(dictionary, text);
}

const char* const* YStdIconNames()
{
    return kStdIconNames;
}

// There is no "no icon" result: an empty or unknown name gives 0, the "left" icon, and
// YContentData::LoadXml then marks the content as having an image. To show none, the attribute has
// to be left out.
int32_t YParseStdIcon(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdIconNames, 145);
    return FindOrZero(dictionary, text);
}

const char* const* YStdBitmapNames()
{
    return kStdBitmapNames;
}

// An empty or unknown name likewise gives a real picture, "yes" at 0.
int32_t YParseStdBitmap(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdBitmapNames, 5);
    return FindOrZero(dictionary, text);
}

const char* const* YStdColorNames()
{
    return kStdColorNames;
}

// Falls back to the text colour. As -1 is not returned, a record's own colour cannot be chosen
// through this parser.
int32_t YParseStdColor(const YString& text)
{
    static const YEnumNameDictionary dictionary(kStdColorNames, 5);
    return FindOrZero(dictionary, text);
}

const char* const* YGradientTypeNames()
{
    return kGradientTypeNames;
}

// An unknown name gives the plain "Vertical" gradient, where none of the three bits is set.
int32_t YParseGradientType(const YString& text)
{
    static const YEnumNameDictionary dictionary(kGradientTypeNames, 8);
    return FindOrZero(dictionary, text);
}

const char* const* YCornerTypeNames()
{
    return kCornerTypeNames;
}

// An unknown name gives "Round", the value with neither bit set.
int32_t YParseCornerType(const YString& text)
{
    static const YEnumNameDictionary dictionary(kCornerTypeNames, 4);
    return FindOrZero(dictionary, text);
}

const char* const* YInversionNames()
{
    return kInversionNames;
}

// The names contain spaces and capitals as shown to users; "By the parent" is 2 and "Automatic" 3.
int32_t YParseInversion(const YString& text)
{
    static const YEnumNameDictionary dictionary(kInversionNames, 4);
    return FindOrZero(dictionary, text);
}

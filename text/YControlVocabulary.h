// The control vocabularies: the small enumerations that controls, contents, styles and styled text name
// in text, each with its one table of names and its parser.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// The names of an enumeration as the value family reads them (declared with YValueEnum, whose owners
// specialise it); the specialisations below make each vocabulary usable there with its own table.
template <typename E>
struct YEnumNames;

// Every table is stored in value order: the value of a name is its index, and the text of a value is its
// table entry. Every parser compares the whole text with the names ignoring the case of ASCII letters
// (and accents), through one YEnumNameDictionary per table built on first use; the empty text gives 0,
// and a name outside the table gives 0 too, except for YParseAlignment, which throws. Any thread.

// The background kind of a control (attribute "controltype").
enum class YControlType : int32_t
{
    Empty = 0,
    NoBackground = 1,
    Window = 2,
    Panel = 3,
    Control = 4,
    Static = 5,
    Button = 6,
    CaptionButton = 7,
    CheckBox = 8,
    Tracker = 9,
    Rotator = 10,
    Knob = 11,
    HScrollBar = 12,
    VScrollBar = 13,
    Edit = 14,
    Switcher = 15,
    ProgressBar = 16,
    ListBox = 17,
    TreeControl = 18,
    TabSet = 19,
    Menu = 20,
    MenuBar = 21,
};
// The 22 names of YControlType, in value order.
const char* const* YControlTypeNames();
int32_t YParseControlType(const YString& text);
template <>
struct YEnumNames<YControlType>
{
    static constexpr int kCount = 22;
    static const char* const* Get() { return YControlTypeNames(); }
    static int32_t Parse(const YString& text) { return YParseControlType(text); }
};

// The caption size of a control (attribute "captiontype").
enum class YCaptionType : int32_t
{
    None = 0,
    Small = 1,
    Normal = 2,
    Large = 3,
};
// The 4 names of YCaptionType, in value order.
const char* const* YCaptionTypeNames();
int32_t YParseCaptionType(const YString& text);
template <>
struct YEnumNames<YCaptionType>
{
    static constexpr int kCount = 4;
    static const char* const* Get() { return YCaptionTypeNames(); }
    static int32_t Parse(const YString& text) { return YParseCaptionType(text); }
};

// The placement of a content or a control in its rectangle: h + 4 * v, h 0 centre, 1 left, 2 right,
// v 0 centre, 1 top, 2 bottom. 3 ("yyy") and 7 ("xxx") carry both horizontal bits and place as left.
enum class YAlignment : int32_t
{
    CenterCenter = 0,
    LeftCenter = 1,
    RightCenter = 2,
    LeftRightCenter = 3,
    CenterTop = 4,
    LeftTop = 5,
    RightTop = 6,
    LeftRightTop = 7,
    CenterBottom = 8,
    LeftBottom = 9,
    RightBottom = 10,
};
// The 11 names of YAlignment, in value order.
const char* const* YAlignmentNames();
// The value of an alignment name; a non-empty name outside the table throws YException "Invalid
// YAlignment identifier to parse ({0})." (code 0) with the text in {0}.
int32_t YParseAlignment(const YString& text);
template <>
struct YEnumNames<YAlignment>
{
    static constexpr int kCount = 11;
    static const char* const* Get() { return YAlignmentNames(); }
    static int32_t Parse(const YString& text) { return YParseAlignment(text); }
};

// The answer a button gives its modal window (attribute "modalvalue").
enum class YModalValue : int32_t
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
};
// The 5 names of YModalValue, in value order.
const char* const* YModalValueNames();
int32_t YParseModalValue(const YString& text);
template <>
struct YEnumNames<YModalValue>
{
    static constexpr int kCount = 5;
    static const char* const* Get() { return YModalValueNames(); }
    static int32_t Parse(const YString& text) { return YParseModalValue(text); }
};

// The state of a check box.
enum class YCheckBoxState : int32_t
{
    Off = 0,
    On = 1,
    Grayed = 2,
};
// The 3 names of YCheckBoxState, in value order.
const char* const* YCheckBoxStateNames();
int32_t YParseCheckBoxState(const YString& text);
template <>
struct YEnumNames<YCheckBoxState>
{
    static constexpr int kCount = 3;
    static const char* const* Get() { return YCheckBoxStateNames(); }
    static int32_t Parse(const YString& text) { return YParseCheckBoxState(text); }
};

// A style's standard metric, in pixels (the first four: a content's spacing and borders).
enum class YStdMetric : int32_t
{
    XSpaceInYContent = 0,
    YSpaceInYContent = 1,
    XBorderInYContent = 2,
    YBorderInYContent = 3,
    DefLayoutSpace = 4,
    DefGridLayoutSpace = 5,
    ScrollerLayoutSpace = 6,
    LabelSpace = 7,
    DefaultListBoxItemHeight = 8,
    ListBoxItemCheckBoxSize = 9,
    DefaultTreeItemHeight = 10,
    TreeItemCheckBoxSize = 11,
    TabSetLeftSize = 12,
    TabSetRightSize = 13,
    TabSetOverlapSize = 14,
    MenuBarLeftSize = 15,
    MenuBarRightSize = 16,
    MenuBarOverlapSize = 17,
    MaxStdIconSizeX = 18,
    MaxStdIconSizeY = 19,
    MaxStdBitmapSizeX = 20,
    MaxStdBitmapSizeY = 21,
    HSplitterSize = 22,
    VSplitterSize = 23,
    WindowBorderSizeX = 24,
    WindowBorderSizeY = 25,
};
// The 26 names of YStdMetric, in value order.
const char* const* YStdMetricNames();
int32_t YParseStdMetric(const YString& text);
template <>
struct YEnumNames<YStdMetric>
{
    static constexpr int kCount = 26;
    static const char* const* Get() { return YStdMetricNames(); }
    static int32_t Parse(const YString& text) { return YParseStdMetric(text); }
};

// A style's standard mouse cursor.
enum class YStdCursor : int32_t
{
    Arrow = 0,
    Wait = 1,
    Cross = 2,
    IBeam = 3,
    Link = 4,
    No = 5,
    Pen = 6,
    Eraser = 7,
    Selection = 8,
    Move = 9,
    Size = 10,
    ArrowUD = 11,
    ArrowLR = 12,
    Hollow = 13,
};
// The 14 names of YStdCursor, in value order.
const char* const* YStdCursorNames();
int32_t YParseStdCursor(const YString& text);
template <>
struct YEnumNames<YStdCursor>
{
    static constexpr int kCount = 14;
    static const char* const* Get() { return YStdCursorNames(); }
    static int32_t Parse(const YString& text) { return YParseStdCursor(text); }
};

// A style's standard font (attribute "font").
enum class YStdFont : int32_t
{
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Small = 3,
    Large1 = 4,
    Large2 = 5,
    Large3 = 6,
    Large4 = 7,
};
// The 8 names of YStdFont, in value order.
const char* const* YStdFontNames();
int32_t YParseStdFont(const YString& text);
template <>
struct YEnumNames<YStdFont>
{
    static constexpr int kCount = 8;
    static const char* const* Get() { return YStdFontNames(); }
    static int32_t Parse(const YString& text) { return YParseStdFont(text); }
};

// A style's standard icon, an alpha mask (attribute "icon"). The table has 145 names, "left" (0) to
// "book" (144); the values other code names are listed.
enum class YStdIcon : int32_t
{
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Help = 36,
    Ok = 49,
    Cancel = 50,
    Bullet1 = 96,
    Bullet2 = 97,
    Bullet3 = 98,
    CheckBoxOff = 99,
    CheckBoxOn = 100,
    CheckBoxGrayed = 101,
    Book = 144,
};
// The 145 names of YStdIcon, in value order.
const char* const* YStdIconNames();
int32_t YParseStdIcon(const YString& text);
template <>
struct YEnumNames<YStdIcon>
{
    static constexpr int kCount = 145;
    static const char* const* Get() { return YStdIconNames(); }
    static int32_t Parse(const YString& text) { return YParseStdIcon(text); }
};

// A style's standard bitmap (attribute "bitmap").
enum class YStdBitmap : int32_t
{
    Yes = 0,
    No = 1,
    Notice = 2,
    Question = 3,
    Exclamation = 4,
};
// The 5 names of YStdBitmap, in value order.
const char* const* YStdBitmapNames();
int32_t YParseStdBitmap(const YString& text);
template <>
struct YEnumNames<YStdBitmap>
{
    static constexpr int kCount = 5;
    static const char* const* Get() { return YStdBitmapNames(); }
    static int32_t Parse(const YString& text) { return YParseStdBitmap(text); }
};

// A style's standard colour (styled-text "color").
enum class YStdColor : int32_t
{
    Text = 0,
    Shape = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
};
// The 5 names of YStdColor, in value order.
const char* const* YStdColorNames();
int32_t YParseStdColor(const YString& text);
template <>
struct YEnumNames<YStdColor>
{
    static constexpr int kCount = 5;
    static const char* const* Get() { return YStdColorNames(); }
    static int32_t Parse(const YString& text) { return YParseStdColor(text); }
};

// The gradient of a textured style's fill (key "gradienttype"): vertical runs top to bottom,
// horizontal left to right; inverted swaps the colours, double mirrors the gradient at the middle.
enum class YGradientType : int32_t
{
    Vertical = 0,
    VerticalInverted = 1,
    VerticalDouble = 2,
    VerticalDoubleInverted = 3,
    Horizontal = 4,
    HorizontalInverted = 5,
    HorizontalDouble = 6,
    HorizontalDoubleInverted = 7,
};
// The 8 names of YGradientType, in value order.
const char* const* YGradientTypeNames();
int32_t YParseGradientType(const YString& text);
template <>
struct YEnumNames<YGradientType>
{
    static constexpr int kCount = 8;
    static const char* const* Get() { return YGradientTypeNames(); }
    static int32_t Parse(const YString& text) { return YParseGradientType(text); }
};

// The corners of a textured style's framed shape (key "cornertype").
enum class YCornerType : int32_t
{
    Round = 0,
    RoundExterior = 1,
    Triangle = 2,
    TriangleExterior = 3,
};
// The 4 names of YCornerType, in value order.
const char* const* YCornerTypeNames();
int32_t YParseCornerType(const YString& text);
template <>
struct YEnumNames<YCornerType>
{
    static constexpr int kCount = 4;
    static const char* const* Get() { return YCornerTypeNames(); }
    static int32_t Parse(const YString& text) { return YParseCornerType(text); }
};

// Whether a textured style's section is drawn inverted (key "inversion").
enum class YInversion : int32_t
{
    NotInverted = 0,
    Inverted = 1,
    ByTheParent = 2,
    Automatic = 3,
};
// The 4 names of YInversion, in value order.
const char* const* YInversionNames();
int32_t YParseInversion(const YString& text);
template <>
struct YEnumNames<YInversion>
{
    static constexpr int kCount = 4;
    static const char* const* Get() { return YInversionNames(); }
    static int32_t Parse(const YString& text) { return YParseInversion(text); }
};

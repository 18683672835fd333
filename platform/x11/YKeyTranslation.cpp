// YKeyTranslation: turns an X keysym and its typed text into the framework's key code and character.
#include "platform/x11/YKeyTranslation.h"

namespace
{
struct KeyRow
{
    uint32_t keysym;
    YKeyTranslation::Kind kind;
    int32_t key;
};

using Kind = YKeyTranslation::Kind;

// Keysym values of the X protocol (keysymdef.h names in the comments).
constexpr KeyRow kKeys[] = {
    {0xFF08, Kind::KeyOnly, 8},           // BackSpace
    {0xFF1B, Kind::KeyOnly, 27},          // Escape
    {0xFF09, Kind::CharacterAndKey, 9},   // Tab
    {0xFE20, Kind::CharacterAndKey, 9},   // ISO_Left_Tab (Shift+Tab)
    {0xFF0D, Kind::CharacterAndKey, 13},  // Return
    {0x0020, Kind::CharacterAndKey, 32},  // space
    {0xFF52, Kind::KeyOnly, 30},          // Up
    {0xFF54, Kind::KeyOnly, 31},          // Down
    {0xFF51, Kind::KeyOnly, 28},          // Left
    {0xFF53, Kind::KeyOnly, 29},          // Right
    {0xFF63, Kind::KeyOnly, 5},           // Insert
    {0xFFFF, Kind::KeyOnly, 127},         // Delete (forward)
    {0xFF50, Kind::KeyOnly, 1},           // Home
    {0xFF58, Kind::KeyOnly, 1},           // Begin
    {0xFF57, Kind::KeyOnly, 4},           // End
    {0xFF55, Kind::KeyOnly, 11},          // Prior (Page Up)
    {0xFF56, Kind::KeyOnly, 12},          // Next (Page Down)
    {0xFF61, Kind::KeyOnly, 321},         // Print
    {0xFF6A, Kind::KeyOnly, 114},         // Help
    {0xFF97, Kind::KeyOnly, 30},          // KP_Up (Num Lock off)
    {0xFF99, Kind::KeyOnly, 31},          // KP_Down
    {0xFF96, Kind::KeyOnly, 28},          // KP_Left
    {0xFF98, Kind::KeyOnly, 29},          // KP_Right
    {0xFF9E, Kind::KeyOnly, 5},           // KP_Insert
    {0xFF9F, Kind::KeyOnly, 127},         // KP_Delete
    {0xFF95, Kind::KeyOnly, 1},           // KP_Home
    {0xFF9D, Kind::KeyOnly, 1},           // KP_Begin
    {0xFF9C, Kind::KeyOnly, 4},           // KP_End
    {0xFF9A, Kind::KeyOnly, 11},          // KP_Prior
    {0xFF9B, Kind::KeyOnly, 12},          // KP_Next
    {0xFFAE, Kind::CharacterAndKey, 269}, // KP_Decimal
    {0xFFAC, Kind::CharacterAndKey, 269}, // KP_Separator
    {0xFFAA, Kind::CharacterAndKey, 266}, // KP_Multiply
    {0xFFAB, Kind::CharacterAndKey, 267}, // KP_Add
    {0xFFAF, Kind::CharacterAndKey, 270}, // KP_Divide
    {0xFF8D, Kind::CharacterAndKey, 13},  // KP_Enter
    {0xFFAD, Kind::CharacterAndKey, 268}, // KP_Subtract
};

constexpr uint32_t kF1 = 0xFFBE;
constexpr uint32_t kF12 = 0xFFC9;
constexpr uint32_t kKP0 = 0xFFB0;
constexpr uint32_t kKP9 = 0xFFB9;

// The one code point of `text`, or 0 when it holds none or more than one (or broken UTF-8).
uint32_t SingleCodePoint(const std::string& text)
{
    if (text.empty())
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const size_t length = s[0] < 0x80         ? 1
                          : (s[0] >> 5) == 6  ? 2
                          : (s[0] >> 4) == 14 ? 3
                          : (s[0] >> 3) == 30 ? 4
                                              : 0;
    if (length == 0 || length != n)
        return 0;
    uint32_t c = length == 1 ? s[0] : s[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
    {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (s[i] & 0x3F);
    }
    return c;
}

// The character a keysym stands for without the Ctrl and Alt keys: Latin-1 keysyms are their code
// points, 0x01000000 + u is the Unicode keysym of u; others take the typed text.
uint32_t CharacterOf(uint32_t keysym, const std::string& text)
{
    if (keysym >= 0x20 && keysym <= 0xFF && keysym != 0x7F)
        return keysym;
    if ((keysym & 0xFF000000u) == 0x01000000u)
        return keysym & 0x00FFFFFFu;
    const uint32_t c = SingleCodePoint(text);
    return c >= 0x20 && c != 0x7F ? c : 0;
}
} // namespace

YKeyTranslation YKeyTranslation::Translate(uint32_t keysym, const std::string& text)
{
    YKeyTranslation out;
    for (const KeyRow& row : kKeys)
    {
        if (row.keysym != keysym)
            continue;
        out.kind = row.kind;
        out.key = row.key;
        if (row.kind == Kind::CharacterAndKey)
        {
            // Tab and Return type their control characters; the keypad types what its text says.
            const uint32_t c = keysym == 0xFF09 || keysym == 0xFE20   ? 9
                               : keysym == 0xFF0D || keysym == 0xFF8D ? 13
                                                                      : CharacterOf(keysym, text);
            out.character = uint16_t(c <= 0xFFFF ? c : 0);
        }
        return out;
    }
    if (keysym >= kF1 && keysym <= kF12)
    {
        out.kind = Kind::KeyOnly;
        out.key = int32_t(300 + keysym - kF1);
        return out;
    }
    if (keysym >= kKP0 && keysym <= kKP9)
    {
        out.kind = Kind::CharacterAndKey;
        out.key = int32_t(256 + keysym - kKP0);
        out.character = uint16_t('0' + (keysym - kKP0));
        return out;
    }
    const uint32_t c = CharacterOf(keysym, text);
    if (c == 0 || c > 0xFFFF)
        return out;
    out.kind = Kind::Ordinary;
    out.character = uint16_t(c);
    out.key = c >= 'a' && c <= 'z' ? int32_t(c - 32) : int32_t(c);
    return out;
}

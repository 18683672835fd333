// Tests of the translation of X keysyms into the framework's key codes and characters.
#include "platform/x11/YKeyTranslation.h"

#include <gtest/gtest.h>

namespace
{
using Kind = YKeyTranslation::Kind;

// One row of the table: keysym and text are the input, while kind, key and character are compared
// with the result. The name serves as the label in a failure message.
struct KeyCase
{
    const char* name;
    uint32_t keysym;
    const char* text;
    Kind kind;
    int32_t key;
    uint16_t character;
};

// Key and character are separate: keysyms 0x61 and 0x41 both give key 65, but characters 97 and
// 65. A Unicode keysym is the code point plus 0x01000000, so 0x010020AC gives 0x20AC, while
// 0x0101F600 stands for 0x1F600, which does not fit the 16-bit character. The Cyrillic row is
// decoded from its text: the bytes D0 B0 are U+0430.
const KeyCase kKeyCases[] = {
    {"a typed", 0x61, "a", Kind::Ordinary, 65, 97},
    {"A typed with Shift", 0x41, "A", Kind::Ordinary, 65, 65},
    {"Ctrl+a types a control code, the key stays a", 0x61, "\x01", Kind::Ordinary, 65, 97},
    {"digit", 0x37, "7", Kind::Ordinary, 55, 55},
    {"e acute (Latin-1 keysym)", 0xE9, "\xC3\xA9", Kind::Ordinary, 0xE9, 0xE9},
    {"euro sign (Unicode keysym)", 0x010020AC, "", Kind::Ordinary, 0x20AC, 0x20AC},
    {"Cyrillic keysym types its text", 0x6C1, "\xD0\xB0", Kind::Ordinary, 0x430, 0x430},
    {"outside the basic plane: nothing", 0x0101F600, "", Kind::None, 0, 0},
    {"Shift alone: nothing", 0xFFE1, "", Kind::None, 0, 0},
    {"Page Down", 0xFF56, "", Kind::KeyOnly, 12, 0},
    {"Page Up", 0xFF55, "", Kind::KeyOnly, 11, 0},
    {"BackSpace", 0xFF08, "\b", Kind::KeyOnly, 8, 0},
    {"Escape", 0xFF1B, "\x1B", Kind::KeyOnly, 27, 0},
    {"Delete", 0xFFFF, "\x7F", Kind::KeyOnly, 127, 0},
    {"Up", 0xFF52, "", Kind::KeyOnly, 30, 0},
    {"Left", 0xFF51, "", Kind::KeyOnly, 28, 0},
    {"Home", 0xFF50, "", Kind::KeyOnly, 1, 0},
    {"End", 0xFF57, "", Kind::KeyOnly, 4, 0},
    {"Insert", 0xFF63, "", Kind::KeyOnly, 5, 0},
    {"F1", 0xFFBE, "", Kind::KeyOnly, 300, 0},
    {"F12", 0xFFC9, "", Kind::KeyOnly, 311, 0},
    {"Print", 0xFF61, "", Kind::KeyOnly, 321, 0},
    {"Help", 0xFF6A, "", Kind::KeyOnly, 114, 0},
    {"Tab", 0xFF09, "\t", Kind::CharacterAndKey, 9, 9},
    {"Shift+Tab", 0xFE20, "", Kind::CharacterAndKey, 9, 9},
    {"Return", 0xFF0D, "\r", Kind::CharacterAndKey, 13, 13},
    {"space", 0x20, " ", Kind::CharacterAndKey, 32, 32},
    {"keypad 0", 0xFFB0, "0", Kind::CharacterAndKey, 256, '0'},
    {"keypad 9", 0xFFB9, "9", Kind::CharacterAndKey, 265, '9'},
    {"keypad Enter", 0xFF8D, "\r", Kind::CharacterAndKey, 13, 13},
    {"keypad *", 0xFFAA, "*", Kind::CharacterAndKey, 266, '*'},
    {"keypad -", 0xFFAD, "-", Kind::CharacterAndKey, 268, '-'},
    {"keypad decimal", 0xFFAE, ".", Kind::CharacterAndKey, 269, '.'},
    {"keypad Page Down with Num Lock off", 0xFF9B, "", Kind::KeyOnly, 12, 0},
};
} // namespace

TEST(YKeyTranslationTest, KeysymsGiveTheFrameworksKeyCodesAndCharacters)
{
    // The expectations do not stop the loop, so one run reports all rows that differ, each by its
    // name.
    for (const KeyCase& c : kKeyCases)
    {
        const YKeyTranslation t = YKeyTranslation::Translate(c.keysym, c.text);
        EXPECT_EQ(t.kind, c.kind) << c.name;
        EXPECT_EQ(t.key, c.key) << c.name;
        EXPECT_EQ(t.character, c.character) << c.name;
    }
}

// Keysym 0x6C1 is one whose character comes from its text, as the Cyrillic row above shows, so
// text that is not exactly one character leaves nothing to type.
TEST(YKeyTranslationTest, BrokenOrLongerTextTypesNoCharacter)
{
    // In order: a lead byte without its continuation, two characters, a lead byte followed by a
    // byte that is no continuation, and a continuation byte alone.
    for (const char* text : {"\xD0", "ab", "\xC3\x28", "\x80"})
        EXPECT_EQ(YKeyTranslation::Translate(0x6C1, text).kind, Kind::None) << text;
}

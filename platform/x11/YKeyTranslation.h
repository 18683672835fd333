// YKeyTranslation: turns an X keysym and its typed text into the framework's key code and character.
#pragma once

#include <cstdint>
#include <string>

// How a key reaches the controls:
// - KeyOnly: only a key message with `key` (arrows, function keys, backspace, escape);
// - CharacterAndKey: a character message with `character` first (on a press without Ctrl or Alt), then
//   the key message with `key` (tab, return, space, the keypad);
// - Ordinary: as CharacterAndKey, with `key` the character, a..z upper-cased;
// - None: nothing (modifier keys alone, keys that type no single UTF-16 unit).
// The translation is the same for every display, so the headless display's scripted keysyms give what
// the X server's would.
struct YKeyTranslation
{
    enum class Kind : int32_t
    {
        None = 0,
        KeyOnly,
        CharacterAndKey,
        Ordinary,
    };

    Kind kind = Kind::None;
    int32_t key = 0;
    // One UTF-16 unit; 0 for KeyOnly and None.
    uint16_t character = 0;

    // The translation of `keysym` (Shift applied, as XLookupString gives it) typing `text` (UTF-8).
    static YKeyTranslation Translate(uint32_t keysym, const std::string& text);
};

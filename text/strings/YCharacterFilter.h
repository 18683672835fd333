// YCharFilter: the character filters of text entries, YString::ApplyFilter and word normalisation.
#pragma once

#include <cstdint>

namespace YCharFilter
{
// Bits of GetKinds: what kinds of characters a filter allows.
enum Kind : uint8_t
{
    KindLetters = 1,
    KindDigits = 2,
    KindSigns = 4,
    KindHexLetters = 8,
    KindOther = 16,
};

// Decides which characters a text may hold. Filters are stateless, never fail and may be used on any
// thread. Every test compares the whole UTF-16 code: no accented or non-ASCII letter is a letter here,
// except for WordFilter.
class Interface
{
public:
    // Whether the character is allowed.
    virtual bool Accept(const char16_t& character) const = 0;
    // The kinds of characters the filter allows (Kind bits), for text-entry controls.
    virtual uint8_t GetKinds() const = 0;

protected:
    constexpr Interface() = default;
    ~Interface() = default;
};

// Every character; kinds 23.
class AllFilter final : public Interface
{
public:
    constexpr AllFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// A-Z, a-z; kinds 1.
class LettersFilter final : public Interface
{
public:
    constexpr LettersFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// A-Z, a-z, 0-9, blank (32), '-', '.'; kinds 7.
class AlphaFilter final : public Interface
{
public:
    constexpr AlphaFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// A-Z, a-z, 0-9; kinds 3.
class AlphaStrictFilter final : public Interface
{
public:
    constexpr AlphaStrictFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// The characters of words in any script: A-Z, a-z, 0-9 and every code from U+00C0 on that is not a
// sign, a combining mark or a private or special code (U+00D7, U+00F7, U+0300-U+036F, U+2000-U+2BFF,
// U+3000-U+303F, U+E000-U+F8FF, U+FE00-U+FE0F, U+FFF0-U+FFFF); surrogates pass, so characters beyond
// U+FFFF stay whole. Kinds 3.
class WordFilter final : public Interface
{
public:
    constexpr WordFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// 0-9, a-f, A-F; kinds 10.
class IntegerHexaFilter final : public Interface
{
public:
    constexpr IntegerHexaFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// 0-9, '-' (anywhere); kinds 2.
class IntegerFilter final : public Interface
{
public:
    constexpr IntegerFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// 0-9, '-', '.'; kinds 6.
class FloatFilter final : public Interface
{
public:
    constexpr FloatFilter() = default;
    bool Accept(const char16_t& character) const override;
    uint8_t GetKinds() const override;
};

// The shared instances, one per filter for the whole process (constant-initialised, so usable from any
// static initialiser). Pass them by pointer or reference.
extern const AllFilter gAll;
extern const LettersFilter gLetters;
extern const AlphaFilter gAlpha;
extern const AlphaStrictFilter gAlphaStrict;
extern const WordFilter gWord;
extern const IntegerHexaFilter gIntegerHexa;
extern const IntegerFilter gInteger;
extern const FloatFilter gFloat;
} // namespace YCharFilter

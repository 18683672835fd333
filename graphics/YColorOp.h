// YColorOp: the drawing operation of every primitive, with its names and parser.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Expands M(Name) once for each drawing operation 1 to 16, in value order: the list that instantiates
// the primitive families and builds the value-to-instance table.
#define Y_FOR_EACH_COLOR_OP(M)                                                                               \
    M(Alphablend)                                                                                            \
    M(Modulate)                                                                                              \
    M(Copy)                                                                                                  \
    M(Overlay)                                                                                               \
    M(Color)                                                                                                 \
    M(Invert)                                                                                                \
    M(Add)                                                                                                   \
    M(Subtract)                                                                                              \
    M(Lighten)                                                                                               \
    M(Darken)                                                                                                \
    M(Difference)                                                                                            \
    M(IncContrast)                                                                                           \
    M(DecContrast)                                                                                           \
    M(LightenByContrast)                                                                                     \
    M(DarkenByContrast)                                                                                      \
    M(AddAndOverflow)

// What a drawing primitive does to each pixel it touches (the rules are YPixelOp). A signed 32-bit value;
// 0 `None` and every value outside 1 to 16 draw nothing. Converts to and from its Value, so it switches
// and compares like an enumeration; primitives take the Value as their template argument.
class YColorOp
{
public:
    enum Value : int32_t
    {
        None = 0,
        Alphablend = 1,
        Modulate = 2,
        Copy = 3,
        Overlay = 4,
        Color = 5,
        Invert = 6,
        Add = 7,
        Subtract = 8,
        Lighten = 9,
        Darken = 10,
        Difference = 11,
        IncContrast = 12,
        DecContrast = 13,
        LightenByContrast = 14,
        DarkenByContrast = 15,
        AddAndOverflow = 16,
    };

    constexpr YColorOp(Value value = None)
        : m_value(value)
    {
    }
    // Any 32-bit value, also one outside the names (it then draws nothing).
    constexpr explicit YColorOp(int32_t value)
        : m_value(Value(value))
    {
    }
    constexpr operator Value() const { return m_value; }

    // True for the operations that have a pixel rule, 1 to 16.
    constexpr bool IsDrawing() const { return m_value >= Alphablend && m_value <= AddAndOverflow; }

    // The name of the value ("None" ... "AddAndOverflow", the text form of styles); the empty text
    // outside 0 to 16.
    YString GetName() const;

    // The value of a name, compared without regard to case or accents; the empty text gives Alphablend.
    // Another text throws YException "Invalid YColorOp identifier to parse ({0})." (code 0) with the
    // text in {0}.
    static YColorOp Parse(const YString& text);

private:
    Value m_value;
};

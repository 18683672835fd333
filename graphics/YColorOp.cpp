// YColorOp: the operation names and their parser.
#include "graphics/YColorOp.h"

#include "core/YException.h"
#include "core/containers/YEnumNameDictionary.h"

namespace
{
// The position of a name is the value of its operation, None at 0 to AddAndOverflow at 16: GetName
// indexes the table with the value and Parse turns the found position back into one, so the order
// must follow YColorOp::Value.
const char* const kNames[] = {"None",
                              "Alphablend",
                              "Modulate",
                              "Copy",
                              "Overlay",
                              "Color",
                              "Invert",
                              "Add",
                              "Subtract",
                              "Lighten",
                              "Darken",
                              "Difference",
                              "IncContrast",
                              "DecContrast",
                              "LightenByContrast",
                              "DarkenByContrast",
                              "AddAndOverflow"};
constexpr int kNameCount = int(sizeof(kNames) / sizeof(kNames[0]));
} // namespace

YString YColorOp::GetName() const
{
    // A YColorOp can hold any 32-bit integer, so both ends are tested before indexing; 17 or -1
    // gives the empty text.
    if (m_value < 0 || m_value >= kNameCount)
        return YString();
    return YString(kNames[m_value]);
}

YColorOp YColorOp::Parse(const YString& text)
{
    if (text.IsEmpty())
        return Alphablend;
    // Built at the first non-empty text and shared by all later calls.
    static const YEnumNameDictionary dictionary(kNames, kNameCount);
    const int value = dictionary.Find(text);
    if (value < 0)
        YThrowFormatted("Invalid YColorOp identifier to parse ({0}).", YException::CodeGeneral, text);
    return YColorOp(int32_t(value));
}

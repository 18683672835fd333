// YValueNumber: ranges, texts, positions and storage of the numeric values.
#include "values/YValueNumber.h"

#include "core/YException.h"
#include "text/strings/YStringFormatter.h"
#include "text/strings/YStringScanner.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
// A double converted to the integral or floating type N; integers saturate and NaN gives 0.
template <typename N>
N ConvertNumber(double value)
{
    // NaN has to be sorted out first: it fails both limit comparisons and would reach the cast,
    // which is undefined for it. The upper limit uses >= because the largest 64-bit integer rounds
    // up to 2^63 as a double, a value the type itself cannot hold. For a short, 40000 becomes
    // 32767.
    if constexpr (std::is_integral_v<N>)
    {
        if (std::isnan(value))
            return 0;
        if (value <= double(std::numeric_limits<N>::min()))
            return std::numeric_limits<N>::min();
        if (value >= double(std::numeric_limits<N>::max()))
            return std::numeric_limits<N>::max();
        return static_cast<N>(value);
    }
    else
        return static_cast<N>(value);
}
} // namespace

template <typename T, typename U, int I, int M>
YValueNumber<T, U, I, M>::YValueNumber(const YValueRef<T>& record, T minimum, T maximum)
    : m_minimum(minimum)
    , m_maximum(maximum)
    , m_smallIncrement(1)
    , m_largeIncrement(10)
    , m_default(0)
    , m_format("{0}")
{
    // Binding comes first because Validate reads and writes through the bound variable.
    m_binding.Bind(record);
    YValueNumber::Validate();
    // The default is the clamped content, so SetToDefault never leaves the range.
    m_default = *m_binding.variable;
    // Computed in double, so a range such as INT_MIN..INT_MAX does not overflow.
    const double span = double(maximum) - double(minimum);
    if constexpr (kInteger)
    {
        // A range of 0..11000 gives 5.5, cut to a small increment of 5 and a large one of 50;
        // 0..100 gives 0.05, cut to 0 and raised to 1, with 10 as the large increment.
        const double small = std::trunc(span * 0.0005);
        m_smallIncrement = small > 1.0 ? ConvertNumber<T>(small) : T(1);
        m_largeIncrement = ConvertNumber<T>(10.0 * double(m_smallIncrement));
    }
    else
    {
        const double small = span * 0.0005;
        // A range of 0..100 gives 0.05 and 0.5; an empty or reversed range gives 1 and 10.
        m_smallIncrement = small > 0.0 ? T(small) : T(1);
        m_largeIncrement = T(10.0 * double(m_smallIncrement));
    }
}

template <typename T, typename U, int I, int M>
T YValueNumber<T, U, I, M>::ToStorage(double value)
{
    return ConvertNumber<T>(value);
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::ReadNumber(const YString& text, U& value)
{
    if constexpr (kInteger)
    {
        // `used` tells how many characters the conversion consumed. Requiring more than the
        // leading minus refuses an empty text, a text without digits and a lone "-", none of which
        // could be told from a real 0 by the result alone.
        int used = 0;
        const int64_t read = text.ToInteger(10, &used);
        const int signs = text.GetLength() > 0 && text[0] == u'-' ? 1 : 0;
        if (used <= signs)
            return false;
        // The conversion through double serves to saturate: 3000000000 read for an int gives
        // 2147483647. Doubles are exact only up to 2^53, so a number strictly inside the limits is
        // then taken directly from the integer.
        value = ConvertNumber<U>(double(read));
        if (read > int64_t(std::numeric_limits<U>::min()) && read < int64_t(std::numeric_limits<U>::max()))
            value = static_cast<U>(read);
        return true;
    }
    else
    {
        if (!YValueTextStartsWithNumber(text))
            return false;
        value = static_cast<U>(text.ToDouble());
        return true;
    }
}

// The variable, default and increments stay as they are; a variable outside the new range is
// clamped by the next Validate, which SetCommon also runs.
template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::SetRange(T minimum, T maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::SetIncrements(T smallIncrement, T largeIncrement)
{
    m_smallIncrement = smallIncrement;
    m_largeIncrement = largeIncrement;
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::SetCommon(U value, bool answerStored)
{
    // Kept for the second kind of answer. With a range of 0..100 and the variable at 100, setting
    // 101 stores 101 and Validate restores 100: `stored` is true, yet nothing differs from before.
    const T before = *m_binding.variable;
    const T target = ToStorage(double(value));
    m_binding.assigned = 1;
    bool stored = false;
    // Written as a negated equality, the test also holds for a NaN in the variable, which is
    // therefore replaced.
    if (!(*m_binding.variable == target))
    {
        *m_binding.variable = target;
        stored = true;
    }
    Validate();
    if (answerStored)
        return stored;
    const T after = *m_binding.variable;
    return !(after == before);
}

template <typename T, typename U, int I, int M>
YString YValueNumber<T, U, I, M>::GetValueText()
{
    if constexpr (kInteger)
        return YString::FromInteger(int64_t(*m_binding.variable));
    else
        return YString::FromPrintf("%.06f", double(*m_binding.variable));
}

// Neither the assigned flag nor the range is touched here, and an unreadable text leaves the
// variable unchanged.
template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::SetValueText(const YString& text)
{
    U value;
    if (ReadNumber(text, value))
        *m_binding.variable = ToStorage(double(value));
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::SetToDefault()
{
    // Passing through SetCommon clamps a default that SetDefault or LoadFromXml put outside the
    // range: 150 in 0..100 ends as 100.
    return SetCommon(U(m_default), true);
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::Store(YXmlItem& item)
{
    // The number is written without m_format, so changing the display format does not change what
    // Restore has to read.
    if constexpr (kInteger)
        item.SetAttributeInt64(GetName(), int64_t(*m_binding.variable));
    else if constexpr (std::is_same_v<T, float>)
        item.SetAttributeFloat(GetName(), *m_binding.variable);
    else
        item.SetAttribute(GetName(), double(*m_binding.variable));
    return true;
}

template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::Restore(YXmlItem& item)
{
    if (!item.HasAttribute(GetName()))
    {
        // This path marks the value assigned as well, because SetCommon sets the flag even when
        // the variable already equals the default.
        SetToDefault();
        return;
    }
    const YStringScanner scanner("{0}", item.GetAttribute());
    U value;
    if (scanner.GetFound() != 1 || !ReadNumber(scanner.GetPiece(0), value))
        return;
    *m_binding.variable = ToStorage(double(value));
    m_binding.assigned = 1;
    // Stored texts come from outside: clamp before anything reads the variable.
    Validate();
}

template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::LoadFromXml(YXmlItem& item)
{
    YValue::LoadFromXml(item);
    // A description's numbers read as the loader reads every number: leading digits only, 0 for a text
    // without them, so that a value that does not parse does not stop or skew the rest of the element.
    const auto read = [&item](const char* name, U& value)
    {
        // GetAttribute takes no name, so it relies on this look-up having just been made. A
        // missing attribute answers false and leaves `value` unset, which is why each use below
        // sits behind a true answer.
        if (!item.HasAttribute(name))
            return false;
        const YString text = item.GetAttribute();
        if (!ReadNumber(text, value))
            value = U(0);
        return true;
    };
    U value;
    if (read("min", value))
        m_minimum = ToStorage(double(value));
    if (read("max", value))
        m_maximum = ToStorage(double(value));
    bool hasDefault = false;
    // "default" is handled before "value" because it also writes the variable, which "value" then
    // overrides. With default 5 and value 8 the variable is 8 and the default 5; with value 8
    // alone both are 8.
    if (read("default", value))
    {
        m_default = ToStorage(double(value));
        *m_binding.variable = m_default;
        m_binding.assigned = 1;
        hasDefault = true;
    }
    if (read("value", value))
    {
        *m_binding.variable = ToStorage(double(value));
        if (!hasDefault)
            m_default = *m_binding.variable;
    }
    if (read("inc", value))
        m_smallIncrement = ToStorage(double(value));
    // Without "maxinc" the large increment is raised to at least the small one, since StepBy caps
    // its step there: an "inc" of 20 against a large increment of 10 would otherwise still step by
    // 10.
    if (read("maxinc", value))
        m_largeIncrement = ToStorage(double(value));
    else
        m_largeIncrement = std::max(m_largeIncrement, m_smallIncrement);
    if (item.HasAttribute("format"))
        m_format = item.GetAttribute();
}

template <typename T, typename U, int I, int M>
const YCharFilter::Interface& YValueNumber<T, U, I, M>::GetCharacterFilter()
{
    if constexpr (kInteger)
        return YCharFilter::gInteger;
    else
        return YCharFilter::gFloat;
}

template <typename T, typename U, int I, int M>
YString YValueNumber<T, U, I, M>::FormatNumber(U value) const
{
    try
    {
        YStringFormatter formatter(m_format);
        if constexpr (kInteger)
            formatter.AppendInteger(int64_t(value));
        else
            formatter.AppendDouble(double(value));
        return formatter.GetResult();
    }
    catch (const YException&)
    {
        // A broken format (from a control description or a translation) shows nothing.
        return YString();
    }
}

template <typename T, typename U, int I, int M>
YString YValueNumber<T, U, I, M>::FormatText()
{
    return FormatNumber(U(*m_binding.variable));
}

// Integers round the offset from the minimum, not the final number: in 10..20, x = 0.25 gives 10 +
// trunc(2.5 + 0.5) = 13. Position x is not limited here; SetValue01 leaves that to Validate, while
// GetContentFrom01 shows the number as computed.
template <typename T, typename U, int I, int M>
U YValueNumber<T, U, I, M>::ValueAt01(double x) const
{
    const double minimum = double(m_minimum);
    const double span = double(m_maximum) - minimum;
    if constexpr (kInteger)
        return ConvertNumber<U>(minimum + std::trunc(span * x + 0.5));
    else
        return static_cast<U>(minimum + span * x);
}

template <typename T, typename U, int I, int M>
YContent YValueNumber<T, U, I, M>::GetContentFrom01(double x)
{
    return YContent::FromText(FormatNumber(ValueAt01(x)));
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::ParseText(const YString& text)
{
    // The format can be replaced from a control description, so a pattern that throws counts as
    // text that does not match: the answer is false and the variable stays.
    try
    {
        const YStringScanner scanner(m_format, text);
        U value;
        if (scanner.GetFound() != 1 || !ReadNumber(scanner.GetPiece(0), value))
            return false;
        return SetCommon(value, false);
    }
    catch (const YException&)
    {
        return false;
    }
}

template <typename T, typename U, int I, int M>
void YValueNumber<T, U, I, M>::Validate()
{
    T& variable = *m_binding.variable;
    // NaN compares false with both limits and would pass the checks below unnoticed.
    if constexpr (!kInteger)
    {
        if (std::isnan(variable))
        {
            variable = m_minimum;
            m_binding.assigned = 1;
        }
    }
    // The maximum is applied before the minimum, which lets the minimum win in a reversed range:
    // with minimum 10 and maximum 5, a 7 becomes 5 and then 10. The assigned flag is set only when
    // something was corrected.
    if (variable > m_maximum)
    {
        variable = m_maximum;
        m_binding.assigned = 1;
    }
    if (m_minimum > variable)
    {
        variable = m_minimum;
        m_binding.assigned = 1;
    }
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::StepBy(int steps, int acceleration)
{
    // Each unit of acceleration doubles the step until the large increment caps it: with
    // increments 5 and 50, acceleration 2 steps by 20, and acceleration 4 by 50 instead of 80. For
    // integers a negative acceleration truncates the factor to 0, so the value does not move.
    double step;
    if constexpr (kInteger)
        step = std::trunc(std::ldexp(1.0, acceleration)) * double(m_smallIncrement);
    else
        step = double(m_smallIncrement) * std::ldexp(1.0, acceleration);
    step = std::min(double(m_largeIncrement), step);
    return SetCommon(static_cast<U>(double(*m_binding.variable) + double(steps) * step), false);
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::MoveBy(int amount)
{
    if constexpr (M != 0)
    {
        const double position = std::clamp(GetValue01() + double(amount) * 0.001, 0.0, 1.0);
        // SetValue01 answers whether a store happened, so the change is judged by comparing the
        // variable itself.
        const T before = *m_binding.variable;
        SetValue01(position);
        return !(*m_binding.variable == before);
    }
    else if constexpr (kInteger)
    {
        // Four units of movement make one increment, but any movement counts for at least one:
        // amounts 1 to 7 give one step, 8 gives two and -20 gives minus five. The sign is 0 for
        // amount 0, which cancels the minimum of one.
        const int sign = (amount > 0) - (amount < 0);
        const double steps = double(std::max(1, std::abs(amount) / 4) * sign);
        return SetCommon(ConvertNumber<U>(double(*m_binding.variable) + steps * double(m_smallIncrement)),
                         false);
    }
    else
        return SetCommon(
            static_cast<U>(double(*m_binding.variable) + double(amount) * double(m_smallIncrement)), false);
}

template <typename T, typename U, int I, int M>
double YValueNumber<T, U, I, M>::GetValue01()
{
    // With a range of 0..200, a value of 50 sits at 0.25. A variable outside the range, possible
    // after SetRange or Rebind, answers the nearer end.
    const double span = double(m_maximum) - double(m_minimum);
    const double position = (double(*m_binding.variable) - double(m_minimum)) / span;
    // An empty range, an infinite range or a NaN value all answer 0, never NaN.
    if (span == 0.0 || !(position > 0.0))
        return 0.0;
    return position > 1.0 ? 1.0 : position;
}

template <typename T, typename U, int I, int M>
bool YValueNumber<T, U, I, M>::SetValue01(double x)
{
    // NaN is taken as the start of the range. Other positions outside 0..1 are clamped after the
    // store: x = 2 in 0..100 writes 200, which Validate lowers to 100.
    if (std::isnan(x))
        x = 0.0;
    return SetCommon(ValueAt01(x), true);
}

template <typename T, typename U, int I, int M>
int YValueNumber<T, U, I, M>::GetItemCount()
{
    if constexpr (kInteger)
    {
        // Both ends count, so 1..10 has 10 items. The sum is made in double because the full int
        // range has 4294967296 items, more than an int holds; such counts answer the largest int.
        const double count = double(m_maximum) - double(m_minimum) + 1.0;
        if (!(count > 0.0))
            return 0;
        return count >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                : int(count);
    }
    else
        return 0;
}

// The member bodies live in this source file, so other sources can link only the combinations
// instantiated here. A new one needs a line here and a matching extern line in the header.
template class YValueNumber<double, double, 0, 0>;
template class YValueNumber<double, double, 0, 1>;
template class YValueNumber<float, double, 0, 0>;
template class YValueNumber<int, int, 1, 0>;
template class YValueNumber<short, int, 1, 0>;
template class YValueNumber<long long, long long, 1, 0>;

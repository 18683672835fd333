// YValueNumber: the numeric value template bound to a number of a given storage type.
#pragma once

#include "values/YValue.h"
#include "values/YValueRef.h"

#include <cstdint>

// A number of storage type T, computed in type U (integer values when TInteger is 1), with a range,
// a small and a large increment, a default and a format text ("{0}" after construction). With TMoveIn01
// set, MoveBy moves the 0..1 position by 0.001 per increment instead of the value by the increment.
//
// Construction binds the record, runs Validate (which clamps the variable into min..max and mends NaN
// to the minimum), takes the clamped value as the default and sets the increments: (max - min) * 0.0005
// (1 when not positive) and ten times that; integers truncate the small increment and raise it to 1.
//
// Instantiated for <double, double, 0, 0>, <double, double, 0, 1>, <float, double, 0, 0>,
// <int, int, 1, 0>, <short, int, 1, 0> and <long long, long long, 1, 0>.
template <typename T, typename U, int TInteger, int TMoveIn01>
class YValueNumber : public YValue
{
public:
    static constexpr bool kInteger = TInteger != 0;

    YValueNumber(const YValueRef<T>& record, T minimum, T maximum);

    // Storage text: "%.06f" for floating-point values, decimal for integers.
    YString GetValueText() override;
    // Reads a storage text (C conversion, or base 10) without validation.
    void SetValueText(const YString& text) override;
    bool SetToDefault() override;
    // Writes the number directly: doubles with 12 significant digits, floats "%.06f", integers decimal.
    bool Store(YXmlItem& item) override;
    // Reads the attribute through the pattern "{0}"; exactly one number read is stored and clamped into
    // the range; unreadable text leaves the value; a missing attribute sets the default.
    void Restore(YXmlItem& item) override;
    // Reads "id", "min", "max", "default", "value", "inc", "maxinc" and "format"; no Validate.
    void LoadFromXml(YXmlItem& item) override;
    const YCharFilter::Interface& GetCharacterFilter() override;
    // The format text with the number as argument 0 (empty when the format is broken).
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    // Matches the typed text against the format text; exactly one number read is set.
    bool ParseText(const YString& text) override;
    // Clamps into min..max (with min > max the minimum wins); NaN becomes the minimum.
    void Validate() override;
    bool StepBy(int steps, int acceleration) override;
    bool MoveBy(int amount) override;
    // (value - min) / (max - min) clamped to 0..1; 0 for an empty range or a value that is no number.
    double GetValue01() override;
    bool SetValue01(double x) override;
    // 0 for floating-point values; max - min + 1 for integers (0 when negative).
    int GetItemCount() override;

    // Binds another variable (no clamping, no change report): a window showing the current record.
    void Rebind(const YValueRef<T>& record) { m_binding.Bind(record); }
    T GetValue() const { return *m_binding.variable; }
    T* GetVariable() const { return m_binding.variable; }
    bool IsAssigned() const { return m_binding.assigned != 0; }
    T GetMinimum() const { return m_minimum; }
    T GetMaximum() const { return m_maximum; }
    T GetSmallIncrement() const { return m_smallIncrement; }
    T GetLargeIncrement() const { return m_largeIncrement; }
    T GetDefault() const { return m_default; }
    const YString& GetFormat() const { return m_format; }
    void SetRange(T minimum, T maximum);
    void SetIncrements(T smallIncrement, T largeIncrement);
    void SetDefault(T value) { m_default = value; }
    void SetFormat(const YString& format) { m_format = format; }

protected:
    // The common set step: assigned flag, store when different, Validate. Answers whether the store
    // happened (`answerStored`) or whether the variable now differs from before.
    bool SetCommon(U value, bool answerStored);
    // A U converted to T: integers saturate (NaN gives 0).
    static T ToStorage(double value);
    // The number position x stands for: min + (max - min) * x (integers: + trunc(... + 0.5)).
    U ValueAt01(double x) const;
    // The format text filled with `value`.
    YString FormatNumber(U value) const;
    // Reads a number of this type from a text (C conversion or base 10); false when it holds none.
    static bool ReadNumber(const YString& text, U& value);

    YValueBinding<T> m_binding;
    T m_minimum;
    T m_maximum;
    T m_smallIncrement;
    T m_largeIncrement;
    T m_default;
    YString m_format;
};

using YValueDouble = YValueNumber<double, double, 0, 0>;
using YValueInt = YValueNumber<int, int, 1, 0>;

extern template class YValueNumber<double, double, 0, 0>;
extern template class YValueNumber<double, double, 0, 1>;
extern template class YValueNumber<float, double, 0, 0>;
extern template class YValueNumber<int, int, 1, 0>;
extern template class YValueNumber<short, int, 1, 0>;
extern template class YValueNumber<long long, long long, 1, 0>;

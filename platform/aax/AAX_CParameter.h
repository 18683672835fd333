// Parameters of the AAX kit: the parameter interface, AAX_CParameter for float and bool values, and the
// taper and display delegates that map and show their values.
#pragma once

#include "platform/aax/AAX.h"
#include "platform/aax/AAX_IHost.h"
#include "platform/aax/AAX_IString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

// Real value <-> normalised value 0 ... 1.
template <typename T>
class AAX_ITaperDelegate
{
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual AAX_ITaperDelegate* Clone() const = 0;
    virtual T ConstrainRealValue(T value) const = 0;
    virtual T NormalizedToReal(double normalized) const = 0;
    virtual double RealToNormalized(T value) const = 0;
};

// Linear between a minimum and a maximum; RealPrecision above 0 rounds real values to its reciprocal.
template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate(T minimum, T maximum)
        : mMinimum(minimum)
        , mMaximum(maximum)
    {
    }
    AAX_ITaperDelegate<T>* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T ConstrainRealValue(T value) const override
    {
        if (RealPrecision > 0)
            value = T(std::round(double(value) * RealPrecision) / RealPrecision);
        return std::clamp(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
    }
    T NormalizedToReal(double normalized) const override
    {
        return ConstrainRealValue(
            T(double(mMinimum) + std::clamp(normalized, 0.0, 1.0) * double(mMaximum - mMinimum)));
    }
    double RealToNormalized(T value) const override
    {
        if (mMaximum == mMinimum)
            return 0.0;
        return std::clamp(double(ConstrainRealValue(value) - mMinimum) / double(mMaximum - mMinimum), 0.0,
                          1.0);
    }

private:
    T mMinimum;
    T mMaximum;
};

// Two states: normalised values of 0.5 and above are true.
template <typename T>
class AAX_CBinaryTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_ITaperDelegate<T>* Clone() const override { return new AAX_CBinaryTaperDelegate(*this); }
    T ConstrainRealValue(T value) const override { return value; }
    T NormalizedToReal(double normalized) const override { return T(normalized >= 0.5); }
    double RealToNormalized(T value) const override { return value ? 1.0 : 0.0; }
};

// The text of a real value, at most `maxChars` characters.
template <typename T>
class AAX_IDisplayDelegate
{
public:
    virtual ~AAX_IDisplayDelegate() = default;
    virtual AAX_IDisplayDelegate* Clone() const = 0;
    virtual bool ValueToString(T value, int32_t maxChars, AAX_IString* text) const = 0;
};

// A number with `Precision` digits after the point, and `SpaceAfter` blanks after it.
template <typename T, uint32_t Precision = 2, uint32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_IDisplayDelegate<T>* Clone() const override { return new AAX_CNumberDisplayDelegate(*this); }
    bool ValueToString(T value, int32_t maxChars, AAX_IString* text) const override
    {
        if (text == nullptr)
            return false;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f%*s", int(Precision), double(value), int(SpaceAfter), "");
        std::string result(buffer);
        if (maxChars >= 0 && result.size() > size_t(maxChars))
            result.resize(size_t(maxChars));
        text->Set(result.c_str());
        return true;
    }
};

// One text for false and one for true.
template <typename T>
class AAX_CBinaryDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText)
        : mFalseText(falseText)
        , mTrueText(trueText)
    {
    }
    AAX_IDisplayDelegate<T>* Clone() const override { return new AAX_CBinaryDisplayDelegate(*this); }
    bool ValueToString(T value, int32_t maxChars, AAX_IString* text) const override
    {
        if (text == nullptr)
            return false;
        std::string result = value ? mTrueText : mFalseText;
        if (maxChars >= 0 && result.size() > size_t(maxChars))
            result.resize(size_t(maxChars));
        text->Set(result.c_str());
        return true;
    }

private:
    std::string mFalseText;
    std::string mTrueText;
};

// A parameter as the effect-parameters base and its host see it. Values cross as normalised values.
// SetNormalizedValue goes through the host's automation delegate when the parameter has one (the host
// confirms with UpdateNormalizedValue); UpdateNormalizedValue and the SetValueWith operations change the
// value at once.
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;
    virtual const char* Identifier() const = 0;
    virtual const char* Name() const = 0;
    virtual bool Automatable() const = 0;
    virtual int32_t GetNumberOfSteps() const = 0;
    virtual void SetNumberOfSteps(int32_t steps) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual void SetType(AAX_EParameterType type) = 0;
    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedValue(double normalized) = 0;
    virtual void UpdateNormalizedValue(double normalized) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    // The text of the current value / of a normalised value, at most `maxChars` characters.
    virtual bool GetValueString(int32_t maxChars, AAX_IString* text) const = 0;
    virtual bool GetStringFromNormalizedValue(double normalized, int32_t maxChars,
                                              AAX_IString* text) const = 0;
    // False when the parameter's type is not the argument's.
    virtual bool SetValueWithFloat(float value) = 0;
    virtual bool SetValueWithBool(bool value) = 0;
    // The value as a 4-byte packet for the algorithm: a float, or 0 / 1 as a 32-bit integer.
    virtual void GetPacket(uint8_t packet[4]) const = 0;
    virtual void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) = 0;
};

template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    AAX_CParameter(const char* identifier, const char* name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                   bool automatable)
        : mIdentifier(identifier)
        , mName(name)
        , mTaper(taper.Clone())
        , mDisplay(display.Clone())
        , mDefault(taper.ConstrainRealValue(defaultValue))
        , mValue(mDefault)
        , mAutomatable(automatable)
    {
    }

    const char* Identifier() const override { return mIdentifier.c_str(); }
    const char* Name() const override { return mName.c_str(); }
    bool Automatable() const override { return mAutomatable; }
    int32_t GetNumberOfSteps() const override { return mSteps; }
    void SetNumberOfSteps(int32_t steps) override { mSteps = steps; }
    AAX_EParameterType GetType() const override { return mType; }
    void SetType(AAX_EParameterType type) override { mType = type; }
    double GetNormalizedValue() const override { return mTaper->RealToNormalized(mValue); }
    void SetNormalizedValue(double normalized) override
    {
        if (mAutomation != nullptr)
            mAutomation->PostSetValueRequest(Identifier(), normalized);
        else
            UpdateNormalizedValue(normalized);
    }
    void UpdateNormalizedValue(double normalized) override { mValue = mTaper->NormalizedToReal(normalized); }
    double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefault); }
    bool GetValueString(int32_t maxChars, AAX_IString* text) const override
    {
        return mDisplay->ValueToString(mValue, maxChars, text);
    }
    bool GetStringFromNormalizedValue(double normalized, int32_t maxChars, AAX_IString* text) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(normalized), maxChars, text);
    }
    bool SetValueWithFloat(float value) override
    {
        if constexpr (std::is_same_v<T, float>)
        {
            mValue = mTaper->ConstrainRealValue(value);
            return true;
        }
        return false;
    }
    bool SetValueWithBool(bool value) override
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            mValue = value;
            return true;
        }
        return false;
    }
    void GetPacket(uint8_t packet[4]) const override
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            const int32_t word = mValue ? 1 : 0;
            std::memcpy(packet, &word, 4);
        }
        else
        {
            const float word = float(mValue);
            std::memcpy(packet, &word, 4);
        }
    }
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override { mAutomation = delegate; }
    T GetValue() const { return mValue; }

private:
    std::string mIdentifier;
    std::string mName;
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
    T mDefault;
    T mValue;
    bool mAutomatable;
    int32_t mSteps = 128;
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_IAutomationDelegate* mAutomation = nullptr;
};

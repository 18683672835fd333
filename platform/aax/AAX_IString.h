// AAX_IString and AAX_CString of the AAX kit: the text record through which a plug-in answers texts.
#pragma once

#include <cstdint>
#include <string>

// A text the caller owns and the callee fills (8-bit, UTF-8 in this system).
class AAX_IString
{
public:
    virtual ~AAX_IString() = default;
    virtual uint32_t Length() const = 0;
    virtual const char* Get() const = 0;
    // Replaces the text; null empties it.
    virtual void Set(const char* text) = 0;
};

class AAX_CString : public AAX_IString
{
public:
    AAX_CString() = default;
    explicit AAX_CString(const char* text) { Set(text); }

    uint32_t Length() const override { return uint32_t(mText.size()); }
    const char* Get() const override { return mText.c_str(); }
    void Set(const char* text) override { mText = text == nullptr ? std::string() : std::string(text); }
    const std::string& StdString() const { return mText; }

private:
    std::string mText;
};

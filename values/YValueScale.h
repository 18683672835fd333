// YValueScaleSqr, YValueScalePower: wrappers that change only the 0..1 mapping of another value.
#pragma once

#include "values/YValue.h"

#include <memory>

// Passes every operation to the inner value except the position: GetValue01 is the square root of the
// inner position, SetValue01 and GetContentFrom01 square theirs, and MoveBy moves the own position by
// 0.001 per step. Texts reach the inner value's GetText and SetText (its text hook applies); storage
// goes under the inner value's name. Owns the inner value when told so.
class YValueScaleSqr : public YValue
{
public:
    YValueScaleSqr(YValue* inner, bool ownsInner);
    ~YValueScaleSqr() override;

    YString GetValueText() override;
    void SetValueText(const YString& text) override;
    bool SetToDefault() override;
    bool Store(YXmlItem& item) override;
    void Restore(YXmlItem& item) override;
    void LoadFromXml(YXmlItem& item) override;
    const YCharFilter::Interface& GetCharacterFilter() override;
    YString GetText() override;
    YString FormatText() override;
    YContent GetContent() override;
    YContent GetContentFrom01(double x) override;
    bool SetText(const YString& text) override;
    bool ParseText(const YString& text) override;
    // Adds nothing.
    void AddTextEditorExtension(YControl* parent) override;
    void Validate() override;
    bool StepBy(int steps, int acceleration) override;
    bool MoveBy(int amount) override;
    double GetValue01() override;
    bool SetValue01(double x) override;
    int GetItemCount() override;
    YContent GetItemContent(int index) override;
    bool SetItem(int index) override;

    YValue* GetInner() const { return m_inner; }

protected:
    // Inner position of an own position, and back.
    virtual double ToInner(double x) const { return x * x; }
    virtual double FromInner(double x) const;

    YValue* m_inner;
    // The inner value when it is owned.
    std::unique_ptr<YValue> m_ownedInner;
};

// The same with the power N (only 4 is used): positions are the inner's N-th root.
template <int N>
class YValueScalePower : public YValueScaleSqr
{
    static_assert(N == 4, "only the fourth power is provided");

public:
    using YValueScaleSqr::YValueScaleSqr;

protected:
    double ToInner(double x) const override
    {
        const double square = x * x;
        return square * square;
    }
    double FromInner(double x) const override;
};

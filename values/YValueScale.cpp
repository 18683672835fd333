// YValueScaleSqr, YValueScalePower: square and fourth-power position wrappers of a value.
#include "values/YValueScale.h"

#include <algorithm>
#include <cmath>

// Makes a value move on a curved 0..1 scale while everything else about it stays as it was. Texts,
// storage, validation and items go straight to the inner value; only positions are converted, by
// ToInner on the way in and FromInner on the way out. Both are virtual, so the fourth-power
// variant reuses every method here. The wrapper holds no value of its own, and m_inner must stay
// valid for its whole life, owned or not.
YValueScaleSqr::YValueScaleSqr(YValue* inner, bool ownsInner)
    : m_inner(inner)
    , m_ownedInner(ownsInner ? inner : nullptr)
{
}

YValueScaleSqr::~YValueScaleSqr() = default;

double YValueScaleSqr::FromInner(double x) const
{
    // An inner position of 0.25 shows as 0.5. The test also turns a negative or NaN position into
    // 0.
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

// This specialization must stand before the explicit instantiation below, which would otherwise
// need a general definition.
template <>
double YValueScalePower<4>::FromInner(double x) const
{
    return x > 0.0 ? std::sqrt(std::sqrt(x)) : 0.0;
}

template class YValueScalePower<4>;

YString YValueScaleSqr::GetValueText()
{
    return m_inner->GetValueText();
}

void YValueScaleSqr::SetValueText(const YString& text)
{
    m_inner->SetValueText(text);
}

bool YValueScaleSqr::SetToDefault()
{
    return m_inner->SetToDefault();
}

bool YValueScaleSqr::Store(YXmlItem& item)
{
    return m_inner->Store(item);
}

void YValueScaleSqr::Restore(YXmlItem& item)
{
    m_inner->Restore(item);
}

void YValueScaleSqr::LoadFromXml(YXmlItem& item)
{
    m_inner->LoadFromXml(item);
}

const YCharFilter::Interface& YValueScaleSqr::GetCharacterFilter()
{
    return m_inner->GetCharacterFilter();
}

YString YValueScaleSqr::GetText()
{
    return m_inner->GetText();
}

YString YValueScaleSqr::FormatText()
{
    return m_inner->GetText();
}

YContent YValueScaleSqr::GetContent()
{
    return m_inner->GetContent();
}

YContent YValueScaleSqr::GetContentFrom01(double x)
{
    return m_inner->GetContentFrom01(ToInner(x));
}

bool YValueScaleSqr::SetText(const YString& text)
{
    return m_inner->SetText(text);
}

bool YValueScaleSqr::ParseText(const YString& text)
{
    return m_inner->SetText(text);
}

void YValueScaleSqr::AddTextEditorExtension(YControl*)
{
}

void YValueScaleSqr::Validate()
{
    m_inner->Validate();
}

bool YValueScaleSqr::StepBy(int steps, int acceleration)
{
    return m_inner->StepBy(steps, acceleration);
}

bool YValueScaleSqr::MoveBy(int amount)
{
    // The step is taken on the own scale: with the inner value at 0.25, an amount of 100 goes from
    // 0.5 to 0.6 and stores 0.36.
    return SetValue01(std::clamp(GetValue01() + double(amount) * 0.001, 0.0, 1.0));
}

double YValueScaleSqr::GetValue01()
{
    return FromInner(m_inner->GetValue01());
}

bool YValueScaleSqr::SetValue01(double x)
{
    return m_inner->SetValue01(ToInner(x));
}

int YValueScaleSqr::GetItemCount()
{
    return m_inner->GetItemCount();
}

YContent YValueScaleSqr::GetItemContent(int index)
{
    return m_inner->GetItemContent(index);
}

bool YValueScaleSqr::SetItem(int index)
{
    return m_inner->SetItem(index);
}

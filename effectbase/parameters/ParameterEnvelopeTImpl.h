// ParameterEnvelopeT's member bodies, for the translation units that instantiate it (the envelope form in
// ParameterSpecial.cpp, the envelope graph form with the editors).
#pragma once

#include "effectbase/parameters/ParameterADSRT.h"
#include "text/locale/YValueTexts.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>

// Splits the sub-index into point s / 4 and field s % 4, so s = 6 is the curvature of the second
// point. Missing or guarded points return before the change starts, so they cause no notification.
template <typename TBase>
void ParameterEnvelopeT<TBase>::SetValue(int32_t s, bool noNotify, double x)
{
    if (Envelope() == nullptr)
        return;
    YEnvelope& envelope = *Envelope();
    YEnvelope::Point* point = YEnvelopeComposite::PointOf(envelope, s);
    const int field = s % 4;
    // The Count test is separate because an envelope may hold more than five points, and the later
    // ones are not exposed here.
    if (point == nullptr || s >= Count || YEnvelopeComposite::IsGuarded(*point, field))
        return;
    x = YCompositeText::Clamp01(x);
    const int32_t k = s / 4;
    YChangeComposite(*this, noNotify,
                     [&]
                     {
                         switch (field)
                         {
                         case YEnvelopeComposite::FieldX:
                         {
                             // Maps x into the envelope's range, then keeps the point strictly
                             // between its neighbours so their order by X survives. With a range
                             // of 0 to 1 and the next point at 0.4, x = 0.5 lands at 0.4 - 1e-10,
                             // and GetValue then reports about 0.4, not 0.5.
                             double value = envelope.minX + (envelope.maxX - envelope.minX) * x;
                             if (k > 0)
                                 value = std::max(value, envelope[k - 1].x + 1e-10);
                             if (k + 1 < envelope.GetCount())
                                 value = std::min(value, envelope[k + 1].x - 1e-10);
                             point->x = value;
                             break;
                         }
                         case YEnvelopeComposite::FieldY:
                             point->y = envelope.minY + (envelope.maxY - envelope.minY) * x;
                             break;
                         case YEnvelopeComposite::FieldCurvature:
                             point->c = YEnvelopeComposite::CurvatureOf(x);
                             break;
                         default:
                             // One position sets both sides, so differing left and right shares
                             // become equal.
                             point->smoothLeft = x;
                             point->smoothRight = x;
                             break;
                         }
                     });
}

template <typename TBase>
double ParameterEnvelopeT<TBase>::GetValue(int32_t s)
{
    YEnvelope* envelope = Envelope();
    YEnvelope::Point* point = envelope != nullptr ? YEnvelopeComposite::PointOf(*envelope, s) : nullptr;
    // A non-null point implies a non-null envelope, which makes the dereference valid; anything
    // else reads as 0.
    return point != nullptr && s < Count ? YEnvelopeComposite::Position(*envelope, *point, s % 4) : 0.0;
}

template <typename TBase>
YString ParameterEnvelopeT<TBase>::GetName(int32_t s)
{
    static const char* const kParts[4] = {"X", "Y", "curvature", "smoothness"};
    // Names depend on the index alone, so points the envelope lacks are named too: s = 6 gives
    // "Point 2 curvature".
    if (s < 0 || s >= Count)
        return YString();
    YStringFormatter name(YString("Point {0} ") + YString(kParts[s % 4]));
    name.AppendInteger(s / 4 + 1);
    return name.GetResult();
}

template <typename TBase>
YString ParameterEnvelopeT<TBase>::GetValueNameFrom01(int32_t s, double x)
{
    if (Envelope() == nullptr || YEnvelopeComposite::PointOf(*Envelope(), s) == nullptr || s >= Count)
        return YString();
    x = YCompositeText::Clamp01(x);
    // Curvature is shown with its sign: x = 0.25 becomes -0.5, or -50 percent. X and Y show the
    // position within the range, not envelope units.
    return YGetPercentText(s % 4 == YEnvelopeComposite::FieldCurvature ? YEnvelopeComposite::CurvatureOf(x)
                                                                       : x);
}

template <typename TBase>
double ParameterEnvelopeT<TBase>::ParseValueName(int32_t s, const YString& text)
{
    double position = 0.0;
    const bool read = s % 4 == YEnvelopeComposite::FieldCurvature
                          ? YCompositeText::ParseBipolarPercent(text, position)
                          : YCompositeText::ParsePercent(text, position);
    // Unreadable text yields the current value, and readable numbers outside the range are limited
    // to 0 ... 1.
    return read ? YCompositeText::Clamp01(position) : GetValue(s);
}

// YArcTangentSeries: the arc tangent of YArcTangent written once for any width of double lanes.
#pragma once

namespace YArcTangentSeries
{
// TLanes provides the lane type D (doubles, with the arithmetic operators of a double and a constructor
// from one double for every lane), the mask type M, Above(D, double) (the lanes where the value is the
// greater), Choose(M, D yes, D no), Magnitude(D) and WithSignOf(D magnitude, D sign). Every operation
// rounds as the scalar unit does and none fuses, so a value gives the same bits in any lane of any width.

// atan x: |x| reduced to |t| <= tan(pi / 8) by atan y = pi / 2 + atan(-1 / y) above tan(3 pi / 8) and
// pi / 4 + atan((y - 1) / (y + 1)) above 0.66, then t + t z P(z) / Q(z) with z = t t (the rational form
// of degree 4 over 5 of the classic double-precision arc tangent), the reduction's constant carried in
// two parts, the sign put back. Within two units in the last place of the exact arc tangent; no branch.
template <class TLanes>
typename TLanes::D ArcTangent(typename TLanes::D x)
{
    using D = typename TLanes::D;
    const D y = TLanes::Magnitude(x);
    const auto high = TLanes::Above(y, 2.414213562373095);
    const auto middle = TLanes::Above(y, 0.66);
    const D numerator = TLanes::Choose(high, D(-1.0), TLanes::Choose(middle, y - D(1.0), y));
    const D denominator = TLanes::Choose(high, y, TLanes::Choose(middle, y + D(1.0), D(1.0)));
    const D base =
        TLanes::Choose(high, D(1.5707963267948966), TLanes::Choose(middle, D(0.7853981633974483), D(0.0)));
    const D tail = TLanes::Choose(high, D(6.123233995736765886130e-17),
                                  TLanes::Choose(middle, D(3.061616997868382943065e-17), D(0.0)));
    const D t = numerator / denominator;
    const D z = t * t;
    const D p = ((((D(-8.750608600031904122785e-1) * z - D(1.615753718733365076637e1)) * z -
                   D(7.500855792314704667340e1)) *
                      z -
                  D(1.228866684490136173410e2)) *
                     z -
                 D(6.485021904942025371773e1));
    const D q = (((((z + D(2.485846490142306297962e1)) * z + D(1.650270098316988542046e2)) * z +
                   D(4.328810604912902668951e2)) *
                      z +
                  D(4.853903996359136964868e2)) *
                     z +
                 D(1.945506571482613964425e2));
    return TLanes::WithSignOf(base + ((t * (z * p / q) + t) + tail), x);
}
} // namespace YArcTangentSeries

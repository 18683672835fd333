// The table of the 118 generalized filter types and the factory that builds their objects.
#include "dsp/filters/YFilterFactory.h"

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterComb.h"
#include "dsp/filters/YFilterFormant.h"
#include "dsp/filters/YFilterPolymorph.h"
#include "dsp/filters/YFilterScream.h"

#include <new>

using G = YGeneralizedFilter;
using T = YAudioFilters::FilterType;
using F = YFilterKernelFamily;

// Builds an object in a holder's storage, which every class must fit.
template <class C, class... A>
static G::FilterBase* YBuild(void* storage, A... arguments)
{
    // Placement new does no size check of its own, so an oversized class would write past the
    // holder's storage. The test runs at compile time for each class a maker names. Combs grow
    // with their tap count: Filter_Comb<12, 8> carries twelve doubles of offsets, 96 bytes, before
    // its other fields.
    static_assert(sizeof(C) <= G::FilterHolder::StorageSize, "filter class too large for the holder");
    // The 16 is a literal, so it has to stay in step with the alignment the holder declares for
    // its storage.
    static_assert(alignof(C) <= 16, "filter class needs a stronger alignment than the holder gives");
    // Constructs in place without heap memory and without destroying whatever the storage held
    // before, so the caller has to release the old object first. The C pointer converts to the
    // base pointer on return, and that converted pointer is the one to keep, not the raw storage
    // address.
    return new (storage) C(arguments...);
}

// Serves the types made of one section: the 6 and 12 low- and high-passes, the peak and the two
// shelves. Their Order is 0 in the table and is not passed on.
static G::FilterBase* YMakeBiQuad(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_BiQuad>(storage, row.SectionType);
}

// The number in the type's name is 12 times Order: "LP 24" passes 2 and "Notch 120" passes 10.
// Band-pass and notch come here even at order 1, while "LP 12" and "HP 12" go through YMakeBiQuad.
static G::FilterBase* YMakeMulti(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_Multi>(storage, row.SectionType, row.Order);
}

// The one Order goes with both section types, as in "Fade LP/HP 24", which passes LowPass, 2,
// HighPass. All three arguments are int32_t, so a swapped pair would still compile; the order here
// must follow the constructor.
static G::FilterBase* YMakeMultiDouble(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_MultiDouble>(storage, row.SectionType, row.Order, row.SecondType);
}

// As the two-way fade with a third type after the second: "Fade LP/BP/HP 36" passes LowPass, 3,
// BandPass, HighPass. The row's field order and the argument order are the same, which keeps the
// table readable against the constructor.
static G::FilterBase* YMakeMultiTriple(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_MultiTriple>(storage, row.SectionType, row.Order, row.SecondType, row.ThirdType);
}

// Variant repeats the row's own type number here, 57 or 58, so a row that moves in the table needs
// its Variant changed with it.
static G::FilterBase* YMakeHarmonics(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_Harmonics>(storage, row.Variant);
}

// Takes the type number from Variant in the same way, 59 or 60.
static G::FilterBase* YMakeHarmonicsLinear(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_HarmonicsLinear>(storage, row.Variant);
}

// Builds types 61 to 64 with LowPass and 69 to 76 with HighPass; orders run from 1 to 4.
static G::FilterBase* YMakeScream(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_Scream>(storage, row.SectionType, row.Order);
}

// Reached only by types 65 to 68, all with LowPass.
static G::FilterBase* YMakeScreamLinear(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_ScreamLinear>(storage, row.SectionType, row.Order);
}

// Only Order is passed, because the constructor takes no section type; the 0 in SectionType of
// these rows is a filler.
static G::FilterBase* YMakeBandScream(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_BandScream>(storage, row.Order);
}

// Variant is the index into the vowel table: type 85 passes 0 and gets the 220 Hz base frequency,
// type 89 passes 4 and gets 160 Hz. The constructor clamps the index to 0..4.
static G::FilterBase* YMakeFormant(void* storage, const YFilterTypeRow& row)
{
    return YBuild<G::Filter_Formant>(storage, row.Variant);
}

// N and D are fixed by which instance the table row points to, so the row has no field for them. A
// pair used here must be among the instances listed in YFilterComb.h, since that header declares
// the constructors without defining them.
template <int N, int D>
static G::FilterBase* YMakeComb(void* storage, const YFilterTypeRow& row)
{
    // Variant is the key of the tap table, and N in the row's maker must equal that table's Count.
    // The constructor receives no count and relies on N values behind each pointer: "Comb 8" uses
    // N = 6, so table 97 has to supply six ratios and six gains.
    const YCombTaps& taps = YGetCombTaps(row.Variant);
    // The object keeps these two pointers instead of copying the taps. The tables are constant and
    // never freed, which meets the constructor's demand that they outlive it.
    return YBuild<G::Filter_Comb<N, D>>(storage, taps.Ratios, taps.Gains);
}

// The rows 98 to 105 store the key of the matching "Comb" type, so "BComb 3", type 100, carries
// Variant 92 and shares the taps of "Comb 3". The two differ in the class built, not in the tap
// data.
template <int N, int D>
static G::FilterBase* YMakeBComb(void* storage, const YFilterTypeRow& row)
{
    const YCombTaps& taps = YGetCombTaps(row.Variant);
    return YBuild<G::Filter_BComb<N, D>>(storage, taps.Ratios, taps.Gains);
}

// The class takes no settings, so the row goes unnamed; the parameter stays because each maker
// must match the Maker function type.
static G::FilterBase* YMakePolymorph(void* storage, const YFilterTypeRow&)
{
    return YBuild<G::Filter_Polymorph>(storage);
}

// Instances 1, 2 and 4 serve types 115, 116 and 117. As with the combs, the number lives in the
// function pointer and not in the row.
template <int N>
static G::FilterBase* YMakePolymorphComb(void* storage, const YFilterTypeRow&)
{
    return YBuild<G::Filter_PolymorphComb<N>>(storage);
}

// Name, maker, section type, order, second type, third type, variant, kernel family. The "linear"
// Over-X and Band-X types deliberately build the same filters as their plain namesakes.
static const YFilterTypeRow YFilterTypeRows[G::FilterTypeCount] = {
    /*   0 */ {"LP 6", YMakeBiQuad, T::LowPass6, 0, 0, 0, 0, F::BiQuad},
    /*   1 */ {"LP 12", YMakeBiQuad, T::LowPass, 0, 0, 0, 0, F::BiQuad},
    /*   2 */ {"LP 24", YMakeMulti, T::LowPass, 2, 0, 0, 0, F::Multi},
    /*   3 */ {"LP 36", YMakeMulti, T::LowPass, 3, 0, 0, 0, F::Multi},
    /*   4 */ {"LP 48", YMakeMulti, T::LowPass, 4, 0, 0, 0, F::Multi},
    /*   5 */ {"LP 60", YMakeMulti, T::LowPass, 5, 0, 0, 0, F::Multi},
    /*   6 */ {"LP 72", YMakeMulti, T::LowPass, 6, 0, 0, 0, F::Multi},
    /*   7 */ {"LP 84", YMakeMulti, T::LowPass, 7, 0, 0, 0, F::Multi},
    /*   8 */ {"LP 96", YMakeMulti, T::LowPass, 8, 0, 0, 0, F::Multi},
    /*   9 */ {"LP 108", YMakeMulti, T::LowPass, 9, 0, 0, 0, F::Multi},
    /*  10 */ {"LP 120", YMakeMulti, T::LowPass, 10, 0, 0, 0, F::Multi},
    /*  11 */ {"HP 6", YMakeBiQuad, T::HighPass6, 0, 0, 0, 0, F::BiQuad},
    /*  12 */ {"HP 12", YMakeBiQuad, T::HighPass, 0, 0, 0, 0, F::BiQuad},
    /*  13 */ {"HP 24", YMakeMulti, T::HighPass, 2, 0, 0, 0, F::Multi},
    /*  14 */ {"HP 36", YMakeMulti, T::HighPass, 3, 0, 0, 0, F::Multi},
    /*  15 */ {"HP 48", YMakeMulti, T::HighPass, 4, 0, 0, 0, F::Multi},
    /*  16 */ {"HP 60", YMakeMulti, T::HighPass, 5, 0, 0, 0, F::Multi},
    /*  17 */ {"HP 72", YMakeMulti, T::HighPass, 6, 0, 0, 0, F::Multi},
    /*  18 */ {"HP 84", YMakeMulti, T::HighPass, 7, 0, 0, 0, F::Multi},
    /*  19 */ {"HP 96", YMakeMulti, T::HighPass, 8, 0, 0, 0, F::Multi},
    /*  20 */ {"HP 108", YMakeMulti, T::HighPass, 9, 0, 0, 0, F::Multi},
    /*  21 */ {"HP 120", YMakeMulti, T::HighPass, 10, 0, 0, 0, F::Multi},
    /*  22 */ {"BP 12", YMakeMulti, T::BandPass, 1, 0, 0, 0, F::Multi},
    /*  23 */ {"BP 24", YMakeMulti, T::BandPass, 2, 0, 0, 0, F::Multi},
    /*  24 */ {"BP 36", YMakeMulti, T::BandPass, 3, 0, 0, 0, F::Multi},
    /*  25 */ {"BP 48", YMakeMulti, T::BandPass, 4, 0, 0, 0, F::Multi},
    /*  26 */ {"BP 60", YMakeMulti, T::BandPass, 5, 0, 0, 0, F::Multi},
    /*  27 */ {"BP 72", YMakeMulti, T::BandPass, 6, 0, 0, 0, F::Multi},
    /*  28 */ {"BP 84", YMakeMulti, T::BandPass, 7, 0, 0, 0, F::Multi},
    /*  29 */ {"BP 96", YMakeMulti, T::BandPass, 8, 0, 0, 0, F::Multi},
    /*  30 */ {"BP 108", YMakeMulti, T::BandPass, 9, 0, 0, 0, F::Multi},
    /*  31 */ {"BP 120", YMakeMulti, T::BandPass, 10, 0, 0, 0, F::Multi},
    /*  32 */ {"Notch 12", YMakeMulti, T::Notch, 1, 0, 0, 0, F::Multi},
    /*  33 */ {"Notch 24", YMakeMulti, T::Notch, 2, 0, 0, 0, F::Multi},
    /*  34 */ {"Notch 36", YMakeMulti, T::Notch, 3, 0, 0, 0, F::Multi},
    /*  35 */ {"Notch 48", YMakeMulti, T::Notch, 4, 0, 0, 0, F::Multi},
    /*  36 */ {"Notch 60", YMakeMulti, T::Notch, 5, 0, 0, 0, F::Multi},
    /*  37 */ {"Notch 72", YMakeMulti, T::Notch, 6, 0, 0, 0, F::Multi},
    /*  38 */ {"Notch 84", YMakeMulti, T::Notch, 7, 0, 0, 0, F::Multi},
    /*  39 */ {"Notch 96", YMakeMulti, T::Notch, 8, 0, 0, 0, F::Multi},
    /*  40 */ {"Notch 108", YMakeMulti, T::Notch, 9, 0, 0, 0, F::Multi},
    /*  41 */ {"Notch 120", YMakeMulti, T::Notch, 10, 0, 0, 0, F::Multi},
    /*  42 */ {"Peak", YMakeBiQuad, T::Peak, 0, 0, 0, 0, F::BiQuad},
    /*  43 */ {"Low shelf", YMakeBiQuad, T::LowShelf, 0, 0, 0, 0, F::BiQuad},
    /*  44 */ {"High shelf", YMakeBiQuad, T::HighShelf, 0, 0, 0, 0, F::BiQuad},
    /*  45 */ {"Fade LP/HP 12", YMakeMultiDouble, T::LowPass, 1, T::HighPass, 0, 0, F::Multi},
    /*  46 */ {"Fade LP/HP 24", YMakeMultiDouble, T::LowPass, 2, T::HighPass, 0, 0, F::Multi},
    /*  47 */ {"Fade LP/HP 36", YMakeMultiDouble, T::LowPass, 3, T::HighPass, 0, 0, F::Multi},
    /*  48 */ {"Fade LP/HP 48", YMakeMultiDouble, T::LowPass, 4, T::HighPass, 0, 0, F::Multi},
    /*  49 */ {"Fade LP/BP/HP 12", YMakeMultiTriple, T::LowPass, 1, T::BandPass, T::HighPass, 0, F::Multi},
    /*  50 */ {"Fade LP/BP/HP 24", YMakeMultiTriple, T::LowPass, 2, T::BandPass, T::HighPass, 0, F::Multi},
    /*  51 */ {"Fade LP/BP/HP 36", YMakeMultiTriple, T::LowPass, 3, T::BandPass, T::HighPass, 0, F::Multi},
    /*  52 */ {"Fade LP/BP/HP 48", YMakeMultiTriple, T::LowPass, 4, T::BandPass, T::HighPass, 0, F::Multi},
    /*  53 */ {"Fade BP/Notch 12", YMakeMultiDouble, T::BandPass, 1, T::Notch, 0, 0, F::Multi},
    /*  54 */ {"Fade BP/Notch 24", YMakeMultiDouble, T::BandPass, 2, T::Notch, 0, 0, F::Multi},
    /*  55 */ {"Fade BP/Notch 36", YMakeMultiDouble, T::BandPass, 3, T::Notch, 0, 0, F::Multi},
    /*  56 */ {"Fade BP/Notch 48", YMakeMultiDouble, T::BandPass, 4, T::Notch, 0, 0, F::Multi},
    /*  57 */ {"Harmonics", YMakeHarmonics, 0, 0, 0, 0, 57, F::Multi},
    /*  58 */ {"Harmonics (swap)", YMakeHarmonics, 0, 0, 0, 0, 58, F::Multi},
    /*  59 */ {"Harmonics linear", YMakeHarmonicsLinear, 0, 0, 0, 0, 59, F::Multi},
    /*  60 */ {"Harmonics linear (swap)", YMakeHarmonicsLinear, 0, 0, 0, 0, 60, F::Multi},
    /*  61 */ {"Sub-X 12", YMakeScream, T::LowPass, 1, 0, 0, 0, F::Multi},
    /*  62 */ {"Sub-X 24", YMakeScream, T::LowPass, 2, 0, 0, 0, F::Multi},
    /*  63 */ {"Sub-X 36", YMakeScream, T::LowPass, 3, 0, 0, 0, F::Multi},
    /*  64 */ {"Sub-X 48", YMakeScream, T::LowPass, 4, 0, 0, 0, F::Multi},
    /*  65 */ {"Sub-X 12 linear", YMakeScreamLinear, T::LowPass, 1, 0, 0, 0, F::Multi},
    /*  66 */ {"Sub-X 24 linear", YMakeScreamLinear, T::LowPass, 2, 0, 0, 0, F::Multi},
    /*  67 */ {"Sub-X 36 linear", YMakeScreamLinear, T::LowPass, 3, 0, 0, 0, F::Multi},
    /*  68 */ {"Sub-X 48 linear", YMakeScreamLinear, T::LowPass, 4, 0, 0, 0, F::Multi},
    /*  69 */ {"Over-X 12", YMakeScream, T::HighPass, 1, 0, 0, 0, F::Multi},
    /*  70 */ {"Over-X 24", YMakeScream, T::HighPass, 2, 0, 0, 0, F::Multi},
    /*  71 */ {"Over-X 36", YMakeScream, T::HighPass, 3, 0, 0, 0, F::Multi},
    /*  72 */ {"Over-X 48", YMakeScream, T::HighPass, 4, 0, 0, 0, F::Multi},
    /*  73 */ {"Over-X 12 linear", YMakeScream, T::HighPass, 1, 0, 0, 0, F::Multi},
    /*  74 */ {"Over-X 24 linear", YMakeScream, T::HighPass, 2, 0, 0, 0, F::Multi},
    /*  75 */ {"Over-X 36 linear", YMakeScream, T::HighPass, 3, 0, 0, 0, F::Multi},
    /*  76 */ {"Over-X 48 linear", YMakeScream, T::HighPass, 4, 0, 0, 0, F::Multi},
    /*  77 */ {"Band-X 12", YMakeBandScream, 0, 1, 0, 0, 0, F::Multi},
    /*  78 */ {"Band-X 24", YMakeBandScream, 0, 2, 0, 0, 0, F::Multi},
    /*  79 */ {"Band-X 36", YMakeBandScream, 0, 3, 0, 0, 0, F::Multi},
    /*  80 */ {"Band-X 48", YMakeBandScream, 0, 4, 0, 0, 0, F::Multi},
    /*  81 */ {"Band-X 12 linear", YMakeBandScream, 0, 1, 0, 0, 0, F::Multi},
    /*  82 */ {"Band-X 24 linear", YMakeBandScream, 0, 2, 0, 0, 0, F::Multi},
    /*  83 */ {"Band-X 36 linear", YMakeBandScream, 0, 3, 0, 0, 0, F::Multi},
    /*  84 */ {"Band-X 48 linear", YMakeBandScream, 0, 4, 0, 0, 0, F::Multi},
    /*  85 */ {"Formant A", YMakeFormant, 0, 0, 0, 0, 0, F::Virtual},
    /*  86 */ {"Formant E", YMakeFormant, 0, 0, 0, 0, 1, F::Virtual},
    /*  87 */ {"Formant I", YMakeFormant, 0, 0, 0, 0, 2, F::Virtual},
    /*  88 */ {"Formant O", YMakeFormant, 0, 0, 0, 0, 3, F::Virtual},
    /*  89 */ {"Formant U", YMakeFormant, 0, 0, 0, 0, 4, F::Virtual},
    /*  90 */ {"Comb 1", YMakeComb<1, 2>, 0, 0, 0, 0, 90, F::Virtual},
    /*  91 */ {"Comb 2", YMakeComb<1, 2>, 0, 0, 0, 0, 91, F::Virtual},
    /*  92 */ {"Comb 3", YMakeComb<2, 2>, 0, 0, 0, 0, 92, F::Virtual},
    /*  93 */ {"Comb 4", YMakeComb<2, 2>, 0, 0, 0, 0, 93, F::Virtual},
    /*  94 */ {"Comb 5", YMakeComb<2, 2>, 0, 0, 0, 0, 94, F::Virtual},
    /*  95 */ {"Comb 6", YMakeComb<2, 2>, 0, 0, 0, 0, 95, F::Virtual},
    /*  96 */ {"Comb 7", YMakeComb<3, 2>, 0, 0, 0, 0, 96, F::Virtual},
    /*  97 */ {"Comb 8", YMakeComb<6, 2>, 0, 0, 0, 0, 97, F::Virtual},
    /*  98 */ {"BComb 1", YMakeBComb<1, 2>, 0, 0, 0, 0, 90, F::Virtual},
    /*  99 */ {"BComb 2", YMakeBComb<1, 2>, 0, 0, 0, 0, 91, F::Virtual},
    /* 100 */ {"BComb 3", YMakeBComb<2, 2>, 0, 0, 0, 0, 92, F::Virtual},
    /* 101 */ {"BComb 4", YMakeBComb<2, 2>, 0, 0, 0, 0, 93, F::Virtual},
    /* 102 */ {"BComb 5", YMakeBComb<2, 2>, 0, 0, 0, 0, 94, F::Virtual},
    /* 103 */ {"BComb 6", YMakeBComb<2, 2>, 0, 0, 0, 0, 95, F::Virtual},
    /* 104 */ {"BComb 7", YMakeBComb<3, 2>, 0, 0, 0, 0, 96, F::Virtual},
    /* 105 */ {"BComb 8", YMakeBComb<6, 2>, 0, 0, 0, 0, 97, F::Virtual},
    /* 106 */ {"Diffuser 1", YMakeComb<6, 5>, 0, 0, 0, 0, 106, F::Virtual},
    /* 107 */ {"Diffuser 2", YMakeComb<6, 5>, 0, 0, 0, 0, 107, F::Virtual},
    /* 108 */ {"Diffuser 3", YMakeComb<7, 6>, 0, 0, 0, 0, 108, F::Virtual},
    /* 109 */ {"Diffuser 4", YMakeComb<8, 6>, 0, 0, 0, 0, 109, F::Virtual},
    /* 110 */ {"Diffuser 5", YMakeComb<8, 6>, 0, 0, 0, 0, 110, F::Virtual},
    /* 111 */ {"Diffuser 6", YMakeComb<8, 5>, 0, 0, 0, 0, 111, F::Virtual},
    /* 112 */ {"Diffuser 7", YMakeComb<10, 6>, 0, 0, 0, 0, 112, F::Virtual},
    /* 113 */ {"Diffuser 8", YMakeComb<12, 8>, 0, 0, 0, 0, 113, F::Virtual},
    /* 114 */ {"Polymorph 1", YMakePolymorph, 0, 0, 0, 0, 0, F::Multi},
    /* 115 */ {"Polymorph 2", YMakePolymorphComb<1>, 0, 0, 0, 0, 0, F::Virtual},
    /* 116 */ {"Polymorph 3", YMakePolymorphComb<2>, 0, 0, 0, 0, 0, F::Virtual},
    /* 117 */ {"Polymorph 4", YMakePolymorphComb<4>, 0, 0, 0, 0, 0, F::Virtual},
};

// Indexes without a range check, so a value outside 0..117 would read beyond the array. The
// reference points into static data and stays valid for the whole run.
const YFilterTypeRow& YGetFilterTypeRow(int32_t filterType)
{
    return YFilterTypeRows[filterType];
}

// True means a new object was built. It knows only its table settings at that point, so frequency,
// rate and the other controls still have to reach it through SetParameters. False leaves the
// holder untouched and covers two cases: the type is already there, or the number is out of range.
bool YGeneralizedFilter::CreateFilter(FilterHolder& holder, int32_t filterType)
{
    // Asking again for the current type keeps the object and the coefficients it has computed. The
    // range test has to come before the table is indexed: 117 passes, 118 and -1 return false.
    if (holder.Type == filterType || filterType < 0 || filterType >= FilterTypeCount)
        return false;
    const YFilterTypeRow& row = YFilterTypeRows[filterType];
    // The storage holds one object: the old one goes before the new one is built in its place.
    holder.Release();
    // Type and Filter are both written after Release, so they describe the new object whatever
    // Release does to them. Type is what the next call compares against to skip a rebuild.
    holder.Type = filterType;
    // Passing the whole row lets classes with different constructors share one function type; each
    // maker picks the fields it needs.
    holder.Filter = row.Make(holder.Storage, row);
    return true;
}

// The result is never null and points to a string literal, so the caller must not free it and may
// keep it.
const char* YGeneralizedFilter::GetFilterTypeName(int32_t filterType)
{
    if (filterType < 0 || filterType >= FilterTypeCount)
        return "";
    return YFilterTypeRows[filterType].Name;
}

// Tells the sample loop how to call an object of this type. Family and Make are separate fields of
// the row and must agree, so a row given another maker needs its family looked at too. Related
// types can differ: "Polymorph 1" is Multi, while "Polymorph 2" to "Polymorph 4" are Virtual.
YFilterKernelFamily YFilterKernels::FamilyOf(int32_t filterType)
{
    // An unknown number gets the same family as the formants and combs, without touching the
    // table.
    if (filterType < 0 || filterType >= YGeneralizedFilter::FilterTypeCount)
        return YFilterKernelFamily::Virtual;
    return YFilterTypeRows[filterType].Family;
}

// Tests of the filter factory: the table of 118 types, their classes and settings, and replacement.
#include "dsp/filters/YFilterFactory.h"

#include "dsp/filters/YBiquadFilters.h"
#include "dsp/filters/YFilterComb.h"
#include "dsp/filters/YFilterFormant.h"
#include "dsp/filters/YFilterPolymorph.h"
#include "dsp/filters/YFilterScream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

using G = YGeneralizedFilter;
using YAudioFilters::FilterType;

// The expected names are appended in type order, so a name's place in the list is its type number.
// A type inserted or moved in the factory shifts the names after it and shows here from the first
// wrong index on.
TEST(YFilterFactoryTest, NamesFollowTheTypeOrder)
{
    std::vector<std::string> expected;
    expected.push_back("LP 6");
    for (int k = 1; k <= 10; ++k)
        expected.push_back("LP " + std::to_string(12 * k));
    expected.push_back("HP 6");
    for (int k = 1; k <= 10; ++k)
        expected.push_back("HP " + std::to_string(12 * k));
    for (const char* kind : {"BP ", "Notch "})
        for (int k = 1; k <= 10; ++k)
            expected.push_back(kind + std::to_string(12 * k));
    for (const char* name : {"Peak", "Low shelf", "High shelf"})
        expected.push_back(name);
    for (const char* kind : {"Fade LP/HP ", "Fade LP/BP/HP ", "Fade BP/Notch "})
        for (int k = 1; k <= 4; ++k)
            expected.push_back(kind + std::to_string(12 * k));
    for (const char* name : {"Harmonics", "Harmonics (swap)", "Harmonics linear", "Harmonics linear (swap)"})
        expected.push_back(name);
    // Each kind lists four plain names and then four linear ones, which puts a linear type 4 above
    // its plain one: Over-X 12 is 69 and Over-X 12 linear is 73.
    for (const char* kind : {"Sub-X ", "Over-X ", "Band-X "})
    {
        for (int k = 1; k <= 4; ++k)
            expected.push_back(kind + std::to_string(12 * k));
        for (int k = 1; k <= 4; ++k)
            expected.push_back(kind + std::to_string(12 * k) + " linear");
    }
    for (const char* vowel : {"A", "E", "I", "O", "U"})
        expected.push_back(std::string("Formant ") + vowel);
    for (const char* kind : {"Comb ", "BComb ", "Diffuser "})
        for (int k = 1; k <= 8; ++k)
            expected.push_back(kind + std::to_string(k));
    for (int k = 1; k <= 4; ++k)
        expected.push_back("Polymorph " + std::to_string(k));

    // Must stop the test on a mismatch, since the loop below indexes expected by type. The groups
    // add up to 118: 22 low and high passes, 20 BP and Notch, 3 single ones, 12 fades, 4
    // harmonics, 24 X types, 5 vowels, 24 combs and diffusers, 4 polymorphs.
    ASSERT_EQ(expected.size(), std::size_t(G::FilterTypeCount));
    for (int32_t type = 0; type < G::FilterTypeCount; ++type)
        EXPECT_EQ(G::GetFilterTypeName(type), expected[std::size_t(type)]) << type;
    // Just outside 0 to 117 on either side the name is an empty string, not null, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(G::GetFilterTypeName(-1), "");
    EXPECT_STREQ(G::GetFilterTypeName(118), "");
}

TEST(YFilterFactoryTest, EveryTypeBuildsItsClassWithItsSettings)
{
    struct Case
    {
        int32_t First, Last;
        const std::type_info& Class;
        int32_t SectionType; // -1: not a Filter_Multi or Filter_BiQuad setting to check
        int32_t OrderBase;   // Order = type - OrderBase (when SectionType >= 0 and the class is a cascade)
    };
    // Rows must ascend without gaps or overlaps, or the covered check below stops the test. A new
    // type needs its row at its own place, and the rows after it shift.
    const Case cases[] = {
        {0, 0, typeid(G::Filter_BiQuad), FilterType::LowPass6, 0},
        {1, 1, typeid(G::Filter_BiQuad), FilterType::LowPass, 0},
        {2, 10, typeid(G::Filter_Multi), FilterType::LowPass, 0},
        {11, 11, typeid(G::Filter_BiQuad), FilterType::HighPass6, 0},
        {12, 12, typeid(G::Filter_BiQuad), FilterType::HighPass, 0},
        {13, 21, typeid(G::Filter_Multi), FilterType::HighPass, 11},
        {22, 31, typeid(G::Filter_Multi), FilterType::BandPass, 21},
        {32, 41, typeid(G::Filter_Multi), FilterType::Notch, 31},
        {42, 42, typeid(G::Filter_BiQuad), FilterType::Peak, 0},
        {43, 43, typeid(G::Filter_BiQuad), FilterType::LowShelf, 0},
        {44, 44, typeid(G::Filter_BiQuad), FilterType::HighShelf, 0},
        {45, 48, typeid(G::Filter_MultiDouble), FilterType::LowPass, 44},
        {49, 52, typeid(G::Filter_MultiTriple), FilterType::LowPass, 48},
        {53, 56, typeid(G::Filter_MultiDouble), FilterType::BandPass, 52},
        {57, 58, typeid(G::Filter_Harmonics), -1, 0},
        {59, 60, typeid(G::Filter_HarmonicsLinear), -1, 0},
        {61, 64, typeid(G::Filter_Scream), FilterType::LowPass, 60},
        {65, 68, typeid(G::Filter_ScreamLinear), FilterType::LowPass, 64},
        {69, 72, typeid(G::Filter_Scream), FilterType::HighPass, 68},
        {73, 76, typeid(G::Filter_Scream), FilterType::HighPass, 72},
        {77, 80, typeid(G::Filter_BandScream), -1, 0},
        {81, 84, typeid(G::Filter_BandScream), -1, 0},
        {85, 89, typeid(G::Filter_Formant), -1, 0},
        {90, 91, typeid(G::Filter_Comb<1, 2>), -1, 0},
        {92, 95, typeid(G::Filter_Comb<2, 2>), -1, 0},
        {96, 96, typeid(G::Filter_Comb<3, 2>), -1, 0},
        {97, 97, typeid(G::Filter_Comb<6, 2>), -1, 0},
        {98, 99, typeid(G::Filter_BComb<1, 2>), -1, 0},
        {100, 103, typeid(G::Filter_BComb<2, 2>), -1, 0},
        {104, 104, typeid(G::Filter_BComb<3, 2>), -1, 0},
        {105, 105, typeid(G::Filter_BComb<6, 2>), -1, 0},
        {106, 107, typeid(G::Filter_Comb<6, 5>), -1, 0},
        {108, 108, typeid(G::Filter_Comb<7, 6>), -1, 0},
        {109, 110, typeid(G::Filter_Comb<8, 6>), -1, 0},
        {111, 111, typeid(G::Filter_Comb<8, 5>), -1, 0},
        {112, 112, typeid(G::Filter_Comb<10, 6>), -1, 0},
        {113, 113, typeid(G::Filter_Comb<12, 8>), -1, 0},
        {114, 114, typeid(G::Filter_Polymorph), -1, 0},
        {115, 115, typeid(G::Filter_PolymorphComb<1>), -1, 0},
        {116, 116, typeid(G::Filter_PolymorphComb<2>), -1, 0},
        {117, 117, typeid(G::Filter_PolymorphComb<4>), -1, 0},
    };
    int32_t covered = 0;
    for (const Case& k : cases)
        for (int32_t type = k.First; type <= k.Last; ++type, ++covered)
        {
            SCOPED_TRACE(type);
            // covered counts the types visited so far, so it equals type only while the rows join
            // up: a row starting at 3 after one ending at 1 would give covered 2 against type 3.
            ASSERT_EQ(covered, type);
            G::FilterHolder holder;
            ASSERT_TRUE(G::CreateFilter(holder, type));
            ASSERT_NE(holder.Filter, nullptr);
            EXPECT_EQ(holder.Type, type);
            // typeid of the dereferenced pointer gives the object's dynamic class, and the match
            // is exact: a class derived from the expected one fails.
            EXPECT_EQ(typeid(*holder.Filter), k.Class);
            if (k.SectionType < 0)
                continue;
            // dynamic_cast also accepts derived classes, so the fades reach the Filter_Multi
            // branch through their base.
            if (auto* biquad = dynamic_cast<G::Filter_BiQuad*>(holder.Filter))
            {
                EXPECT_EQ(biquad->SectionType, k.SectionType);
                // Creating the filter designs nothing yet; the count goes up with SetParameters.
                EXPECT_EQ(biquad->Section.changeCount, 0);
            }
            else if (auto* multi = dynamic_cast<G::Filter_Multi*>(holder.Filter))
            {
                EXPECT_EQ(multi->SectionType, k.SectionType);
                // Orders restart in each family: type 13 is HP 24 and has order 13 - 11 = 2, type
                // 22 is BP 12 and has order 22 - 21 = 1.
                EXPECT_EQ(multi->Order, type - k.OrderBase);
                EXPECT_EQ(multi->SectionCount, 12);
            }
        }
    EXPECT_EQ(covered, G::FilterTypeCount);
}

TEST(YFilterFactoryTest, FadesCarryTheirOtherCascades)
{
    struct Case
    {
        int32_t Type;
        int32_t Second, Third;
    };
    const Case cases[] = {{45, FilterType::HighPass, -1},
                          {52, FilterType::BandPass, FilterType::HighPass},
                          {56, FilterType::Notch, -1}};
    for (const Case& k : cases)
    {
        G::FilterHolder holder;
        G::CreateFilter(holder, k.Type);
        // Third also picks the cast, which isn't checked at run time, so it must agree with the
        // class the factory builds: 45 to 48 and 53 to 56 are doubles, 49 to 52 triples.
        if (k.Third < 0)
            EXPECT_EQ(static_cast<G::Filter_MultiDouble*>(holder.Filter)->SecondType, k.Second);
        else
        {
            auto* triple = static_cast<G::Filter_MultiTriple*>(holder.Filter);
            EXPECT_EQ(triple->SecondType, k.Second);
            EXPECT_EQ(triple->ThirdType, k.Third);
        }
    }
}

TEST(YFilterFactoryTest, CombTypesShareTheTapTablesOfTheirNumber)
{
    G::FilterHolder comb, bcomb;
    // 92 is Comb 3 and 100 is BComb 3: equal numbers lie 8 types apart.
    G::CreateFilter(comb, 92);
    G::CreateFilter(bcomb, 100);
    auto* a = static_cast<G::Filter_Comb<2, 2>*>(comb.Filter);
    auto* b = static_cast<G::Filter_BComb<2, 2>*>(bcomb.Filter);
    EXPECT_EQ(a->Ratios, YGetCombTaps(92).Ratios);
    // b is compared with a, which was just matched to the table, so both carry the ratios of type
    // 92.
    EXPECT_EQ(b->Ratios, a->Ratios);
    EXPECT_EQ(b->Gains, a->Gains);
}

TEST(YFilterFactoryTest, SameTypeKeepsTheObjectAndAnotherReplacesIt)
{
    G::FilterHolder holder;
    EXPECT_EQ(holder.Type, -1);
    EXPECT_TRUE(G::CreateFilter(holder, 1));
    G::Filter_BiQuad* biquad = static_cast<G::Filter_BiQuad*>(holder.Filter);
    // This raises changeCount to 1, a mark that shows below whether the object was kept.
    biquad->SetParameters({1000.0, 48000.0, 0.7, 0.0, 0.0});
    EXPECT_FALSE(G::CreateFilter(holder, 1));
    EXPECT_EQ(holder.Filter, biquad);
    EXPECT_EQ(biquad->Section.changeCount, 1);

    // From here on biquad points to the replaced object, so the checks read holder.Filter again.
    EXPECT_TRUE(G::CreateFilter(holder, 2));
    EXPECT_EQ(typeid(*holder.Filter), typeid(G::Filter_Multi));
    EXPECT_EQ(static_cast<G::Filter_Multi*>(holder.Filter)->Order, 2);
    EXPECT_TRUE(G::CreateFilter(holder, 1));
    // A new object might get the old address, so the count of 0 is what proves it new, not the
    // pointer.
    EXPECT_EQ(static_cast<G::Filter_BiQuad*>(holder.Filter)->Section.changeCount, 0); // a fresh object

    // An unknown type also returns false and leaves the present filter in place, so false alone
    // doesn't tell a kept type from a refused one.
    EXPECT_FALSE(G::CreateFilter(holder, 118));
    EXPECT_EQ(holder.Type, 1);
    holder.Release();
    EXPECT_EQ(holder.Filter, nullptr);
    EXPECT_EQ(holder.Type, -1);
}

TEST(YFilterFactoryTest, LinearAliasesBuildTheSameFilters)
{
    for (auto [plain, alias] : {std::pair{69, 73}, std::pair{78, 82}})
    {
        G::FilterHolder a, b;
        G::CreateFilter(a, plain);
        G::CreateFilter(b, alias);
        const G::Parameters p{900.0, 44100.0, 2.0, 6.0, 0.4};
        a.Filter->SetParameters(p);
        b.Filter->SetParameters(p);
        auto* ma = static_cast<G::Filter_Multi*>(a.Filter);
        auto* mb = static_cast<G::Filter_Multi*>(b.Filter);
        EXPECT_EQ(typeid(*a.Filter), typeid(*b.Filter));
        // Needed before the loop, which indexes both section arrays by one count.
        ASSERT_EQ(ma->SectionCount, mb->SectionCount);
        for (int32_t i = 0; i < ma->SectionCount; ++i)
        {
            EXPECT_EQ(ma->Sections[i].b0, mb->Sections[i].b0);
            EXPECT_EQ(ma->Sections[i].negA1, mb->Sections[i].negA1);
        }
    }
}

TEST(YFilterFactoryTest, EveryTypeFiltersNoiseToFiniteOutput)
{
    std::vector<float> x(256);
    uint32_t seed = 12345;
    for (auto& v : x)
    {
        // The unsigned product wraps modulo 2^32, which is defined. Bits 16 to 30 then give 0 to
        // 32767, scaled to -0.5 to 0.5: the first step yields 7584 and a sample of about -0.2685.
        seed = seed * 214013u + 2531011u;
        v = float((seed >> 16) & 32767) / 32767.0f - 0.5f;
    }
    for (int32_t type = 0; type < G::FilterTypeCount; ++type)
    {
        G::FilterHolder holder;
        G::CreateFilter(holder, type);
        G::ChannelState state;
        holder.Filter->SetParameters({1000.0, 48000.0, 1.0, 3.0, 0.5});
        holder.Filter->PrepareChannel(state);
        for (float v : x)
            ASSERT_TRUE(std::isfinite(holder.Filter->ProcessSampleClamped(state, v))) << type;
    }
}

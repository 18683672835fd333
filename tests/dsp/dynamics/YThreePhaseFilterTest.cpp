// Tests of the three-phase all-pass network: design, quadrature of its chains and its block run.
#include "dsp/dynamics/YThreePhaseFilter.h"

#include "support/YTestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// Checks a network of eight second-order all-pass sections that form two chains of four, with even
// indices of Pairs in chain A and odd ones in chain B. Design fills the coefficients and has to
// run before anything else. Two helpers compute the frequency response straight from those
// coefficients, while the processing tests compare whole blocks exactly, either with the sections
// run one by one or with a second run after a reset.
std::complex<double> Response(const YAudioFilters::Filter<double>& s, double frequency, double sampleRate)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * frequency / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    // negA1 and negA2 hold the feedback coefficients with their sign already flipped, so they are
    // subtracted here. Adding them would describe another filter.
    return (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 - s.negA1 * z1 - s.negA2 * z2);
}

std::complex<double> ChainResponse(const YThreePhaseFilter& network, int member, double frequency)
{
    std::complex<double> h = 1.0;
    for (int pair = 0; pair < 4; ++pair)
    {
        // Sections in series multiply their responses. `member` is 0 for chain A and 1 for chain
        // B, and 44100 is the rate the network is designed for.
        h *= Response(network.Pairs[2 * pair + member], frequency, 44100.0);
    }
    return h;
}

} // namespace

TEST(YThreePhaseFilterTest, DesignsEachSectionFromItsTableEntryAt44100Hz)
{
    YThreePhaseFilter network;
    network.Design();
    for (int e = 0; e < 8; ++e)
    {
        // The table lists chain A in entries 0 to 3 and chain B in 4 to 7, while Pairs interleaves
        // them: entry 1 goes to index 2 and entry 5 to index 3.
        const auto& s = network.Pairs[2 * (e % 4) + e / 4];
        EXPECT_EQ(YAudioFilters::AllPass, s.type) << e;
        EXPECT_EQ(YThreePhaseFilter::AllPassTable[e].Frequency, s.frequency) << e;
        EXPECT_EQ(YThreePhaseFilter::AllPassTable[e].Q, s.q) << e;
        EXPECT_EQ(44100.0, s.sampleRate) << e;
        EXPECT_EQ(0.0, s.gainDb) << e;
    }
    // The loop compares the design with the table itself, so a changed table would go unnoticed
    // there. These literals pin down entries 0, 4 and 7.
    EXPECT_EQ(11629.519168, network.Pairs[0].frequency);
    EXPECT_EQ(14284.124297, network.Pairs[1].frequency);
    EXPECT_EQ(222.787805, network.Pairs[7].frequency);
}

TEST(YThreePhaseFilterTest, ChainsPassEveryFrequencyAndStayInQuadratureOverTheAudioBand)
{
    YThreePhaseFilter network;
    network.Design();
    for (double f : {50.0, 100.0, 300.0, 1000.0, 3000.0, 8000.0, 12000.0, 15000.0})
    {
        const std::complex<double> a = ChainResponse(network, 0, f);
        const std::complex<double> b = ChainResponse(network, 1, f);
        EXPECT_NEAR(1.0, std::abs(a), 1e-9) << f;
        EXPECT_NEAR(1.0, std::abs(b), 1e-9) << f;
        // The angle of the quotient is the phase of A minus that of B, already wrapped into one
        // turn, so the result is that A lags B by 90 degrees, within 2.
        EXPECT_NEAR(-90.0, std::arg(a / b) * 180.0 / M_PI, 2.0) << f;
    }
}

TEST(YThreePhaseFilterTest, ProcessRunsChainBBeforeChainASoOutputACanBeTheInput)
{
    YThreePhaseFilter network;
    network.Design();
    const std::vector<float> input = YTestNoise(512, 3);

    // Reference: each chain through its own states, from an untouched copy of the input.
    YThreePhaseFilter::ChannelState reference;
    std::vector<float> expectedA = input, expectedB = input;
    for (int pair = 0; pair < 4; ++pair)
    {
        // Each section needs its own state, indexed like Pairs, and filters the whole block before
        // the next one starts.
        reference.States[2 * pair].Process(network.Pairs[2 * pair], expectedA.data(), expectedA.data(), 512);
        reference.States[2 * pair + 1].Process(network.Pairs[2 * pair + 1], expectedB.data(),
                                               expectedB.data(), 512);
    }

    YThreePhaseFilter::ChannelState state;
    std::vector<float> inPlace = input, outB(512);
    // The input buffer is also output A. If chain A ran first, chain B would read filtered samples
    // and outB would differ from its reference.
    network.Process(state, inPlace.data(), inPlace.data(), outB.data(), 512);
    EXPECT_EQ(expectedA, inPlace);
    EXPECT_EQ(expectedB, outB);
}

TEST(YThreePhaseFilterTest, ResetStateRestartsFromSilenceAndRedesignKeepsTheCoefficients)
{
    YThreePhaseFilter network;
    network.Design();
    const std::vector<float> input = YTestNoise(256, 11);
    YThreePhaseFilter::ChannelState state;
    std::vector<float> firstA(256), firstB(256), againA(256), againB(256);
    network.Process(state, input.data(), firstA.data(), firstB.data(), 256);
    YThreePhaseFilter::ResetState(state);

    // A side chain re-designs on every rate change; the network is the same at any rate.
    const double b0 = network.Pairs[3].b0, negA1 = network.Pairs[3].negA1;
    network.Design();
    EXPECT_EQ(b0, network.Pairs[3].b0);
    EXPECT_EQ(negA1, network.Pairs[3].negA1);

    // Exact equality with the first run holds only if the reset cleared the states of both chains
    // and the redesign left the coefficients untouched.
    network.Process(state, input.data(), againA.data(), againB.data(), 256);
    EXPECT_EQ(firstA, againA);
    EXPECT_EQ(firstB, againB);
}

// Analysis and design windows (Hann, Kaiser and seven others) with their sums.
#pragma once

#include <cstdint>
#include <vector>

// One window of N float values shaped by one of nine types, with its sum and sum of squares.
// Owners embed it and call Generate when they need another length or type; Generate allocates and is
// not meant for the audio thread, reading Values is.
struct YSignalWindow
{
    enum WindowType : uint32_t
    {
        Rectangular = 0,
        Hamming = 1,
        Hann = 2,
        Blackman = 3,
        Sine = 4,
        Sinc = 5,
        Bartlett = 6,
        Gaussian = 7,
        Kaiser = 8,
    };

    std::vector<float> Values;  // w[0] .. w[Length - 1] after Generate
    uint32_t Type = Hann;       // type of the last Generate
    int32_t Length = 0;         // N of the last Generate
    float Sum = 0.0f;           // float sum of the values in index order
    float SumOfSquares = 0.0f;  // sum of the squares
    double Attenuation = 170.0; // stop-band attenuation in dB that shapes the Kaiser window

    // Rebuilds Values, Type, Length, Sum and SumOfSquares for a length (0 or less gives an empty
    // window) and a type. Types 1, 4, 5 and 7 need a length of at least 2 (a length of 1 gives 1.0).
    // A type above 8 throws "Unknown signal window type." (code 0) after Type, Length and the count of
    // Values took the new arguments; Sum is then 0 and the values are unspecified.
    void Generate(int32_t length, uint32_t type);

    // I0, the modified Bessel function of the first kind and order 0, by its power series: terms
    // ((y/2)^k / k!)^2 are added until one falls below 1e-8 of the sum or 25 have been added.
    // halfArgument is y/2.
    static double BesselI0(double halfArgument);

    // The window of `length` and `type` (Kaiser with the default attenuation), made once in the process
    // and kept, unchanged, until the binary unloads: owners that only read a window share this one
    // instead of holding a copy each. Meant for a few lengths. Thread-safe; allocates on first use of a
    // length and type; throws as Generate (nothing is kept then).
    static const YSignalWindow& Shared(int32_t length, uint32_t type);
};

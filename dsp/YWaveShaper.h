// The soft-clipping wave shaper with seven saturation shapes above a linear knee.
#pragma once

// A curve that is linear below the amount a (the knee), bends by one of seven shapes between a and 1
// and is exactly 1 from 1 on; the normaliser makes it reach 1 at 1. Applied to the magnitude of a
// sample by the saturation stages. A plain record; Prepare and Evaluate allocate nothing and may run on
// the audio thread.
struct YWaveShaper
{
    using ShapeFunction = double (*)(const YWaveShaper& shaper, double x);

    double a = 0.0;                // amount: the input level where the linear part ends (0..1)
    double n = 1.0;                // normaliser: 1 / (f(1 - a) + a)
    double k = 1.0;                // input scale of the shape
    double g = 1.0;                // output scale of the shape
    ShapeFunction shape = nullptr; // f, applied to x - a above the knee

    // Sets the record for a shape index (0 sine, 1 cubic polynomial, 2 parabola, 3 rational, 4 tanh,
    // 5 rational tanh approximation, 6 arc tangent; any other index is linear) and an amount.
    void Prepare(int shapeIndex, double amount);

    // The shaped value of x >= 0: x n below the knee, (f(x - a) + a) n from the knee up to 1, exactly 1
    // from 1 on and for a value that is not a number. Before Prepare it is the identity below 1.
    double Evaluate(double x) const
    {
        if (x < a)
        {
            return x * n;
        }
        if (x < 1.0)
        {
            return (Shape(x - a) + a) * n;
        }
        return 1.0;
    }

    // f(x) of the installed shape (x itself when none is installed).
    double Shape(double x) const { return shape != nullptr ? shape(*this, x) : x; }

    // Evaluate of each of the n values x[i] >= 0, in place, with the installed shape taken once for the
    // whole run instead of through its pointer at each value: the same bits.
    void EvaluateEach(double* x, int n) const;
};

// Copying a signal generator: settings, samples, texts, lists and the published table.
#include "core/sync/YLocker.h"
#include "dsp/generator/YSignalGenerator.h"
#include "dsp/vector/YVector.h"

#include <algorithm>
#include <iterator>

namespace
{
template <typename T, size_t N>
void CopyArray(const T (&source)[N], T (&target)[N])
{
    std::copy(std::begin(source), std::end(source), std::begin(target));
}
} // namespace

YSignalGenerator::YSignalGenerator(const YSignalGenerator& other)
{
    *this = other;
}

YSignalGenerator& YSignalGenerator::operator=(const YSignalGenerator& other)
{
    if (this == &other)
    {
        return *this;
    }
    YLocker locker(*m_lock);
    CopyFrom(other);
    return *this;
}

void YSignalGenerator::CopyFrom(const YSignalGenerator& other)
{
    frequencyFactor = other.frequencyFactor;
    positionFactor = other.positionFactor;
    morphFraction = other.morphFraction;
    mode = other.mode;
    shapePosition = other.shapePosition;
    ratioA = other.ratioA;
    ratioB = other.ratioB;
    normalize = other.normalize;
    customShape = other.customShape;
    envelopeDepth = other.envelopeDepth;
    customSampleEnabled = other.customSampleEnabled;
    // A sample of zeros needs no storage of its own; one that has storage keeps it.
    if (other.m_customSample != nullptr || m_customSample != nullptr)
    {
        YVector::Copy(other.GetCustomSample(), EditCustomSample(), kTableSize);
    }
    customSampleDepth = other.customSampleDepth;
    smoothness = other.smoothness;
    renderPending.store(other.renderPending.load());
    CopyArray(other.stepValues, stepValues);
    stepCount = other.stepCount;
    CopyArray(other.stepTypes, stepTypes);
    stepBaseLowest = other.stepBaseLowest;
    stepQuantization = other.stepQuantization;
    stepDepth = other.stepDepth;
    transformations = other.transformations;
    currentPreset = other.currentPreset;

    harmonicCount = other.harmonicCount;
    CopyArray(other.magnitudes, magnitudes);
    CopyArray(other.phases, phases);
    harmonicity = other.harmonicity;
    slope = other.slope;
    fullness = other.fullness;
    fundamentalMinimum = other.fundamentalMinimum;
    seed = other.seed;
    sampleRatio = other.sampleRatio;
    sharpen = other.sharpen;
    noise = other.noise;
    clean = other.clean;
    compress = other.compress;
    harmonize = other.harmonize;

    samplePosition = other.samplePosition;
    sampleAveraging = other.sampleAveraging;
    detectionMode = other.detectionMode;
    sampleFilePath = other.sampleFilePath;
    sourceSample = other.sourceSample;
    periodSample = other.periodSample;
    sampleAvailable = other.sampleAvailable;
    CopyArray(other.sampleMagnitudes, sampleMagnitudes);
    CopyArray(other.samplePhases, samplePhases);
    status = other.status;

    dependentStates = other.dependentStates;
    viewerHarmonicCount.store(other.viewerHarmonicCount.load());
    // The spectrum holds values only while it is current.
    if (other.spectrumIsHarmonics)
    {
        CopyArray(other.viewerSpectrum, viewerSpectrum);
    }
    spectrumIsHarmonics = other.spectrumIsHarmonics;
    renderNeeded.store(other.renderNeeded.load());
    harmonicsChanged.store(other.harmonicsChanged.load());

    // The FFT set-ups take the other's settings and are re-made only when the sizes differ. A generator
    // without render buffers keeps its own (none, or those it has): it makes them when the other has
    // them.
    if (other.m_prepared.load(std::memory_order_acquire))
    {
        if (!m_prepared.load(std::memory_order_acquire))
        {
            PrepareProcessing();
        }
        m_fft = other.m_fft;
        m_smoother = other.m_smoother;
    }
    // The table comes with what it was rendered with for the stages with curves (a block that waits for
    // a curve keeps it); the smoother's kernel is the other's, or stood for no smoothing of the other's.
    // A period the worker smoothed with this generator's kernel no longer serves.
    m_fullSkewInUse = other.m_fullSkewInUse;
    m_smoothnessInUse = other.m_smoothnessInUse;
    m_smoothedReady = false;

    // The other's table, read through a reader so that a render of the other cannot tear it.
    const int32_t back = AcquireBackTable();
    {
        TableReader reader(other);
        YVector::Copy(reader.Get(), m_tables[back], kTableLength);
    }
    // The dependent states came with their buffers, which the copied table still matches.
    m_tablePlayed.store(false, std::memory_order_relaxed);
    m_published.store(back);
    m_plainValid = false;
}

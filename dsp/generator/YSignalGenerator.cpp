// The signal generator: construction, table publishing and the "Normal" mode render.
#include "dsp/generator/YSignalGenerator.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "dsp/YTableResampling.h"
#include "dsp/envelopes/YCurveSegments.h"
#include "dsp/generator/YSignalGeneratorShapes.h"
#include "dsp/vector/YVector.h"
#include "text/strings/YStringFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
constexpr int32_t kSize = YSignalGenerator::kTableSize;
constexpr int32_t kHalf = kSize / 2;
// Items the envelope computers hold before a render may need storage of its own.
constexpr int kReservedItems = 64;
// The smoothing kernel's half-width at smoothness 1.
constexpr int32_t kWidestSmoothing = 256;

// floor(v) + 1 when the fraction is at least 0.5.
double RoundHalfUp(double v)
{
    const double f = std::floor(v);
    return v - f >= 0.5 ? f + 1.0 : f;
}

// The value of a periodic table at a fractional position: linear interpolation between the sample at
// trunc(pos) and the next one, both indexes taken modulo 8192. Positions too large to index (or not
// numbers) read sample 0.
inline float ReadWrapped(const float* t, double pos)
{
    // The usual position lies inside the period before its last sample: the index is its whole part and
    // the next one follows, nothing wraps (the same values as the general way below).
    if (pos > 0.0 && pos < double(kSize - 1))
    {
        const auto i = int32_t(pos);
        const double g = pos - double(i);
        return float(t[i] * (1.0 - g) + t[i + 1] * g);
    }
    if (!(std::fabs(pos) < 1e15))
    {
        pos = 0.0;
    }
    const double whole = std::trunc(pos);
    const double g = pos - whole;
    int64_t i = int64_t(whole) % kSize;
    if (i < 0)
    {
        i += kSize;
    }
    const int64_t next = i + 1 == kSize ? 0 : i + 1;
    return float(t[i] * (1.0 - g) + t[next] * g);
}

// Two settings are the same curve when their bits are (a NaN asks for no new curve again and again).
bool SameSetting(double a, double b)
{
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// out = out (1 - w) + v w in single precision.
void Blend(float* out, const float* v, double w)
{
    YVector::MulCI(float(1.0 - w), out, kSize);
    YVector::AddProductC(v, float(w), out, kSize);
}
} // namespace

// --- Transformations and dependent states --------------------------------------------------------------

YSignalGenerator::Transformations::Transformations()
{
    transform.minX = 0;
    transform.maxX = 1;
    transform.minY = 0;
    transform.maxY = 1;
    transform.AddEndPoints(0, 1);
    amplitudeTransform.minX = -1;
    amplitudeTransform.maxX = 1;
    amplitudeTransform.minY = -1;
    amplitudeTransform.maxY = 1;
    amplitudeTransform.AddEndPoints(-1, 1);
}

void YSignalGenerator::Transformations::ResetValues()
{
    phase = skew = fullSkew = halve = 0;
    for (int h = 0; h < kAddedHarmonicCount; ++h)
    {
        harmonicWeight[h] = 0;
        harmonicPhase[h] = 0;
    }
    fundamental = 1;
    transformEnable = false;
    amplitudeTransformEnable = false;
}

YSignalGenerator::DependentState::DependentState(const DependentState& other)
    : upToDate(other.upToDate.load())
    , buffer(other.buffer)
{
}

// --- Table readers -------------------------------------------------------------------------------------

YSignalGenerator::TableReader::TableReader(const YSignalGenerator& generator) noexcept
    : m_generator(generator)
{
    // Count this reader on the published table, then check that it is still the published one: a render
    // that picked that table as its target before the count rose has published another one by then, so
    // the check fails and the reader moves on to the new table.
    for (;;)
    {
        const int32_t index = generator.m_published.load();
        generator.m_readers[index].fetch_add(1);
        if (generator.m_published.load() == index)
        {
            m_index = index;
            break;
        }
        generator.m_readers[index].fetch_sub(1);
    }
    m_table = generator.TableAt(m_index);
    if (!generator.m_tablePlayed.load(std::memory_order_relaxed))
        generator.m_tablePlayed.store(true, std::memory_order_relaxed);
}

YSignalGenerator::TableReader::~TableReader()
{
    m_generator.m_readers[m_index].fetch_sub(1);
}

const float* YSignalGenerator::GetTable() const noexcept
{
    return TableAt(m_published.load(std::memory_order_acquire));
}

int32_t YSignalGenerator::AcquireBackTable()
{
    // Tables are written in turn, so the one published before the current one is the last to be
    // overwritten; held tables are skipped.
    for (;;)
    {
        const int32_t published = m_published.load();
        for (int32_t k = 1; k <= 2; ++k)
        {
            const int32_t candidate = (published + k) % 3;
            if (m_readers[candidate].load() == 0)
            {
                return candidate;
            }
        }
        std::this_thread::yield();
    }
}

void YSignalGenerator::FinishRender(int32_t back)
{
    float* table = m_tables[back];
    for (int32_t i = 0; i < dependentStates.GetCount(); ++i)
    {
        dependentStates[i]->upToDate.store(0);
    }
    table[kSize] = table[0];
    table[kSize + 1] = table[1];
    frequencyFactor = ratioB / ratioA;
    positionFactor = ratioA / ratioB * kSize;
    renderPending.store(false);
    m_tablePlayed.store(false, std::memory_order_relaxed);
    m_published.store(back);
}

// --- Life ----------------------------------------------------------------------------------------------

YSignalGenerator::YSignalGenerator()
    : YSignalGenerator(DefaultsOnly{})
{
    // Every generator starts with the same settings, so it starts with the process's one table of them
    // (built here at the first construction, never on a reader's thread); its own tables are first written
    // by its first render.
    DefaultTable();
    m_published.store(kDefaultTable);
}

YSignalGenerator::YSignalGenerator(DefaultsOnly)
{
    YSignalGeneratorShapes::Get();
    for (int32_t k = 0; k < kMaxSteps; ++k)
    {
        stepValues[k] = k % 2 == 0 ? 1.0f : -1.0f;
    }
    magnitudes[0] = 1.0f;

    customShape.minX = 0;
    customShape.maxX = 1;
    customShape.minY = -1;
    customShape.maxY = 1;
    customShape.AddEndPoints(0, 0);
    for (int i = 0; i < customShape.GetCount(); ++i)
    {
        customShape[i].flags |= YEnvelope::Point::FixedY;
    }
    const uint8_t middleFlags = YEnvelope::Point::LockSides | YEnvelope::Point::Proportional;
    customShape.AddPoint(0.25, 1, middleFlags);
    customShape.AddPoint(0.75, -1, middleFlags);
    // The middle points were appended after the end point at x = 1: order them before validating.
    YEnvelope::SortPoints(customShape.points);
    customShape.ValidatePoints();
    // The render buffers are made by the first render that needs them (PrepareRendering).
    ResetSettings();
}

const float* YSignalGenerator::DefaultTable() noexcept
{
    static const std::unique_ptr<float[]> table = []
    {
        // The generator's seed draw is given back, so building the table leaves the shared random
        // sequence as it was.
        const uint64_t randomState = YGetRandomState64();
        const std::unique_ptr<YSignalGenerator> generator(new YSignalGenerator(DefaultsOnly{}));
        generator->Render();
        YSetRandomState64(randomState);
        auto copy = std::make_unique_for_overwrite<float[]>(size_t(kTableLength));
        YVector::Copy(generator->GetTable(), copy.get(), kTableLength);
        return copy;
    }();
    return table.get();
}

const float* YSignalGenerator::TableAt(int32_t index) const noexcept
{
    return index == kDefaultTable ? DefaultTable() : m_tables[index];
}

void YSignalGenerator::PrepareProcessing()
{
    m_fft.DivideInverse = true;
    m_fft.Prepare(kSize);
    // Make room in the smoother for the widest kernel (smoothness 1) now, so that renders on the audio
    // thread never grow its buffers or plan its transform; the buffers are filled (and the kernel's
    // spectrum computed) by the first render that smooths.
    m_smoother.Reserve(kSize, kWidestSmoothing, true);
    m_smoother.SetWidth(kWidestSmoothing);
    m_shapeComputer.Reserve(kReservedItems);
    m_warpComputer.Reserve(kReservedItems);
    m_amplitudeComputer.Reserve(kReservedItems);
    // The full skew's pages stay untouched until it is first used.
    m_curveStorage = std::make_unique_for_overwrite<double[]>(size_t(2) * kSize);
    m_fullSkewFront = m_curveStorage.get();
    m_fullSkewBack = m_fullSkewFront + kSize;
    m_smoothingWork = std::make_unique<SmoothingWork>();
    m_smoothingWork->maker.Reserve(kSize, kWidestSmoothing, true);
    m_curves[FullSkewCurve].job.make = &MakeFullSkewCurve;
    m_curves[SmoothingCurve].job.make = &MakeSmoothingKernel;
    for (Curve& curve : m_curves)
    {
        curve.frontSetting = 0.0;
        YSignalGeneratorCurveWorker::Register(curve.job);
    }
    m_prepared.store(true, std::memory_order_release);
}

void YSignalGenerator::PrepareRendering()
{
    YLocker locker(*m_lock);
    if (!m_prepared.load(std::memory_order_acquire))
        PrepareProcessing();
}

bool YSignalGenerator::NeedsRenderBuffers() const
{
    // What the renders below read of the buffers: the harmonics and the viewer's spectrum the FFT, the
    // smoothing the smoother, a custom shape, a warp and an amplitude transform their computers.
    return mode == ModeHarmonics || harmonicsChanged.load() || viewer != nullptr ||
           std::fabs(smoothness) >= 1e-20 || envelopeDepth >= 1e-5 || transformations.transformEnable ||
           transformations.amplitudeTransformEnable;
}

YSignalGenerator::~YSignalGenerator()
{
    // The worker lets go of the curves' tables before they go.
    for (Curve& curve : m_curves)
        YSignalGeneratorCurveWorker::Unregister(curve.job);
}

void YSignalGenerator::Reset()
{
    ResetSettings();
    Render();
}

void YSignalGenerator::ResetSettings()
{
    mode = ModeNormal;
    envelopeDepth = 0;
    stepDepth = 0;
    customSampleDepth = 0;
    smoothness = 0;
    customSampleEnabled = false;
    stepBaseLowest = true;
    stepQuantization = 1;
    ResetHarmonicsSettings();
    transformations.ResetValues();
}

void YSignalGenerator::SetLock(YLock* lock)
{
    m_lock = lock != nullptr ? lock : &m_ownLock;
}

YSignalGenerator::DependentState& YSignalGenerator::AddDependentState()
{
    YLocker locker(*m_lock);
    auto* state = new DependentState();
    dependentStates.Add(state);
    return *state;
}

YSignalGenerator::Viewer& YSignalGenerator::AttachViewer()
{
    YLocker locker(*m_lock);
    // The viewer's spectrum comes from the FFT of every render.
    if (!m_prepared.load(std::memory_order_acquire))
    {
        PrepareProcessing();
    }
    if (!viewer)
    {
        viewer = std::make_unique<Viewer>();
    }
    return *viewer;
}

// --- Rendering -----------------------------------------------------------------------------------------

bool YSignalGenerator::Render()
{
    YLocker locker(*m_lock);
    if (!m_prepared.load(std::memory_order_acquire) && NeedsRenderBuffers())
        PrepareProcessing();
    return RenderLocked(CurveUse::InPlace);
}

bool YSignalGenerator::RenderLocked(CurveUse use)
{
    // Settings whose bytes are those the published table was rendered from give that table again: it is
    // published as a render publishes it, and nothing is written into it.
    PlainInputs inputs;
    bool plain = false;
    if (mode != ModeHarmonics)
    {
        SettleMixSettings();
        TakeCurveSettings(use);
        plain = TakePlainInputs(inputs);
        if (plain && m_plainValid && m_published.load() == m_plainTable &&
            std::memcmp(&inputs, &m_plainInputs, sizeof(inputs)) == 0)
        {
            // A smoothing kernel asked for here comes with the period it will smooth, the table's own
            // before its smoothing, worked out in the work buffer.
            if (m_smoothingPostWaiting)
            {
                // The work buffers are the worker's while it still makes a kernel given up before.
                const bool idle = m_curves[SmoothingCurve].job.state.load(std::memory_order_acquire) ==
                                  YSignalGeneratorCurveWorker::Job::Idle;
                m_smoothedReady = false;
                if (idle)
                {
                    RenderMix(m_smoothingWork->input);
                    ApplyTransformations(m_smoothingWork->input);
                }
                PostSmoothingRequest(idle ? m_smoothingWork->input : nullptr);
            }
            for (int32_t i = 0; i < dependentStates.GetCount(); ++i)
            {
                dependentStates[i]->upToDate.store(0);
            }
            frequencyFactor = ratioB / ratioA;
            positionFactor = ratioA / ratioB * kSize;
            renderPending.store(false);
            viewerHarmonicCount.store(0x7fffffff);
            return true;
        }
    }
    m_plainValid = false;
    const int32_t back = AcquireBackTable();
    if (mode == ModeHarmonics)
    {
        RenderHarmonics(m_tables[back]);
    }
    else
    {
        RenderNormal(m_tables[back]);
    }
    FinishRender(back);
    if (plain)
    {
        std::memcpy(&m_plainInputs, &inputs, sizeof(inputs));
        m_plainTable = back;
        m_plainValid = true;
    }
    return true;
}

void YSignalGenerator::SettleMixSettings()
{
    // A position that is not a number counts as 0.
    const double position = std::isnan(shapePosition) ? 0.0 : std::clamp(shapePosition, 0.0, 15.0);
    shapePosition = position;
    morphFraction = position >= 15.0 ? 1.0 : position - int32_t(position);
    if (!customSampleEnabled)
    {
        customSampleDepth = 0;
    }
}

bool YSignalGenerator::TakePlainInputs(PlainInputs& inputs) const
{
    const Transformations& t = transformations;
    if (mode == ModeHarmonics || viewer || t.transformEnable || t.amplitudeTransformEnable)
    {
        return false;
    }
    // The stages RenderMix computes: the last of weight 0.99999 or more and those of weight 1e-5 or more
    // after it. The custom shape (stage 1) and the custom sample (stage 3) are not plain.
    const double weights[4] = {1.0, envelopeDepth, stepDepth, customSampleDepth};
    int first = 0;
    for (int stage = 1; stage < 4; ++stage)
    {
        if (weights[stage] >= 0.99999)
        {
            first = stage;
        }
    }
    for (const int stage : {1, 3})
    {
        if (stage == first || (stage > first && weights[stage] >= 1e-5))
        {
            return false;
        }
    }
    std::memset(&inputs, 0, sizeof(inputs));
    inputs.shapePosition = shapePosition;
    inputs.envelopeDepth = envelopeDepth;
    inputs.stepDepth = stepDepth;
    inputs.customSampleDepth = customSampleDepth;
    // A smoothness that keeps the smoother's kernel (the radius stays) smooths as the kernel's own does.
    inputs.smoothness = 0.0;
    const double width = std::clamp(m_smoothnessInUse, 0.0, 1.0) * kWidestSmoothing;
    if (std::fabs(m_smoothnessInUse) >= 1e-20 && width > 0.0)
    {
        inputs.smoothness = int32_t(std::ceil(width)) == m_smoother.Radius ? m_smoother.Width : width;
    }
    inputs.phase = t.phase;
    inputs.skew = t.skew;
    inputs.fullSkew = m_fullSkewInUse;
    inputs.halve = t.halve;
    std::memcpy(inputs.harmonicWeight, t.harmonicWeight, sizeof(inputs.harmonicWeight));
    std::memcpy(inputs.harmonicPhase, t.harmonicPhase, sizeof(inputs.harmonicPhase));
    inputs.fundamental = t.fundamental;
    std::memcpy(inputs.stepValues, stepValues, sizeof(inputs.stepValues));
    inputs.stepCount = stepCount;
    std::memcpy(inputs.stepTypes, stepTypes, sizeof(inputs.stepTypes));
    inputs.stepBaseLowest = stepBaseLowest;
    inputs.normalize = normalize;
    inputs.customSampleEnabled = customSampleEnabled;
    inputs.transformEnable = t.transformEnable;
    inputs.amplitudeTransformEnable = t.amplitudeTransformEnable;
    return true;
}

bool YSignalGenerator::UpdateIfNeeded() noexcept
{
    if (!renderNeeded.load())
    {
        return false;
    }
    YTryLocker locker(*m_lock, 0);
    if (!locker.IsLocked())
    {
        return false;
    }
    // The buffers are never made here: a render that needs them waits until they are.
    if (!m_prepared.load(std::memory_order_acquire) && NeedsRenderBuffers())
    {
        return false;
    }
    renderNeeded.store(false);
    try
    {
        if (harmonicsChanged.load())
        {
            ComputeHarmonics();
        }
        return Render();
    }
    catch (...)
    {
        // An envelope the computer rejects: the published table stays; the editor reports it when it
        // renders.
        return false;
    }
}

bool YSignalGenerator::UpdateInBlock(uint32_t hostBlock) noexcept
{
    if (!UpdateDue(hostBlock))
    {
        return false;
    }
    YTryLocker locker(*m_lock, 0);
    if (!locker.IsLocked())
    {
        return false;
    }
    if (!m_prepared.load(std::memory_order_acquire) && NeedsRenderBuffers())
    {
        return false;
    }
    m_updateBlock = hostBlock;
    m_updateBlockValid = true;
    // What an earlier block asked for is taken now, whatever the worker managed; a curve the render would
    // not read (its stage left out, or back at what it has) is given up.
    bool taken = false;
    const double settings[CurveCount] = {transformations.fullSkew, smoothness};
    for (int32_t kind = 0; kind < CurveCount; ++kind)
    {
        if (!m_curves[kind].requested)
        {
            continue;
        }
        if (!(std::fabs(settings[kind]) >= 1e-20) || HasCurveFor(kind, settings[kind]))
        {
            WithdrawCurve(kind);
            continue;
        }
        TakeRequestedCurve(kind);
        taken = true;
    }
    NoteCurveRequests();
    const bool requested = renderNeeded.load();
    if (!requested && !taken)
    {
        return false;
    }
    renderNeeded.store(false);
    try
    {
        if (requested && harmonicsChanged.load())
        {
            ComputeHarmonics();
        }
        // Nobody has heard a table that no block played: it is replaced as a render on the main thread
        // would replace it.
        const CurveUse use =
            m_tablePlayed.load(std::memory_order_relaxed) ? CurveUse::InBlock : CurveUse::InPlace;
        return RenderLocked(use);
    }
    catch (...)
    {
        return false;
    }
}

// --- Curves of the warp stages -------------------------------------------------------------------------

namespace
{
// The read positions of one warp stage, sample by sample: skew reads the period at the cubic with end
// slopes 3^skew (rounded to float), full skew at a power with exponent 10^|fullSkew|.
class WarpPositions
{
public:
    WarpPositions(bool skew, double setting)
        : m_skew(skew)
        , m_setting(setting)
    {
        if (skew)
        {
            const double s = std::pow(3.0, setting);
            CubicSegmentFromSlopes(m_warp, 0.0, 0.0, s, 1.0, 1.0, s);
        }
        else
        {
            m_exponent = std::pow(10.0, std::fabs(setting));
        }
    }

    double At(int32_t n) const
    {
        if (m_skew)
        {
            const float h = float(m_warp.Evaluate(n / 8191.0));
            return double(h) * 8191.0;
        }
        const double x = n / 8191.0;
        return m_setting > 0 ? std::pow(x, m_exponent) * 8191.0
                             : (1.0 - std::pow(1.0 - x, m_exponent)) * 8191.0;
    }

private:
    bool m_skew;
    double m_setting;
    CubicPolynomial m_warp;
    double m_exponent = 1.0;
};

} // namespace

namespace
{
// The smoothing kernel's half-width for a smoothness, and whether it goes through the transform (whose
// kernel spectrum is what costs).
int32_t SmoothingRadius(double smoothness)
{
    return int32_t(std::ceil(std::clamp(smoothness, 0.0, 1.0) * kWidestSmoothing));
}
} // namespace

void YSignalGenerator::MakeFullSkewCurve(int32_t, double setting, void* table)
{
    auto* positions = static_cast<double*>(table);
    const WarpPositions warp(false, setting);
    for (int32_t n = 0; n < kSize; ++n)
    {
        positions[n] = warp.At(n);
    }
}

void YSignalGenerator::MakeSmoothingKernel(int32_t, double setting, void* table)
{
    // A kernel for this width whatever the maker held, and its spectrum, as the render's smoother makes
    // them (SetWidth, then the transform route's preparation); then the period handed over, smoothed as
    // the render's smoother would smooth it.
    auto& work = *static_cast<SmoothingWork*>(table);
    YPeriodicSmoother& maker = work.maker;
    maker.Radius = -1;
    maker.SetWidth(std::clamp(setting, 0.0, 1.0) * kWidestSmoothing);
    maker.PrepareBuffers(kSize, true);
    if (work.hasInput)
        maker.Process(work.output, work.input, kSize, true);
}

bool YSignalGenerator::HasCurveFor(int32_t kind, double setting) const
{
    if (kind == FullSkewCurve)
    {
        return SameSetting(m_curves[kind].frontSetting, setting);
    }
    // The smoother keeps its kernel while the radius stays; a narrow kernel is applied directly and
    // needs no spectrum; and a width of nothing smooths nothing.
    const int32_t radius = SmoothingRadius(setting);
    return radius == m_smoother.Radius || radius <= 30 || !(std::clamp(setting, 0.0, 1.0) > 0.0);
}

void YSignalGenerator::TakeCurveSettings(CurveUse use)
{
    const double settings[CurveCount] = {transformations.fullSkew, smoothness};
    double* const inUse[CurveCount] = {&m_fullSkewInUse, &m_smoothnessInUse};
    for (int32_t kind = 0; kind < CurveCount; ++kind)
    {
        const double setting = settings[kind];
        // A stage left out needs no curve, a generator without curves makes them as it renders, and a
        // render in place makes them (the smoother as it smooths).
        if (!(std::fabs(setting) >= 1e-20) || m_curveStorage == nullptr || HasCurveFor(kind, setting) ||
            use == CurveUse::InPlace)
        {
            WithdrawCurve(kind);
            if (kind == FullSkewCurve && std::fabs(setting) >= 1e-20 && m_curveStorage != nullptr &&
                !HasCurveFor(kind, setting))
            {
                MakeFullSkewCurve(kind, setting, m_fullSkewFront);
                m_curves[kind].frontSetting = setting;
            }
            *inUse[kind] = setting;
            continue;
        }
        // This block keeps what the table has for the stage (or what this update took for it); the next
        // block's update takes the setting's own curve.
        RequestCurve(kind, setting);
    }
    NoteCurveRequests();
}

void YSignalGenerator::RequestCurve(int32_t kind, double setting)
{
    Curve& curve = m_curves[kind];
    curve.requested = true;
    curve.requestedSetting = setting;
    // The smoothing kernel goes with the period the render works out before smoothing.
    if (kind == SmoothingCurve)
    {
        m_smoothingPostWaiting = true;
        return;
    }
    // A job the worker still makes after it was given up stays its own: this one is then made in place
    // by the next block.
    if (curve.job.state.load(std::memory_order_acquire) == YSignalGeneratorCurveWorker::Job::Idle)
    {
        curve.job.setting = setting;
        curve.job.table = m_fullSkewBack;
        YSignalGeneratorCurveWorker::Post(curve.job);
    }
}

void YSignalGenerator::PostSmoothingRequest(const float* period)
{
    m_smoothingPostWaiting = false;
    Curve& curve = m_curves[SmoothingCurve];
    if (!curve.requested ||
        curve.job.state.load(std::memory_order_acquire) != YSignalGeneratorCurveWorker::Job::Idle)
    {
        return;
    }
    SmoothingWork& work = *m_smoothingWork;
    work.hasInput = period != nullptr;
    if (period != nullptr && period != work.input)
    {
        YVector::Copy(period, work.input, kSize);
    }
    m_smoothedReady = false;
    curve.job.setting = curve.requestedSetting;
    curve.job.table = &work;
    YSignalGeneratorCurveWorker::Post(curve.job);
}

bool YSignalGenerator::TakeSmoothedPeriod(float* period)
{
    const bool ready =
        m_smoothedReady && m_smoother.Radius == m_smoothedRadius && m_smoother.SpectrumLength != 0;
    m_smoothedReady = false;
    if (!ready || std::memcmp(period, m_smoothingWork->input, sizeof(float) * size_t(kSize)) != 0)
    {
        return false;
    }
    YVector::Copy(m_smoothingWork->output, period, kSize);
    return true;
}

void YSignalGenerator::TakeRequestedCurve(int32_t kind)
{
    using Job = YSignalGeneratorCurveWorker::Job;
    Curve& curve = m_curves[kind];
    curve.requested = false;
    const double setting = curve.requestedSetting;
    bool made = false;
    for (;;)
    {
        uint32_t state = curve.job.state.load(std::memory_order_acquire);
        if (state == Job::Done)
        {
            made = SameSetting(curve.job.setting, setting);
            break;
        }
        // Not made in time: the worker's job is given up (unless it finishes meanwhile, when it is taken).
        if (state == Job::Pending && !curve.job.state.compare_exchange_strong(state, Job::Idle))
        {
            continue;
        }
        if (state == Job::Working && !curve.job.state.compare_exchange_strong(state, Job::Abandoned))
        {
            continue;
        }
        break;
    }
    if (kind == FullSkewCurve)
    {
        // Made here, otherwise, into the positions renders read, which the worker never writes.
        if (made)
            std::swap(m_fullSkewFront, m_fullSkewBack);
        else
            MakeFullSkewCurve(kind, setting, m_fullSkewFront);
    }
    else
    {
        // The render's smoother builds the kernel as the maker did; the maker's spectrum, when it made
        // one, saves the smoother its own, and the period it smoothed serves a render of the same period.
        m_smoother.Radius = -1;
        m_smoother.SetWidth(std::clamp(setting, 0.0, 1.0) * kWidestSmoothing);
        m_smoothedReady = false;
        if (made)
        {
            YPeriodicSmoother& maker = m_smoothingWork->maker;
            std::swap(m_smoother.KernelSpectrum, maker.KernelSpectrum);
            m_smoother.SpectrumLength = maker.SpectrumLength;
            maker.KernelChanged();
            m_smoothedReady = m_smoothingWork->hasInput;
            m_smoothedRadius = m_smoother.Radius;
        }
    }
    if (curve.job.state.load(std::memory_order_acquire) == Job::Done)
    {
        curve.job.state.store(Job::Idle, std::memory_order_release);
    }
    curve.frontSetting = setting;
    // The block renders with what it took, whatever its setting has become since.
    (kind == FullSkewCurve ? m_fullSkewInUse : m_smoothnessInUse) = setting;
}

void YSignalGenerator::WithdrawCurve(int32_t kind)
{
    Curve& curve = m_curves[kind];
    if (kind == SmoothingCurve)
    {
        m_smoothingPostWaiting = false;
    }
    if (!curve.requested)
    {
        return;
    }
    curve.requested = false;
    YSignalGeneratorCurveWorker::Withdraw(curve.job);
}

void YSignalGenerator::NoteCurveRequests()
{
    bool any = false;
    for (const Curve& curve : m_curves)
    {
        any = any || curve.requested;
    }
    m_curveRequested.store(any, std::memory_order_relaxed);
}

void YSignalGenerator::RenderMix(float* out)
{
    const YSignalGeneratorShapes& shapes = YSignalGeneratorShapes::Get();
    SettleMixSettings();
    const double position = shapePosition;
    int32_t i = int32_t(position);
    double f = position - i;
    if (i >= 15)
    {
        i = 14;
        f = 1.0;
    }
    const double weights[4] = {1.0, envelopeDepth, stepDepth, customSampleDepth};
    // A stage of weight 0.99999 or more replaces everything before it, which is then not computed.
    int first = 0;
    for (int stage = 1; stage < 4; ++stage)
    {
        if (weights[stage] >= 0.99999)
        {
            first = stage;
        }
    }
    for (int stage = first; stage < 4; ++stage)
    {
        const double w = weights[stage];
        if (stage > first && !(w >= 1e-5))
        {
            continue;
        }
        // The stage's own values go to `out` for the first stage, to m_aux otherwise.
        float* target = stage == first ? out : m_aux;
        switch (stage)
        {
        case 0:
            YVector::Mul(shapes.GetNamedShape(i), float(1.0 - f), target, kSize);
            YVector::AddProductC(shapes.GetNamedShape(i + 1), float(f), target, kSize);
            break;
        case 1:
            m_shapeComputer.Build(customShape);
            m_shapeComputer.FillBlock(target, kSize, 0.0, 1.0 / kSize);
            break;
        case 2:
            RenderSteps(target, stepDepth);
            break;
        default:
            YVector::Copy(GetCustomSample(), target, kSize);
            break;
        }
        if (stage > first)
        {
            Blend(out, m_aux, w);
        }
    }
}

void YSignalGenerator::RenderSteps(float* out, double multiplier) const
{
    const YSignalGeneratorShapes& shapes = YSignalGeneratorShapes::Get();
    const int32_t n = std::clamp(stepCount, 1, kMaxSteps);
    for (int32_t k = 0; k < n; ++k)
    {
        const int32_t begin = int32_t(int64_t(k) * kSize / n);
        const int32_t end = int32_t(int64_t(k + 1) * kSize / n);
        const int32_t length = end - begin;
        const double v = stepValues[k] * multiplier;
        const int32_t type = std::min<int32_t>(stepTypes[k], kStepShapeCount - 1);
        float* step = out + begin;
        if (type == 0)
        {
            YVector::Set(float(v), step, length);
            continue;
        }
        const float* shape = shapes.GetStepShape(type);
        const double scale = stepBaseLowest ? v + 1.0 : v;
        const double offset = stepBaseLowest ? -1.0 : 0.0;
        for (int32_t j = 0; j < length; ++j)
        {
            step[j] = float(shape[int64_t(j) * 1024 / length] * scale + offset);
        }
    }
}

void YSignalGenerator::ApplyTransformations(float* out)
{
    const Transformations& t = transformations;

    if (std::fabs(t.phase) >= 1e-20)
    {
        double shift = RoundHalfUp(t.phase * kSize);
        if (shift < 0)
        {
            shift += kSize;
        }
        if (shift >= 1 && shift <= kSize - 1)
        {
            const auto s = int32_t(shift);
            YVector::Copy(out, m_aux, kSize);
            YVector::Copy(m_aux + (kSize - s), out, s);
            YVector::Copy(m_aux, out + s, kSize - s);
        }
    }

    // Skew, then full skew: each reads the period at its positions (the full skew's from its curve when
    // that holds the setting in use).
    const double warps[2] = {t.skew, m_fullSkewInUse};
    for (int32_t stage = 0; stage < 2; ++stage)
    {
        const double setting = warps[stage];
        if (!(std::fabs(setting) >= 1e-20))
        {
            continue;
        }
        YVector::Copy(out, m_aux, kSize);
        if (stage == 1 && m_curveStorage != nullptr &&
            SameSetting(m_curves[FullSkewCurve].frontSetting, setting))
        {
            const double* positions = m_fullSkewFront;
            for (int32_t n = 0; n < kSize; ++n)
            {
                out[n] = ReadWrapped(m_aux, positions[n]);
            }
            continue;
        }
        const WarpPositions warp(stage == 0, setting);
        for (int32_t n = 0; n < kSize; ++n)
        {
            out[n] = ReadWrapped(m_aux, warp.At(n));
        }
    }

    if (std::fabs(t.halve) >= 1e-20)
    {
        // Both halves keep at least two samples, whatever the stored value.
        const auto k = int32_t(std::clamp(std::trunc(t.halve * 4094.0), -4094.0, 4094.0));
        if (k != 0)
        {
            const int32_t first = kHalf + k;
            const int32_t second = kHalf - k;
            YVector::Copy(out, m_aux, kSize);
            YVector::Copy(m_aux, m_scratch, kHalf);
            YResizeLinearInPlace(m_scratch, kHalf, first);
            YVector::Copy(m_scratch, out, first);
            YVector::Copy(m_aux + kHalf, m_scratch, kHalf);
            YResizeLinearInPlace(m_scratch, kHalf, second);
            YVector::Copy(m_scratch, out + first, second);
        }
    }

    bool anyHarmonic = false;
    for (double w : t.harmonicWeight)
    {
        anyHarmonic = anyHarmonic || std::fabs(w) >= 1e-20;
    }
    if (anyHarmonic)
    {
        const float* copy = m_aux;
        YVector::Copy(out, m_aux, kSize);
        if (std::fabs(t.fundamental - 1.0) >= 1e-20)
        {
            YVector::MulCI(float(t.fundamental), out, kSize);
        }
        for (int32_t h = 2; h <= 8; ++h)
        {
            const double w = t.harmonicWeight[h - 2];
            if (!(std::fabs(w) >= 1e-20))
            {
                continue;
            }
            const float weight = float(w);
            const double phi = std::fmod(t.harmonicPhase[h - 2], 1.0);
            if (std::fabs(phi) >= 1e-20)
            {
                const double d = phi * kSize;
                const double s = std::trunc(d);
                const float g = float(d - s);
                // (n h + s) taken modulo 8192 with a non-negative start.
                const int64_t offset = (int64_t(s) % kSize + kSize) % kSize;
                for (int32_t n = 0; n < kSize; ++n)
                {
                    const int64_t i = (int64_t(n) * h + offset) % kSize;
                    const int64_t next = i + 1 == kSize ? 0 : i + 1;
                    out[n] += weight * (copy[i] * (1.0f - g) + copy[next] * g);
                }
            }
            else
            {
                for (int32_t n = 0; n < kSize; ++n)
                {
                    out[n] += weight * copy[(n * h) % kSize];
                }
            }
        }
    }

    if (t.transformEnable)
    {
        YVector::Copy(out, m_aux, kSize);
        m_warpComputer.Build(t.transform);
        m_warpComputer.FillBlock(m_scratch, kSize, 0.0, 1.0 / 8191.0);
        for (int32_t n = 0; n < kSize; ++n)
        {
            out[n] = ReadWrapped(m_aux, double(m_scratch[n]) * kSize);
        }
    }
}

void YSignalGenerator::RenderNormal(float* table)
{
    // The period is built in the table itself, so a generator that only renders never writes its work
    // buffers (their pages stay untouched).
    float* out = table;
    RenderMix(out);
    ApplyTransformations(out);
    // A smoothing kernel asked for here goes with this period, kept aside until the worker's last
    // smoothed period, which this render may take, has been taken.
    const bool posting = m_smoothingPostWaiting;
    if (posting)
    {
        YVector::Copy(out, m_scratch, kSize);
    }

    if (std::fabs(m_smoothnessInUse) >= 1e-20)
    {
        // The width stays within the kernel the constructor sized the smoother for.
        const double width = std::clamp(m_smoothnessInUse, 0.0, 1.0) * kWidestSmoothing;
        if (width > 0.0)
        {
            m_smoother.SetWidth(width);
            if (!TakeSmoothedPeriod(out))
            {
                m_smoother.Process(out, out, kSize, true);
            }
        }
    }
    m_smoothedReady = false;
    if (posting)
    {
        PostSmoothingRequest(m_scratch);
    }

    if (normalize)
    {
        float lowest = 0.0f;
        float highest = 0.0f;
        YVector::MinMax(out, kSize, lowest, highest);
        const double d = std::max(0.1, double(std::max(-lowest, highest)));
        YVector::MulCI(float(1.0 / d), table, kSize);
    }

    if (transformations.amplitudeTransformEnable)
    {
        m_amplitudeComputer.Build(transformations.amplitudeTransform);
        for (int32_t n = 0; n < kSize; ++n)
        {
            const double v = table[n];
            m_amplitudeComputer.SetPosition(v);
            table[n] = float(m_amplitudeComputer.GetValue(v));
        }
    }

    if (viewer)
    {
        spectrumIsHarmonics = false;
        ComputeViewerSpectrumOf(table);
        viewer->newData.store(true);
        viewer->semaphore.Unlock();
    }
    viewerHarmonicCount.store(0x7fffffff);
}

void YSignalGenerator::ComputeViewerSpectrum()
{
    YLocker locker(*m_lock);
    if (!m_prepared.load(std::memory_order_acquire))
    {
        PrepareProcessing();
    }
    ComputeViewerSpectrumOf(GetTable());
}

void YSignalGenerator::ComputeViewerSpectrumOf(const float* table)
{
    if (spectrumIsHarmonics)
    {
        return;
    }
    spectrumIsHarmonics = true;
    YVector::Copy(table, viewerSpectrum, kSize);
    // The forward transform adds the denormal guard 1e-15 to every value itself.
    m_fft.Forward(viewerSpectrum);
}

// --- Texts and the custom sample -----------------------------------------------------------------------

YString YSignalGenerator::GetShapeDescription(double position)
{
    const double p = std::isnan(position) ? 0.0 : std::clamp(position, 0.0, 15.0);
    int32_t i = 14;
    int32_t r = 100;
    if (p < 15.0)
    {
        i = int32_t(p);
        r = int32_t(RoundHalfUp((p - i) * 100.0));
    }
    if (r >= 100)
    {
        return YSignalGeneratorShapes::GetNamedShapeName(i + 1);
    }
    if (r <= 0)
    {
        return YSignalGeneratorShapes::GetNamedShapeName(i);
    }
    YStringFormatter formatter("{0}% {1}, {2}% {3}");
    formatter.AppendInteger(100 - r)
        .AppendString(YSignalGeneratorShapes::GetNamedShapeName(i))
        .AppendInteger(r)
        .AppendString(YSignalGeneratorShapes::GetNamedShapeName(i + 1));
    return formatter.GetResult();
}

const float* YSignalGenerator::GetCustomSample() const noexcept
{
    // Zeros for every generator without a sample of its own (read only, never written).
    static const float silence[kTableSize] = {};
    return m_customSample != nullptr ? m_customSample.get() : silence;
}

float* YSignalGenerator::EditCustomSample()
{
    if (m_customSample == nullptr)
    {
        m_customSample = std::make_unique<float[]>(size_t(kTableSize));
    }
    return m_customSample.get();
}

void YSignalGenerator::SetCustomSample(const float* samples, int32_t length)
{
    if (length <= 0 || samples == nullptr)
    {
        YThrow("Specified sample is empty");
    }
    float* sample = EditCustomSample();
    for (int32_t n = 0; n < kSize; ++n)
    {
        sample[n] = samples[int64_t(n) * length / kSize];
    }
    float lowest = 0.0f;
    float highest = 0.0f;
    YVector::MinMax(sample, kSize, lowest, highest);
    const float peak = std::max(-lowest, highest);
    if (peak > 1e-8f)
    {
        for (int32_t n = 0; n < kSize; ++n)
        {
            sample[n] /= peak;
        }
    }
    customSampleEnabled = true;
}

// Real FFT in "Perm" packing through FFTW's in-place real-to-complex plans.
#include "dsp/vector/YRealFFT.h"

#include "core/containers/YZeroedArray.h"
#include "dsp/vector/YVector.h"
#include "platform/posix/YPosixDynamicLibrary.h"

#include <fftw3.h>

#include <cassert>
#include <cmath>
#include <mutex>
#include <vector>

namespace
{
// FFTW's planner is not thread-safe; only plan execution is.
std::mutex& PlannerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Transforms of this binary alive now; under the planner mutex.
int gLiveTransforms = 0;

// The last transform of this binary went (under the planner mutex): FFTW's planner keeps its memory until
// told otherwise, and a library unloaded with its FFTW copy would lose it at every unload. It is given
// back only when no other binary of the process uses FFTW, whose planner state is process-wide; where
// that cannot be known (FFTW loaded at run time by someone else's dlopen) the probe does not see it.
void ReleasePlannerWhenUnshared()
{
    static const char probeAddress = 0;
    if (YPosixIsLibraryNeededOnlyBy("libfftw3f", &probeAddress))
        fftwf_cleanup();
}

bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// The plans of one size, shared by every transform of that size in the process; under the planner mutex.
// A plan never changes once made, so transforms on several threads execute it at once on their own
// buffers (FFTW's new-array execution); all buffers come from fftwf_alloc_real and so share the
// alignment the plan was made for.
struct SharedPlans
{
    int size = 0;
    int users = 0;
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

void DestroyPlans(SharedPlans& plans)
{
    fftwf_destroy_plan(plans.forward);
    fftwf_destroy_plan(plans.inverse);
}

// The plans made so far. The store holds one use of every size itself, so plans stay made while no
// transform of their size is alive (a host that opens and closes plug-in instances plans once) and go
// when the binary unloads; the planner's memory is then given back as after the last transform.
struct PlanStore
{
    std::vector<SharedPlans> plans;

    ~PlanStore()
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        for (auto it = plans.begin(); it != plans.end();)
        {
            if (--it->users == 0)
            {
                DestroyPlans(*it);
                it = plans.erase(it);
            }
            else
                ++it;
        }
        if (gLiveTransforms == 0 && plans.empty())
            ReleasePlannerWhenUnshared();
    }
};

std::vector<SharedPlans>& PlanCache()
{
    static PlanStore store;
    return store.plans;
}

// The plans for size n, made on `buffer` (n + 2 floats, in place) when no transform of that size is alive.
SharedPlans AcquirePlans(int n, float* buffer)
{
    std::vector<SharedPlans>& cache = PlanCache();
    for (SharedPlans& plans : cache)
    {
        if (plans.size == n)
        {
            ++plans.users;
            return plans;
        }
    }
    auto* spectrum = reinterpret_cast<fftwf_complex*>(buffer);
    // FFTW_ESTIMATE picks the algorithm from the size alone, so results repeat from run to run.
    // FFTW_NO_BUFFERING: buffered plans allocate their scratch inside fftwf_execute, which would
    // allocate on the audio thread.
    const unsigned flags = FFTW_ESTIMATE | FFTW_NO_BUFFERING;
    SharedPlans plans;
    plans.size = n;
    // The transform asking and the store.
    plans.users = 2;
    plans.forward = fftwf_plan_dft_r2c_1d(n, buffer, spectrum, flags);
    plans.inverse = fftwf_plan_dft_c2r_1d(n, spectrum, buffer, flags | FFTW_DESTROY_INPUT);
    cache.push_back(plans);
    return plans;
}

// One user of size n's plans went: the last destroys them.
void ReleasePlans(int n)
{
    std::vector<SharedPlans>& cache = PlanCache();
    for (auto it = cache.begin(); it != cache.end(); ++it)
    {
        if (it->size == n)
        {
            if (--it->users == 0)
            {
                DestroyPlans(*it);
                cache.erase(it);
            }
            return;
        }
    }
}
} // namespace

// The FFTW side: one buffer of n + 2 floats (n/2 + 1 complex values) that both plans work on in place.
// The r2c output differs from Perm packing only in where the value at n/2 sits, so packing is one copy.
// A buffer of four pages or more is mapped pages of its own, which take memory only once a transform
// runs; a smaller one comes from FFTW's allocator. Both start on a page or SIMD boundary, so the shared
// plans of a size always meet the alignment they were made for.
struct YRealFFT::Impl
{
    int size = 0;
    float* buffer = nullptr;
    YZeroedArray<float> pages;
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;

    explicit Impl(int n)
        : size(n)
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        ++gLiveTransforms;
        const size_t floats = size_t(n) + 2;
        if (floats * sizeof(float) >= YZeroedArray<float>::kMappedBytes)
        {
            pages.Assign(floats);
            buffer = pages.data();
        }
        else
        {
            buffer = fftwf_alloc_real(floats);
        }
        const SharedPlans plans = AcquirePlans(n, buffer);
        forward = plans.forward;
        inverse = plans.inverse;
    }

    ~Impl()
    {
        std::lock_guard<std::mutex> lock(PlannerMutex());
        ReleasePlans(size);
        if (!pages.IsMapped())
            fftwf_free(buffer);
        // Kept plans would not survive the planner's clean-up.
        if (--gLiveTransforms == 0 && PlanCache().empty())
            ReleasePlannerWhenUnshared();
    }

    // Runs a plan on this transform's own buffer, in place.
    void ExecuteForward()
    {
        fftwf_execute_dft_r2c(forward, buffer, reinterpret_cast<fftwf_complex*>(buffer));
    }
    void ExecuteInverse()
    {
        fftwf_execute_dft_c2r(inverse, reinterpret_cast<fftwf_complex*>(buffer), buffer);
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

YRealFFT::YRealFFT() = default;

YRealFFT::YRealFFT(const YRealFFT& other)
    : DivideInverse(other.DivideInverse)
    , InverseScale(other.InverseScale)
{
    Prepare(other.TransformSize);
}

YRealFFT& YRealFFT::operator=(const YRealFFT& other)
{
    if (this != &other)
    {
        DivideInverse = other.DivideInverse;
        InverseScale = other.InverseScale;
        if (other.TransformSize == 0)
        {
            Free();
        }
        else
        {
            Prepare(other.TransformSize);
        }
    }
    return *this;
}

YRealFFT::~YRealFFT() = default;

void YRealFFT::Prepare(int size)
{
    if (size == TransformSize)
    {
        return;
    }
    assert(IsPowerOfTwo(size) && size <= (1 << 24));
    if (!IsPowerOfTwo(size) || size > (1 << 24))
    {
        return;
    }
    impl.reset();
    TransformSize = 0;
    impl = std::make_unique<Impl>(size);
    TransformOrder = 0;
    while ((1 << TransformOrder) < size)
    {
        ++TransformOrder;
    }
    TransformSize = size;
}

int YRealFFT::GetPlannedSizeCount()
{
    std::lock_guard<std::mutex> lock(PlannerMutex());
    return int(PlanCache().size());
}

void YRealFFT::Free()
{
    impl.reset();
    TransformSize = 0;
    TransformOrder = 0;
}

void YRealFFT::Forward(float* data)
{
    const int n = TransformSize;
    if (n == 0)
    {
        return;
    }
    float* buffer = impl->buffer;
    YVector::Copy(data, buffer, n);
    impl->ExecuteForward();
    // buffer holds re0, im0 (= 0), re1, im1, ..., re(n/2), im(n/2) (= 0).
    data[0] = buffer[0];
    if (n >= 2)
    {
        data[1] = buffer[n];
        YVector::Copy(buffer + 2, data + 2, n - 2);
    }
    YVector::AddCI(1e-15f, data, n);
}

void YRealFFT::Inverse(float* data)
{
    const int n = TransformSize;
    if (n == 0)
    {
        return;
    }
    float* buffer = impl->buffer;
    buffer[0] = data[0];
    buffer[1] = 0.0f;
    if (n >= 2)
    {
        YVector::Copy(data + 2, buffer + 2, n - 2);
        buffer[n] = data[1];
        buffer[n + 1] = 0.0f;
    }
    impl->ExecuteInverse();
    YVector::Copy(buffer, data, n);
    if (DivideInverse)
    {
        // n is a power of two, so multiplying by 1/n is the exact division.
        YVector::MulCI(1.0f / float(n), data, n);
    }
    if (!(std::fabs(InverseScale - 1.0f) < 1e-20f))
    {
        YVector::MulCI(InverseScale, data, n);
    }
}

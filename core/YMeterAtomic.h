// YMeterAtomic: a meter reading or switch that one thread writes while another reads it without a lock;
// YRelaxedLoad and YRelaxedStore: the same for a plain field.
#pragma once

#include <atomic>

// A relaxed atomic behind plain-value syntax. The audio thread writes the readings that the main thread
// shows, and the main thread writes the switches (modes, flags) that the audio thread reads; a reader may
// see a value one pixel old and nothing is ordered on it, so relaxed loads and stores suffice. Lock-free
// for bool, int32_t, float and double.
template <typename T>
class YMeterAtomic
{
public:
    YMeterAtomic(T initial = T()) noexcept
        : value(initial)
    {
    }
    YMeterAtomic(const YMeterAtomic& other) noexcept
        : value(other.Load())
    {
    }
    YMeterAtomic& operator=(const YMeterAtomic& other) noexcept
    {
        Store(other.Load());
        return *this;
    }
    YMeterAtomic& operator=(T v) noexcept
    {
        Store(v);
        return *this;
    }
    operator T() const noexcept { return Load(); }

    T Load() const noexcept { return value.load(std::memory_order_relaxed); }
    void Store(T v) noexcept { value.store(v, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<T>::is_always_lock_free, "a meter value must never take a lock");
    std::atomic<T> value;
};

// A relaxed, whole load of a plain variable that another thread stores with YRelaxedStore: for the fields
// of shared records that must stay plain (a parameter descriptor's value, bound by address elsewhere).
template <typename T>
T YRelaxedLoad(const T& variable) noexcept
{
    static_assert(std::atomic_ref<T>::is_always_lock_free, "a shared field must never take a lock");
    return std::atomic_ref<T>(const_cast<T&>(variable)).load(std::memory_order_relaxed);
}

// A relaxed, whole store into a plain variable that another thread loads with YRelaxedLoad.
template <typename T>
void YRelaxedStore(T& variable, T value) noexcept
{
    static_assert(std::atomic_ref<T>::is_always_lock_free, "a shared field must never take a lock");
    std::atomic_ref<T>(variable).store(value, std::memory_order_relaxed);
}

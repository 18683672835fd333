// The vector routines' table test: every form of every routine against the plain loops, bit for bit.
#include "dsp/vector/YVectorRoutinesTable.h"

#include "dsp/vector/YVectorRoutinesTestSupport.h"
#include "support/YAllocationCounter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// The data sets: ordinary values; every special value (not-a-number, signed zeros, infinities,
// denormals, values that overflow when scaled or converted) among ordinary ones; and tiny values of both
// signs, where flush-to-zero and the sign of zero decide.
enum class Data
{
    Ordinary,
    Special,
    Tiny
};
const Data kData[] = {Data::Ordinary, Data::Special, Data::Tiny};

double Element(Type type, Data data, std::mt19937& gen)
{
    std::uniform_real_distribution<double> unit(-2.0, 2.0);
    const bool special = data == Data::Special && (gen() & 1);
    switch (type)
    {
    case Type::I16:
    {
        const double values[] = {-32768, 32767, 0, -1, 1};
        return special ? values[gen() % 5] : double(int16_t(gen()));
    }
    case Type::I32:
    {
        const double values[] = {INT32_MIN, INT32_MAX, 16777217, -16777217, 0, 2147483520, -1};
        return special ? values[gen() % 7] : double(int32_t(gen()));
    }
    default:
        break;
    }
    if (data == Data::Tiny)
    {
        // Products of these fall below the smallest normal number; some sums cancel to zero.
        const double single[] = {0.0,      -0.0,    1e-40,    -1e-40, 1.5e-38,
                                 -1.5e-38, 1.2e-38, -1.2e-38, 1e-19,  -1e-19};
        const double twice[] = {0.0,     -0.0,     1e-310,    -1e-310, 3e-308,
                                -3e-308, 2.3e-308, -2.3e-308, 1e-154,  -1e-154};
        const double* pool = type == Type::F64 ? twice : single;
        return pool[gen() % 10];
    }
    if (!special)
    {
        return unit(gen);
    }
    const double values[] = {NaN,           -double(NaN), 0.0,      -0.0,    Inf,  -Inf,  1e-40,
                             -1e-40,        FLT_MIN,      -FLT_MIN, 1e-45,   3e38, -3e38, 1e20,
                             2.5,           3.5,          -1.5,     40000.0, 3e9,  -3e9,  2147483520.0,
                             -2147483648.0, 2147483648.0, 1e-310,   1e300,   0.5};
    const size_t n = sizeof(values) / sizeof(values[0]);
    return values[gen() % n];
}

void Store(Type type, void* at, double value)
{
    switch (type)
    {
    case Type::F32:
    {
        const float v = float(value);
        std::memcpy(at, &v, 4);
        break;
    }
    case Type::F64:
        std::memcpy(at, &value, 8);
        break;
    case Type::I16:
    {
        const int16_t v = int16_t(value);
        std::memcpy(at, &v, 2);
        break;
    }
    case Type::I32:
    {
        const int32_t v = int32_t(value);
        std::memcpy(at, &v, 4);
        break;
    }
    }
}

// Two elements agree when their bits do, or when both are not a number.
bool Agree(Type type, const uint8_t* a, const uint8_t* b)
{
    const size_t size = SizeOf(type);
    if (std::memcmp(a, b, size) == 0)
    {
        return true;
    }
    if (type == Type::F32)
    {
        float x, y;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        return std::isnan(x) && std::isnan(y);
    }
    if (type == Type::F64)
    {
        double x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        return std::isnan(x) && std::isnan(y);
    }
    return false;
}

// One array's storage: guard bytes, the array at its offset from a 16-byte boundary, guard bytes.
constexpr size_t kGuard = 64;
constexpr uint8_t kOutGuard = 0xA5; // a plain negative number as float
constexpr uint8_t kInGuard = 0xFF;  // not a number: reading past an input shows in the results

struct Storage
{
    std::vector<uint8_t> bytes;
    size_t start = 0;  // index of the array's first byte
    size_t length = 0; // bytes of the array
};

// Arrays of doubles keep their element alignment: their 4- and 12-byte offsets become 0 and 8.
Storage Place(const ArrayShape& shape, size_t offset, const std::vector<uint8_t>& content)
{
    Storage s;
    s.length = content.size();
    s.bytes.assign(kGuard + 16 + 16 + s.length + kGuard, shape.out ? kOutGuard : kInGuard);
    const uintptr_t address = reinterpret_cast<uintptr_t>(s.bytes.data()) + kGuard;
    s.start = kGuard + ((16 - address % 16) % 16) + offset / SizeOf(shape.type) * SizeOf(shape.type);
    if (s.length > 0)
    {
        std::memcpy(s.bytes.data() + s.start, content.data(), s.length);
    }
    return s;
}

const char* ModeName(Mode mode)
{
    const char* names[] = {"default", "flush-to-zero and denormals-are-zero", "rounding upward"};
    return names[int(mode)];
}

std::vector<Form> FormsOf(const Row& row)
{
    std::vector<Form> forms = {Form::Entry};
#if Y_VECTOR_ROUTINES_X86
    forms.push_back(Form::SSE2);
    if (row.wide && YProcessorFeatures::Get().HasAVX2)
    {
        forms.push_back(Form::AVX2);
    }
#endif
    return forms;
}

// The offsets of each array from a 16-byte boundary: every combination for up to three arrays, else
// sixteen combinations in which every array takes every offset against every other.
std::vector<std::vector<size_t>> OffsetSets(size_t arrays)
{
    std::vector<std::vector<size_t>> sets;
    if (arrays <= 3)
    {
        size_t total = 1;
        for (size_t a = 0; a < arrays; ++a)
        {
            total *= 4;
        }
        for (size_t n = 0; n < total; ++n)
        {
            std::vector<size_t> set;
            for (size_t a = 0, k = n; a < arrays; ++a, k /= 4)
            {
                set.push_back(4 * (k % 4));
            }
            sets.push_back(set);
        }
        return sets;
    }
    for (size_t m = 0; m < 4; ++m)
    {
        for (size_t s = 0; s < 4; ++s)
        {
            std::vector<size_t> set;
            for (size_t a = 0; a < arrays; ++a)
            {
                set.push_back(4 * ((m + a * s) % 4));
            }
            sets.push_back(set);
        }
    }
    return sets;
}

const uint32_t kCounts[] = {0, 1, 2, 3, 4, 5, 15, 16, 17, 35, 64, 1000};
const Mode kModes[] = {Mode::Default, Mode::FlushDenormals, Mode::Upward};

class YVectorRoutinesTableTest : public testing::TestWithParam<Row>
{
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (char c : info.param.name)
    {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}
} // namespace

// Every form of every routine, at every count, offset, data set and floating-point mode, gives the plain
// loop's bits; nothing outside a destination changes, and nothing is allocated.
TEST_P(YVectorRoutinesTableTest, EveryFormGivesThePlainLoopsBits)
{
    const Row& row = GetParam();
    const unsigned seed = 20240611;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 gen(seed);
    const auto forms = FormsOf(row);
    const auto offsetSets = OffsetSets(row.arrays.size());
    for (uint32_t count : kCounts)
    {
        for (Data data : kData)
        {
            // The contents depend on the count and data set only, never on the offsets.
            std::vector<std::vector<uint8_t>> contents;
            for (const auto& shape : row.arrays)
            {
                const uint32_t length = shape.Length(count);
                std::vector<uint8_t> content(length * SizeOf(shape.type));
                for (uint32_t i = 0; i < length; ++i)
                {
                    const double value =
                        shape.fixed.empty() ? Element(shape.type, data, gen) : shape.fixed[i];
                    Store(shape.type, content.data() + i * SizeOf(shape.type), value);
                }
                contents.push_back(std::move(content));
            }
            for (const auto& offsets : offsetSets)
            {
                std::vector<Storage> initial;
                for (size_t a = 0; a < row.arrays.size(); ++a)
                {
                    initial.push_back(Place(row.arrays[a], offsets[a], contents[a]));
                }
                for (Mode mode : kModes)
                {
                    const auto run = [&](Form form)
                    {
                        std::vector<Storage> arrays = initial;
                        std::vector<void*> pointers;
                        for (auto& s : arrays)
                        {
                            pointers.push_back(s.bytes.data() + s.start);
                        }
                        YAllocationProbe probe;
                        {
                            ScopedMode scoped(mode);
                            row.run(form, Arrays{pointers.data()}, count);
                        }
                        EXPECT_EQ(0, probe.Count()) << FormName(form);
                        return arrays;
                    };
                    const auto expected = run(Form::Portable);
                    bool failed = false;
                    for (size_t a = 0; a < row.arrays.size() && !failed; ++a)
                    {
                        // The plain loop itself writes only inside its destinations.
                        const auto& e = expected[a].bytes;
                        const auto& init = initial[a];
                        const bool guardsKept =
                            std::equal(e.begin(), e.begin() + init.start, init.bytes.begin()) &&
                            std::equal(e.begin() + init.start + init.length, e.end(),
                                       init.bytes.begin() + init.start + init.length);
                        EXPECT_TRUE(guardsKept) << "array " << a << " count " << count;
                        failed = !guardsKept;
                    }
                    for (Form form : forms)
                    {
                        const auto got = run(form);
                        for (size_t a = 0; a < row.arrays.size() && !failed; ++a)
                        {
                            const Type type = row.arrays[a].type;
                            const size_t size = SizeOf(type);
                            const auto& g = got[a];
                            const auto& e = expected[a];
                            for (size_t b = 0; b < g.bytes.size() && !failed;)
                            {
                                const bool inside = b >= g.start && b < g.start + g.length;
                                const bool same =
                                    inside ? Agree(type, &g.bytes[b], &e.bytes[b]) : g.bytes[b] == e.bytes[b];
                                if (!same)
                                {
                                    failed = true;
                                    ADD_FAILURE()
                                        << FormName(form) << " differs in array " << a << " at "
                                        << (inside ? "element " : "guard byte ")
                                        << (inside ? (b - g.start) / size : b) << ": count " << count
                                        << ", data set " << int(data) << ", offsets " << offsets[0]
                                        << (offsets.size() > 1 ? "/" + std::to_string(offsets[1]) : "")
                                        << (offsets.size() > 2 ? "/" + std::to_string(offsets[2]) : "")
                                        << ", " << ModeName(mode);
                                }
                                b += inside ? size : 1;
                            }
                        }
                    }
                    if (failed)
                    {
                        return;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Routines, YVectorRoutinesTableTest, testing::ValuesIn(Rows()), RowName);

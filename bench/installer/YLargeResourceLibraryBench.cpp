// Speed of opening a 64 MiB stored package and reading every entry, beside copying the same file whole
// with YStream::CopyStream (the baseline).
#include "installer/app/YLargeResourceLibrary.h"

#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"
#include "text/xml/YXmlItemIterator.h"
#include "tools/package/YPackageWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Both benchmarks read one package file of 64 equal entries and send the bytes to a Sink, so that
// no write to disk is timed. PackagePath builds the file on its first call, which each benchmark
// makes before its loop. The baseline copies the file as one stream, while the other opens the
// library, walks the "file" items of its definition and copies each entry's stream. Both open the
// file anew in every iteration, so that cost counts on either side.
constexpr int64_t kPackageSize = int64_t(64) << 20;
constexpr int kEntries = 64;

// Swallows what is written.
class Sink : public YStream
{
public:
    void Write(const void*, int32_t count) override { bytes += count; }
    // Handed to DoNotOptimize after the copying, so that the compiler must produce the total.
    int64_t bytes = 0;
};

// The package file, written once per process in the temporary folder and removed at exit.
const std::string& PackagePath()
{
    // The lambda runs once, when the static is initialised; later calls return the same path
    // without writing again.
    static const std::string path = []
    {
        std::string file =
            (std::filesystem::temp_directory_path() / ("yq-bench-package-" + std::to_string(getpid())))
                .string();
        YFileStream out(YString::FromUTF8(file.c_str()), YFileStream::ModeWrite | YFileStream::ModeCreate);
        YPackageWriter writer(out, YPackageOptions());
        YXmlItem definition("installation");
        definition.SetAttribute("name", "Bench");
        YXmlItem* files = definition.AddSubItem("files");
        // 64 MiB / 64 gives 1 MiB for each entry. A kEntries that does not divide the size evenly
        // would make the package hold less than Report counts.
        std::vector<char> bytes(size_t(kPackageSize / kEntries));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 31 + (i >> 9));
        for (int i = 0; i < kEntries; ++i)
        {
            YXmlItem* file = files->AddSubItem("file");
            file->SetAttribute("name", YString::FromInteger(i));
            writer.AddEntry(*file, bytes.data(), int64_t(bytes.size()));
        }
        writer.Finish(definition);
        out.Close();
        std::atexit([] { std::remove(PackagePath().c_str()); });
        return file;
    }();
    return path;
}

void Report(benchmark::State& state)
{
    // Counts entry bytes only, not the definition stored with them, and uses the same figure for
    // both benchmarks.
    state.SetBytesProcessed(int64_t(state.iterations()) * kPackageSize);
}

void BaselineCopyStream(benchmark::State& state)
{
    const YString path = YString::FromUTF8(PackagePath().c_str());
    for (auto _ : state)
    {
        YFileStream file(path, YFileStream::ModeRead);
        Sink sink;
        YStream::CopyStream(file, sink);
        benchmark::DoNotOptimize(sink.bytes);
    }
    Report(state);
}

void OpenAndReadEveryEntry(benchmark::State& state)
{
    const YString path = YString::FromUTF8(PackagePath().c_str());
    for (auto _ : state)
    {
        YFileStream file(path, YFileStream::ModeRead);
        YLargeResourceLibrary library;
        library.Open(&file);
        Sink sink;
        YXmlItemIterator entries(library.Definition.FindSubItem("files"), "file");
        while (YXmlItem* entry = entries.Next())
        {
            // The caller owns the returned stream; the unique_ptr frees it before the next entry
            // is opened, and before the library and file it came from go away.
            std::unique_ptr<YLargeResourceLibraryStream> stream(library.OpenEntry(*entry));
            YStream::CopyStream(*stream, sink);
        }
        benchmark::DoNotOptimize(sink.bytes);
    }
    Report(state);
}
} // namespace

BENCHMARK(BaselineCopyStream)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndReadEveryEntry)->Unit(benchmark::kMillisecond);

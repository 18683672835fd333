// Speed of installing a stored package of 2,000 files of 4 KiB and one of 64 MiB, beside copying the same
// tree with YFile::CopyTree (the baseline).
#include "installer/engine/YFileInstaller.h"

#include "core/files/YFile.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "text/streams/YFileStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/package/YPackageWriter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Both benchmarks draw on one Work object, whose constructor writes each file twice, as an entry
// of the package and as a plain file in the source tree, so that the installer and the tree copy
// move the same bytes. Each calls GetWork first, which builds this data outside the timed loop and
// sets the data folder variables before an installer exists. Each iteration fills a target folder
// under the work root and deletes it again with the timer paused.
constexpr int kSmallFiles = 2000;
constexpr size_t kSmallSize = 4096;
constexpr size_t kLargeSize = size_t(64) << 20;

YString Y(const std::string& text)
{
    return YString::FromUTF8(text.c_str());
}

// The work folder: the source tree, the package and the targets, made once and removed at exit. The
// installer's log and data folders lie in it too.
struct Work
{
    std::string root;
    std::string tree;
    std::string package;

    Work()
    {
        // The process id keeps two runs at the same time out of each other's folders.
        root = (std::filesystem::temp_directory_path() / ("yq-bench-install-" + std::to_string(getpid())))
                   .string();
        tree = root + "/tree";
        package = root + "/package.dat";
        std::filesystem::create_directories(tree + "/small");
        setenv("YQ_USER_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("YQ_GLOBAL_DATA_HOME", (root + "/global").c_str(), 1);

        YFileStream out(Y(package), YFileStream::ModeWrite | YFileStream::ModeCreate);
        YPackageWriter writer(out, YPackageOptions());
        YXmlItem definition("installation");
        definition.SetAttribute("name", "Bench");
        YXmlItem* files = definition.AddSubItem("files");
        files->SetAttribute("enabled", "1");
        YXmlItem* small = files->AddSubItem("dir");
        small->SetAttribute("name", "small");
        small->SetAttribute("op", "create");
        std::vector<char> bytes(kLargeSize);
        // The shift adds one every 512 bytes, so the 256-byte cycle of i * 31 does not simply
        // repeat: byte 0 is 0, byte 512 is 1.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 31 + (i >> 9));
        for (int i = 0; i < kSmallFiles; ++i)
        {
            std::string name = "f" + std::to_string(i) + ".bin";
            YXmlItem* file = small->AddSubItem("file");
            file->SetAttribute("name", Y(name));
            file->SetAttribute("op", "create");
            // Starting at offset i shifts the contents from file to file without a buffer for
            // each; the last read ends at 1999 + 4096 = 6095, far inside the 64 MiB.
            writer.AddEntry(*file, bytes.data() + i, int64_t(kSmallSize));
            YFileStream source(Y(tree + "/small/" + name), YFileStream::ModeWrite | YFileStream::ModeCreate);
            source.Write(bytes.data() + i, int32_t(kSmallSize));
            source.Close();
        }
        YXmlItem* large = files->AddSubItem("file");
        large->SetAttribute("name", "large.bin");
        large->SetAttribute("op", "create");
        writer.AddEntry(*large, bytes.data(), int64_t(kLargeSize));
        writer.Finish(definition);
        out.Close();
        YFileStream source(Y(tree + "/large.bin"), YFileStream::ModeWrite | YFileStream::ModeCreate);
        // The count is an int32_t; 64 MiB is 67,108,864 and fits, but a size of 2 GiB or more
        // would not.
        source.Write(bytes.data(), int32_t(kLargeSize));
        source.Close();
    }
    ~Work()
    {
        std::error_code ignored;
        // With the error code overload a failed delete is ignored; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(root, ignored);
    }
};

Work& GetWork()
{
    static Work work;
    return work;
}

void BM_InstallStoredPackage(benchmark::State& state)
{
    Work& work = GetWork();
    const std::string target = work.root + "/installed";
    // Declared before the library that is given its address, so it is destroyed after it. Opening
    // the package stays outside the timing.
    YFileStream stream(Y(work.package), YFileStream::ModeRead);
    YLargeResourceLibrary library;
    library.Open(&stream);
    library.Definition.FindSubItem("files")->SetAttribute("currentpath", Y(target));
    for (auto _ : state)
    {
        YFileInstaller installer;
        installer.Process(library.Definition, &library, nullptr, YFileInstaller::Mode::Install);
        state.PauseTiming();
        // Without this, later iterations would install over existing files instead of into an
        // absent folder.
        std::filesystem::remove_all(target);
        state.ResumeTiming();
    }
    // Per iteration 67,108,864 + 2000 * 4096 = 75,300,864 bytes, the same figure as in the
    // baseline, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeSize + kSmallFiles * kSmallSize));
}
BENCHMARK(BM_InstallStoredPackage)->Unit(benchmark::kMillisecond);

void BM_CopyTreeBaseline(benchmark::State& state)
{
    Work& work = GetWork();
    const std::string target = work.root + "/copied";
    for (auto _ : state)
    {
        YFile::CopyTree(Y(work.tree), Y(target));
        state.PauseTiming();
        std::filesystem::remove_all(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeSize + kSmallFiles * kSmallSize));
}
BENCHMARK(BM_CopyTreeBaseline)->Unit(benchmark::kMillisecond);
} // namespace

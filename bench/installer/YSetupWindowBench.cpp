// Benchmarks of the installation wizard: building it on a definition with 200 file sets and entering every
// page once, beside building a window of as many plain panels and check boxes.
#include "installer/app/YSetupWindow.h"

#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YPanel.h"
#include "installer/app/YLargeResourceLibrary.h"
#include "installer/app/YSetupPage.h"
#include "tests/gui/windows/YHeadlessWindows.h"
#include "text/streams/YMemoryStream.h"
#include "tools/package/YPackageWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{
// Each timed pass writes an XML definition into an in-memory package, opens it as a resource
// library and builds a window beside it. The wizard benchmark then activates its pages, while the
// baseline fills a plain window with widgets. Both loops build the package inside the timed
// region, so that cost falls on both results, and this count sizes both the file sets and the
// check boxes.
constexpr int kSets = 200;

std::string Definition()
{
    // Set 7, for example, gets the name "Set 7" and the destination "{destination}/7", which
    // refers to the directory id declared here.
    std::string xml = "<installation name=\"Bench\"><onstart><info>Welcome</info></onstart>"
                      "<configuration id=\"a\" name=\"A\"/><configuration id=\"b\" name=\"B\"/>"
                      "<directory id=\"destination\" name=\"Folder\" default=\"/nonexistent/bench\"/>";
    for (int i = 0; i < kSets; ++i)
        xml += "<files name=\"Set " + std::to_string(i) + "\" destination=\"{destination}/" +
               std::to_string(i) + "\">Set number " + std::to_string(i) + "</files>";
    return xml + "<onsuccess><info type=\"success\"/></onsuccess></installation>";
}

// The data and system folders the wizard's macros name, inside a temporary folder (never the real home).
void UseTemporaryFolders()
{
    static std::string root;
    // The static root makes this a once-per-process step, so later calls keep the same folder.
    if (!root.empty())
        return;
    // mkdtemp overwrites the X's in place, so this must be a writable array; if it fails, root
    // falls back to /tmp.
    char pattern[] = "/tmp/yq-bench-XXXXXX";
    root = mkdtemp(pattern) ? pattern : "/tmp";
    setenv("HOME", root.c_str(), 1);
    setenv("YQ_USER_DATA_HOME", (root + "/userdata").c_str(), 1);
    setenv("YQ_GLOBAL_DATA_HOME", (root + "/global").c_str(), 1);
    setenv("YQ_SYSTEM_ROOT", (root + "/system").c_str(), 1);
}

// The package of the definition, opened.
struct BenchPackage
{
    BenchPackage()
    {
        const std::string text = Definition();
        YMemoryStream in;
        in.Write(text.data(), int32_t(text.size()));
        in.Seek(0, YStream::SeekBegin);
        YXmlItem definition;
        definition.Parse(in);
        YPackageWriter writer(out, YPackageOptions{});
        writer.Finish(definition);
        out.Seek(0, YStream::SeekBegin);
        library.Open(&out);
    }
    // Declared before the library that is opened on its address, so it is destroyed after it.
    YMemoryStream out;
    YLargeResourceLibrary library;
};
} // namespace

static void BM_SetupWindowBuildAndEnterEveryPage(benchmark::State& state)
{
    UseTemporaryFolders();
    YHeadlessWindows gui;
    for (auto _ : state)
    {
        BenchPackage package;
        YSetupWindow window(package.library);
        // The page whose id is "processing", in any letter case, is built with the window but
        // never activated here.
        for (YSetupPage* page : window.GetPages())
            if (!page->Id.EqualsNoCase("processing"))
                page->Activate(false);
        benchmark::DoNotOptimize(window.CurrentPage);
    }
}
BENCHMARK(BM_SetupWindowBuildAndEnterEveryPage)->Unit(benchmark::kMillisecond);

static void BM_WindowOfPanelsAndCheckBoxes(benchmark::State& state)
{
    YHeadlessWindows gui;
    for (auto _ : state)
    {
        // The window takes nothing from this package; it only adds the same build cost as in the
        // wizard's loop.
        BenchPackage package;
        YWindow window(nullptr, YString("baseline"), YString("Baseline"), 1);
        for (int p = 0; p < 8; ++p)
            new YPanel(&window, YString("panel"), false);
        for (int i = 0; i < kSets; ++i)
            new YCheckBox(&window, YString("box"), YContent::FromText(YString("Set")));
        benchmark::DoNotOptimize(window.Children.size());
    }
}
BENCHMARK(BM_WindowOfPanelsAndCheckBoxes)->Unit(benchmark::kMillisecond);

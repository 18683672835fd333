// Speed of the documentation generator: the page of a 100-control window without pictures beside writing
// the same page text to a memory stream, and 50 control pictures cut from a 900 x 600 window image
// beside 50 plain copies and PNG writes of the same rectangles.
#include "core/files/YFile.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "graphics/YBitmap.h"
#include "gui/controls/YControl.h"
#include "gui/help/YDocumentationContext.h"
#include "text/YControlVocabulary.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YMemoryStream.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A private data folder and the module the generator asks for its folders.
struct DataFolder
{
    DataFolder()
    {
        char pattern[] = "/tmp/yq-bench-XXXXXX";
        path = mkdtemp(pattern);
        setenv("YQ_GLOBAL_DATA_HOME", path.c_str(), 1);
        setenv("YQ_USER_DATA_HOME", path.c_str(), 1);
        module.Name = "YQuandel";
        YSetModuleInstance(&module);
    }
    ~DataFolder()
    {
        YSetModuleInstance(nullptr);
        std::filesystem::remove_all(path);
    }
    std::string path;
    YModule module;
};

// A window of `count` buttons with help texts, in rows of ten.
std::unique_ptr<YControl> MakeWindow(int count)
{
    auto window = std::make_unique<YControl>(nullptr, YString("Bench"));
    window->ControlType = int32_t(YControlType::Window);
    window->Size = {900, 600};
    for (int i = 0; i < count; ++i)
    {
        auto* button = new YControl(window.get(), YString("button") + YString::FromInteger(i));
        button->ControlType = int32_t(YControlType::Button);
        button->Size = {80, 50};
        button->WindowOrigin = {10 + (i % 10) * 88, 10 + (i / 10) * 58};
        button->Help = YString("<name>Button ") + YString::FromInteger(i) +
                       YString("</name> starts <value>step</value> number ") + YString::FromInteger(i) +
                       YString(" of the <control>sweep</control>.<p>It repeats while held.");
    }
    return window;
}

void DocumentationPage(benchmark::State& state)
{
    DataFolder data;
    auto window = MakeWindow(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(window->GenerateHtmlDocumentation());
}
BENCHMARK(DocumentationPage)->Unit(benchmark::kMicrosecond);

// The baseline: the same page's lines written to a memory stream.
void DocumentationPageTextBaseline(benchmark::State& state)
{
    DataFolder data;
    auto window = MakeWindow(100);
    const YString index = window->GenerateHtmlDocumentation();
    std::ifstream in(index.ToUTF8(true).GetData());
    std::vector<YString> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(YString::FromUTF8(line.c_str()));
    for (auto _ : state)
    {
        YMemoryStream stream;
        for (const YString& line : lines)
            stream.WriteLine(line);
        benchmark::DoNotOptimize(stream.GetSize());
    }
}
BENCHMARK(DocumentationPageTextBaseline)->Unit(benchmark::kMicrosecond);

// 50 controls of a 900 x 600 window image and an empty pictures folder for each round.
struct PictureScene
{
    PictureScene()
        : window(MakeWindow(50))
        , image({900, 600})
        , context(&stream)
    {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 900; ++x)
                image.GetPixels()[y * 900 + x] = YColor(uint8_t(x), uint8_t(y), uint8_t(x ^ y), 255);
        folder = data.path + "/images";
        context.windowImage = &image;
        context.imagesFolder = YString::FromUTF8(folder.c_str());
    }
    void EmptyFolder()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    DataFolder data;
    std::unique_ptr<YControl> window;
    YBitmap image;
    YMemoryStream stream;
    YDocumentationContext context;
    std::string folder;
};

void DocumentationPictures(benchmark::State& state)
{
    PictureScene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.EmptyFolder();
        state.ResumeTiming();
        for (YControl* child : scene.window->Children)
            benchmark::DoNotOptimize(child->GenerateDocImage(&scene.context, YString()));
    }
}
BENCHMARK(DocumentationPictures)->Unit(benchmark::kMicrosecond);

// The baseline: the same rectangles copied plainly and written as PNG files.
void DocumentationPicturesBaseline(benchmark::State& state)
{
    PictureScene scene;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.EmptyFolder();
        state.ResumeTiming();
        for (YControl* child : scene.window->Children)
        {
            YBitmap picture(child->Size);
            YBitmap::CopyPlain(picture, {0, 0, child->Size.x - 1, child->Size.y - 1}, scene.image,
                               child->WindowOrigin);
            picture.SaveToPNGFile(YFile::CombinePath(scene.context.imagesFolder,
                                                     YString("Bench_") + child->Id + YString(".png")));
        }
    }
}
BENCHMARK(DocumentationPicturesBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
namespace
{
// The walk alone (the page's text without its file, folders and pictures), to tell the two apart.
void DocumentationWalk(benchmark::State& state)
{
    auto window = MakeWindow(100);
    for (auto _ : state)
    {
        YMemoryStream stream;
        YDocumentationContext context(&stream);
        window->GenerateDocText(&context);
        benchmark::DoNotOptimize(stream.GetSize());
    }
}
BENCHMARK(DocumentationWalk)->Unit(benchmark::kMicrosecond);
} // namespace

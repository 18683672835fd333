// Speed of the multi-line edit: one character typed at the end of a 20,000-character wrapped text,
// beside one wrapping pass over the same text (the baseline).
#include "gui/widgets/text/YEdit.h"

#include "graphics/fonts/YFont.h"
#include "graphics/fonts/YFontLibrary.h"
#include "tests/gui/YTestStyle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace
{
// Words of two to nine letters and blanks, 20,000 characters.
YString MakeText()
{
    YString text;
    int word = 0;
    while (text.GetLength() < 20000)
    {
        const int length = 2 + (word * 7) % 8;
        for (int i = 0; i < length; ++i)
            text += char16_t(u'a' + (word + i) % 26);
        text += char16_t(u' ');
        ++word;
    }
    return text.Left(20000);
}

constexpr int32_t kWidth = 400;

// DejaVu Sans at 13 pixels, or null when the font is not installed (the benchmarks then skip).
YFont* Font()
{
    static std::unique_ptr<YFont> font;
    if (font)
        return font.get();
    YStartFontLibrary();
    auto loaded = std::make_unique<YFont>();
    try
    {
        YFontDescriptor descriptor;
        descriptor.file = YString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        loaded->LoadFromFile(descriptor);
        loaded->SetSize(-13, 0);
    }
    catch (...)
    {
        return nullptr;
    }
    font = std::move(loaded);
    return font.get();
}

struct EditScene
{
    YTestStyle style;
    YControl window{nullptr, YString("w")};
    YMultiLineEdit* edit;

    EditScene()
    {
        style.font = Font();
        window.SetStyle(&style);
        edit = new YMultiLineEdit(&window, YString("e"), MakeText());
        edit->Size = {kWidth, 300};
        edit->Initialize();
        edit->SetCursorPos(20000);
    }
    void Send(YControlMessageType type, int32_t key, char16_t character)
    {
        YControlMessage message;
        message.type = type;
        message.key = key;
        message.character = character;
        edit->ProcessMessage(&message);
    }
};

void EditTypeAtEndOfWrappedText(benchmark::State& state)
{
    if (Font() == nullptr)
    {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    EditScene scene;
    for (auto _ : state)
    {
        scene.Send(YControlMessageType::Character, 0, u'x');
        state.PauseTiming();
        scene.Send(YControlMessageType::KeyDown, YKeyBackspace, 0);
        state.ResumeTiming();
    }
    state.counters["lines"] = double(scene.edit->GetLines().size());
}
BENCHMARK(EditTypeAtEndOfWrappedText);

// The baseline: one pass of the font's wrapping over the whole text at the edit's width.
void WrappedLineLengthPassBaseline(benchmark::State& state)
{
    YFont* font = Font();
    if (font == nullptr)
    {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const YString text = MakeText();
    for (auto _ : state)
    {
        int32_t lines = 0;
        for (int32_t start = 0; start < text.GetLength(); ++lines)
            start += std::max(font->GetCharsInWidthWrapped(text, start, kWidth - 1, nullptr), 1);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(WrappedLineLengthPassBaseline);
} // namespace

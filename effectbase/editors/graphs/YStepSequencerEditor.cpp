// YStepSequencerEditor: construction, axes, the generator's curve, handlers and presets.
#include "effectbase/editors/graphs/YStepSequencerEditor.h"

#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "dsp/generator/YSignalGeneratorShapes.h"
#include "gui/controls/YCaptionButton.h"
#include "gui/controls/YDrawerUsingStyle.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/layouts/YLayoutGrid.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/presets/YPresetManagerScreens.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/values/YControlValue.h"
#include "text/YControlVocabulary.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueNumber.h"
#include "values/YValueStorage.h"
#include "values/YValueUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kSteps = YSignalGenerator::kMaxSteps;
constexpr int kTypes = YSignalGenerator::kStepShapeCount;
// Number of samples the whole sequence is rendered to before PaintGraph reduces them to pixel
// columns.
constexpr int kWave = 8192;

YString T(const char* text)
{
    return YTranslate(YString(text));
}

// A numbered preset entry: the attribute, else the sub-item's "value"; null when neither is there.
bool ReadEntry(YXmlItem& preset, const YString& name, YString& text)
{
    // The attribute wins over a sub-item of the same name, and a sub-item without "value" reads as
    // "0". When the answer is false, text still holds the entry read before, so callers must test
    // the result before using it.
    if (preset.HasAttribute(name))
    {
        text = preset.GetAttribute(name, YString());
        return true;
    }
    if (YXmlItem* item = preset.FindSubItem(name))
    {
        text = item->GetAttribute(YString("value"), YString("0"));
        return true;
    }
    return false;
}

// Used before each clamp of a loaded number, since clamp passes NaN through and converting NaN to
// an integer is undefined. An infinite "Count" thus becomes 0 and is then raised to 2.
double Finite(double v)
{
    return std::isfinite(v) ? v : 0.0;
}
} // namespace

// The count and value pointers are kept, not copied: the window edits the caller's variables
// directly, and they must outlive it. The value array needs kSteps entries, whatever the count.
// The generator may be null, and the window then has no shapes, random buttons, base switch or
// quantization control.
YStepSequencerEditor::YStepSequencerEditor(const YString& id, const YString& caption, int32_t* stepCount,
                                           float* stepValues, int32_t controlKind,
                                           YSignalGenerator* generator)
    : YWindow(nullptr, id, caption, 1)
    , m_count(stepCount)
    , m_values(stepValues)
    , m_generator(generator)
{
    Flags.Clear(SaveSubcontrolState);
    SetCaptionType(int32_t(YCaptionType::Normal));
    SetCaptionButtons(8);
    *m_count = std::clamp(*m_count, 2, kSteps);
    graph.window = this;
    graph.AttachData(m_values, false);
    graph.StepCount = m_count;
    graph.Generator = m_generator;
    graph.Minimum = -1.0;
    graph.Maximum = 1.0;
    graph.BaseValue = 0.0;
    graph.OnStepChange.AddHandler(this, &YStepSequencerEditor::OnStepChange);
    // The state that OnCancel puts back. It is taken after the count was clamped, so a restored
    // count is in range, and it covers all kSteps slots because steps beyond the count can come
    // into use when the count grows.
    savedCount = *m_count;
    std::copy(m_values, m_values + kSteps, savedValues);
    if (m_generator != nullptr)
        std::copy(m_generator->stepTypes, m_generator->stepTypes + kSteps, savedTypes);

    if (m_generator != nullptr)
    {
        auto* base = new YCaptionButton(YString("StepBaseLowest"), YContent(T("Base on 0%"), 24), true,
                                        YValueRef<bool>(&m_generator->stepBaseLowest));
        base->OnClick.AddHandler(this, &YStepSequencerEditor::OnBaseChange);
        AddCaptionButton(base);
    }

    graphEditor = new YGraphEditor(this, YString("graph"));
    graphEditor->AddGraph(&graph, true);
    graphEditor->MinimalClientSize = {300, 200};
    graphEditor->Options.Clear(YGraphEditor::ShowZoomerX);
    graphEditor->Options.Clear(YGraphEditor::ShowZoomerY);
    graphEditor->SubdivisionsX = 0;
    SetClientControl(graphEditor);

    YDialogButtons::Create(buttons, this, true);
    buttons.cancel->OnClick.AddHandler(this, &YStepSequencerEditor::OnCancel);

    presets.SetFamily(this, YString("YStepSequence"), nullptr);
    presets.CreatePresetBar(this, 1, false);

    if (m_generator != nullptr)
    {
        auto* types = new YPanel(this, YString("Types"), true);
        (new YLayoutLeft(this))->AddControl(types);
        // The button of type 0 gets this row to itself; the others fill the grid of four columns
        // below.
        auto* first = new YLayoutTop(types);
        auto* grid = new YLayoutGrid(types, 4, 0);
        for (int t = 0; t < kTypes; ++t)
        {
            // The icon must be drawn before the button takes its address. The button refers to the
            // member bitmap, which is why the destructor deletes the children before the icons go.
            DrawTypeIcon(t);
            YContent icon;
            icon.Edit().SetBitmap(&m_icons[size_t(t)]);
            auto* button = new YButton(types, YString("Type") + YString::FromInteger(t), icon);
            // The buttons form one group over graph.CurrentType: button t stands for the value t,
            // and -1 means that none is switched on.
            button->SetGroup(&graph.CurrentType);
            button->SetGroupValue(t);
            button->SetGroupUnswitchedValue(-1);
            button->SetHelp(YSignalGeneratorShapes::GetStepShapeName(t));
            button->OnClick.AddHandler(this, &YStepSequencerEditor::OnTypeClick);
            (t == 0 ? static_cast<YLayout*>(first) : grid)->AddControl(button);
        }
        auto* row = new YLayoutTop(this);
        YContent randomize(T("Random values"), 24);
        randomize.Edit().SetIcon(YParseStdIcon(YString("randomize")));
        auto* values = new YButton(this, YString("RandomValues"), randomize, this,
                                   &YStepSequencerEditor::OnRandomValues);
        values->SetHelp(
            T("<name><img icon=randomize> Random values button</name> generates random sequence of "
              "values, but keeps the shape of each step."));
        row->AddControl(values);
        randomize.SetText(T("Random shapes"));
        auto* shapes = new YButton(this, YString("RandomShapes"), randomize, this,
                                   &YStepSequencerEditor::OnRandomShapes);
        shapes->SetHelp(
            T("<name><img icon=randomize> Random shapes button</name> generates random sequence of "
              "shapes, but keeps the values of each step."));
        row->AddControl(shapes);
    }

    new YLayoutGrid(this, m_generator != nullptr ? 4 : 2, 0);
    auto* count = new YValueNumber<int, int, 1, 0>(YValueRef<int>(m_count), 2, kSteps);
    count->SetName(YString("Count"));
    countControl =
        AddValueControl(controlKind, YContent(T("Number of steps"), 24), YString("Count"), count, OwnsValue);
    // Without a control nothing has taken over the value object, so it is freed here; otherwise
    // OwnsValue leaves that to the control.
    if (countControl == nullptr)
        delete count;
    else
        countControl->OnChange.AddHandler(this, &YStepSequencerEditor::OnCountChange);
    if (m_generator != nullptr)
    {
        // The generator's own field is brought into range before the control is bound to it, so
        // the control starts with a number it can show.
        m_generator->stepQuantization = std::clamp(m_generator->stepQuantization, 1, 100);
        m_quantization =
            new YValueIntWithSpecialValue0(YValueRef<int>(&m_generator->stepQuantization), 1, 100);
        // One level would mean no choice of value at all, so 1 stands for "Off"; the code that
        // uses the levels tests for less than 2.
        m_quantization->SetSpecial(1, T("Off"));
        m_quantization->SetName(YString("Quantization"));
        quantizationControl = AddValueControl(controlKind, YContent(T("Quantization"), 24),
                                              YString("Quantization"), m_quantization, OwnsValue);
        if (quantizationControl == nullptr)
            delete m_quantization;
        else
            quantizationControl->OnChange.AddHandler(this, &YStepSequencerEditor::OnQuantizationChange);
    }
    // Comes last because it needs the graph editor, the clamped count and the clamped
    // quantization.
    UpdateAxes();
}

// The graph leaves the editor, and the children (which point at the icons and the marks) go, before the
// members.
YStepSequencerEditor::~YStepSequencerEditor()
{
    graphEditor->RemoveGraph(&graph);
    DeleteChildren(0);
    ClearCaptionButtons();
}

// Answers 1 to 100, where 1 means off. The generator's field is clamped on each read since it can
// be changed outside this window; without a generator the number from the last loaded preset
// counts.
int32_t YStepSequencerEditor::GetQuantization() const
{
    return m_generator != nullptr ? std::clamp(m_generator->stepQuantization, 1, 100) : m_ownQuantization;
}

void YStepSequencerEditor::DrawTypeIcon(int type)
{
    YBitmap& icon = m_icons[size_t(type)];
    icon.SetSize({32, 32});
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(this, GetEffectiveStyle());
    drawer.target = &icon;
    YColor colour = drawer.GetColor(1);
    colour.alpha = 0;
    // Copy with alpha 0 overwrites the bitmap with transparent pixels; a blending operation would
    // leave the old content visible.
    drawer.FillRectangle({0, 0, 31, 31}, colour, YColorOp::Copy);
    YColor contrast = colour;
    contrast.alpha = 255;
    YGetContrastColor(contrast);
    colour.alpha = 255;
    const float* shape = YSignalGeneratorShapes::Get().GetStepShape(type);
    YList<YVector2DT<double>> outline;
    // The outline starts and ends in the bottom corners, so the vertical edges of the shape are
    // drawn too.
    outline.Add({0.0, 31.0});
    for (int x = 0; x < 32; ++x)
    {
        // Every 32nd entry of the shape gives one of the 32 columns, so the shape needs at least
        // 993 entries. Its range 0 to 1 becomes a height of 0 to 31: 0.5 gives 15, a bar from row
        // 16 down to 31.
        const int v = std::clamp(int(shape[32 * x] * 31.0f), 0, 31);
        drawer.FillRectangle({x, 31 - v, x, 31}, contrast, YColorOp::Overlay);
        outline.Add({double(x), double(31 - v)});
    }
    outline.Add({31.0, 31.0});
    drawer.PolyLineF(outline, {colour, YColorOp::Overlay, 1}, {0, 0});
}

// Brings the axes, the baseline and the graph's Levels in line with the count, the base switch and
// the quantization. Code that changes one of these has to call it. The renderers handed to the
// graph editor are members of this window, and the stored step values are not touched.
void YStepSequencerEditor::UpdateAxes()
{
    const int n = std::clamp(*m_count, 1, kSteps);
    // One mark more than there are steps, so that the last step also has its end marked: 8 steps
    // use the marks 1 to 9.
    marksX.SetIntegerMarks(1, n + 1, 1);
    graphEditor->AxisRendererX = &marksX;
    graphEditor->AxisRendererY = nullptr;
    const bool base = m_generator != nullptr && m_generator->stepBaseLowest;
    // With the base switch on, bars grow from -1 and the axis reads 0 to 100 percent; otherwise
    // they grow from 0 on an axis of -100 to 100 percent. The values themselves stay within -1 to
    // 1 in both cases.
    graph.BaseValue = base ? -1.0 : 0.0;
    graphEditor->RangeY.minimum = base ? 0.0 : -1.0;
    const int32_t levels = GetQuantization();
    graph.Levels = levels;
    if (levels < 2)
    {
        percentMarks.SetPercentMarks(base ? 0 : -100, 100, 20);
        graphEditor->AxisRendererY = &percentMarks;
    }
    else
    {
        // Quantized values are labelled by level number instead of percent: 5 levels show 0 to 4.
        marksY.SetIntegerMarks(0, levels - 1, 1);
        graphEditor->AxisRendererY = &marksY;
    }
    graphEditor->Invalidate();
}

void YStepSequencerEditor::PaintGraph(YGraphEditor* editor, YDrawer& drawer)
{
    if (m_generator == nullptr)
    {
        graph.PaintBars(editor, drawer);
        return;
    }
    // The buffer must have its full size before RenderSteps fills it; after the first painting
    // this changes nothing.
    m_wave.resize(kWave);
    {
        // The lock covers just the rendering into the window's own buffer. The slower drawing
        // below works on that copy and does not hold up others who need the generator's lock.
        YLocker locker(m_generator->GetLock());
        m_generator->RenderSteps(m_wave.data(), 1.0);
    }
    const YRectT<int>& g = editor->GetGraphRect();
    YDrawerClipper clipper(drawer);
    clipper.SetClip(g, true);
    if (clipper.IsEmpty())
        return;
    // Only columns inside the clip rectangle are computed, so a partial repaint costs less.
    const YRectT<int> clip = drawer.GetClipRect();
    const int width = g.right + 1 - g.left;
    const double view = editor->ViewY.end - editor->ViewY.start;
    if (width <= 0 || !(view > 0.0))
        return;
    m_points.Clear(true);
    int previous = -1;
    for (int x = std::max(clip.left, g.left); x <= std::min(clip.right, g.right); ++x)
    {
        // The product is formed in 64 bits so that a very wide graph cannot overflow it, and the
        // clamp keeps the index inside the buffer.
        const int k = std::clamp(int((int64_t(x - g.left) * kWave) / width), 0, kWave - 1);
        double value = 0.0;
        if (previous < 0)
            value = m_wave[size_t(k)];
        else if (k > previous)
        {
            // The column shows the highest sample since the previous column, so a narrow peak
            // between two columns is not lost. At a width of 512 a column covers 16 samples: the
            // second one takes the maximum of the samples 1 to 16.
            value = m_wave[size_t(previous + 1)];
            for (int i = previous + 2; i <= k; ++i)
                value = std::max(value, double(m_wave[size_t(i)]));
        }
        previous = k;
        value = std::min(value, 1.0);
        // Maps -1 to 1 onto 0 to 1, the scale of ViewY, with lower values held at the bottom. The
        // next line places it in the visible part: in a view from 0 to 0.5, a value of -0.5 gives
        // 0.25 and sits at half height.
        const double f = value < -1.0 ? 0.0 : (value + 1.0) / 2.0;
        m_points.Add({double(x), g.bottom - (g.bottom - g.top) * (f - editor->ViewY.start) / view});
    }
    if (m_points.IsEmpty())
        return;
    YColor colour = graph.GetColor(editor, drawer);
    // The baseline takes the same mapping as the curve, so it moves along with zoom and scrolling.
    // In a full view, -1 lies on the bottom edge and 0 in the middle; adding 0.5 before floor
    // rounds to the nearest pixel.
    const double fb = (graph.BaseValue + 1.0) / 2.0;
    const int baseline =
        int(std::floor(g.bottom - (g.bottom - g.top) * (fb - editor->ViewY.start) / view + 0.5));
    YColor fill = colour;
    // About 100/256 of the line's opacity: alpha 255 gives 25600 >> 8 = 100.
    fill.alpha = uint8_t((colour.alpha * 100 + 100) >> 8);
    drawer.PaintHorizontalGraph(m_points, baseline, fill, YColorOp::Alphablend, {0, 0});
    drawer.PaintHorizontalPolyLine(m_points, {colour, YColorOp::Alphablend, 2}, {0, 0});
}

void YStepSequencerEditor::OnStepChange(YOnItemParams<int>*)
{
    ExecuteOnChange();
}

void YStepSequencerEditor::OnCancel(YOnClickParams*)
{
    // Editing happened directly in the caller's variables, so cancelling means writing the saved
    // copies back. The change is raised afterwards, so that listeners find the old steps already
    // in place.
    std::copy(savedValues, savedValues + kSteps, m_values);
    *m_count = savedCount;
    if (m_generator != nullptr)
        std::copy(savedTypes, savedTypes + kSteps, m_generator->stepTypes);
    ExecuteOnChange();
}

void YStepSequencerEditor::OnBaseChange(YOnItemParams<YCaptionButton*>*)
{
    UpdateAxes();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnCountChange(YOnNotifyParams*)
{
    *m_count = std::clamp(*m_count, 2, kSteps);
    // The count sets the marks of the horizontal axis, so they are rebuilt before listeners hear
    // of the change.
    UpdateAxes();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnQuantizationChange(YOnNotifyParams*)
{
    // Only the axis and the graph's Levels follow; values already stored are not rounded to the
    // new levels.
    UpdateAxes();
}

void YStepSequencerEditor::OnTypeClick(YOnClickParams*)
{
    // Choosing one type switches another button of the group off, so the whole window repaints.
    Invalidate();
}

void YStepSequencerEditor::OnRandomValues(YOnClickParams*)
{
    const int n = std::clamp(*m_count, 1, kSteps);
    const int32_t levels = GetQuantization();
    for (int i = 0; i < n; ++i)
    {
        const int32_t r = YRandom();
        // For r from 0 to 32767, the first form gives about -1 to 1 in steps of 1/16384. The
        // second rounds to one of the levels: with 5 levels, r = 8000 gives 0.98, rounded to level
        // 1, and 1 * 2 / 4 - 1 = -0.5. The test for less than 2 also keeps levels - 1 from being a
        // zero divisor.
        m_values[i] =
            levels < 2
                ? float((r - 16383) * 6.103515625e-5)
                : float(std::floor(r * 3.051850947599719e-5 * (levels - 1) + 0.5) * 2.0 / (levels - 1) - 1.0);
    }
    graphEditor->Invalidate();
    ExecuteOnChange();
}

void YStepSequencerEditor::OnRandomShapes(YOnClickParams*)
{
    if (m_generator == nullptr)
        return;
    const int n = std::clamp(*m_count, 1, kSteps);
    // Only steps in use get a new shape. The remainder is below kTypes, so each result is a valid
    // index for a step shape.
    for (int i = 0; i < n; ++i)
        m_generator->stepTypes[i] = uint8_t((YRandomNext() >> 16) % kTypes);
    graphEditor->Invalidate();
    ExecuteOnChange();
}

bool YStepSequencerEditor::SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent)
{
    // The name comes first, so a cancelled question returns before any step data is written.
    if (!YEnterNewPresetName(preset, index, parent, silent))
        return false;
    preset.SetAttributeInt(YString("Count"), *m_count);
    const int32_t levels = GetQuantization();
    // Quantization that is off is stored as a missing attribute, which LoadPreset reads as 1.
    // Removing it matters when an existing preset is overwritten, as its old number would
    // otherwise stay.
    if (levels != 1)
        preset.SetAttributeInt(YString("Quantization"), levels);
    else
        preset.RemoveAttribute(YString("Quantization"));
    for (int i = 0; i < kSteps; ++i)
        preset.SetAttribute(YString("Item") + YString::FromInteger(i), YString::FromDouble(m_values[i], 6));
    // Values are written for all slots, but shapes just for the steps in use; LoadPreset likewise
    // reads shapes only below the count.
    if (m_generator != nullptr)
        for (int i = 0; i < *m_count; ++i)
            preset.SetAttributeInt(YString("Types") + YString::FromInteger(i), m_generator->stepTypes[i]);
    return true;
}

bool YStepSequencerEditor::LoadPreset(YXmlItem& preset, YControl*)
{
    // Everything is read and clamped first; the caller's variables change only afterwards.
    YString text;
    // A preset without "Count" keeps the present number of steps. A count of 1 is raised to 2 and
    // one that is too large is cut to kSteps, which also bounds the loop over the types below.
    int32_t count = *m_count;
    if (ReadEntry(preset, YString("Count"), text))
        count = int32_t(std::clamp(Finite(text.ToDouble()), 2.0, double(kSteps)));
    // Unlike the count, a missing quantization does not keep the present setting but switches it
    // off; missing step values likewise become 0.
    int32_t levels = 1;
    if (ReadEntry(preset, YString("Quantization"), text))
        levels = int32_t(std::clamp(Finite(text.ToDouble()), 1.0, 100.0));
    float values[kSteps];
    for (int i = 0; i < kSteps; ++i)
        values[i] = ReadEntry(preset, YString("Item") + YString::FromInteger(i), text)
                        ? float(std::clamp(Finite(text.ToDouble()), -1.0, 1.0))
                        : 0.0f;
    // Starts from the generator's present shapes, so steps whose entry is missing and steps beyond
    // the count keep theirs.
    uint8_t types[kSteps] = {};
    if (m_generator != nullptr)
        std::copy(m_generator->stepTypes, m_generator->stepTypes + kSteps, types);
    for (int i = 0; i < count; ++i)
        if (ReadEntry(preset, YString("Types") + YString::FromInteger(i), text))
            types[i] = uint8_t(std::clamp(Finite(text.ToDouble()), 0.0, double(kTypes - 1)));

    *m_count = count;
    std::copy(values, values + kSteps, m_values);
    if (m_generator != nullptr)
    {
        m_generator->stepQuantization = levels;
        std::copy(types, types + kSteps, m_generator->stepTypes);
    }
    else
        m_ownQuantization = levels;
    ExecuteOnChange();
    UpdateAxes();
    // The variables were changed behind the controls, so each has to read its value again. Either
    // pointer can be null: a control may not have been created, and without a generator there is
    // no quantization control.
    if (countControl != nullptr)
        countControl->Actualise();
    if (quantizationControl != nullptr)
        quantizationControl->Actualise();
    graphEditor->Invalidate();
    return true;
}

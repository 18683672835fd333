// Tests of storing and loading signal generator settings, in the current and the older layouts.
#include "core/YException.h"
#include "dsp/generator/YSignalGenerator.h"
#include "support/YStoreDirections.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Saves generators to XML items, loads them into others and compares both the settings and the
// rendered tables. Two builders supply the sources, one for each mode, with settings moved away
// from their defaults so that a value lost on the way shows up. Other tests write items by hand to
// feed the loader missing, out-of-range, short or older data. A load renders by itself, so the
// tests compare tables straight after it without calling Render().
constexpr int kStorageSize = YSignalGenerator::kTableSize;

// Copies the samples out, because the generator writes its tables in turn and a pointer could show
// a later render.
std::vector<float> Table(const YSignalGenerator& g)
{
    return std::vector<float>(g.GetTable(), g.GetTable() + YSignalGenerator::kTableLength);
}

// A generator with every "Normal" mode setting away from its default.
std::unique_ptr<YSignalGenerator> MakeNormal()
{
    auto g = std::make_unique<YSignalGenerator>();
    g->shapePosition = 7.25;
    g->normalize = false;
    g->smoothness = 0.3;
    g->envelopeDepth = 0.4;
    g->customShape.AddPoint(0.5, 0.2, 0);
    // Validated once the new point is in, before the render and the save read the shape.
    g->customShape.ValidatePoints();
    g->stepDepth = 0.5;
    g->stepCount = 5;
    for (int k = 0; k < 5; ++k)
    {
        // Gives -0.5, -0.25, 0, 0.25 and 0.5. Steps are stored as text with six decimals, and
        // these values survive that exactly, so the round trip can be compared without a
        // tolerance.
        g->stepValues[k] = 0.25f * k - 0.5f;
        // Types 0, 3, 6, 9 and 12, all inside the range 0 to 36 that a load accepts.
        g->stepTypes[k] = uint8_t(3 * k);
    }
    g->stepBaseLowest = false;
    g->stepQuantization = 4;
    auto& t = g->transformations;
    t.phase = 0.1;
    t.skew = -0.2;
    t.fullSkew = 0.3;
    t.halve = 0.4;
    // Index 3 is the fifth harmonic, since index 0 stands for the second; it is stored as
    // "Harmonic5".
    t.harmonicWeight[3] = 0.3;
    t.harmonicPhase[3] = 0.2;
    t.fundamental = 0.8;
    t.transformEnable = true;
    t.transform.ResetToLine(0, 0.9);
    t.amplitudeTransformEnable = true;
    std::vector<float> sample(300);
    for (int i = 0; i < 300; ++i)
    {
        sample[i] = float(std::sin(i * 0.1));
    }
    // The 300 samples are stretched over the whole table size and scaled to peak one, and the
    // sample is switched on. The depth is a separate setting, given on the next line.
    g->SetCustomSample(sample.data(), 300);
    g->customSampleDepth = 0.6;
    // Rendered last, so that the published table matches the settings above and can be compared
    // with the table of a loaded generator.
    g->Render();
    return g;
}

// A generator in "Harmonics" mode with every harmonics setting away from its default.
std::unique_ptr<YSignalGenerator> MakeStoredHarmonics()
{
    auto g = std::make_unique<YSignalGenerator>();
    g->mode = YSignalGenerator::ModeHarmonics;
    // Below the limit of 256 and different from the 32 that an element without harmonics loads, so
    // neither can pass for a count that was really read.
    g->harmonicCount = 40;
    for (int i = 0; i < 40; ++i)
    {
        g->magnitudes[i] = 1.0f / (i + 1);
        g->phases[i] = 0.01f * i;
        g->sampleMagnitudes[i] = 0.5f / (i + 1);
        g->samplePhases[i] = 0.02f * i;
    }
    g->harmonicity = -0.3;
    g->slope = 0.7;
    g->fullness = 0.2;
    g->fundamentalMinimum = 0.1;
    // The top bit is set, so the seed fits only an unsigned 64-bit number. A signed conversion on
    // the way to text or back would change it.
    g->seed = 0xF123456789ABCDEFull;
    g->sampleRatio = 0.4;
    g->samplePosition = 0.6;
    g->sampleAveraging = 2.5;
    g->detectionMode = YSignalGenerator::DetectionQuick;
    // The space in the path checks that the attribute is kept whole.
    g->sampleFilePath = "/samples/a b.wav";
    g->sampleAvailable = 1;
    g->sharpen = -0.5;
    g->noise = 0.1;
    g->clean = 0.2;
    g->compress = 0.3;
    g->harmonize = 0.4;
    g->Render();
    return g;
}

// Returns -1 for a missing item, which no count of points can equal, so a comparison fails instead
// of crashing.
int Points(const YXmlItem* item)
{
    return item == nullptr ? -1 : item->CountSubItemsRecursive("Point");
}
} // namespace

TEST(YSignalGeneratorStorageTest, EachModeWritesOnlyItsOwnSettings)
{
    YXmlItem normal("Shape");
    MakeNormal()->Save(normal);
    // The default is an empty string, so a missing attribute fails here instead of passing as the
    // usual mode.
    EXPECT_EQ(YString("Normal"), normal.GetAttribute("Mode", ""));
    EXPECT_EQ(YString("0"), normal.GetAttribute("Normalize", ""));
    EXPECT_EQ(YString("7.25"), normal.GetAttribute("value", ""));
    EXPECT_EQ(nullptr, normal.FindSubItem("Harmonics"));
    for (const char* name : {"Envelope", "Step", "Operations", "CustomSample"})
    {
        EXPECT_NE(nullptr, normal.FindSubItem(name)) << name;
    }

    YXmlItem harmonics("Shape");
    MakeStoredHarmonics()->Save(harmonics);
    EXPECT_EQ(YString("Harmonics"), harmonics.GetAttribute("Mode", ""));
    EXPECT_FALSE(harmonics.HasAttribute("value"));
    for (const char* name : {"Envelope", "Step", "Operations", "CustomSample"})
    {
        // Settings of the other mode are left out altogether, not written with default values.
        EXPECT_EQ(nullptr, harmonics.FindSubItem(name)) << name;
    }
    YXmlItem* h = harmonics.FindSubItem("Harmonics");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(YString("40"), h->GetAttribute("Count", ""));
    // The unsigned decimal form of 0xF123456789ABCDEF; read as a signed number it would be
    // negative.
    EXPECT_EQ(YString("17375808098319191535"), h->GetAttribute("Seed", ""));
    EXPECT_EQ(YString("Quick"), h->GetAttribute("DetectionMode", ""));
    EXPECT_NE(nullptr, h->FindSubItem("SampleMagnitudes"));
}

// Compares settings first, so a failure names the one that was lost, and then the tables, which
// depend on the shape, steps, operations and sample together.
TEST(YSignalGeneratorStorageTest, NormalSettingsRoundTrip)
{
    auto source = MakeNormal();
    YXmlItem item("Shape");
    EXPECT_TRUE(YStoreInto(*source, item));
    YSignalGenerator loaded;
    EXPECT_TRUE(YLoadFrom(loaded, item));

    EXPECT_EQ(source->shapePosition, loaded.shapePosition);
    EXPECT_FALSE(loaded.normalize);
    EXPECT_EQ(source->smoothness, loaded.smoothness);
    EXPECT_EQ(source->envelopeDepth, loaded.envelopeDepth);
    // Compares the number of points only; their positions are covered by the table comparison at
    // the end, since the envelope depth is 0.4.
    EXPECT_EQ(source->customShape.GetCount(), loaded.customShape.GetCount());
    EXPECT_EQ(5, loaded.stepCount);
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ(source->stepValues[k], loaded.stepValues[k]) << k;
        EXPECT_EQ(source->stepTypes[k], loaded.stepTypes[k]) << k;
    }
    EXPECT_FALSE(loaded.stepBaseLowest);
    EXPECT_EQ(4, loaded.stepQuantization);
    const auto& a = source->transformations;
    const auto& b = loaded.transformations;
    EXPECT_EQ(a.phase, b.phase);
    EXPECT_EQ(a.skew, b.skew);
    EXPECT_EQ(a.fullSkew, b.fullSkew);
    EXPECT_EQ(a.halve, b.halve);
    // Compared with the literal, not with the source, so the test also fails if the builder stops
    // setting it. The decimal text has to read back as the same double.
    EXPECT_EQ(0.3, b.harmonicWeight[3]);
    EXPECT_EQ(0.2, b.harmonicPhase[3]);
    EXPECT_EQ(0.8, b.fundamental);
    EXPECT_TRUE(b.transformEnable);
    EXPECT_TRUE(b.amplitudeTransformEnable);
    EXPECT_TRUE(loaded.customSampleEnabled);
    EXPECT_EQ(0.6, loaded.customSampleDepth);
    // The stretched sample is compared over the full table size, sample for sample and without a
    // tolerance.
    EXPECT_TRUE(std::equal(source->GetCustomSample(), source->GetCustomSample() + kStorageSize,
                           loaded.GetCustomSample()));
    // The loaded generator was never rendered by the test, so equal tables also show that the load
    // rendered.
    EXPECT_EQ(Table(*source), Table(loaded));
}

TEST(YSignalGeneratorStorageTest, HarmonicsSettingsRoundTrip)
{
    auto source = MakeStoredHarmonics();
    YXmlItem item("Shape");
    source->Save(item);
    YSignalGenerator loaded;
    loaded.Load(item);
    EXPECT_EQ(YSignalGenerator::ModeHarmonics, loaded.mode);
    EXPECT_EQ(40, loaded.harmonicCount);
    // Only the first 40 entries are compared, because harmonicCount is 40. The equality is exact,
    // although values such as 1/3 have no short decimal form.
    EXPECT_TRUE(std::equal(source->magnitudes, source->magnitudes + 40, loaded.magnitudes));
    EXPECT_TRUE(std::equal(source->phases, source->phases + 40, loaded.phases));
    EXPECT_TRUE(std::equal(source->sampleMagnitudes, source->sampleMagnitudes + 40, loaded.sampleMagnitudes));
    EXPECT_TRUE(std::equal(source->samplePhases, source->samplePhases + 40, loaded.samplePhases));
    // Pointers to members let one loop compare all the plain double settings. A new double setting
    // of this mode needs an entry here, or its loss would go unnoticed.
    for (double YSignalGenerator::*field :
         {&YSignalGenerator::harmonicity, &YSignalGenerator::slope, &YSignalGenerator::fullness,
          &YSignalGenerator::fundamentalMinimum, &YSignalGenerator::sampleRatio,
          &YSignalGenerator::samplePosition, &YSignalGenerator::sampleAveraging, &YSignalGenerator::sharpen,
          &YSignalGenerator::noise, &YSignalGenerator::clean, &YSignalGenerator::compress,
          &YSignalGenerator::harmonize})
    {
        EXPECT_EQ((*source).*field, loaded.*field);
    }
    EXPECT_EQ(source->seed, loaded.seed);
    EXPECT_EQ(YSignalGenerator::DetectionQuick, loaded.detectionMode);
    EXPECT_EQ(YString("/samples/a b.wav"), loaded.sampleFilePath);
    EXPECT_EQ(1, loaded.sampleAvailable);
    EXPECT_EQ(Table(*source), Table(loaded));
}

TEST(YSignalGeneratorStorageTest, OptionalAttributesAreWrittenOnlyAwayFromTheirDefaults)
{
    struct Case
    {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*set)(YSignalGenerator&);
        const char* item; // sub-item holding the attribute, null for the element
        const char* attribute;
        const char* written; // null: absent
    };
    // An empty setter leaves the default in place, so those rows show what a default generator
    // writes. Most defaults are left out, but "Normalize" is written even at its default of 1.
    // Setting the mode to 1 selects harmonics, without which the "Harmonics" sub-item would not
    // exist.
    const Case cases[] = {
        {"base lowest off", [](YSignalGenerator& g) { g.stepBaseLowest = false; }, "Step", "StepBaseLowest",
         "0"},
        {"base lowest on", [](YSignalGenerator&) {}, "Step", "StepBaseLowest", nullptr},
        {"quantization 1", [](YSignalGenerator&) {}, "Step", "StepQuantization", nullptr},
        {"fundamental 1", [](YSignalGenerator& g) { g.transformations.harmonicWeight[0] = 0.5; },
         "Operations", "Fundamental", nullptr},
        {"fifth harmonic", [](YSignalGenerator& g) { g.transformations.harmonicWeight[3] = 0.3; },
         "Operations", "Harmonic5", "0.3"},
        {"zero phase", [](YSignalGenerator&) {}, "Operations", "Phase", nullptr},
        {"warp off", [](YSignalGenerator&) {}, "Operations", "TransformEnable", nullptr},
        {"warp on", [](YSignalGenerator& g) { g.transformations.transformEnable = true; }, "Operations",
         "TransformEnable", "1"},
        {"first step", [](YSignalGenerator&) {}, "Step", "Item0", "1.000000"},
        {"averaging 1", [](YSignalGenerator& g) { g.mode = 1; }, "Harmonics", "SampleAveraging", nullptr},
        {"no sample", [](YSignalGenerator& g) { g.mode = 1; }, "Harmonics", "SampleAvailable", nullptr},
        {"no sharpen", [](YSignalGenerator& g) { g.mode = 1; }, "Harmonics", "PostProcess.Sharpen", nullptr},
        {"noise",
         [](YSignalGenerator& g)
         {
             g.mode = 1;
             g.noise = 0.25;
         },
         "Harmonics", "PostProcess.Noise", "0.25"},
        {"normalize", [](YSignalGenerator&) {}, nullptr, "Normalize", "1"},
    };
    for (const Case& c : cases)
    {
        YSignalGenerator g;
        c.set(g);
        YXmlItem root("Shape");
        g.Save(root);
        YXmlItem* item = c.item == nullptr ? &root : root.FindSubItem(c.item);
        // The sub-item has to exist even when the attribute is expected to be absent; otherwise
        // the absence would prove nothing.
        ASSERT_NE(nullptr, item) << c.name;
        if (c.written == nullptr)
        {
            EXPECT_FALSE(item->HasAttribute(c.attribute)) << c.name;
        }
        else
        {
            EXPECT_EQ(YString(c.written), item->GetAttribute(c.attribute, "")) << c.name;
        }
    }
}

TEST(YSignalGeneratorStorageTest, MissingAndOutOfRangeValuesLoadAsTheirDefaultsOrLimits)
{
    struct Case
    {
        const char* name;
        const char* attribute;
        const char* value;
        bool (*check)(const YSignalGenerator&);
    };
    // Bad numbers are not all treated alike. A value out of range goes to the nearest limit (99
    // becomes 15), a NaN position keeps the 3 set before the load, and an infinite depth falls
    // back to its default 0.
    const Case cases[] = {
        {"normalize missing", nullptr, nullptr, [](const YSignalGenerator& g) { return g.normalize; }},
        {"smoothness 1.5", "Smoothness", "1.5",
         [](const YSignalGenerator& g) { return g.smoothness == 1.0; }},
        {"position 99", "value", "99", [](const YSignalGenerator& g) { return g.shapePosition == 15.0; }},
        {"position nan", "value", "nan", [](const YSignalGenerator& g) { return g.shapePosition == 3.0; }},
        {"depth missing", nullptr, nullptr, [](const YSignalGenerator& g) { return g.envelopeDepth == 0.0; }},
        {"depth inf", "EnvelopeDepth", "inf",
         [](const YSignalGenerator& g) { return g.envelopeDepth == 0.0; }},
        {"no custom sample", nullptr, nullptr,
         [](const YSignalGenerator& g) { return !g.customSampleEnabled && g.customSampleDepth == 0.0; }},
    };
    for (const Case& c : cases)
    {
        YSignalGenerator g;
        // These values differ from what a load of an empty item has to leave, so a setting that
        // the load skipped would be noticed.
        g.normalize = false;
        g.shapePosition = 3;
        g.envelopeDepth = 0.7;
        g.customSampleEnabled = true;
        g.customSampleDepth = 0.5;
        YXmlItem item("Shape");
        // A row without an attribute loads an empty item, which is the missing-value case.
        if (c.attribute != nullptr)
        {
            item.SetAttribute(c.attribute, YString(c.value));
        }
        g.Load(item);
        EXPECT_TRUE(c.check(g)) << c.name;
    }
}

TEST(YSignalGeneratorStorageTest, LoadedStepCountsAndTypesStayInsideTheTables)
{
    struct Case
    {
        const char* count;
        int loadedCount;
        const char* type;
        int loadedType;
    };
    // Counts are limited to 1 to 32 and types to 0 to 36: "99" gives 32 and "200" gives 36. Text
    // that is no number reads as type 0.
    const Case cases[] = {{"0", 1, "200", 36}, {"99", 32, "-4", 0}, {"-7", 1, "36", 36}, {"12", 12, "x", 0}};
    for (const Case& c : cases)
    {
        YSignalGenerator g;
        YXmlItem item("Shape");
        YXmlItem* steps = item.AddSubItem("Step");
        steps->SetAttribute("StepItemCount", YString(c.count));
        steps->SetAttribute("Types0", YString(c.type));
        // The value 7 lies above the range of a step and has to load as 1.
        steps->SetAttribute("Item0", YString("7"));
        g.Load(item);
        EXPECT_EQ(c.loadedCount, g.stepCount) << c.count;
        EXPECT_EQ(c.loadedType, g.stepTypes[0]) << c.type;
        EXPECT_EQ(1.0f, g.stepValues[0]);
        if (c.loadedCount > 1)
        {
            // The default of the second step is -1, so a 0 here comes from the load and is not
            // left over.
            EXPECT_EQ(0.0f, g.stepValues[1]); // missing values load as 0
        }
    }
}

TEST(YSignalGeneratorStorageTest, AnElementWithOnlyTheHarmonicsModeReadsAsAnEmptyOlderLayout)
{
    YSignalGenerator g;
    // Harmonicity keeps its value through this load while the phase set next is cleared, which
    // shows which settings an element without data resets.
    g.harmonicity = 0.9;
    g.phases[3] = 0.5f;
    YXmlItem item("Shape");
    item.SetAttribute("Mode", YString("Harmonics"));
    g.Load(item);
    // The item was built without this sub-item, so the load itself added it; loading can change
    // the item it reads.
    ASSERT_NE(nullptr, item.FindSubItem("Harmonics"));
    EXPECT_EQ(32, g.harmonicCount);
    for (int i = 0; i < 32; ++i)
    {
        ASSERT_EQ(0.0f, g.magnitudes[i]) << i;
        ASSERT_EQ(0.0f, g.phases[i]) << i;
    }
    EXPECT_EQ(0.9, g.harmonicity);
    EXPECT_EQ(YSignalGenerator::ModeHarmonics, g.mode);
}

TEST(YSignalGeneratorStorageTest, OlderNumberedHarmonicsLoadLikeTheCurrentBlocks)
{
    auto source = MakeStoredHarmonics();
    // The older form numbers 32 harmonics, so the current one is saved with the same count. No
    // render is needed, because the save writes settings and not the table.
    source->harmonicCount = 32;
    YXmlItem current("Shape");
    source->Save(current);

    // X0 .. X31 and Y0 .. Y31, half as attributes and half as sub-items with a "value".
    YXmlItem older("Shape");
    older.SetAttribute("Mode", YString("Harmonics"));
    YXmlItem* h = older.AddSubItem("Harmonics");
    h->SetAttributeInt("Count", 32);
    for (int i = 0; i < 32; ++i)
    {
        const YString x = YString("X") + YString::FromInteger(i);
        const YString y = YString("Y") + YString::FromInteger(i);
        // Even harmonics go into attributes and odd ones into sub-items, so both older forms have
        // to be read within one element.
        if (i % 2 == 0)
        {
            h->SetAttribute(x, double(source->magnitudes[i]));
            h->SetAttribute(y, double(source->phases[i]));
        }
        else
        {
            h->AddSubItem(x)->SetAttribute("value", double(source->magnitudes[i]));
            h->AddSubItem(y)->SetAttribute("value", double(source->phases[i]));
        }
    }
    YSignalGenerator a;
    YSignalGenerator b;
    a.Load(current);
    b.Load(older);
    // Exact equality means that the numbers read from text give the same floats as the stored
    // blocks. X has to reach the magnitudes and Y the phases.
    EXPECT_TRUE(std::equal(a.magnitudes, a.magnitudes + 32, b.magnitudes));
    EXPECT_TRUE(std::equal(a.phases, a.phases + 32, b.phases));
}

TEST(YSignalGeneratorStorageTest, HarmonicCountsAndStoredSpectraAreLimited)
{
    YXmlItem item("Shape");
    item.SetAttribute("Mode", YString("Harmonics"));
    YXmlItem* h = item.AddSubItem("Harmonics");
    // More than the 256 harmonics that a generator holds; the count has to be cut before the
    // arrays are filled.
    h->SetAttribute("Count", YString("300"));
    std::vector<float> block(256, 0.5f);
    // One value above the range and one that is no number: the first loads as 1, the second as 0.
    block[1] = 7.0f;
    block[2] = std::nanf("");
    h->AddSubItem("Magnitudes")->SetBinaryData(block.data(), 256 * 4, true);
    // Ten floats are 40 bytes. Entries 0 to 9 come from the block, with the NaN at index 2 again
    // read as 0, and entry 10 is the first that is filled with zero.
    h->AddSubItem("Phases")->SetBinaryData(block.data(), 10 * 4, true); // short: the rest are zeros
    YSignalGenerator g;
    g.Load(item);
    EXPECT_EQ(256, g.harmonicCount);
    EXPECT_EQ(0.5f, g.magnitudes[0]);
    EXPECT_EQ(1.0f, g.magnitudes[1]);
    EXPECT_EQ(0.0f, g.magnitudes[2]);
    EXPECT_EQ(0.5f, g.magnitudes[255]);
    EXPECT_EQ(0.5f, g.phases[9]);
    EXPECT_EQ(0.0f, g.phases[10]);
    EXPECT_EQ(0.0f, g.phases[2]);
}

TEST(YSignalGeneratorStorageTest, AShortCustomSampleBlockFailsTheLoad)
{
    YSignalGenerator g;
    YXmlItem item("Shape");
    std::vector<float> part(100, 0.5f);
    // 400 bytes hold 100 floats, far less than a full table. Unlike a short spectrum, this block
    // is refused and not filled up with zeros.
    item.AddSubItem("CustomSample")->SetBinaryData(part.data(), 400, true);
    try
    {
        g.Load(item);
        FAIL() << "a short custom sample was accepted";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(YString("Value doesn't have correct format."), e.message);
    }
    // The block held 0.5 throughout, so a zero shows that nothing of it was copied before the
    // exception.
    EXPECT_EQ(0.0f, g.GetCustomSample()[0]);
}

TEST(YSignalGeneratorStorageTest, StoringTwiceKeepsOneSetOfPointsAndDropsAStaleSample)
{
    auto g = MakeNormal();
    YXmlItem item("Shape");
    g->Save(item);
    // The item still holds the sample of the first save, so the second save has to remove that
    // sub-item, not merely skip writing it.
    g->customSampleEnabled = false;
    g->Save(item);
    // Had the second save added its points to those already there, the count would be twice that
    // of the shape.
    EXPECT_EQ(g->customShape.GetCount(), Points(item.FindSubItem("Envelope")));
    YXmlItem* operations = item.FindSubItem("Operations");
    ASSERT_NE(nullptr, operations);
    EXPECT_EQ(g->transformations.transform.GetCount(), Points(operations->FindSubItem("Transform")));
    // The amplitude transfer was left at its default line with two end points; appending would
    // give four.
    EXPECT_EQ(2, Points(operations->FindSubItem("AmplitudeTransform")));
    EXPECT_EQ(nullptr, item.FindSubItem("CustomSample"));
    EXPECT_EQ(1, item.CountSubItemsRecursive("Envelope"));
}

TEST(YSignalGeneratorStorageTest, LoadingForgetsTheLoadedSamplesAndRenders)
{
    auto g = MakeNormal();
    YXmlItem item("Shape");
    g->Save(item);
    YSignalGenerator loaded;
    // Fills the source sample, the period sample and the path, none of which the stored "Normal"
    // settings contain, so whatever remains after the load would be left over from before.
    const std::vector<float> sample(20000, 0.25f);
    loaded.SetSourceSample(sample.data(), 20000, 44100);
    loaded.periodSample.samples.assign(kStorageSize, 1.0f);
    loaded.sampleFilePath = "/old.wav";
    loaded.Load(item);
    EXPECT_EQ(0, loaded.sourceSample.GetLength());
    EXPECT_EQ(0, loaded.periodSample.GetLength());
    EXPECT_EQ(YString(), loaded.sampleFilePath);
    EXPECT_EQ(Table(*g), Table(loaded));
}

TEST(YSignalGeneratorStorageTest, ALoadPublishesOneTableMadeFromTheWholeSettings)
{
    auto g = MakeNormal();
    YXmlItem item("Shape");
    g->Save(item);
    YSignalGenerator loaded;
    // The three tables of its own are written in turn (the first render leaves the shared table of the
    // defaults): after two more renders the next one written is this one. Each render has settings of
    // its own (a render of unchanged settings publishes its table again).
    loaded.Render();
    const float* current = loaded.GetTable();
    loaded.shapePosition = 6.0;
    loaded.Render();
    loaded.shapePosition = 7.0;
    loaded.Render();
    loaded.Load(item);
    // After renders into the first, second and third table, one more publication returns to the
    // first. A load that rendered twice with different settings would end on the second, so the
    // pointer shows that no half-loaded state was published.
    EXPECT_EQ(current, loaded.GetTable());
    EXPECT_EQ(Table(*g), Table(loaded));
}

TEST(YSignalGeneratorStorageTest, TheCurrentPresetIsStoredInBothModes)
{
    for (bool harmonics : {false, true})
    {
        SCOPED_TRACE(harmonics ? "Harmonics" : "Normal");
        std::unique_ptr<YSignalGenerator> source = harmonics ? MakeStoredHarmonics() : MakeNormal();
        source->currentPreset.ID = "Bass~Deep";
        source->currentPreset.Name = "Deep";
        YXmlItem item("Shape");
        source->Save(item);
        // The preset belongs to the element itself and not to a mode's sub-item, which is why both
        // modes are tested with the same attribute.
        EXPECT_EQ(YString("Bass~Deep"), item.GetAttribute("CurrentPresetID", ""));

        YSignalGenerator loaded;
        loaded.Load(item);
        EXPECT_EQ(YString("Bass~Deep"), loaded.currentPreset.ID);
        EXPECT_EQ(YString("Deep"), loaded.currentPreset.Name);

        // Settings saved without a current preset load without one, whatever was shown before.
        YXmlItem none("Shape");
        YSignalGenerator().Save(none);
        EXPECT_FALSE(none.HasAttribute("CurrentPresetID"));
        // Loads into the generator that still carries "Bass~Deep", so the load has to clear the
        // preset and may not leave it because the attribute is absent.
        loaded.Load(none);
        EXPECT_TRUE(loaded.currentPreset.ID.IsEmpty());
        EXPECT_TRUE(loaded.currentPreset.Name.IsEmpty());
    }
}

// Tests of YPlugin: command dispatch, call-backs, storage of parameters and groups, randomisation.
#include "plugin/YPlugin.h"

#include "core/YException.h"
#include "core/YRandom.h"
#include "tests/plugin/YPluginTestText.h"
#include "tests/plugin/YTestDSPObject.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

namespace
{
// Counts deletions of owned argument objects.
struct YCountedObject : YObject
{
    explicit YCountedObject(int* counter)
        : deleted(counter)
    {
    }
    // Counts up instead of setting a flag, so the tests can tell one deletion from two. The
    // counter must outlive the object.
    ~YCountedObject() override { ++*deleted; }
    int* deleted;
};

struct CallbackLog
{
    // No test sends this number, so a log that was never written can be told from one that was.
    int32_t command = -100;
    int64_t first = 0;
    int calls = 0;
};

int64_t RecordCallback(int64_t context, int32_t command, YPluginArgumentCell* arguments)
{
    // The context is the address of a log carried as an integer, so the log must stay alive while
    // the call-back is installed.
    CallbackLog* log = reinterpret_cast<CallbackLog*>(static_cast<intptr_t>(context));
    log->command = command;
    // Reads the first cell whatever the command is, so a cell array must be passed even when the
    // command has no use for it.
    log->first = arguments[0].value;
    ++log->calls;
    return 0;
}

std::string Attribute(YXmlItem& item, const char* name)
{
    // The fallback text makes a missing attribute distinct from one that is empty or "0".
    return YText(item.GetAttribute(YString(name), YString("<none>")));
}
} // namespace

TEST(YPluginTest, UnknownCommandsAnswerMinusOne)
{
    YTestDSPObject object;
    YPluginArguments arguments;
    for (int32_t command : {8, 9, 10, 16, 17, 18, 19, 21, 99, -1})
        EXPECT_EQ(-1, object.Dispatch(command, arguments.cells)) << command;
    // The handler of command 13 returns nothing, so the dispatch itself answers 0. Command 20
    // passes on its handler's result, which is -1 by default.
    EXPECT_EQ(0, object.Dispatch(13, arguments.cells));
    EXPECT_EQ(-1, object.Dispatch(14, arguments.cells));
    EXPECT_EQ(-1, object.Dispatch(20, arguments.cells));
}

TEST(YPluginTest, CommandsThirteenAndTwentyReachTheObjectsOwnHandlers)
{
    // A DSP object that replaces the two handlers: command 20 hands it the first two cells' values and
    // answers its result; command 13 runs its handler and answers 0.
    class Handlers : public YTestDSPObject
    {
    public:
        void OnCommand13() override { ++thirteen; }
        int64_t OnCommand20(int64_t first, int64_t second) override { return first * 1000 + second; }
        int thirteen = 0;
    };
    Handlers object;
    YPluginArguments arguments;
    arguments.SetValue(0, 7);
    arguments.SetValue(1, 42);
    // 7 * 1000 + 42 is 7042; swapped arguments would give 42007, so the order is checked too.
    EXPECT_EQ(7042, object.Dispatch(20, arguments.cells));
    EXPECT_EQ(0, object.Dispatch(13, arguments.cells));
    EXPECT_EQ(1, object.thirteen);
}

TEST(YPluginTest, CommandTwoAnswersTheDescriptionBlock)
{
    YTestDSPObject object;
    YPluginArguments arguments;
    const int64_t block = object.Dispatch(2, arguments.cells);
    // The answer is the address of the object's own block as an integer, not a copy, so it is
    // valid only as long as the object.
    EXPECT_EQ(reinterpret_cast<intptr_t>(&object.GetInfo()), block);
    YPluginInfo fresh;
    EXPECT_EQ(0x122u, fresh.flags);
    // A new block uses its own context until another one is put in its place.
    EXPECT_EQ(&fresh.ownContext, fresh.contextInUse);
    EXPECT_EQ(0x7fffffffffffffff, fresh.limit);
    EXPECT_EQ(nullptr, fresh.descriptors);
}

TEST(YPluginTest, CommandFourRunsUpdateOnlyWhenTheParameterNeedsIt)
{
    // An index that names no parameter, such as -1 or 99, still leads to an update; Steps is the
    // case whose change alone needs none.
    struct Case
    {
        int32_t index;
        bool update;
    } cases[] = {
        {-1, true}, {YTestDSPObject::Gain, true}, {YTestDSPObject::Steps, false}, {6, true}, {99, true}};
    for (const Case& c : cases)
    {
        YTestDSPObject object;
        YPluginArguments arguments;
        arguments.SetValue(0, c.index);
        EXPECT_EQ(0, object.Dispatch(4, arguments.cells));
        // An assertion, not an expectation, because the next line reads the first entry of the
        // log.
        ASSERT_GE(object.log.size(), 1u);
        EXPECT_EQ("Change " + std::to_string(c.index), object.log[0]);
        // A second entry in the log is the update, which follows the change notice.
        EXPECT_EQ(c.update ? 2u : 1u, object.log.size()) << c.index;
    }
}

TEST(YPluginTest, OwnedArgumentsAreDeletedAfterTheCallAndBorrowedOnesAreNot)
{
    int deleted = 0;
    // Lives on the stack, so releasing the arguments must not delete it. It is declared after the
    // counter because its destructor still writes there.
    YCountedObject borrowed(&deleted);
    {
        YPluginArguments arguments;
        arguments.SetOwned(0, new YCountedObject(&deleted));
        arguments.SetPointer(1, &borrowed);
        // An owned cell may hold null; the release has to cope with it.
        arguments.SetOwned(2, nullptr);
        YTestDSPObject object;
        object.Dispatch(13, arguments.cells);
        arguments.Release();
        // Only the owned object in cell 0 has gone; the borrowed one in cell 1 would have made
        // this 2.
        EXPECT_EQ(1, deleted);
        EXPECT_EQ(YPluginArgumentCell::Kind::Empty, arguments.cells[0].kind);
        // Borrowed cells are emptied as well, just without a deletion.
        EXPECT_EQ(0, arguments.cells[1].value);
    }
    // The argument set is destroyed at the end of the block, after its explicit release. The count
    // stays at 1 because the cells were already empty, and the borrowed object is still alive
    // here.
    EXPECT_EQ(1, deleted);
}

TEST(YPluginTest, CallHostWithoutCallbackAnswersMinusOne)
{
    YTestDSPObject object;
    YPluginArguments arguments;
    EXPECT_EQ(-1, object.CallHost(YPluginCallback::ParameterChanged, arguments.cells));
    object.NotifyParameterChange(2); // nothing happens
}

TEST(YPluginTest, NotifyParameterChangeSendsCallbackThreeWithTheIndex)
{
    YTestDSPObject object;
    CallbackLog log;
    YPluginArguments arguments;
    // Command 0 takes the call-back's context in the first cell and its function in the second,
    // and answers with the object's own address.
    arguments.SetPointer(0, &log);
    arguments.SetPointer(1, reinterpret_cast<const void*>(&RecordCallback));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&object), object.Dispatch(0, arguments.cells));
    // The index is passed on unchanged, even when it names no parameter.
    object.NotifyParameterChange(-1);
    EXPECT_EQ(3, log.command);
    EXPECT_EQ(-1, log.first);
}

TEST(YPluginTest, CommandOneDeletesTheObject)
{
    const int before = YTestDSPObject::liveObjects;
    // Must come from the heap, since command 1 deletes it; a local object would be destroyed a
    // second time at the end of its scope. The pointer is not to be used after the dispatch.
    YTestDSPObject* object = new YTestDSPObject();
    YPluginArguments arguments;
    EXPECT_EQ(0, object->Dispatch(1, arguments.cells));
    EXPECT_EQ(before, YTestDSPObject::liveObjects);
}

TEST(YPluginTest, PendingUpdateRunsOnceAtTheNextProcessingCall)
{
    YTestDSPObject object;
    // Without the pending flag this call does nothing.
    object.ProcessPendingUpdate();
    EXPECT_TRUE(object.log.empty());
    object.SetUpdatePending();
    object.ProcessPendingUpdate();
    // The first call cleared the flag, so this one adds no second update.
    object.ProcessPendingUpdate();
    EXPECT_EQ(std::vector<std::string>{"Update"}, object.log);
    EXPECT_EQ(0u, object.GetInfo().flags & YPluginInfo::FlagUpdatePending);
}

TEST(YPluginTest, ParametersStoreUnderTheirKeys)
{
    YTestDSPObject object;
    object.records[YTestDSPObject::Gain].number.value = 0.25;
    object.records[YTestDSPObject::Mode].enumeration.value = 2;
    // The panel switch keeps its value in the object and not in its record, yet it is stored like
    // the others, as parameterPanel2.
    object.panelOn = false;
    YXmlItem item("Settings");
    YPluginArguments arguments;
    arguments.SetPointer(0, &item);
    EXPECT_EQ(0, object.Dispatch(11, arguments.cells));
    EXPECT_EQ("0.25", Attribute(item, "parameterGain"));
    EXPECT_EQ("4", Attribute(item, "parameterSteps"));
    // An enumeration is stored by the name of its value, under a key with the suffix Enum, so the
    // index 2 appears as text.
    EXPECT_EQ("Warm", Attribute(item, "parameterModeEnum"));
    EXPECT_EQ("1", Attribute(item, "parameterEnabled"));
    EXPECT_EQ("0", Attribute(item, "parameterPanel2"));
    EXPECT_EQ("0", Attribute(item, "parameterLevel2"));
}

TEST(YPluginTest, LoadingClampsAndFallsBackToDefaults)
{
    // Numbers outside the range are clamped: 2.5 becomes 2.0, 99 becomes 16 and -3 becomes 1.
    // "nan" cannot be clamped and gives the default. An unknown enumeration name also gives the
    // default, while the plain index 7 ends at 2. A missing key counts as a request for the
    // default.
    struct Case
    {
        const char* key;
        const char* text;
        int index;
        double expected;
    } cases[] = {
        {"parameterGain", "2.5", YTestDSPObject::Gain, 2.0},
        {"parameterGain", "nan", YTestDSPObject::Gain, 1.0},
        {"parameterSteps", "99", YTestDSPObject::Steps, 16},
        {"parameterSteps", "-3", YTestDSPObject::Steps, 1},
        {"parameterModeEnum", "hARD", YTestDSPObject::Mode, 1},
        {"parameterModeEnum", "Unknown", YTestDSPObject::Mode, 1},
        {"parameterMode", "2", YTestDSPObject::Mode, 2},
        {"parameterMode", "7", YTestDSPObject::Mode, 2},
        {"parameterEnabled", "0", YTestDSPObject::Enabled, 0},
        {"nothing", "0", YTestDSPObject::Enabled, 1},
    };
    for (const Case& c : cases)
    {
        YTestDSPObject object;
        // Both values are moved off their defaults first, so a result of 1 proves that the load
        // wrote it and did not merely leave the old value.
        object.records[YTestDSPObject::Mode].enumeration.value = 0;
        object.records[YTestDSPObject::Enabled].boolean.value = false;
        YXmlItem item("Settings");
        item.SetAttribute(YString(c.key), YString(c.text));
        object.LoadParameters(item);
        const YPluginParameterDescriptor& r = object.records[c.index];
        // Each kind keeps its value in a field of its own, so the kind decides which one is read;
        // all are widened to double for a single comparison.
        const double got = r.kind == YPluginParameterDescriptor::Kind::Number    ? r.number.value
                           : r.kind == YPluginParameterDescriptor::Kind::Integer ? r.integer.value
                           : r.kind == YPluginParameterDescriptor::Kind::Enum    ? r.enumeration.value
                                                                                 : double(r.boolean.value);
        EXPECT_EQ(c.expected, got) << c.key << "=" << c.text;
        // The two hooks run once for the whole load, in this order, even when no key matched.
        EXPECT_EQ((std::vector<std::string>{"OnLoaded", "Update"}), object.log);
    }
}

TEST(YPluginTest, LoadingFindsEachKeyAsALookUpOfItsOwnFindsIt)
{
    // Elements of random keys in any spelling, other names around them and names given twice, read by
    // LoadParameters and by a look-up of each key on its own.
    const uint32_t seed = 20261231;
    // This generator gives the same sequence on every platform for a given seed, so the seed and
    // document in a failure message are enough to repeat it.
    std::mt19937 random(seed);
    // Beside the real keys stand near misses that share their beginning, and short names that sort
    // before and after them, to catch a search that stops too early or matches a prefix.
    const char* const names[] = {"parameterGain",
                                 "parameterSteps",
                                 "parameterMode",
                                 "parameterModeEnum",
                                 "parameterEnabled",
                                 "parameterPanel2",
                                 "parameterPanel2Collapsed",
                                 "parameterLevel2",
                                 "parameterGainX",
                                 "a",
                                 "zz",
                                 "parameter"};
    const char* const values[] = {"0", "1", "2", "0.5", "-3", "1.75", "Warm", "hard", "x", "99"};
    for (int round = 0; round < 500; ++round)
    {
        std::string document = "<Settings";
        const int count = int(random() % 10);
        // Names are drawn independently, so one element may hold the same key twice, perhaps in
        // different spellings. Both ways of reading must then settle on the same occurrence.
        for (int k = 0; k < count; ++k)
        {
            std::string name = names[random() % std::size(names)];
            // Turns about a quarter of the letters to upper case. The cast to unsigned char is
            // needed because toupper is undefined for negative values.
            for (char& c : name)
                if (random() % 4 == 0)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
            document += " " + name + "=\"" + values[random() % std::size(values)] + "\"";
        }
        document += "/>";
        YXmlItem item;
        YMemoryStream stream;
        stream.Attach(document.data(), int32_t(document.size()));
        ASSERT_TRUE(item.Parse(stream)) << document;

        YTestDSPObject loaded;
        YTestDSPObject expected;
        // Lets the collapsed state, which has a key of its own, take part in the load. Both
        // objects need the flag or they would differ for that reason alone.
        loaded.records[YTestDSPObject::PanelSwitch].SetFlag(YPluginParameterDescriptor::FlagCollapsible,
                                                            true);
        expected.records[YTestDSPObject::PanelSwitch].SetFlag(YPluginParameterDescriptor::FlagCollapsible,
                                                              true);
        // One object goes through the complete load, the other reads record by record; no expected
        // values are written down, only agreement is required.
        loaded.LoadParameters(item);
        for (int32_t i = 0; i < expected.GetDescriptorCount(); ++i)
            YPlugin::LoadParameter(item, expected.records[i], false);
        // Folds all the loaded values into one string, so a mismatch shows the whole state. The
        // panel switch is read from the object, where its value lives.
        const auto state = [](const YTestDSPObject& object)
        {
            const YPluginParameterDescriptor* r = object.records;
            return std::to_string(r[YTestDSPObject::Gain].number.value) + " " +
                   std::to_string(r[YTestDSPObject::Steps].integer.value) + " " +
                   std::to_string(r[YTestDSPObject::Mode].enumeration.value) + " " +
                   std::to_string(r[YTestDSPObject::Enabled].boolean.value) + " " +
                   std::to_string(object.panelOn) + " " +
                   std::to_string(r[YTestDSPObject::PanelLevel].number.value) + " " +
                   std::to_string(
                       r[YTestDSPObject::PanelSwitch].HasFlag(YPluginParameterDescriptor::FlagCollapsed));
        };
        ASSERT_EQ(state(loaded), state(expected)) << "seed " << seed << ": " << document;
    }
}

TEST(YPluginTest, GroupsStoreWithTrimmedKeysAndLoadIntoALikePanel)
{
    YTestDSPObject source;
    source.records[YTestDSPObject::PanelLevel].number.value = 7.5;
    source.panelOn = false;
    YXmlItem item("Group");
    source.StoreGroup(YTestDSPObject::PanelSwitch, item);
    // The trailing number of the id is dropped: Level2 is stored as parameterLevel, so the element
    // is not tied to the second panel.
    EXPECT_EQ("7.5", Attribute(item, "parameterLevel"));
    EXPECT_EQ("0", Attribute(item, "parameterPanel"));
    // A parameter outside the panel is not written with the group.
    EXPECT_EQ("<none>", Attribute(item, "parameterGain"));

    YTestDSPObject target;
    // The target's ids end in 1 where the source's end in 2, so the load succeeds only if the keys
    // are trimmed on reading too.
    target.records[YTestDSPObject::PanelLevel].id = "Level1";
    target.records[YTestDSPObject::PanelSwitch].id = "Panel1";
    CallbackLog log;
    target.SetHostCallback(reinterpret_cast<intptr_t>(&log), &RecordCallback);
    target.LoadGroup(YTestDSPObject::PanelSwitch, item);
    EXPECT_EQ(7.5, target.records[YTestDSPObject::PanelLevel].number.value);
    EXPECT_FALSE(target.panelOn);
    // The log keeps the last command: the load ends with call-back 2, for changed states, and not
    // with 3, for a single parameter.
    EXPECT_EQ(2, log.command);
}

TEST(YPluginTest, FullRandomisationFollowsTheCurve)
{
    // With r^4 the mean of minimum + range x r^4 is a fifth of the range; linear gives a half.
    const uint32_t seed = 12345;
    // The random state is shared by the randomising functions, so the seed is set here to make the
    // means repeatable.
    YSetRandomState(seed);
    struct Case
    {
        uint32_t curve;
        // The mean of r^k for r spread evenly over 0 to 1 is 1 / (k + 1), which gives 1/3 for the
        // square curve.
        double mean;
    } cases[] = {{YPluginParameterDescriptor::CurveLinear, 0.5},
                 {YPluginParameterDescriptor::CurveSquare, 1.0 / 3.0},
                 {YPluginParameterDescriptor::CurveFourth, 0.2}};
    for (const Case& c : cases)
    {
        YPluginParameterDescriptor record;
        record.SetNumber("N", "N", "", "", nullptr, 0.0, 1.0, 0.5);
        record.curve = c.curve;
        double sum = 0.0;
        for (int i = 0; i < 4000; ++i)
        {
            YPlugin::RandomizeParameter(record, false, 1.0);
            sum += record.number.value;
            // The previous value is brought along, so value and previous agree after each draw.
            EXPECT_EQ(record.number.value, record.number.previous);
        }
        // Over 4000 draws the standard error of the mean is below 0.005, so 0.03 leaves ample
        // room, yet it is far less than the 0.13 between the square and fourth-power curves.
        EXPECT_NEAR(c.mean, sum / 4000, 0.03) << "curve " << c.curve << " seed " << seed;
    }
}

TEST(YPluginTest, PartialRandomisationStaysWithinTheAmount)
{
    YSetRandomState(777);
    YPluginParameterDescriptor record;
    record.SetNumber("N", "N", "", "", nullptr, 0.0, 10.0, 5.0);
    for (int i = 0; i < 500; ++i)
    {
        // Read anew in each pass because the value wanders; the limit applies to a single step,
        // not to the distance from the start.
        const double before = record.number.value;
        YPlugin::RandomizeParameter(record, false, 0.1);
        // An amount of 0.1 over a range of 10 allows a step of 1.0 either way; the tiny addition
        // covers rounding.
        EXPECT_LE(std::fabs(record.number.value - before), 1.0 + 1e-12);
    }
}

TEST(YPluginTest, OnOffIsRandomisedOnlyFromHalfAnAmount)
{
    YSetRandomState(1);
    YPluginParameterDescriptor record;
    record.SetBool("B", "B", "", true);
    for (int i = 0; i < 50; ++i)
        YPlugin::RandomizeParameter(record, false, 0.4);
    // The amount acts as a threshold here, not as a probability: fifty passes at 0.4 never switch
    // the value off.
    EXPECT_TRUE(record.boolean.value);
    int changes = 0;
    for (int i = 0; i < 50; ++i)
    {
        YPlugin::RandomizeParameter(record, false, 0.5);
        // Counts the passes that end with the value off; a single one is enough.
        changes += record.boolean.value ? 0 : 1;
    }
    EXPECT_GT(changes, 0);
}

TEST(YPluginTest, RecordsWithoutTheRandomFlagStayUnlessForced)
{
    YPluginParameterDescriptor record;
    record.SetInteger("I", "I", "", 1, 16, 4, "", nullptr);
    record.SetFlag(YPluginParameterDescriptor::FlagRandomize, false);
    YPlugin::RandomizeParameter(record, false, 1.0);
    EXPECT_EQ(4, record.integer.value);
    for (int i = 0; i < 200; ++i)
    {
        // The second argument forces the draw, so the cleared flag no longer protects the record;
        // the result must still keep to 1 to 16.
        YPlugin::RandomizeParameter(record, true, 1.0);
        EXPECT_GE(record.integer.value, 1);
        EXPECT_LE(record.integer.value, 16);
    }
}

TEST(YPluginTest, SubObjectsStoreUnderTheirNames)
{
    struct Counter
    {
        int value = 3;
    } counter;
    YPluginSubObject sub;
    // The name becomes the name of the child element that holds the sub-object's data.
    sub.name = "Counter";
    sub.object = &counter;
    // Captures nothing, so it can serve as a plain function pointer, and reaches its target only
    // through the object argument. One function handles both directions and asks the context which
    // one applies.
    sub.store = [](void* object, YStoreContext& context)
    {
        Counter* c = static_cast<Counter*>(object);
        if (context.IsStoring())
            context.item->SetAttributeInt("value", c->value);
        else
            c->value = int(context.item->GetAttribute("value", "0").ToInteger());
    };
    YTestDSPObject object;
    // The object keeps only a pointer to this record, which therefore has to outlive it.
    object.GetInfo().subObjects = &sub;
    object.GetInfo().subObjectCount = 1;
    YXmlItem item("Settings");
    object.StoreParameters(item);
    ASSERT_NE(nullptr, item.FindSubItem("Counter"));
    // Moves the value away from the stored 3, so that finding 3 again proves it was read back from
    // the element.
    counter.value = 9;
    object.LoadParameters(item);
    EXPECT_EQ(3, counter.value);
}

namespace
{
// What the sub-object randomiser was handed.
struct RandomizeLog
{
    static void Record(void* target, bool withEditor)
    {
        last = target;
        editor = withEditor;
        ++calls;
    }
    // Static state outlasts a single case, so each case clears the target and the counter before
    // its draws.
    static inline void* last = nullptr;
    static inline bool editor = false;
    static inline int calls = 0;
};

// A DSP object whose sub-object records the test fills.
struct YSubObjectDSPObject : YTestDSPObject
{
    using YTestDSPObject::info;
};
} // namespace

TEST(YPluginTest, ASubObjectIsRandomisedOneTimeInItsWeightThroughItsPresetsWhenItNamesThem)
{
    YSubObjectDSPObject object;
    int generator = 0;
    int presets = 0;
    YPluginSubObject records[1];
    object.info.subObjects = records;
    object.info.subObjectCount = 1;
    YPluginSubObject& record = records[0];
    record.object = &generator;
    record.randomize = &RandomizeLog::Record;
    record.editorFlag = true;
    struct Case
    {
        // A weight of n means a chance of one in n per call: 1 acts on all 400 calls, while 4
        // should act on about 100, with a standard deviation near 9, hence the bounds 70 and 130.
        // A weight of 0 switches the sub-object off.
        uint32_t weight;
        void* presets;
        int least;
        int most;
    } cases[] = {
        {0, &presets, 0, 0}, {1, nullptr, 400, 400}, {1, &presets, 400, 400}, {4, &presets, 70, 130}};
    for (const Case& c : cases)
    {
        // Seeding again for each case keeps its count independent of the cases before it.
        YSetRandomState(4321);
        record.randomizeWeight = c.weight;
        record.presets = c.presets;
        RandomizeLog::calls = 0;
        RandomizeLog::last = nullptr;
        for (int i = 0; i < 400; ++i)
            object.RandomizeSubObjects();
        EXPECT_GE(RandomizeLog::calls, c.least) << "weight " << c.weight;
        EXPECT_LE(RandomizeLog::calls, c.most) << "weight " << c.weight;
        // With weight 0 nothing was called, so there is no recorded target to compare.
        if (c.least > 0)
        {
            // When presets are named they are handed over in place of the sub-object itself.
            EXPECT_EQ(c.presets != nullptr ? c.presets : static_cast<void*>(&generator), RandomizeLog::last);
            EXPECT_TRUE(RandomizeLog::editor);
        }
    }
    // The records are declared after the object and so are destroyed before it; clearing the
    // pointer keeps the object's destructor from seeing a dead array.
    object.info.subObjects = nullptr;
    object.info.subObjectCount = 0;
}

namespace
{
// What the installed pause of the editor's window was asked, in order, with the log of the object.
std::vector<std::string>* gPauseLog = nullptr;
void* gPausedEditor = nullptr;

bool RecordPause(void* editor)
{
    gPausedEditor = editor;
    // Writes into the tested object's own log, so the pause and the load hooks appear in one list
    // in their true order.
    gPauseLog->push_back("pause");
    // This answer comes back as the second argument of the resume, which then logs "resume laid
    // out"; a lost answer would show as plain "resume".
    return true;
}

void RecordResume(void* editor, bool previous)
{
    EXPECT_EQ(editor, gPausedEditor);
    gPauseLog->push_back(previous ? "resume laid out" : "resume");
}

// A test object whose OnLoaded throws when asked to.
class PausedLoadObject : public YTestDSPObject
{
public:
    void OnLoaded() override
    {
        // Logs before throwing, so a failed load still shows how far it came.
        YTestDSPObject::OnLoaded();
        if (throwOnLoaded)
            YThrow(YString("The load failed."));
    }
    bool throwOnLoaded = false;
};
} // namespace

// The editor side's pause is replaced by a recorder here; YPluginParametersTest loads with the real one.
TEST(YPluginTest, ALoadPausesTheAttachedEditorsWindowAroundTheWholeLoadAndResumesItAfterAFailure)
{
    // The pause functions are shared by all plug-in objects, so the installed ones are kept and
    // put back at the end for the tests that follow.
    const YPluginEditorPause saved = YPlugin::GetEditorPause();
    YPluginEditorPause recorder;
    recorder.pause = &RecordPause;
    recorder.resume = &RecordResume;
    YPlugin::SetEditorPause(recorder);

    PausedLoadObject object;
    // Points into the local object, so it is cleared again before that object goes out of scope.
    gPauseLog = &object.log;
    YXmlItem item("Settings");
    object.StoreParameters(item);
    // Without an attached editor nothing is paused.
    object.log.clear();
    object.LoadParameters(item);
    EXPECT_EQ(object.log, (std::vector<std::string>{"OnLoaded", "Update"}));

    int editorControl = 0;
    void* editor = &editorControl;
    // Takes the address of the variable holding the editor, whereas the pause receives the editor
    // itself. The variable must stay alive until the detach.
    object.AttachEditor(&editor);
    for (bool failing : {false, true})
    {
        object.log.clear();
        object.throwOnLoaded = failing;
        if (failing)
            EXPECT_THROW(object.LoadParameters(item), YException);
        else
            object.LoadParameters(item);
        // A failure in OnLoaded skips the update but not the resume, and the exception still
        // reaches the caller.
        const std::vector<std::string> expected =
            failing ? std::vector<std::string>{"pause", "OnLoaded", "resume laid out"}
                    : std::vector<std::string>{"pause", "OnLoaded", "Update", "resume laid out"};
        EXPECT_EQ(object.log, expected) << failing;
        EXPECT_EQ(gPausedEditor, editor);
    }
    object.DetachEditor();
    gPauseLog = nullptr;
    YPlugin::SetEditorPause(saved);
}

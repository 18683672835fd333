// Tests of YEffectPluginFacade: creation, the state as bytes, and the main thread's idle work.
#include "effectbase/YEffectPluginFacade.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "tests/effectbase/YEffectBaseTestSupport.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace
{
// A plug-in whose state is one number.
class StatePlugin : public YVornaxisAudioEffectPlugin
{
public:
    // One method serves both directions: the context decides whether the number is written to the
    // attribute or read back. A document without the attribute loads as 0.
    void Store(YStoreContext& context) override
    {
        if (context.IsStoring())
            context.item->SetAttribute("Value", value);
        else
            value = context.item->GetAttribute("Value", "0").ToDouble();
        // Counts saves and loads alike, so an unchanged count after a refused load shows that the
        // refusal came before this method was reached.
        ++stores;
    }
    double value = 0.0;
    int stores = 0;
};

// The facade takes ownership of the plug-in. Tests reach it again through GetPlugin() with a
// static_cast to StatePlugin, which is valid only because this function put that type in.
std::unique_ptr<YEffectPluginFacade> MakeStatePlugin()
{
    return YEffectPluginFacade::Create(std::make_unique<StatePlugin>(), YTestIdentity());
}
} // namespace

TEST(YEffectPluginFacadeTest, AnInvalidDescriptionGivesNoPluginAndLeavesNoDspObject)
{
    YEffectBaseConfiguration configuration;
    // The counter is static and shared by every test object, so the check at the end is relative
    // to this value and not to zero.
    const int before = YTestDSPObject::liveObjects;
    // The DSP entry has no parameter for options: the object's constructor copies this static one.
    // It must be set before Initialize and put back afterwards, or later objects would be built
    // with the invalid kind too.
    YEffectTestDSPObject::next.invalidKind = true;
    YTestEffectPlugin plugin;
    EXPECT_FALSE(
        plugin.Initialize("YQuandel", "YQuandel", "YQuandel", "Vornaxis", &YEffectTestDSPEntry, nullptr));
    YEffectTestDSPObject::next = {};
    EXPECT_EQ("Invalid plugin parameter type.", YText(plugin.GetInitializeError()));
    YEffectTestDSPObject::Options options;
    options.invalidKind = true;
    EXPECT_EQ(nullptr, YMakeTestPlugin(options));
    // The failed YTestEffectPlugin is still in scope and keeps its object, which accounts for the
    // one. The plug-in YMakeTestPlugin gave up on must have deleted its own, or the count would be
    // before + 2.
    EXPECT_EQ(before + 1, YTestDSPObject::liveObjects); // only the plug-in above still holds one
}

TEST(YEffectPluginFacadeTest, TheStateTravelsAsDeflatedBytesAndDamagedBytesChangeNothing)
{
    YEffectBaseConfiguration configuration;
    auto source = MakeStatePlugin();
    auto target = MakeStatePlugin();
    ASSERT_NE(nullptr, source);
    ASSERT_NE(nullptr, target);
    // 0.375 is 3/8, which a double holds exactly, so the value can be compared with EXPECT_EQ
    // after its trip through text and compression.
    static_cast<StatePlugin&>(source->GetPlugin()).value = 0.375;
    const std::vector<uint8_t> bytes = source->SaveStateBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(0x78, bytes[0]); // a zlib stream
    EXPECT_TRUE(target->LoadStateBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(0.375, static_cast<StatePlugin&>(target->GetPlugin()).value);

    // Taken after the good load, so that any further call of Store, even one that reads the same
    // value again, would show up as a difference.
    const int stores = static_cast<StatePlugin&>(target->GetPlugin()).stores;
    // Begins with the same 0x78 that a real state begins with, so looking at the first byte alone
    // is not enough to refuse it.
    const uint8_t garbage[] = {0x78, 0x9c, 0x01, 0x02, 0x03};
    EXPECT_FALSE(target->LoadStateBytes(garbage, sizeof(garbage)));
    EXPECT_FALSE(target->LoadStateBytes(nullptr, 0));
    EXPECT_EQ(stores, static_cast<StatePlugin&>(target->GetPlugin()).stores);
    EXPECT_EQ(0.375, static_cast<StatePlugin&>(target->GetPlugin()).value);
}

TEST(YEffectPluginFacadeTest, APartOfTheStateThatFailsToStoreFailsTheWholeSaveAndTheNextSaveWorks)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin<YVornaxisAudioEffectPlugin>();
    ASSERT_NE(nullptr, facade);
    auto& plugin = static_cast<YVornaxisAudioEffectPlugin&>(facade->GetPlugin());
    // The reference for the last check: once the fault is gone, a save has to give exactly these
    // bytes again.
    const std::vector<uint8_t> before = facade->SaveStateBytes();
    ASSERT_FALSE(before.empty());
    const struct
    {
        const char* kind;
        std::function<void()> failure;
        // The expectation is stored as a function because EXPECT_THROW needs the exception type at
        // compile time, so the type cannot be a plain field of the table.
        std::function<void()> expectThrown;
    } faults[] = {
        {"framework error", [] { YThrow("The record cannot be written."); },
         [&] { EXPECT_THROW(facade->SaveStateBytesOrThrow(), YException); }},
        {"memory exhausted", [] { throw std::bad_alloc(); },
         [&] { EXPECT_THROW(facade->SaveStateBytesOrThrow(), std::bad_alloc); }},
    };
    for (const auto& fault : faults)
    {
        SCOPED_TRACE(fault.kind);
        // The DSP object's part of the state, stored after its parameters, fails.
        YDspOf(*facade).storeFailure = fault.failure;
        YXmlItem settings;
        // The same failure is seen through three calls: SaveState answers false, SaveStateBytes
        // answers an empty vector, and SaveStateBytesOrThrow lets the original exception through
        // with its type.
        EXPECT_FALSE(facade->SaveState(settings));
        EXPECT_TRUE(facade->SaveStateBytes().empty());
        fault.expectThrown();
        // The plug-in's own stores (a preset, a state A to H) keep their catch: the failure ends quietly.
        YXmlItem preset("Preset");
        // The first field is the direction: 1 stores into the item, 0 loads from it.
        YStoreContext context{1, &preset};
        EXPECT_NO_THROW(plugin.StoreSettings(context));
        // The depth has to be back at 0 after a save that ended by an exception as well. A count
        // left raised would make this later, separate store look like part of a whole-state save.
        EXPECT_EQ(0, plugin.StateSaveDepth.load());
    }
    // An empty std::function tests as false, so the DSP object's Store skips the failure and
    // stores normally again.
    YDspOf(*facade).storeFailure = nullptr;
    YXmlItem settings;
    EXPECT_TRUE(facade->SaveState(settings));
    EXPECT_EQ(before, facade->SaveStateBytes());
}

TEST(YEffectPluginFacadeTest, ThePluginKeepsItsIdentityAndAnswersTheHostQuestions)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    // The test DSP object declares one input bus in its info, yet the facade answers two. The two
    // counts are not interchangeable.
    EXPECT_EQ(2, facade->GetInputBusCount());
    EXPECT_EQ(1, facade->GetOutputBusCount());
    EXPECT_TRUE(facade->ReceivesMIDI());
    EXPECT_EQ(16384u, facade->GetTailLength());
    EXPECT_EQ(0, facade->GetLatency());
    int32_t width = 0, height = 0;
    facade->GetEditorSize(width, height);
    EXPECT_EQ(100, width);
    EXPECT_EQ(100, height);
    // Parameters are looked up by a name that includes the group, here "Mix - Mix", while
    // GetParameterName gives the short "Mix" checked below.
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    facade->SetParameter(mix, 0.25);
    EXPECT_EQ(0.25, facade->GetParameter(mix));
    // Mix runs from 0 to 1, so the host's 0.25 and the record's own value are the same number. For
    // a parameter with another range, such as Cutoff with 20 to 20000, this comparison would not
    // hold.
    EXPECT_EQ(0.25, YDspOf(*facade).records[YEffectTestDSPObject::Mix].number.value);
    EXPECT_EQ("Mix", YText(facade->GetParameterName(mix)));
}

TEST(YEffectPluginFacadeTest, DefaultsAreTheValuesAFreshInstanceStartsWith)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin();
    ASSERT_NE(nullptr, facade);
    int32_t differing = 0;
    // This loop must run before any SetParameter: only while the instance is fresh are its current
    // values also its starting values.
    for (int32_t index = 0; index < facade->GetParameterCount(); ++index)
    {
        EXPECT_EQ(facade->GetParameter(index), facade->GetParameterDefaultValue(index)) << index;
        // Adds 1 for each parameter where the plug-in's own default differs from the facade's.
        // Without at least one such case, the loop could not tell the two sources apart.
        differing +=
            facade->GetPlugin().GetParameterDefaultValue(index) != facade->GetParameterDefaultValue(index);
    }
    // Composite parameters (modulator shapes, envelopes) answer a middle default of their own.
    EXPECT_GT(differing, 0);
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    facade->SetParameter(mix, 0.25);
    // Still the 1.0 that the DSP object gave Mix at construction: the default is not read from the
    // current value, which is now 0.25.
    EXPECT_EQ(1.0, facade->GetParameterDefaultValue(mix));
    // For an index outside the list there is no starting value, and the facade gives the plug-in's
    // answer.
    EXPECT_EQ(facade->GetPlugin().GetParameterDefaultValue(-1), facade->GetParameterDefaultValue(-1));
}

namespace
{
// Counts how often processing is prepared.
class PreparationCountingPlugin : public YTestEffectPlugin
{
public:
    // Counts first and then calls the base, so processing is still really prepared and the plug-in
    // behaves as it does without the counter.
    void InitProcessing_LockedPart() override
    {
        ++preparations;
        YTestEffectPlugin::InitProcessing_LockedPart();
    }
    int preparations = 0;
};
} // namespace

TEST(YEffectPluginFacadeTest, AStateLoadPreparesProcessingOnceAfterItsLastRecordAndASettingsLoadOnItsOwn)
{
    YEffectBaseConfiguration configuration;
    auto facade = YMakeTestPlugin<PreparationCountingPlugin>();
    ASSERT_NE(nullptr, facade);
    auto& plugin = static_cast<PreparationCountingPlugin&>(facade->GetPlugin());
    const std::vector<uint8_t> bytes = facade->SaveStateBytes();
    ASSERT_FALSE(bytes.empty());

    // Creating the plug-in may already have prepared processing, so only the difference from here
    // on is checked.
    int before = plugin.preparations;
    EXPECT_TRUE(facade->LoadStateBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(before + 1, plugin.preparations);
    // Loading raises no lasting state: with the depth at 0 again, the settings load below counts
    // as one on its own and prepares processing itself.
    EXPECT_EQ(0, plugin.StateLoadDepth);

    // The settings record loaded on its own (a preset, a comparison slot) prepares processing itself.
    YXmlItem settings("Settings");
    YStoreContext save{1, &settings};
    plugin.StoreSettings(save);
    // Read again after the store, so that only what the load does is counted.
    before = plugin.preparations;
    YStoreContext load{0, &settings};
    plugin.StoreSettings(load);
    EXPECT_EQ(before + 1, plugin.preparations);
}

namespace
{
// A plug-in whose state is one number and whose loading adds to the document it reads, noting whether
// the document already held its addition.
class MarkingStatePlugin : public YVornaxisAudioEffectPlugin
{
public:
    void Store(YStoreContext& context) override
    {
        if (context.IsStoring())
        {
            context.item->SetAttribute("Value", value);
            return;
        }
        value = context.item->GetAttribute("Value", "0").ToDouble();
        // Must look before the next line adds the mark, or each load would find its own. The flag
        // is never cleared by a load, so one check at the end covers all loads before it.
        markSeen = markSeen || context.item->FindSubItem("Mark") != nullptr;
        context.item->AddSubItem("Mark");
    }
    double value = 0.0;
    bool markSeen = false;
};

// Turns a whole document into text so that two documents can be compared in full, not just by one
// attribute. The length is passed along because the stream's data need not end with a zero.
YString DocumentText(const YXmlItem& document)
{
    YMemoryStream stream;
    document.SaveToStream(stream, true);
    return YString(static_cast<const char*>(stream.GetData()), int(stream.GetSize()));
}
} // namespace

TEST(YEffectPluginFacadeTest, OwnBytesReadAgainGiveTheirDocumentUntouchedByEarlierLoadsTillOtherBytesAreSaved)
{
    YEffectBaseConfiguration configuration;
    auto facade = YEffectPluginFacade::Create(std::make_unique<MarkingStatePlugin>(), YTestIdentity());
    ASSERT_NE(nullptr, facade);
    auto& plugin = static_cast<MarkingStatePlugin&>(facade->GetPlugin());
    plugin.value = 0.375;
    const std::vector<uint8_t> first = facade->SaveStateBytes();
    YXmlItem parsed;
    // A static call that involves no facade, so this document is an independent reference for what
    // the bytes contain.
    ASSERT_TRUE(YEffectPluginFacade::ReadStateDocument(first.data(), first.size(), parsed));
    const YString text = DocumentText(parsed);
    // Each reading, the first (parsed) and those after it, gives the document of the bytes, whatever the
    // loads before it did to theirs.
    for (const double changed : {1.0, 2.0, 3.0})
    {
        // Moves the value away from the saved one, so that finding 0.375 afterwards proves that
        // the load wrote it.
        plugin.value = changed;
        YXmlItem read;
        ASSERT_TRUE(facade->ReadOwnStateDocument(first.data(), first.size(), read));
        EXPECT_EQ(text, DocumentText(read));
        // This load adds a mark to the document just read. The next round's text comparison would
        // show it if the readings shared one document.
        EXPECT_TRUE(facade->LoadState(read));
        EXPECT_EQ(0.375, plugin.value);
    }
    EXPECT_FALSE(plugin.markSeen);
    // Other bytes saved: the first ones are read as anyone's, the new ones as the plug-in's own.
    plugin.value = 0.5;
    const std::vector<uint8_t> second = facade->SaveStateBytes();
    // The loop below tells the two states apart by their values, which means nothing unless the
    // bytes differ.
    ASSERT_NE(first, second);
    // Goes from the new bytes to the old ones and back, so reading foreign bytes in between must
    // not disturb how the plug-in's own are read.
    for (const auto* bytes : {&second, &first, &second})
    {
        plugin.value = 4.0;
        EXPECT_TRUE(facade->LoadStateBytes(bytes->data(), bytes->size()));
        EXPECT_EQ(bytes == &first ? 0.375 : 0.5, plugin.value);
    }
    EXPECT_FALSE(plugin.markSeen);
}

TEST(YEffectPluginFacadeTest, OwnBytesReadAgainLendTheKeptDocumentTillALoadChangesIt)
{
    YEffectBaseConfiguration configuration;
    auto facade = MakeStatePlugin();
    ASSERT_NE(nullptr, facade);
    auto& plugin = static_cast<StatePlugin&>(facade->GetPlugin());
    plugin.value = 0.375;
    const std::vector<uint8_t> bytes = facade->SaveStateBytes();
    // The first reading parses into the caller's document; the later ones lend the one kept of it.
    YXmlItem settings;
    std::shared_ptr<YXmlItem> lent;
    // The returned pointer says which document to load: the caller's own, with lent left null, or
    // the kept one, with lent sharing its ownership.
    EXPECT_EQ(&settings, facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), settings, lent));
    EXPECT_EQ(nullptr, lent);
    const YString text = DocumentText(settings);
    YXmlItem* kept = nullptr;
    for (int reading = 0; reading < 3; ++reading)
    {
        YXmlItem unused;
        YXmlItem* document = facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), unused, lent);
        ASSERT_NE(nullptr, document);
        EXPECT_NE(&unused, document);
        EXPECT_EQ(lent.get(), document);
        // The first round has nothing to compare with. The later ones must be lent the very same
        // object, not an equal copy.
        EXPECT_TRUE(reading == 0 || document == kept);
        kept = document;
        EXPECT_EQ(0, unused.GetAttributeCount());
        plugin.value = 2.0;
        EXPECT_TRUE(facade->LoadState(*document));
        EXPECT_EQ(0.375, plugin.value);
        // Each lending ends with this call after the load. It also clears the caller's pointer, so
        // the next reading starts with lent null.
        facade->EndStateDocument(lent);
        EXPECT_EQ(nullptr, lent);
    }
    // Other bytes saved while a load holds the document: it stays whole until the load ends.
    YXmlItem unused;
    YXmlItem* document = facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), unused, lent);
    ASSERT_EQ(kept, document);
    plugin.value = 0.5;
    // The save replaces the plug-in's own bytes while lent still shares the document, so the raw
    // pointer stays valid for the comparison that follows.
    ASSERT_NE(bytes, facade->SaveStateBytes());
    EXPECT_EQ(text, DocumentText(*document));
    facade->EndStateDocument(lent);
    // A load that changes the lent document ends its lending: later readings are copies again.
    plugin.value = 0.375;
    // Saving 0.375 again makes the old bytes the plug-in's own once more. Reading then starts
    // over: the first goes to the caller's document, and only the second lends.
    ASSERT_EQ(bytes, facade->SaveStateBytes());
    facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), unused, lent); // first reading
    document = facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), unused, lent);
    ASSERT_NE(nullptr, lent);
    document->AddSubItem("Changed");
    facade->EndStateDocument(lent);
    for (int reading = 0; reading < 2; ++reading)
    {
        YXmlItem copy;
        EXPECT_EQ(&copy, facade->ReadStateDocumentToLoad(bytes.data(), bytes.size(), copy, lent));
        EXPECT_EQ(nullptr, lent);
        EXPECT_EQ(text, DocumentText(copy));
    }
}

TEST(YEffectPluginFacadeTest, ABlockReadsTheTransportWhileSomethingThatReadsItIsOnOrMayBeSwitchedOn)
{
    // What comes before the next block, and whether that block reads the transport.
    enum class Before
    {
        Nothing,
        SynchroniserOn,
        SynchroniserOff,
        AnyValueSet,
        ChangeQueued,
        ExampleNote,
    };
    struct Step
    {
        Before before;
        bool reads;
    };
    // The steps run in order on one facade, so each row depends on those before it. For example,
    // the second Nothing reads because the synchroniser is still on, and the one after
    // SynchroniserOff does not, as the block before it has used up the change.
    const Step steps[] = {{Before::Nothing, false},
                          {Before::SynchroniserOn, true},
                          {Before::Nothing, true},
                          {Before::SynchroniserOff, true},
                          {Before::Nothing, false},
                          {Before::AnyValueSet, true},
                          {Before::Nothing, false},
                          {Before::ChangeQueued, true},
                          // The change moved a value inside the block: the next block's walk looks.
                          {Before::Nothing, true},
                          {Before::Nothing, false},
                          {Before::ExampleNote, true}};
    YEffectBaseConfiguration configuration;
    YEffectTestDSPObject::Options options;
    options.needsTransport = true;
    options.synchroniser = true;
    auto facade = YMakeTestPlugin(options);
    ASSERT_NE(nullptr, facade);
    YConfigure(*facade);
    int32_t sync = -1;
    // rfind with position 0 tests only the start of the text, so it means "begins with". The loop
    // ends at the first match, and sync stays -1 if there is none.
    for (int32_t i = 0; i < facade->GetParameterCount() && sync < 0; ++i)
        if (YText(facade->GetParameterID(i)).rfind(YAudioPluginHostSyncBase::kPanelId, 0) == 0)
            sync = i;
    const int32_t mix = YFindParameter(*facade, "Mix - Mix");
    ASSERT_GE(sync, 0);
    ASSERT_GE(mix, 0);
    std::vector<float> left(64), right(64);
    // Input and output share the same two buffers, so blocks are processed in place. The remaining
    // channel pointers are null.
    const float* inputs[16] = {left.data(), right.data()};
    float* outputs[8] = {left.data(), right.data()};
    auto block = [&] { facade->ProcessBlock(inputs, outputs, 64, true); };
    // Two blocks run first to use up what creation and configuration left pending. The first step
    // expects no reading of the transport.
    block();
    block();
    int k = 0;
    for (const Step& s : steps)
    {
        switch (s.before)
        {
        case Before::Nothing:
            break;
        case Before::SynchroniserOn:
        case Before::SynchroniserOff:
            facade->SetParameter(sync, s.before == Before::SynchroniserOn ? 1.0 : 0.0);
            break;
        case Before::AnyValueSet:
            // At the table's step 5 this gives 0.25 + 0.5 * 1 = 0.75, which differs from the 1.0
            // Mix starts with, so the value really changes.
            facade->SetParameter(mix, 0.25 + 0.5 * (k % 2));
            break;
        case Before::ChangeQueued:
            // Sample 32 lies in the middle of the 64-sample block, so the value moves while the
            // block is running and not before it.
            facade->ScheduleParameterChange(32, mix, 0.5);
            break;
        case Before::ExampleNote:
            facade->GetPlugin().ExampleNoteRequested = true;
            break;
        }
        // Asked before the block runs, since the block itself uses up the changes that the answer
        // depends on.
        EXPECT_EQ(s.reads, facade->ReadsHostTransport()) << "step " << k;
        block();
        ++k;
    }

    // A DSP object that needs the transport without a synchroniser the plug-in knows reads it always.
    options.synchroniser = false;
    auto always = YMakeTestPlugin(options);
    ASSERT_NE(nullptr, always);
    YConfigure(*always);
    // Again two blocks, so that a true answer cannot come from changes still pending after the
    // start.
    always->ProcessBlock(inputs, outputs, 64, true);
    always->ProcessBlock(inputs, outputs, 64, true);
    EXPECT_TRUE(always->ReadsHostTransport());
}

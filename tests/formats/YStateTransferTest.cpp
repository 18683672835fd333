// Tests of the state as hosts hand it over: exact round trips of the product through VST 2, VST 3, the
// Audio Unit and AAX and between instances, and the documents that are refused without a change.
#include "formats/YStateTransfer.h"

#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAAXHost.h"
#include "formats/YAUHost.h"
#include "formats/YAdapterCreation.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"
#include "formats/au/YAudioPluginAUAdapter.h"
#include "formats/vst2/YAudioPluginVSTAdapter.h"
#include "formats/vst3/YAudioPluginVST3Adapter.h"
#include "tests/formats/YFormatTestSupport.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"
#include "tools/host/YHostVst3Objects.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

namespace
{
// Gives every host parameter of the plug-in a random value.
void Randomize(YEffectPluginFacade& plugin, uint32_t seed)
{
    // Equal seeds give equal values, so a state can be made again from its seed alone.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    for (int32_t i = 0; i < plugin.GetParameterCount(); ++i)
        plugin.SetParameter(i, draw(random));
}

// The tests compare against what the plug-in answers here, not against the numbers drawn in
// Randomize, so a value that SetParameter rounds or snaps does not count as a difference.
std::vector<double> HostValues(YEffectPluginFacade& plugin)
{
    std::vector<double> values;
    for (int32_t i = 0; i < plugin.GetParameterCount(); ++i)
        values.push_back(plugin.GetParameter(i));
    return values;
}

// The host parameters whose values differ, by ID, for a readable failure.
std::vector<std::string> Differences(YEffectPluginFacade& plugin, const std::vector<double>& expected)
{
    std::vector<std::string> ids;
    const std::vector<double> values = HostValues(plugin);
    // The comparison is exact, with no tolerance. `expected` is indexed without a check, so it
    // must hold at least as many values as this plug-in has parameters, as a HostValues list of
    // the same kind of plug-in does.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != expected[i])
            ids.push_back(YText(plugin.GetParameterID(int32_t(i))));
    return ids;
}

// The saved bytes through one host format, and their load into another plug-in of that format.
struct Format
{
    const char* name;
    std::function<std::vector<uint8_t>(YEffectPluginFacade*& plugin, void*& owner)> create;
};

// One plug-in behind the VST 2 dispatcher. Like the three structs for the other formats it offers
// Save, Load and Plugin under the same names and can be built without arguments, which is what
// ExpectExactRoundTrip needs of its type parameter.
struct Vst2Instance
{
    Vst2Instance()
    {
        adapter =
            new Vst2::YAudioPluginVSTAdapter(&YRecordingVst2Host::Callback, CreateAdapterPlugin(), false);
        effect = adapter->getAeffect();
    }
    ~Vst2Instance()
    {
        // There is no delete of the adapter here: effClose is how a VST 2 host gives an effect up,
        // and `effect` must not be used after it.
        effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effClose), 0, 0, nullptr, 0.0f);
    }
    std::vector<uint8_t> Save()
    {
        void* data = nullptr;
        // The plug-in sets `data` to memory of its own and answers the length. The bytes are
        // copied out at once, so a later save or the end of the instance cannot change what the
        // caller holds.
        const intptr_t size =
            effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effGetChunk), 0, 0, &data, 0.0f);
        return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }
    // Taken by value because the dispatcher wants a pointer to non-const data; whatever happens to
    // the bytes there, the caller's vector stays as it was for the comparisons that follow.
    bool Load(std::vector<uint8_t> bytes)
    {
        return effect->dispatcher(effect, int32_t(Vst2::EffectOpcode::effSetChunk), 0, intptr_t(bytes.size()),
                                  bytes.data(), 0.0f) == 1;
    }
    YEffectPluginFacade& Plugin() { return adapter->GetPlugin(); }

    // Not named again in this struct, but built before the constructor's body makes the adapter
    // and destroyed after effClose, since members go after the destructor's body.
    YRecordingVst2Host host;
    Vst2::YAudioPluginVSTAdapter* adapter;
    Vst2::AEffect* effect;
};

struct Vst3Instance
{
    Vst3Instance()
    {
        adapter = new YAudioPluginVST3Adapter(CreateAdapterPlugin(), false);
        adapter->initialize(&application);
    }
    // An interface object is given up by release, not by delete; the cast settles which of its
    // interfaces the call goes through.
    ~Vst3Instance() { static_cast<Vst::IComponent*>(adapter)->release(); }
    std::vector<uint8_t> Save()
    {
        YHost::YHostStream stream;
        EXPECT_EQ(kResultOk, adapter->getState(&stream));
        return stream.bytes;
    }
    bool Load(const std::vector<uint8_t>& bytes)
    {
        YHost::YHostStream stream;
        stream.bytes = bytes;
        return adapter->setState(&stream) == kResultOk;
    }
    YEffectPluginFacade& Plugin() { return adapter->GetPlugin(); }

    // The adapter is given this object's address in initialize. As a member it is still alive when
    // the destructor's body releases the adapter.
    YHost::YHostApplication application;
    YAudioPluginVST3Adapter* adapter;
};

// The Audio Unit adapter around the product's plug-in object (not counted).
class YProductAUAdapter : public YAudioPluginAUAdapter
{
public:
    explicit YProductAUAdapter(ComponentInstance instance)
        : YAudioPluginAUAdapter(instance, CreateAdapterPlugin(), false)
    {
    }
    // The entry a host calls for this component. The template argument decides which adapter class
    // is made, and AUInstance::Plugin relies on it being this one.
    static ComponentResult Entry(ComponentParameters* params, void* storage)
    {
        return AUComponentEntryPoint<YProductAUAdapter>::Dispatch(params, storage);
    }
};

struct AUInstance
{
    // A constructor cannot use the ASSERT macros, which return from the function, so a unit that
    // fails to open is reported and the test runs on.
    AUInstance() { EXPECT_TRUE(unit.Opened()); }
    std::vector<uint8_t> Save() { return YAUSaveStateBytes(unit); }
    bool Load(const std::vector<uint8_t>& bytes) { return YAURestoreStateBytes(unit, bytes) == noErr; }
    // Nothing checks this cast at run time: it must name the same class that Entry dispatches to.
    // Change both together.
    YEffectPluginFacade& Plugin() { return *static_cast<YProductAUAdapter*>(unit.Storage())->GetPlugin(); }

    // The order of these three members matters: each is built from the one before it, and they are
    // destroyed in reverse, so the unit goes while its host and recorder still exist.
    YCallRecorder recorder;
    YAUHost host{recorder};
    YAUHostUnit unit{host, &YProductAUAdapter::Entry};
};

struct AAXInstance
{
    // The adapter already exists here, as its member initializer runs before this body. The host
    // is declared ahead of it and so outlives it, along with the interfaces passed in.
    AAXInstance() { EXPECT_EQ(AAX_SUCCESS, adapter->Initialize(host.Interfaces())); }
    // The chunk ID has to match the one in Load.
    std::vector<uint8_t> Save() { return YAAXGetChunkBytes(*adapter, AAX_FourCharCode("Vrnx")); }
    bool Load(const std::vector<uint8_t>& bytes)
    {
        return YAAXSetChunkBytes(*adapter, AAX_FourCharCode("Vrnx"), bytes) == AAX_SUCCESS;
    }
    YEffectPluginFacade& Plugin() { return adapter->GetPlugin(); }

    YAAXHost host;
    std::unique_ptr<YAudioPluginAAXAdapter> adapter =
        std::make_unique<YAudioPluginAAXAdapter>(CreateAdapterPlugin(), false);
};

// A test plug-in whose settings record fails when it loads (`failure` throws); it counts the saves of its
// whole state.
class FailingSettingsPlugin : public YTestEffectPlugin
{
public:
    void Store(YStoreContext& context) override
    {
        // Store runs for loads as well, so only storing contexts count. The count goes up before
        // the base class stores, so a save that throws part way is counted too.
        saves += context.IsStoring() ? 1 : 0;
        YTestEffectPlugin::Store(context);
    }
    void StoreSettings(YStoreContext& context) override
    {
        // The base class goes first, so when `failure` throws the settings have already been read.
        // An empty `failure` is skipped, and saving never calls it.
        YTestEffectPlugin::StoreSettings(context);
        if (context.IsLoading() && failure)
            failure();
    }
    std::function<void()> failure;
    int saves = 0;
};

// The plain "settings" document of a plug-in's state, with `change` applied.
std::vector<uint8_t> PlainDocument(YEffectPluginFacade& plugin, const std::function<void(YXmlItem&)>& change)
{
    YXmlItem settings;
    plugin.SaveState(settings);
    // The change is made to the tree and not to the text, so the result is still well-formed XML
    // and a refusal must come from what the document says.
    change(settings);
    YMemoryStream stream;
    settings.SaveToStream(stream, true);
    const auto* data = static_cast<const uint8_t*>(stream.GetData());
    return std::vector<uint8_t>(data, data + stream.GetSize());
}
} // namespace

// A failed ASSERT leaves only this function, so a test that calls it for several seeds still runs
// the later ones.
template <typename TInstance>
void ExpectExactRoundTrip(uint32_t seed)
{
    SCOPED_TRACE(seed);
    TInstance saved;
    Randomize(saved.Plugin(), seed);
    const std::vector<double> expected = HostValues(saved.Plugin());
    const std::vector<uint8_t> bytes = saved.Save();

    // Into a fresh instance, and into one whose own settings are random too.
    TInstance fresh;
    ASSERT_TRUE(fresh.Load(bytes));
    EXPECT_EQ(std::vector<std::string>(), Differences(fresh.Plugin(), expected));
    TInstance other;
    // A parameter that Load passed over would keep its value from the other seed and be listed by
    // Differences. With seed 11 saved, this instance starts from seed 12.
    Randomize(other.Plugin(), seed + 1);
    ASSERT_TRUE(other.Load(bytes));
    EXPECT_EQ(std::vector<std::string>(), Differences(other.Plugin(), expected));
    // Saved again, the restored instance gives the same bytes.
    EXPECT_EQ(bytes, other.Save());

    // A foreign root, and the saved bytes or their plain document cut short, are refused unchanged.
    const std::vector<uint8_t> plain = PlainDocument(saved.Plugin(), [](YXmlItem&) {});
    // The first is well-formed with the wrong root. The halves lose content as well as the end:
    // 1001 bytes keep the first 500. The last loses just three characters, so nearly everything in
    // it can be read and the broken end alone must be enough to refuse it.
    const std::vector<std::vector<uint8_t>> refused = {
        {'<', 'x', '/', '>'},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(bytes.size() / 2)),
        std::vector<uint8_t>(plain.begin(), plain.begin() + long(plain.size() / 2)),
        std::vector<uint8_t>(plain.begin(), plain.end() - 3)};
    // The same instance takes each document in turn, and its state is compared after each one, so
    // the first that changes anything is the one reported.
    for (const std::vector<uint8_t>& document : refused)
    {
        EXPECT_FALSE(other.Load(document)) << document.size() << " bytes";
        EXPECT_EQ(bytes, other.Save());
    }
}

TEST(YStateTransferTest, ARandomizedStateComesBackExactlyThroughVst2IntoAnyInstance)
{
    // Declared ahead of the call, so it is there before the first instance is made and until the
    // last one is gone.
    YEffectBaseConfiguration configuration;
    ExpectExactRoundTrip<Vst2Instance>(11);
}

TEST(YStateTransferTest, ARandomizedStateComesBackExactlyThroughVst3IntoAnyInstance)
{
    YEffectBaseConfiguration configuration;
    ExpectExactRoundTrip<Vst3Instance>(12);
    ExpectExactRoundTrip<Vst3Instance>(13);
}

TEST(YStateTransferTest, ARandomizedStateComesBackExactlyThroughTheAudioUnitIntoAnyInstance)
{
    YEffectBaseConfiguration configuration;
    ExpectExactRoundTrip<AUInstance>(14);
}

TEST(YStateTransferTest, ARandomizedStateComesBackExactlyThroughAAXIntoAnyInstance)
{
    YEffectBaseConfiguration configuration;
    ExpectExactRoundTrip<AAXInstance>(15);
}

TEST(YStateTransferTest, ManyRandomizedStatesComeBackWithEveryParameterIdentical)
{
    // Among these seeds are states whose equalizer harmonics needed all seventeen digits to come back.
    YEffectBaseConfiguration configuration;
    // Sixteen states, seeds 150 to 165, each loaded into a fresh instance and over the state of
    // the next seed.
    for (uint32_t seed = 150; seed < 166; ++seed)
        ExpectExactRoundTrip<Vst3Instance>(seed);
}

TEST(YStateTransferTest, NumbersThatReadBackWithTwelveDigitsKeepTheirTextInTheState)
{
    // The texts of states saved before numbers were written exactly stay the same wherever the twelve
    // digits already read back: every number of a randomized state is either that text or needs more.
    YEffectBaseConfiguration configuration;
    Vst3Instance saved;
    Randomize(saved.Plugin(), 7);
    YXmlItem settings;
    saved.Plugin().SaveState(settings);
    int numbers = 0;
    int longer = 0;
    // An explicit stack in place of recursion. The pointers stay valid because the tree is not
    // changed during the walk; the order of visits does not matter.
    std::vector<const YXmlItem*> pending = {&settings};
    while (!pending.empty())
    {
        const YXmlItem* item = pending.back();
        pending.pop_back();
        for (int i = 0; i < item->GetSubItemCount(); ++i)
            pending.push_back(item->GetSubItemAt(i));
        for (int i = 0; i < item->GetAttributeCount(); ++i)
        {
            const std::string text = YText(item->GetAttributes()[i]->value);
            double value = 0.0;
            // Only text that is a number from end to end goes on: "12px" stops at the p and is
            // skipped, and so is empty text.
            const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
            if (read.ec != std::errc() || read.ptr != text.data() + text.size() || text.empty())
                continue;
            // Single-precision values keep their six fixed decimals; they are not written as doubles.
            char six[64];
            // "0.500000" prints back as itself and is skipped. "0.5" and "64" print as "0.500000"
            // and "64.000000", differ from their text, and are counted below.
            std::snprintf(six, sizeof six, "%.6f", value);
            if (text == six && text.find('.') != std::string::npos)
                continue;
            ++numbers;
            char twelve[64];
            // 0.1 prints as "0.1" and reads back, so that must be its text. A third prints as
            // "0.333333333333", which reads back as another double, so it needs a longer text.
            std::snprintf(twelve, sizeof twelve, "%.12g", value);
            if (std::strtod(twelve, nullptr) == value)
                EXPECT_EQ(text, twelve) << YText(item->GetAttributes()[i]->name);
            else
            {
                ++longer;
                // Seventeen digits with a sign, a point and a three-digit exponent, as in
                // -1.2345678901234567e-308, take exactly 24 characters.
                EXPECT_LE(text.size(), 24u) << text;
            }
        }
    }
    // Without these two counts the test would pass on a tree with no numbers in it, or with none
    // that needs more than twelve digits.
    EXPECT_GT(numbers, 1000);
    EXPECT_GT(longer, 100);
}

TEST(YStateTransferTest, ADefaultStateRestoresTheDefaultsAndCarriesNoHostParameterList)
{
    YEffectBaseConfiguration configuration;
    auto fresh = CreateAdapterPlugin();
    YXmlItem settings;
    fresh->SaveState(settings);
    EXPECT_EQ(nullptr, settings.FindSubItem("HostParameters"));
    const std::vector<double> defaults = HostValues(*fresh);
    const std::vector<uint8_t> bytes = fresh->SaveStateBytes();

    auto changed = CreateAdapterPlugin();
    // Moved off the defaults first; otherwise a load that did nothing would pass. The document
    // lists no host parameters, so the load itself has to bring the defaults back.
    Randomize(*changed, 21);
    ASSERT_TRUE(YStateTransfer::Load(*changed, bytes.data(), bytes.size()));
    EXPECT_EQ(std::vector<std::string>(), Differences(*changed, defaults));
}

TEST(YStateTransferTest, ForeignTruncatedAndOversizedDocumentsAreRefusedAndChangeNothing)
{
    YEffectBaseConfiguration configuration;
    auto source = CreateAdapterPlugin();
    Randomize(*source, 31);
    const std::vector<uint8_t> whole = PlainDocument(*source, [](YXmlItem&) {});

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"foreign root", std::vector<uint8_t>{'<', 'x', '/', '>'}});
    // Everything below the root is a valid state; only the root's name is wrong, so the name alone
    // must lead to the refusal.
    cases.push_back({"foreign root with settings inside",
                     PlainDocument(*source, [](YXmlItem& settings) { settings.SetName("x"); })});
    for (size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 3})
        cases.push_back({"truncated", std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut))});
    // Tiny elements: small when deflated, beyond the element limit when read.
    YXmlItem bomb("settings");
    // The bound is inclusive, which adds one child more than the limit; the document is over it
    // whether or not the root counts.
    for (int64_t i = 0; i <= YEffectPluginFacade::kMaxStateNodes; ++i)
        bomb.AddSubItem("a");
    YMemoryStream deflated;
    bomb.SaveCompressedToStream(deflated);
    const auto* data = static_cast<const uint8_t*>(deflated.GetData());
    cases.push_back({"element bomb", std::vector<uint8_t>(data, data + deflated.GetSize())});
    // Shows that the compressed document is small, so its refusal has to come from reading it and
    // not from its length.
    EXPECT_LT(cases.back().bytes.size(), size_t(200000));
    // One attribute of more text than a state may hold.
    YXmlItem large("settings");
    // The text alone is as long as the limit, so the tag and attribute name around it take the
    // inflated document past it.
    const std::string text(size_t(YEffectPluginFacade::kMaxStateSize), 'a');
    large.SetAttribute("x", YString::FromUTF8(text.c_str()));
    YMemoryStream largeStream;
    large.SaveCompressedToStream(largeStream);
    const auto* largeData = static_cast<const uint8_t*>(largeStream.GetData());
    cases.push_back({"inflated beyond the size limit",
                     std::vector<uint8_t>(largeData, largeData + largeStream.GetSize())});

    auto target = CreateAdapterPlugin();
    // A seed other than the source's, so that anything taken over from a refused document would
    // alter the saved bytes.
    Randomize(*target, 32);
    const std::vector<uint8_t> before = target->SaveStateBytes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both ways in must refuse the document. The state is compared once after the two, so a
        // mismatch does not tell which of them made the change.
        EXPECT_FALSE(YStateTransfer::Load(*target, c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(target->LoadStateBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(before, target->SaveStateBytes());
    }
    // The whole document still loads.
    EXPECT_TRUE(YStateTransfer::Load(*target, whole.data(), whole.size()));
}

TEST(YStateTransferTest, ALoadWhoseRecordFailsKeepsWhatItLoadedAndSavesNoStateToGoBackTo)
{
    YEffectBaseConfiguration configuration;
    // One failure of the framework's own exception type and one from the standard library, so that
    // handling only the first would not be enough.
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"YException", [] { YThrow("Broken record."); }},
        {"other exception", [] { throw std::bad_alloc(); }}};
    for (const auto& [name, failure] : failures)
    {
        SCOPED_TRACE(name);
        auto source = YMakeTestPlugin<FailingSettingsPlugin>();
        ASSERT_NE(nullptr, source);
        // A key loaded before the settings record.
        const std::vector<uint8_t> bytes = PlainDocument(
            *source, [](YXmlItem& settings) { settings.SetAttributeInt("MaxLFOBlockSize", 64); });
        auto target = YMakeTestPlugin<FailingSettingsPlugin>();
        ASSERT_NE(nullptr, target);
        // A reference into the plug-in that `target` owns, good only while `target` lives.
        auto& plugin = static_cast<FailingSettingsPlugin&>(target->GetPlugin());
        plugin.failure = failure;
        // If the value were 64 from the start, the last check would prove nothing.
        ASSERT_NE(64, plugin.MaxLFOBlockSize.load());

        // The load cannot fail after a change, so nothing is saved to go back to.
        EXPECT_FALSE(target->CanFailLoadingMidway());
        // The load answers true although the settings record threw: the exception does not reach
        // the caller, and the key read before it stays in force.
        EXPECT_TRUE(YStateTransfer::Load(*target, bytes.data(), bytes.size()));
        // Counted by the target's own Store, so the save that made the source's document is not in
        // it.
        EXPECT_EQ(0, plugin.saves);
        EXPECT_EQ(64, plugin.MaxLFOBlockSize.load());
    }
}

// Tests of YAudioPlugin: channel table, configuration, transport, host format and the adapter call-backs.
#include "plugin/YAudioPlugin.h"

#include "core/YStoreContext.h"
#include "core/events/YEventProcessor.h"
#include "core/module/YModule.h"
#include "core/module/YStartup.h"
#include "plugin/YPluginTestDoubles.h"
#include "support/YTemporaryFolder.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YMemoryStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A plug-in offering `inputs` and `outputs` channels.
void Offer(YAudioPlugin& plugin, int inputs, int outputs)
{
    // The entries repeat the same name, because the tests read how many channels are offered and
    // not what they are called.
    for (int i = 0; i < inputs; ++i)
        plugin.inputChannelNames.Add(YString("in"));
    for (int i = 0; i < outputs; ++i)
        plugin.outputChannelNames.Add(YString("out"));
}
} // namespace

// Each row sets host counts, a mode and a frame input count, then compares four results: the
// channels processed and the channels in the frame, for input and output. A one-channel mode such
// as Mid shows why they differ: on a stereo host with 2 frame inputs it processes 1 in and 1 out
// while the frame keeps 2 and 2. With 1 frame input the same mode gives 1 in and 2 out.
TEST(YAudioPluginTest, ChannelCountsFollowTheModeInEffect)
{
    struct Case
    {
        int32_t mode;
        int32_t hostChannels; // -1: no host counts set yet
        int offeredInputs;
        int32_t frameInputs; // frame input count of the last set-up
        int32_t processingIn, processingOut, frameIn, frameOut;
    };
    // The rows cover the limits as well as the modes. A mono host brings all four counts down to
    // 1, a host with 12 channels is cut to 8 in surround, and a plug-in offering no inputs gets 0
    // for both input counts while its outputs stay at 2. In the surround rows the outputs reach 6
    // and 8 although 2 are offered.
    const Case cases[] = {
        {YAudioPlugin::ChannelModeLeftRight, -1, 2, 2, 2, 2, 2, 2},
        {YAudioPlugin::ChannelModeLeftRight, 1, 2, 1, 1, 1, 1, 1},
        {YAudioPlugin::ChannelModeLeft, 2, 2, 2, 1, 1, 2, 2},
        {YAudioPlugin::ChannelModeMid, 2, 2, 2, 1, 1, 2, 2},
        {YAudioPlugin::ChannelModeMid, 2, 2, 1, 1, 2, 2, 2},
        {YAudioPlugin::ChannelModeSideZeroMid, 1, 2, 1, 1, 1, 1, 1},
        {YAudioPlugin::ChannelModeMidSide, 2, 2, 2, 2, 2, 2, 2},
        {YAudioPlugin::ChannelModeSurround, 6, 8, 6, 6, 6, 6, 6},
        {YAudioPlugin::ChannelModeSurround, 12, 8, 8, 8, 8, 8, 8},
        {YAudioPlugin::ChannelModeLeftRight, 2, 0, 0, 0, 2, 0, 2},
    };
    for (const Case& c : cases)
    {
        // All rows share the same four expectations, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " host " << c.hostChannels);
        // A new plug-in for each row keeps the host counts of one row from reaching the next,
        // which matters for the first row, where none may be set.
        YCountingPlugin plugin;
        Offer(plugin, c.offeredInputs, 2);
        // The marker -1 skips the call, so the row tests the state before a host has given any
        // counts. The first row then expects the full 2 channels of its mode.
        if (c.hostChannels >= 0)
            plugin.SetChannelCounts(c.hostChannels, c.hostChannels);
        plugin.SetModeInEffect(c.mode, c.frameInputs);
        EXPECT_EQ(plugin.GetProcessingInputChannels(), c.processingIn);
        EXPECT_EQ(plugin.GetProcessingOutputChannels(), c.processingOut);
        EXPECT_EQ(plugin.GetInputChannels(), c.frameIn);
        EXPECT_EQ(plugin.GetOutputChannels(), c.frameOut);
    }
}

TEST(YAudioPluginTest, ChannelCountsAreZeroBeforeTheFirstSetUp)
{
    // Two inputs and two outputs are on offer here, yet all four counts must be 0, since they
    // depend on a mode in effect and none has been set.
    YCountingPlugin plugin;
    Offer(plugin, 2, 2);
    EXPECT_EQ(plugin.GetProcessingInputChannels(), 0);
    EXPECT_EQ(plugin.GetProcessingOutputChannels(), 0);
    EXPECT_EQ(plugin.GetInputChannels(), 0);
    EXPECT_EQ(plugin.GetOutputChannels(), 0);
}

TEST(YAudioPluginTest, BusCountsDivideTheOfferedChannels)
{
    // The bus count is the offered channels divided by the channels per bus, rounded down: 4 / 2
    // gives 2 input buses and 2 / 2 gives 1 output bus. With 8 channels per bus, 4 / 8 gives 0. A
    // bus size of 0 must also give 0 and not end in a division by zero.
    YCountingPlugin plugin;
    Offer(plugin, 4, 2);
    EXPECT_EQ(plugin.GetInputBusCount(), 2);
    EXPECT_EQ(plugin.GetOutputBusCount(), 1);
    plugin.channelsPerBus = 8;
    EXPECT_EQ(plugin.GetInputBusCount(), 0);
    plugin.channelsPerBus = 0;
    EXPECT_EQ(plugin.GetInputBusCount(), 0);
    // Only whole buses count, pairs or single channels.
    YCountingPlugin odd;
    // Three inputs make one pair and five outputs make two, with the odd channel left out. With
    // one channel per bus, none is left over.
    Offer(odd, 3, 5);
    EXPECT_EQ(odd.GetInputBusCount(), 1);
    EXPECT_EQ(odd.GetOutputBusCount(), 2);
    odd.channelsPerBus = 1;
    EXPECT_EQ(odd.GetInputBusCount(), 3);
    EXPECT_EQ(odd.GetOutputBusCount(), 5);
}

// What counts is the larger of the two numbers. It starts at -1, so the first call initialises for
// 2. Going from (2, 2) to (1, 2) leaves the maximum at 2, so the new host counts are stored
// without another initialisation. Going to (1, 6) raises it to 6 and initialises again.
TEST(YAudioPluginTest, SettingChannelCountsReinitialisesOnlyWhenTheMaximumChanges)
{
    YCountingPlugin plugin;
    plugin.SetChannelCounts(2, 2);
    EXPECT_EQ(plugin.initCount, 1);
    plugin.SetChannelCounts(2, 2);
    EXPECT_EQ(plugin.initCount, 1);
    plugin.SetChannelCounts(1, 2);
    EXPECT_EQ(plugin.initCount, 1);
    EXPECT_EQ(plugin.hostInputChannels, 1);
    EXPECT_EQ(plugin.hostOutputChannels, 2);
    plugin.SetChannelCounts(1, 6);
    EXPECT_EQ(plugin.initCount, 2);
    EXPECT_EQ(plugin.processingChannelCount, 6);
}

// A refused rate must return false and leave the last accepted one in place, which is why each bad
// value is followed by a check for 48000. Both ends of the range are accepted: 8000 and 768000
// pass, 7999 and 768001 do not. NaN needs care in the range check, because both "too low" and "too
// high" comparisons are false for it.
TEST(YAudioPluginTest, SampleRateSetsTheProcessingRate)
{
    YCountingPlugin plugin;
    EXPECT_DOUBLE_EQ(plugin.GetHostSampleRate(), 44100.0);
    EXPECT_TRUE(plugin.SetSampleRate(48000.0));
    EXPECT_DOUBLE_EQ(plugin.GetHostSampleRate(), 48000.0);
    EXPECT_DOUBLE_EQ(plugin.GetProcessingSampleRate(), 48000.0);
    // Not a rate, or one that would size buffers beyond any memory (1 GHz asked for 2.7 GB), is refused.
    for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY), 7999.0, 768001.0, 1e9})
    {
        EXPECT_FALSE(plugin.SetSampleRate(bad)) << bad;
        EXPECT_DOUBLE_EQ(plugin.GetHostSampleRate(), 48000.0);
    }
    for (double good : {8000.0, 768000.0})
    {
        EXPECT_TRUE(plugin.SetSampleRate(good));
        EXPECT_DOUBLE_EQ(plugin.GetHostSampleRate(), good);
    }
    // Setting the rate does not initialise processing by itself, not even after several accepted
    // changes.
    EXPECT_EQ(plugin.initCount, 0);
}

// The index and the name are separate: AAX has a name but no index, so -1 must not be read as "no
// host format". An unset format gives -1 and an empty name.
TEST(YAudioPluginTest, HostFormatIndexKnowsThreeFormats)
{
    const struct
    {
        YHostFormat format;
        int32_t index;
        const char* name;
    } cases[] = {{YHostFormat::VST, 0, "VST"},
                 {YHostFormat::VST3, 1, "VST3"},
                 {YHostFormat::AU, 2, "AU"},
                 {YHostFormat::AAX, -1, "AAX"},
                 {YHostFormat::None, -1, ""}};
    for (const auto& c : cases)
    {
        YCountingPlugin plugin;
        plugin.hostFormat = c.format;
        EXPECT_EQ(plugin.GetHostFormatIndex(), c.index) << c.name;
        EXPECT_STREQ(plugin.GetHostFormatName(), c.name);
    }
}

// While the host plays, the copy takes the fields as they stand, including the change flag, which
// the stopped case treats differently.
TEST(YAudioPluginTest, TransportWhilePlayingIsCopied)
{
    YCountingPlugin plugin;
    plugin.transport.playing = true;
    plugin.transport.tempo = 90.0;
    plugin.transport.position = 12.5;
    plugin.transport.barStartPosition = 12.0;
    plugin.transport.timeSignatureNumerator = 3;
    plugin.transport.playingChanged = true;
    YHostTransport copy;
    plugin.GetTransport(copy);
    EXPECT_DOUBLE_EQ(copy.tempo, 90.0);
    EXPECT_DOUBLE_EQ(copy.position, 12.5);
    EXPECT_DOUBLE_EQ(copy.barStartPosition, 12.0);
    EXPECT_EQ(copy.timeSignatureNumerator, 3);
    EXPECT_TRUE(copy.playing);
    EXPECT_TRUE(copy.playingChanged);
}

// A stopped transport still has a usable tempo, so that is carried over. Positions and the time
// signature become -1 and the jump flag is cleared, even though the source holds position 8 and a
// jump. Code reading the copy must therefore treat -1 as "not known" and not as a position.
TEST(YAudioPluginTest, TransportWhileStoppedKeepsOnlyTheTempo)
{
    YCountingPlugin plugin;
    plugin.transport.playing = false;
    plugin.transport.tempo = 133.0;
    plugin.transport.position = 8.0;
    plugin.transport.positionJumped = true;
    plugin.transport.hostInfoValid = true;
    YHostTransport copy;
    // Set beforehand so that the last check can tell a flag left alone from one that was cleared.
    // A caller that reuses its copy keeps the old flag.
    copy.playingChanged = true;
    plugin.GetTransport(copy);
    EXPECT_DOUBLE_EQ(copy.tempo, 133.0);
    EXPECT_DOUBLE_EQ(copy.position, -1.0);
    EXPECT_DOUBLE_EQ(copy.barStartPosition, -1.0);
    EXPECT_DOUBLE_EQ(copy.samplePosition, -1.0);
    EXPECT_EQ(copy.timeSignatureNumerator, -1);
    EXPECT_EQ(copy.timeSignatureDenominator, -1);
    EXPECT_FALSE(copy.playing);
    EXPECT_FALSE(copy.positionJumped);
    EXPECT_FALSE(copy.hostInfoValid);
    EXPECT_TRUE(copy.hostTimeValid);
    // The playing-changed flag is not written.
    EXPECT_TRUE(copy.playingChanged);
}

// Without an adapter there is nobody to ask, so the result is false. With one, its answer is
// passed on.
TEST(YAudioPluginTest, EditorSizeChangesOnlyWhenTheHostAgrees)
{
    YCountingPlugin plugin;
    EXPECT_FALSE(plugin.ChangeEditorSize(300, 200));
    YRecordingHost host;
    plugin.adapter = &host;
    EXPECT_TRUE(plugin.ChangeEditorSize(300, 200));
    host.acceptSize = false;
    EXPECT_FALSE(plugin.ChangeEditorSize(400, 250));
    // The refused size is in the list too, which shows that the host was asked, while the first
    // call, made before the adapter was set, left no entry.
    EXPECT_EQ(host.requestedSizes, (std::vector<std::pair<int32_t, int32_t>>{{300, 200}, {400, 250}}));
}

TEST(YAudioPluginTest, MidiOutputReachesTheAdapter)
{
    YCountingPlugin plugin;
    // With no adapter set the note is dropped, so it must not turn up in the list once a host is
    // attached.
    plugin.SendNote(5, 1, 60, true, 1.0);
    YRecordingHost host;
    plugin.adapter = &host;
    plugin.SendNote(7, 2, 61, false, 0.0);
    // The status byte joins the note-off code 0x80 with channel 2 in its low four bits, giving
    // 0x82. Note 61 and velocity 0 follow.
    EXPECT_EQ(host.midi, (std::vector<std::vector<int>>{{7, 0x82, 61, 0, 1}}));
}

// Other code leans on several of these starting values. The processing channel count of -1 matches
// no real count, so the first call that sets channel counts initialises processing.
TEST(YAudioPluginTest, DefaultsOfTheObject)
{
    YCountingPlugin plugin;
    EXPECT_EQ(plugin.makerName, YString("Vornaxis"));
    EXPECT_EQ(plugin.name, YString("MIDIprocessor"));
    EXPECT_EQ(plugin.channelsPerBus, 2);
    EXPECT_EQ(plugin.processingChannelCount, -1);
    EXPECT_EQ(plugin.GetUpsamplingFactor(), 1);
    EXPECT_TRUE(plugin.inPlaceCopy);
    EXPECT_TRUE(plugin.wantsHostTransport);
    EXPECT_TRUE(plugin.sampleAccurateEvents);
    EXPECT_TRUE(plugin.highQualityUpsampling);
    EXPECT_FALSE(plugin.agc);
    EXPECT_FALSE(plugin.limiterEnabled);
    EXPECT_EQ(plugin.GetLatencySamples(), 0);
    EXPECT_EQ(plugin.GetTailSamples(), -1);
    EXPECT_DOUBLE_EQ(plugin.GetOutputLimit(), -1.0);
    EXPECT_DOUBLE_EQ(plugin.transport.tempo, 120.0);
    EXPECT_EQ(plugin.transport.timeSignatureDenominator, 4);
    EXPECT_TRUE(plugin.interpolationReset.load());
    plugin.SetBypass(true);
    EXPECT_TRUE(plugin.bypass.load());
}

// Modes 0 to 11 are valid, and the rows sample eight of them. Modes that work on a single signal
// process 1 channel but keep 2 in the frame, so the last two columns must not be swapped.
TEST(YAudioPluginTest, ChannelModeTableHasTwelveModes)
{
    const struct
    {
        int32_t mode;
        const char* name;
        const char* shortName;
        int32_t a, b;
    } cases[] = {
        {0, "Left + Right", "L+R", 2, 2},
        {1, "Left", "L", 1, 2},
        {4, "Side", "S", 1, 2},
        {5, "Mid + Side", "M+S", 2, 2},
        {6, "Left + Right (neg)", "L+R-", 2, 2},
        {8, "Right & zero Left", "R (L0)", 1, 2},
        {10, "Side & zero Mid", "S (M0)", 1, 2},
        {11, "Surround", "7.1", 8, 8},
    };
    for (const auto& c : cases)
    {
        const YAudioPlugin::ChannelModeInfo* info = YAudioPlugin::GetChannelModeInfo(c.mode);
        // This stops the test on a null entry, since the lines below read through the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, c.name);
        EXPECT_STREQ(info->shortName, c.shortName);
        EXPECT_EQ(info->processedChannels, c.a);
        EXPECT_EQ(info->frameChannels, c.b);
    }
    // The first index past the table and the first one before it both give null, so callers have
    // to check the result.
    EXPECT_EQ(YAudioPlugin::GetChannelModeInfo(12), nullptr);
    EXPECT_EQ(YAudioPlugin::GetChannelModeInfo(-1), nullptr);
}

namespace
{
// Records what the posted notifications make the main thread do.
class YNotifiedPlugin : public YCountingPlugin
{
public:
    void SelectProgram(int32_t program) override { programs.push_back(program); }
    void ReinitializeProcessing() override { ++reinitializations; }
    void ActualiseGUIAfterStore() override { ++actualisations; }
    void InitProcessingGUI() override { ++guiInitialisations; }

    std::vector<int32_t> programs;
    int reinitializations = 0;
    int actualisations = 0;
    int guiInitialisations = 0;
};

// Runs the waiting events on the calling thread, which stands in for the main thread. The queue is
// global and shared by all tests, so the tests that use it drain it first to start without events
// left by others.
void Drain()
{
    YEventProcessor::GetGlobal().ProcessEvents();
}

void SendMIDI(YAudioPlugin& plugin, uint8_t status, uint8_t data1, uint8_t data2)
{
    const uint8_t message[4] = {status, data1, data2, 0};
    plugin.ProcessMIDIEvent(0, message);
}
} // namespace

// Posting and delivery are separate steps: nothing is selected until the queue is drained.
// Programs 5, 9 and 7 arrive before that, and 7 alone is selected. It comes on another channel
// (0xC3 is a program change on channel 3 counted from 0), so the channels share one pending value.
TEST(YAudioPluginTest, LatestProgramChangeWinsWhenSeveralArriveBeforeTheMainThread)
{
    Drain();
    YNotifiedPlugin plugin;
    SendMIDI(plugin, 0xC0, 5, 0);
    SendMIDI(plugin, 0xC0, 9, 0);
    SendMIDI(plugin, 0xC3, 7, 0);
    EXPECT_TRUE(plugin.programs.empty());
    Drain();
    EXPECT_EQ(plugin.programs, (std::vector<int32_t>{7}));
    // A change that arrives after the drain must be posted anew, which would fail if the pending
    // mark stayed set after delivery.
    SendMIDI(plugin, 0xC0, 2, 0);
    Drain();
    EXPECT_EQ(plugin.programs, (std::vector<int32_t>{7, 2}));
}

// A panic has two halves. The held notes are cleared at once, inside the call, so the count for
// note 60 is 0 before the drain. The reinitialisation waits for the main thread, and two panics
// before it give one. A panic after the drain posts again.
TEST(YAudioPluginTest, PanicsCoalesceIntoOneReinitialisation)
{
    Drain();
    YNotifiedPlugin plugin;
    SendMIDI(plugin, 0x90, 60, 100);
    plugin.ProcessPanic();
    plugin.ProcessPanic();
    EXPECT_EQ(plugin.GetHeldCount(0, 60), 0);
    EXPECT_EQ(plugin.reinitializations, 0);
    Drain();
    EXPECT_EQ(plugin.reinitializations, 1);
    plugin.ProcessPanic();
    Drain();
    EXPECT_EQ(plugin.reinitializations, 2);
}

// Without an editor, loading and the end of initialisation post nothing. The check is made after a
// drain, so an event that was queued by mistake would be seen.
TEST(YAudioPluginTest, EditorNotificationsArePostedOnlyWhileTheEditorExists)
{
    Drain();
    YNotifiedPlugin plugin;
    YStoreContext loading;
    YStoreContext storing;
    // Direction 1 marks a context that saves, while the other keeps the default and loads. Saving
    // changes nothing the editor shows, so it must not ask for a refresh even while the editor
    // exists.
    storing.direction = 1;
    plugin.Store(loading);
    plugin.PostProcessingInitialized();
    Drain();
    EXPECT_EQ(plugin.actualisations, 0);
    EXPECT_EQ(plugin.guiInitialisations, 0);
    plugin.editorExists = true;
    plugin.Store(storing);
    Drain();
    EXPECT_EQ(plugin.actualisations, 0);
    // Two loads before the drain are merged into one refresh, and the initialisation notice is
    // counted apart from them.
    plugin.Store(loading);
    plugin.Store(loading);
    plugin.PostProcessingInitialized();
    Drain();
    EXPECT_EQ(plugin.actualisations, 1);
    EXPECT_EQ(plugin.guiInitialisations, 1);
}

TEST(YAudioPluginTest, PendingNotificationsDieWithThePlugin)
{
    Drain();
    // The plug-in is on the heap so that it can be destroyed while both events still wait. The
    // drain must then neither call into the dead object nor leave anything queued.
    auto plugin = std::make_unique<YNotifiedPlugin>();
    plugin->PostPanic();
    plugin->PostProgramChange(3);
    plugin.reset();
    Drain();
    EXPECT_EQ(YEventProcessor::GetGlobal().GetQueuedCount(), 0);
}

namespace
{
// A file in a fresh temporary folder, removed with the object.
class YTemporaryFile
{
public:
    explicit YTemporaryFile(const std::string& content)
        : m_path(m_folder / "presets.xml")
    {
        YTemporaryFolder::WriteFile(m_path, content);
    }
    YString Path() const { return YString(m_path.c_str()); }

private:
    // Must stay declared above the path: members are initialised in this order, and the path is
    // built from the folder.
    YTemporaryFolder m_folder;
    std::string m_path;
};

// Returns the names in list order. A preset without a name appears as "?", so it shows up in a
// comparison and does not pass unnoticed.
std::vector<YString> PresetNames(const YAudioPlugin& plugin)
{
    std::vector<YString> names;
    for (int32_t i = 0; i < plugin.GetFactoryPresetCount(); ++i)
        names.push_back(plugin.GetFactoryPreset(i)->GetAttribute(YString("name"), YString("?")));
    return names;
}
} // namespace

// Direct children of the root are taken in file order. The preset inside the folder is not, nor is
// the unrelated element. The spelling "Preset" is accepted, so element names are compared without
// regard to case.
TEST(YAudioPluginTest, FactoryPresetFileListsOnlyPresetItems)
{
    YTemporaryFile file(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<presets><preset name=\"A\"/><folder "
        "name=\"F\"><preset name=\"inner\"/></folder><Preset name=\"B\"/><other/></presets>\n");
    YCountingPlugin plugin;
    EXPECT_EQ(plugin.GetFactoryPresetCount(), 0);
    plugin.LoadFactoryPresetsFile(file.Path());
    EXPECT_EQ(PresetNames(plugin), (std::vector<YString>{"A", "B"}));
}

// A failed load must not touch the existing list, so the old presets may be replaced only once the
// new document has been read completely. The damaged file would otherwise leave "X" or an empty
// list.
TEST(YAudioPluginTest, DamagedOrMissingPresetFilesKeepThePresets)
{
    YTemporaryFile good("<presets><preset name=\"A\"/></presets>");
    YTemporaryFile damaged("<presets><preset name=\"X\"></presets");
    YCountingPlugin plugin;
    plugin.LoadFactoryPresetsFile(good.Path());
    plugin.LoadFactoryPresetsFile(damaged.Path());
    EXPECT_EQ(PresetNames(plugin), (std::vector<YString>{"A"}));
    plugin.LoadFactoryPresetsFile(YString("/tmp/yquandel-no-such-folder/presets.xml"));
    EXPECT_EQ(PresetNames(plugin), (std::vector<YString>{"A"}));
}

TEST(YAudioPluginTest, FactoryPresetsLoadFromAStream)
{
    YMemoryStream stream;
    const std::string text = "<ypresets><preset name=\"One\"/><preset name=\"Two\"/></ypresets>";
    stream.Write(text.data(), int32_t(text.size()));
    // Writing leaves the position at the end, where a reader would find no data, so the stream is
    // rewound first.
    stream.Seek(0, YStream::SeekBegin);
    YCountingPlugin plugin;
    EXPECT_TRUE(plugin.LoadFactoryPresets(stream));
    EXPECT_EQ(PresetNames(plugin), (std::vector<YString>{"One", "Two"}));
    // An empty stream is reported as a failure and the two presets loaded before stay.
    YMemoryStream empty;
    EXPECT_FALSE(plugin.LoadFactoryPresets(empty));
    EXPECT_EQ(plugin.GetFactoryPresetCount(), 2);
}

namespace
{
// A module for the test's lifetime whose archive holds one resource (none when `resource` is empty).
class YScopedModule
{
public:
    YScopedModule(const std::string& id, const std::string& resource, bool compressed)
    {
        std::string data = resource;
        if (compressed)
        {
            // The stored bytes become the deflated form of the text. The deflater has to be
            // finished before the target is read, or its last output would be missing.
            YMemoryStream target;
            YZLibStream deflater;
            deflater.Initialize(&target, YZLibStream::ModeDeflate, 100);
            deflater.Write(resource.data(), int32_t(resource.size()));
            deflater.Finish();
            deflater.Close();
            // Copied with an explicit size, since compressed bytes may contain zeros that would
            // end a C string early.
            data.assign(static_cast<const char*>(target.GetData()), size_t(target.GetSize()));
        }
        // The size entry is that of the bytes as stored, after any compression. The offset is 0
        // because the single resource starts the data block that follows the index.
        std::string elements;
        if (!resource.empty())
            elements = "<resource id=\"" + id + "\" offset=\"0\" size=\"" + std::to_string(data.size()) +
                       "\" compressed=\"" + (compressed ? "1" : "0") + "\"/>";
        const std::string index = "<root><resources>" + elements + "</resources></root>";
        // The archive starts with three 32-bit words: 0, the length of the index and the length of
        // the data. The index text and then the data follow directly, so both lengths have to
        // match the bytes exactly.
        m_bytes = Word(0) + Word(uint32_t(index.size())) + Word(uint32_t(data.size())) + index + data;
        auto* module = new YModule();
        YMemoryStream stream;
        stream.Attach(m_bytes.data(), int32_t(m_bytes.size()));
        module->Resources.Open(stream);
        YSetModuleInstance(module);
    }
    // Ends the module installed by the constructor. This body runs before the members are
    // destroyed, so the archive bytes are still there while the module goes.
    ~YScopedModule() { YDestroyModuleInstance(); }

private:
    // Writes the lowest byte first, whatever the byte order of the machine: 258 becomes the bytes
    // 2, 1, 0, 0.
    static std::string Word(uint32_t value)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[size_t(i)] = char(value >> (8 * i));
        return bytes;
    }
    std::string m_bytes;
};
} // namespace

TEST(YAudioPluginTest, FactoryPresetsComeFromTheModulesArchiveAtConstruction)
{
    const std::string presets = "<ypresets><preset name=\"One\"/><group/><preset name=\"Two\"/></ypresets>";
    struct Case
    {
        const char* id;
        std::string resource;
        bool compressed;
        std::vector<YString> names;
    };
    // The second row shows that the resource is found whatever the case of its id, and that it may
    // be stored uncompressed. A wrong id, damaged text or an empty archive each leave the plug-in
    // usable with no presets.
    const Case cases[] = {
        {"ypresets", presets, true, {"One", "Two"}},
        {"YPresets", presets, false, {"One", "Two"}},
        {"ypresets", "<ypresets><preset name=\"X\"></ypresets", true, {}}, // damaged: built without presets
        {"other", presets, true, {}},
        {"ypresets", "", false, {}}, // an archive without resources
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id + std::string(" ") + c.resource);
        // The module has to exist before the plug-in, whose constructor reads the archive. Being
        // declared first, it is also destroyed last.
        YScopedModule module(c.id, c.resource, c.compressed);
        YCountingPlugin plugin;
        EXPECT_EQ(PresetNames(plugin), c.names);
    }
    // The loop's last module must be gone by now, otherwise the check below would say nothing
    // about a plug-in built without one.
    ASSERT_EQ(YGetModuleInstance(), nullptr);
    YCountingPlugin withoutModule;
    EXPECT_EQ(withoutModule.GetFactoryPresetCount(), 0);
}

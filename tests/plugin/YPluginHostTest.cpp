// Tests of YPluginHost and YAudioEffectPluginHost: connection, creation, call-backs and tags.
#include "plugin/YPluginHost.h"

#include "plugin/YPlugin.h"
#include "tests/plugin/YTestDSPObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives the host side of the plug-in interface: creation through an entry function, dispatch of
// call-backs and storage of tags. An entry receives a handle, a command number and argument cells;
// this one answers 0 to everything, so no connection can be made with it. Call-backs arrive as
// numbers counted from 1, with the host's address as context, and command c runs the handler at
// index c - 1. The recording handler writes to file-wide variables, so a test that counts calls
// must zero the counter first.
int64_t RefusingEntry(int64_t, int32_t, YPluginArgumentCell*)
{
    return 0;
}

// Connects but answers no description.
int64_t NoDescriptionEntry(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
{
    // Only the description is refused. The connection has already succeeded by then, so creation
    // fails with 6 and not with 5.
    if (command == 2)
        return 0;
    return YTestDSPEntry(handle, command, arguments);
}

int handlerCalls = 0;
int32_t handlerValue = 0;
void RecordHandler(YPluginHost*, int32_t value, YPluginArgumentCell*)
{
    ++handlerCalls;
    handlerValue = value;
}

struct Counted : YObject
{
    explicit Counted(int* c)
        : count(c)
    {
    }
    // Writes through the caller's pointer, so the counter must outlive whatever owns this object.
    ~Counted() override { ++*count; }
    int* count;
};
} // namespace

TEST(YPluginHostTest, CreationRunsTheConnectSequence)
{
    // The live count is static and shared by the tests, so it is compared with its earlier value,
    // not with zero.
    const int before = YTestDSPObject::liveObjects;
    int32_t error = -1;
    void* object = nullptr;
    int owner = 0;
    std::unique_ptr<YAudioEffectPluginHost> host =
        YAudioEffectPluginHost::Create(&YTestDSPEntry, &owner, "Test", error, &object);
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(0, error);
    EXPECT_EQ(before + 1, YTestDSPObject::liveObjects);
    // The void pointer is read as a YPlugin pointer, so it must pass through that type before the
    // downcast; a direct cast to the derived type would skip any base offset.
    YTestDSPObject* dsp = static_cast<YTestDSPObject*>(static_cast<YPlugin*>(object));
    EXPECT_EQ(&dsp->GetInfo(), host->description);
    EXPECT_EQ(std::vector<std::string>{"Initialize"}, dsp->log);
    EXPECT_EQ(16384, host->GetTailSamples());
    EXPECT_EQ(0, host->SendCommand106());
    host.reset(); // owned: disconnects, the DSP object deletes itself
    EXPECT_EQ(before, YTestDSPObject::liveObjects);
}

TEST(YPluginHostTest, CreationFailuresGiveTheirErrors)
{
    struct Case
    {
        YPluginEntry entry;
        int32_t error;
    } cases[] = {{nullptr, 4}, {&RefusingEntry, 5}, {&NoDescriptionEntry, 6}};
    const int before = YTestDSPObject::liveObjects;
    for (const Case& c : cases)
    {
        int32_t error = 0;
        EXPECT_EQ(nullptr, YAudioEffectPluginHost::Create(c.entry, nullptr, "X", error));
        EXPECT_EQ(c.error, error);
    }
    // This also covers error 6, where a connection already made has to be undone.
    EXPECT_EQ(before, YTestDSPObject::liveObjects);
}

TEST(YPluginHostTest, ConnectFailsWhenTheEntryAnswersZero)
{
    YAudioEffectPluginHost host;
    host.entry = &RefusingEntry;
    // Connect answers true on failure.
    EXPECT_TRUE(host.Connect());
    YAudioEffectPluginHost none;
    // A host without an entry has nobody to ask and answers -1.
    EXPECT_EQ(-1, none.Send(105));
}

TEST(YPluginHostTest, CallbacksReachTheirHandlers)
{
    YAudioEffectPluginHost host;
    // Seven handlers serve commands 1 to 7, which is why 0 and 8 are refused below.
    for (int i = 0; i < 7; ++i)
        host.handlers[i] = &RecordHandler;
    YPluginArguments arguments;
    arguments.SetValue(0, 17);
    handlerCalls = 0;
    const int64_t context = reinterpret_cast<intptr_t>(&host);
    EXPECT_EQ(0, YPluginHost::Callback(context, 3, arguments.cells));
    // Command 3 hands its handler the value of the first cell.
    EXPECT_EQ(17, handlerValue);
    EXPECT_EQ(0, YPluginHost::Callback(context, 2, arguments.cells));
    // Command 2 hands over its own number and ignores the 17 still in the cell.
    EXPECT_EQ(2, handlerValue);
    EXPECT_EQ(2, handlerCalls);
    EXPECT_EQ(-1, YPluginHost::Callback(context, 0, arguments.cells));
    EXPECT_EQ(-1, YPluginHost::Callback(context, 8, arguments.cells));
    // Command 5 uses index 4. A known command without a handler still answers 0, unlike an unknown
    // one.
    host.handlers[4] = nullptr;
    EXPECT_EQ(0, YPluginHost::Callback(context, 5, arguments.cells));
}

TEST(YPluginHostTest, TheOwnersHandlerRunsFirstAndTheAttachedEditorsAfterIt)
{
    // Static because member functions of a local struct cannot use automatic variables of the
    // enclosing function; each case therefore clears it first.
    static std::vector<std::string> order;
    struct Record
    {
        static void Owner(YPluginHost*, int32_t value, YPluginArgumentCell*)
        {
            order.push_back("owner " + std::to_string(value));
        }
        static void Editor(YPluginHost*, int32_t value, YPluginArgumentCell*)
        {
            order.push_back("editor " + std::to_string(value));
        }
    };
    const struct
    {
        const char* name;
        bool owner;
        bool editor;
        std::vector<std::string> expected;
    } cases[] = {
        {"both", true, true, {"owner 2", "editor 2", "owner 5", "editor 5"}},
        {"the owner's alone", true, false, {"owner 2", "owner 5"}},
        {"the editor's alone", false, true, {"editor 2", "editor 5"}},
        {"none", false, false, {}},
    };
    for (const auto& c : cases)
    {
        YAudioEffectPluginHost host;
        for (int command : {2, 3})
        {
            host.handlers[command - 1] = c.owner ? &Record::Owner : nullptr;
            host.editorHandlers[command - 1] = c.editor ? &Record::Editor : nullptr;
        }
        order.clear();
        YPluginArguments arguments;
        arguments.SetValue(0, 5);
        EXPECT_EQ(0, host.HandleCallback(int32_t(YPluginCallback::StatesChanged), nullptr)) << c.name;
        EXPECT_EQ(0, host.HandleCallback(int32_t(YPluginCallback::ParameterChanged), arguments.cells))
            << c.name;
        EXPECT_EQ(c.expected, order) << c.name;
    }
}

TEST(YPluginHostTest, DSPNotificationsArriveThroughTheConnectedCallback)
{
    int32_t error = 0;
    void* object = nullptr;
    int owner = 0;
    std::unique_ptr<YAudioEffectPluginHost> host =
        YAudioEffectPluginHost::Create(&YTestDSPEntry, &owner, "Test", error, &object);
    ASSERT_NE(nullptr, host);
    // Index 2 belongs to command 3, the change of a parameter.
    host->handlers[2] = &RecordHandler;
    static_cast<YPlugin*>(object)->NotifyParameterChange(4);
    EXPECT_EQ(4, handlerValue);
}

TEST(YPluginHostTest, TagsHoldEightSlotsAndDeleteOwnedObjects)
{
    int deleted = 0;
    {
        YAudioEffectPluginHost host;
        for (uint32_t tag = 0; tag < 8; ++tag)
            EXPECT_TRUE(host.SetTag(tag, tag * 10));
        // The eight slots are taken, so a ninth tag is refused and leaves no entry behind.
        EXPECT_FALSE(host.SetTag(8, 1));
        EXPECT_EQ(nullptr, host.FindTag(8));
        // Frees one slot, which tag 9 can then take: the limit is on the number of tags held, not
        // on the tag's number.
        host.ClearTag(3);
        EXPECT_TRUE(host.SetTagObject(9, new Counted(&deleted), YTagBase::KindOwned));
        EXPECT_NE(nullptr, host.FindTag(9));
        // The host keeps the owned object until its own destruction at the end of this block.
        EXPECT_EQ(0, deleted);
    }
    EXPECT_EQ(1, deleted);
}

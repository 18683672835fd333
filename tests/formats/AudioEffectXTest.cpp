// Tests of the VST 2 effect base: the record, the bridge functions, text limits and host calls.
#include "platform/vst2/AudioEffectX.h"

#include "platform/vst2/Vst2Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vst2;

namespace
{
// Drives the VST 2 effect base through its AEffect record, as a host would, and compares answers,
// written buffers and call order with fixed values. RecordingHost is the callback given to each
// TextEffect; it and the effect's own setParameter append to the same list, so a test can check
// which came first. The list and gHostVersion are shared by the tests, so a test that depends on
// them clears or restores them itself. An effect ends through effClose or delete, and its live
// counter shows that the destructor ran.
std::vector<int32_t> gHostOpcodes;
intptr_t gHostVersion = 2400;

// Only the version question gets a real answer; the 0 for every other opcode is what the null time
// info and the false ioChanged further down rest on.
intptr_t RecordingHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    gHostOpcodes.push_back(opcode);
    return opcode == int32_t(HostOpcode::audioMasterVersion) ? gHostVersion : 0;
}

class TextEffect : public AudioEffectX
{
public:
    // The 3 is the parameter count that the record must show as numParams.
    TextEffect()
        : AudioEffectX(&RecordingHost, 0, 3)
    {
        ++live;
    }
    ~TextEffect() override { --live; }

    void getParameterName(int32_t, char* text) override
    {
        // The copy is bounded by the scratch size and not by the opcode's limit, so any further
        // shortening seen in a test was done by the base.
        CopyText(text, kTextScratchBytes, longText.c_str());
    }
    void getParameterLabel(int32_t, char* text) override
    {
        CopyText(text, kTextScratchBytes, longText.c_str());
    }
    bool getEffectName(char* text) override
    {
        CopyText(text, kTextScratchBytes, longText.c_str());
        return true;
    }
    // Adding 1000 keeps these entries apart from the host opcodes in the shared list: index 2
    // becomes 1002.
    void setParameter(int32_t index, float) override { gHostOpcodes.push_back(1000 + index); }
    // Throws before touching any channel, so the bridge has an exception to hold back.
    void processReplacing(float**, float**, int32_t) override { throw 1; }

    std::string longText;
    static inline int live = 0;
};

intptr_t Dispatch(AEffect* e, EffectOpcode opcode, int32_t index, intptr_t value, void* ptr, float opt = 0.0f)
{
    return e->dispatcher(e, int32_t(opcode), index, value, ptr, opt);
}
} // namespace

TEST(AudioEffectXTest, TheRecordCarriesTheEffectAndItsDefaults)
{
    auto* effect = new TextEffect();
    AEffect* e = effect->getAeffect();
    EXPECT_EQ(kEffectMagic, e->magic);
    // The literal is compared as well, so a changed constant cannot pass by being compared with
    // itself.
    EXPECT_EQ(0x56737450, e->magic);
    EXPECT_EQ(effect, e->object);
    EXPECT_EQ(3, e->numParams);
    EXPECT_EQ(effFlagsCanReplacing, e->flags);
    EXPECT_EQ(1.0f, e->ioRatio);
    EXPECT_EQ(2400, Dispatch(e, EffectOpcode::effGetVstVersion, 0, 0, nullptr));
    EXPECT_EQ(0x4E764566, Dispatch(e, EffectOpcode::effIdentify, 0, 0, nullptr));
    // The editor flag follows the editor both ways, and effFlagsCanReplacing must survive both
    // changes.
    effect->setEditor(new AEffEditor(effect));
    EXPECT_EQ(effFlagsHasEditor | effFlagsCanReplacing, e->flags);
    effect->setEditor(nullptr);
    EXPECT_EQ(effFlagsCanReplacing, e->flags);
    // effClose destroys the effect and its record, so after it only the static counter may be
    // read.
    EXPECT_EQ(1, Dispatch(e, EffectOpcode::effClose, 0, 0, nullptr));
    EXPECT_EQ(0, TextEffect::live);
}

TEST(AudioEffectXTest, TextsEndOnACharacterBoundaryWithinTheOpcodesLimit)
{
    auto* effect = new TextEffect();
    AEffect* e = effect->getAeffect();
    // 30 characters, the last ones two bytes each.
    effect->longText = "abcdefghijklmnopqrstuvw\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    char buffer[128];
    std::memset(buffer, 'x', sizeof(buffer));
    // 23 letters and one two-byte character are kept: 24 characters in 25 bytes. The other six are
    // dropped whole.
    Dispatch(e, EffectOpcode::effGetParamName, 0, 0, buffer);
    EXPECT_EQ(std::string("abcdefghijklmnopqrstuvw\xC3\xA9"), buffer);
    std::memset(buffer, 'x', sizeof(buffer));
    Dispatch(e, EffectOpcode::effGetParamLabel, 0, 0, buffer);
    EXPECT_EQ(std::string("abcdefg"), buffer);
    // Seven letters and the terminator fill bytes 0 to 7, so byte 8 must still hold the fill.
    EXPECT_EQ('x', buffer[8]);
    // The two-byte character would take bytes 31 and 32. It is left out as a whole, so 31 bytes
    // remain and no half character ends the text.
    effect->longText = std::string(31, 'a') + "\xC3\xA9";
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(1, Dispatch(e, EffectOpcode::effGetEffectName, 0, 0, buffer));
    EXPECT_EQ(31u, std::strlen(buffer));
    // No buffer, nothing written and no crash.
    EXPECT_EQ(0, Dispatch(e, EffectOpcode::effGetEffectName, 0, 0, nullptr));
    Dispatch(e, EffectOpcode::effClose, 0, 0, nullptr);
}

TEST(AudioEffectXTest, BridgesRefuseForeignRecordsAndSwallowExceptions)
{
    auto* effect = new TextEffect();
    AEffect* e = effect->getAeffect();
    float* channels[2] = {nullptr, nullptr};
    // The null channels do no harm because the override throws first. Reaching the next line shows
    // that the exception did not leave the bridge.
    e->processReplacing(e, channels, channels, 16);
    // The copy keeps the working function pointers, so its zero magic is the only reason for a
    // refusal.
    AEffect foreign = *e;
    foreign.magic = 0;
    EXPECT_EQ(0, foreign.dispatcher(&foreign, int32_t(EffectOpcode::effGetVstVersion), 0, 0, nullptr, 0.0f));
    EXPECT_EQ(0.0f, foreign.getParameter(&foreign, 0));
    EXPECT_EQ(0, e->dispatcher(nullptr, int32_t(EffectOpcode::effClose), 0, 0, nullptr, 0.0f));
    EXPECT_EQ(0, Dispatch(e, EffectOpcode(9999), 0, 0, nullptr));
    Dispatch(e, EffectOpcode::effClose, 0, 0, nullptr);
    EXPECT_EQ(0, TextEffect::live);
}

TEST(AudioEffectXTest, HostCallsReachTheCallBack)
{
    auto* effect = new TextEffect();
    // Drops what earlier tests and the constructor may have recorded.
    gHostOpcodes.clear();
    effect->setParameterAutomated(2, 0.5f);
    // The effect takes the new value before the host is told of it.
    EXPECT_EQ((std::vector<int32_t>{1002, int32_t(HostOpcode::audioMasterAutomate)}), gHostOpcodes);
    // A host that answers version 0 is reported as version 1. The global is put back right after,
    // because other tests share it.
    gHostVersion = 0;
    EXPECT_EQ(1, effect->getMasterVersion());
    gHostVersion = 2400;
    EXPECT_EQ(2400, effect->getMasterVersion());
    EXPECT_EQ(nullptr, effect->getTimeInfo(0));
    EXPECT_FALSE(effect->ioChanged());
    delete effect;
}

TEST(AudioEffectXTest, CopyTextCountsCharactersAndBytes)
{
    struct Case
    {
        // The capacity counts bytes with the terminator, and size_t(-1) sets no character limit.
        // One letter and a three-byte sign need 1 + 3 + 1 = 5 bytes: with 4 the sign is dropped,
        // with 5 it fits. A sequence cut short in the source is dropped too, and a null source
        // gives an empty text.
        const char* source;
        size_t capacity;
        size_t characters;
        const char* expected;
    } cases[] = {{"hello", 4, size_t(-1), "hel"},
                 {"h\xE2\x82\xAC", 4, size_t(-1), "h"},
                 {"h\xE2\x82\xAC", 5, size_t(-1), "h\xE2\x82\xAC"},
                 {"\xE2\x82\xAC\xE2\x82\xAC", 64, 1, "\xE2\x82\xAC"},
                 {"ab\xE2\x82", 64, size_t(-1), "ab"},
                 {nullptr, 8, size_t(-1), ""}};
    for (const Case& c : cases)
    {
        char buffer[64];
        CopyText(buffer, c.capacity, c.source, c.characters);
        EXPECT_EQ(std::string(c.expected), buffer) << c.capacity;
    }
    EXPECT_EQ(3u, BoundedLength("abcdef", 3));
}

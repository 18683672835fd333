// Fuzz target: arbitrary bytes as the plug-in state of a plug-in object with a small test DSP object
// (four modulators and multiparameters, 32 + 32 controller records and an arpeggiator), as a preset of
// it, and as a modulator's record. Whatever loads must store, load into a second object and store again
// to the same bytes; crashes, leaks, hangs and sanitizer reports fail as usual.
#include "core/YException.h"
#include "core/YStoreContext.h"
#include "effectbase/YEffectPluginFacade.h"
#include "effectbase/YVornaxisAudioEffectPlugin.h"
#include "effectbase/modulation/YArp.h"
#include "effectbase/modulation/YLFO.h"
#include "plugin/YAudioPluginConfiguration.h"
#include "tests/effectbase/YEffectTestDSPObject.h"
#include "text/streams/YMemoryStream.h"
#include "text/xml/YXmlItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

std::string& ConfigurationFolder()
{
    static std::string folder;
    return folder;
}

// The configuration files of the plug-in live in a private folder (none of them exists).
YString ResolveConfiguration(const YString& fileName)
{
    return YString::FromUTF8(ConfigurationFolder().c_str()) + "/" + fileName;
}

std::unique_ptr<YEffectPluginFacade> MakePlugin()
{
    auto facade =
        YEffectPluginFacade::Create(std::make_unique<YVornaxisAudioEffectPlugin>(), YTestIdentity());
    if (facade == nullptr)
        std::abort();
    Adapter& plugin = facade->GetPlugin();
    plugin.Arp = std::make_unique<Adapter::YArp>();
    plugin.Arp->Owner = &plugin;
    return facade;
}

// The input as a document through the inflate-first reader; false when it does not read.
bool ReadDocument(const uint8_t* data, size_t size, YXmlItem& item)
{
    try
    {
        YMemoryStream stream;
        stream.Attach(data, int32_t(size));
        item.LoadFromStream(stream);
        return true;
    }
    catch (const YException&)
    {
        return false;
    }
}

std::vector<uint8_t> DocumentBytes(const YXmlItem& item)
{
    YMemoryStream stream;
    item.SaveToStream(stream, true, "utf-8");
    const auto* bytes = static_cast<const uint8_t*>(stream.GetData());
    return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

[[noreturn]] void Mismatch(const char* what, const std::vector<uint8_t>& first,
                           const std::vector<uint8_t>& second)
{
    std::fprintf(stderr, "%s: stored, loaded and stored again differ\n--- first\n%.*s\n--- again\n%.*s\n",
                 what, int(first.size()), reinterpret_cast<const char*>(first.data()), int(second.size()),
                 reinterpret_cast<const char*>(second.data()));
    std::abort();
}

// A modulator's record on its own (no plug-in around it). Its store has no catch-all of its own: a
// YException ends it, as it ends the plug-in's StoreLFO.
void CheckModulator(YXmlItem& document)
{
    try
    {
        Adapter::YLFO modulator;
        YStoreContext loading{0, &document};
        modulator.Store(loading, true);
        YXmlItem record("LFO");
        YStoreContext storing{1, &record};
        modulator.Store(storing, true);
        Adapter::YLFO copy;
        YXmlItem recordCopy = record;
        YStoreContext loadingCopy{0, &recordCopy};
        copy.Store(loadingCopy, true);
        YXmlItem recordAgain("LFO");
        YStoreContext storingAgain{1, &recordAgain};
        copy.Store(storingAgain, true);
        if (DocumentBytes(record) != DocumentBytes(recordAgain))
            Mismatch("modulator", DocumentBytes(record), DocumentBytes(recordAgain));
    }
    catch (const YException&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/YPluginStateFuzz.XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    ConfigurationFolder() = pattern;
    YAudioPluginConfiguration::SetPathResolver(&ResolveConfiguration);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    YXmlItem document;
    if (!ReadDocument(data, size, document))
        return 0;

    // The host's state, then the same document as a preset.
    auto first = MakePlugin();
    if (!first->LoadStateBytes(data, size))
        return 0;
    YXmlItem preset = document;
    first->GetPlugin().LoadPreset(preset);

    const std::vector<uint8_t> stored = first->SaveStateBytes();
    auto second = MakePlugin();
    if (!second->LoadStateBytes(stored.data(), stored.size()))
        std::abort();
    const std::vector<uint8_t> again = second->SaveStateBytes();
    if (stored != again)
    {
        YXmlItem a;
        YXmlItem b;
        ReadDocument(stored.data(), stored.size(), a);
        ReadDocument(again.data(), again.size(), b);
        Mismatch("plug-in state", DocumentBytes(a), DocumentBytes(b));
    }

    CheckModulator(document);
    return 0;
}

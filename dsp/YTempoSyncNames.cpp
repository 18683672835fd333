// YTempoSyncNames: name tables of tempo sync and channel modes.
#include "dsp/YTempoSyncNames.h"

#include "core/containers/YEnumNameDictionary.h"

// Maps between indexes and display texts for two fixed tables, in both directions. A text's
// position in its table is its index, so reordering the entries changes what an index means.
// Parsing looks the text up in a dictionary made from the table, while naming reads the table
// directly. Both directions fall back to entry 0 for input they don't know.
const char* const kYTempoSyncNames[kYTempoSyncCount] = {
    "Off",   "32",   "32 T",   "16",   "16 T",   "8",     "8 T",   "4",     "4 T",
    "2",     "2 T",  "1",      "1 T",  "1/2",    "1/2 T", "1/4",   "1/4 T", "1/8",
    "1/8 T", "1/16", "1/16 T", "1/32", "1/32 T", "1/64",  "1/64 T"};

const char* const kYChannelModeNames[12] = {"Left + Right",
                                            "Left",
                                            "Right",
                                            "Mono",
                                            "Stereo",
                                            "Mono + Stereo",
                                            "Left + Right (neg)",
                                            "Left & zero Right",
                                            "Right & zero Left",
                                            "Mono & zero Stereo",
                                            "Stereo & zero Mono",
                                            "Surround"};

int32_t YParseTempoSync(const YString& text)
{
    // Built on the first call and kept; the language runs this initialisation once even when
    // several threads arrive together.
    static const YEnumNameDictionary dictionary(kYTempoSyncNames, kYTempoSyncCount);
    if (text.IsEmpty())
        return 0;
    const int index = dictionary.Find(text);
    // "1/4" gives 15. A result of 0 doesn't tell "Off" from an unknown text.
    return index < 0 ? 0 : index;
}

YString YTempoSyncName(int32_t index)
{
    return YString::Borrow(kYTempoSyncNames[index >= 0 && index < kYTempoSyncCount ? index : 0]);
}

int32_t YParseChannelMode(const YString& text)
{
    static const YEnumNameDictionary dictionary(kYChannelModeNames, 12);
    if (text.IsEmpty())
        return 0;
    const int index = dictionary.Find(text);
    return index < 0 ? 0 : index;
}

YString YChannelModeName(int32_t index)
{
    if (index < 0 || index >= 12)
        index = 0;
    return YString::Borrow(kYChannelModeNames[index]);
}

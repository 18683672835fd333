// YADSR: the settings in XML and the tempo-sync names.
#include "core/YEnumNameDictionary.h"
#include "dsp/YADSR.h"

namespace
{
const char* const kTempoSyncNames[YADSR::kTempoSyncCount] = {
    "Off",   "32",   "32 T",   "16",   "16 T",   "8",     "8 T",   "4",     "4 T",
    "2",     "2 T",  "1",      "1 T",  "1/2",    "1/2 T", "1/4",   "1/4 T", "1/8",
    "1/8 T", "1/16", "1/16 T", "1/32", "1/32 T", "1/64",  "1/64 T"};
} // namespace

int32_t YADSR::ParseTempoSync(const YString& text)
{
    static const YEnumNameDictionary dictionary(kTempoSyncNames, kTempoSyncCount);
    const int index = dictionary.Find(text);
    return index < 0 ? 0 : index;
}

YString YADSR::GetTempoSyncName(int32_t index)
{
    return YString::Borrow(kTempoSyncNames[index >= 0 && index < kTempoSyncCount ? index : 0]);
}

void YADSR::Store(YXmlItem&, bool)
{
    // The XML storage comes with the item tree.
}

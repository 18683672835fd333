// YTempoSyncNames: the framework's tempo-sync and channel-mode name tables and their look-ups.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// The number of tempo-sync names.
inline constexpr int32_t kYTempoSyncCount = 25;
// The 25 tempo-sync names in index order ("Off", "32", "32 T", ... "1/64 T").
extern const char* const kYTempoSyncNames[kYTempoSyncCount];
// The 12 stored channel-mode names in index order ("Left + Right" ... "Surround").
extern const char* const kYChannelModeNames[12];

// Index of a tempo-sync name, ignoring case and accents; 0 for an empty or unknown text. Any thread.
int32_t YParseTempoSync(const YString& text);
// The tempo-sync name of an index; "Off" outside 0 ... 24.
YString YTempoSyncName(int32_t index);
// Index of a stored channel-mode name, likewise; 0 for an empty or unknown text.
int32_t YParseChannelMode(const YString& text);
// The stored name of a channel mode; the first name outside 0 ... 11.
YString YChannelModeName(int32_t index);

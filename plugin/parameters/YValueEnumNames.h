// YValueEnumNames: the names and look-ups of the building blocks' enumerations that values show and store.
#pragma once

#include "dsp/YTempoSyncNames.h"
#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "dsp/generator/YSignalGenerator.h"
#include "values/YValueEnum.h"

#include <cstdint>

// The tempo synchronisation of a modulator or an envelope, kept by its owner as a 32-bit index:
// 0 "Off", then "32", "32 T" ... "1/64 T" (24). The name table belongs to the building blocks.
enum class YTempoSync : int32_t
{
    Off = 0,
};

// The attack and release laws of the follower: eight names "Slowest" .. "Custom (logarithmic)"; an
// empty or unknown name is 3 ("Fast"), as the follower's own look-up says.
template <>
struct YEnumNames<YDynamicsProcessorFollower::YAttackReleaseProcessor::Mode>
{
    using Processor = YDynamicsProcessorFollower::YAttackReleaseProcessor;
    static constexpr int kCount = Processor::ModeCount;
    static YString Name(int32_t index) { return Processor::GetModeName(index); }
    static int32_t Parse(const YString& text) { return Processor::ParseMode(text); }
};

// How a loaded sample is resampled: "Quick", "Accurate by detection", "Accurate by pitch"; an empty or
// unknown name is 2 ("Accurate by pitch"), as the generator's own look-up says.
template <>
struct YEnumNames<YSignalGenerator::YHarmonicDetectionMode>
{
    static constexpr int kCount = 3;
    static YString Name(int32_t index) { return YSignalGenerator::GetHarmonicDetectionModeName(index); }
    static int32_t Parse(const YString& text) { return YSignalGenerator::ParseHarmonicDetectionMode(text); }
};

// The 25 tempo-sync names; an empty or unknown name is 0 ("Off").
template <>
struct YEnumNames<YTempoSync>
{
    static constexpr int kCount = kYTempoSyncCount;
    static const char* const* Get() { return kYTempoSyncNames; }
    static int32_t Parse(const YString& text) { return YParseTempoSync(text); }
};

// Installs the building blocks' texts that the values show without knowing the blocks (the signal
// generator's shape descriptions of YValueSignalGeneratorShape). Every plug-in object installs them when
// it is made; calling again changes nothing.
void YInstallValueUnitTexts();

// YPresetRandomizer: new settings drawn from the presets of a preset store's randomizer folders.
#pragma once

#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <cstdint>

class YPresetManagerBase;
class YXmlItem;

// What one draw of random settings from presets found.
struct YRandomSettingsDraw
{
    // The candidate presets of the source before the first was taken.
    int32_t count = 0;
    // The source is the "Randomizer Multi" folder or one of its sub-folders.
    bool multi = false;
    // The result holds settings to apply (there were at least two candidates).
    bool built = false;
    // How many presets were crossed into the first one.
    int32_t mixed = 0;
    // The managed object's post-processing may run (the chosen sub-folder's "AllowPostProcessing").
    bool postProcessing = true;

    // The count, squared in a multi run; at most the largest 32-bit number.
    int32_t Divisor() const;
};

// The part of random settings from presets that does not depend on the managed type: the choice of the
// source folder, the candidates, the first preset and the presets crossed into it. YPresetManagerT's
// RandomizeFromPresets applies the result to its owner.
//
// Every random choice draws from the shared 32-bit state (core/YRandom), one step per draw: a coin is
// bit 16, a pick below n is (x >> 16) mod n. Weights are read from the attribute "Probability" followed
// by the manager's ProbabilitySuffix (absent: 100; text without leading digits: 0). Main thread; no lock.
class YPresetRandomizer
{
public:
    // The weight an element carries under `weightKey` (absent: 100), limited to the 32-bit range.
    static int64_t GetWeight(YXmlItem* item, const YString& weightKey);
    // A weighted choice among `items` (at least one): with the total T of their weights (summed in 64
    // bits) above 0, draws r below T, else takes r = T without drawing; then subtracts the weights in
    // order and answers the first index after whose subtraction r is 0 or below (so r = 0 takes the first
    // item, whatever its weight).
    static int32_t PickByWeight(const YList<YXmlItem*>& items, const YString& weightKey);
    // How many further presets are crossed in when the source has no "Iterations", with `left`
    // candidates after the first pick: a single run the integer part of left^0.4 within 1 ... 7, a multi
    // run the larger of min(left, 3) and min(left / 2, 8).
    static int32_t DefaultIterations(int32_t left, bool multi);

    // Loads the manager's presets file when it changed, chooses the source (the "Randomizer" folder, or by
    // a coin the "Randomizer Multi" folder, then a weighted sub-folder; the whole store without them),
    // takes the first preset (weighted when the first candidate carries a weight, else uniform) and
    // crosses further presets into it (YXmlItem::MixRandomly, with their shared attributes) unless the
    // source's "Merge" is 0; then the source's shared attributes and "ActivePreset" "Edit" = "1". The
    // result is filled only when the answer says `built`. A preset that fails to unpack throws the
    // decoder's or parser's message before anything outside `result` changed (the draws made stay made).
    static YRandomSettingsDraw Draw(YPresetManagerBase& manager, YXmlItem& result);
};

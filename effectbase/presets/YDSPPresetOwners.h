// YDSPPresetOwners: the managed records of the signal generator's and the ADSR's presets.
#pragma once

#include "presets/YPresetBase.h"

#include <cstdint>

class YADSR;
class YControl;
class YSignalGenerator;
class YXmlItem;

// The signal generator behind a YPresetManagerT<YSignalGeneratorPresetOwner> (family "YSignalGenerator").
// Main thread; the generator renders under its own lock.
struct YSignalGeneratorPresetOwner
{
    // Not owned.
    YSignalGenerator* Generator = nullptr;

    // Unless silent, asks for the name (YEnterNewPresetName) and answers false when cancelled; then the
    // generator's settings go into the element.
    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // The generator loads the element and renders. True; throws what the generator's load throws.
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // After random settings: in "Harmonics" mode new random harmonics, computed and rendered.
    void AfterRandomize();
};

// The ADSR envelope behind a YPresetManagerT<YADSRPresetOwner> (family "YADSR"). Main thread; the
// envelope's Store holds its owner's lock when one is set.
struct YADSRPresetOwner
{
    // Not owned.
    YADSR* Envelope = nullptr;

    bool SavePreset(YXmlItem& preset, int32_t index, YControl* parent, bool silent);
    // The preset's row in lists and menus: its name (false without "name").
    bool GetPresetContent(YXmlItem& preset, YContent& content, YControl*)
    {
        return YReadPresetName(preset, content);
    }
    bool LoadPreset(YXmlItem& preset, YControl* control);
    // After random settings: the envelope's OnRandomize (the tremolo is switched off two times in three).
    void AfterRandomize();
};

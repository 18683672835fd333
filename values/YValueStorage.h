// YValueStorage: arrays of numbers and switches stored as XML attributes, and the new-preset-name prompt.
#pragma once

#include "core/YStoreContext.h"
#include "text/strings/YString.h"

#include <cstdint>

class YControl;
class YXmlItem;

// Stores or loads `count` floats as the attributes prefix + (start + i) ("A3", "A4", ...), six decimals.
// Loading takes a sub-item of the entry's name first (its attribute "value", which must exist: throws
// YException "Could not find required attribute ({0})."), then the attribute; a missing entry loads 0,
// and so does a text that is no finite float (the array has no range of its own to clamp to).
// Nothing happens when count < 1.
void YStoreArray(const YStoreContext& context, float* values, int count, const YString& prefix, int start);
// The same for switches (bytes, 0 false, else true): only switches that differ from `defaultValue`
// are written (as a decimal of the signed byte); loading a missing entry gives the default.
void YStoreArray(const YStoreContext& context, uint8_t* values, int count, const YString& prefix, int start,
                 bool defaultValue);

// Single settings as attributes of the context's item; nothing without an item. A value equal to its default
// (numbers: within 1e-20) is removed rather than written; an absent attribute loads the default.
// A switch is written as 1 or 0 and loads as "the low 8 bits of the decimal are not 0".
void YStoreFlag(YStoreContext& context, const char* key, bool& value, bool defaultValue);
// A whole number; loaded values are clamped to minimum .. maximum.
void YStoreInteger(YStoreContext& context, const char* key, int32_t& value, int32_t defaultValue,
                   int32_t minimum, int32_t maximum);
// Whether a number counts as its default when stored: it equals it. Numbers are written exactly, so a
// value that is left out loads as itself, and a stored, loaded and stored again document stays the same.
bool YIsStoredDefault(double value, double defaultValue);
// A number written exactly (YXmlItem::SetAttribute: twelve significant digits when they read back, else
// the shortest exact text); loaded values are clamped to minimum .. maximum, NaN and infinities load the
// default.
void YStoreNumber(YStoreContext& context, const char* key, double& value, double defaultValue, double minimum,
                  double maximum);

// A memory block as the text of the context's item: upper-case hexadecimal, deflated first with
// `deflate`. Storing answers `size`. Loading decodes the text into the block and answers the bytes it
// obtained; with `shortMode` 2 the block is cleared first, so that a short text leaves the rest of it 0
// and a missing or undecodable text leaves all of it 0 (answer 0); other modes are those of
// YXmlItem::GetBinaryData. Nothing happens (answer 0) without an item or for a size below 1.
int32_t YStoreBinary(YStoreContext& context, void* block, int32_t size, bool deflate, int shortMode);

// Asks the user for a preset's name and description: fills `name` and `info` (they come in as the
// proposal) and answers true when confirmed, false when cancelled. Installed by the dialogs.
using YAskPresetNameFunction = bool (*)(YString& name, YString& info, YControl* parent);
// Installs the prompt (null removes it); returns the previous one.
YAskPresetNameFunction YSetAskPresetNameFunction(YAskPresetNameFunction function);

// Gives a new preset its name: silent answers true at once and changes nothing. Otherwise the prompt
// proposes the translated "Preset " followed by index + 1 and the preset's "info"; an empty confirmed
// name asks again; a confirmed name sets the attributes "name" and "info" and answers true; cancelling
// (or having no prompt installed) answers false and leaves the preset unchanged. Main thread only.
bool YEnterNewPresetName(YXmlItem& preset, int index, YControl* parent, bool silent);

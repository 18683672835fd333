// YPluginParameterDescriptor: the DSP object's description of one parameter, its initialisers and flags.
#pragma once

#include "core/YObject.h"
#include "core/containers/YList.h"
#include "core/containers/YStringList.h"
#include "text/strings/YString.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YBitmap;
class YContent;
struct YPluginParameterDescriptor;

// A descriptor's flag word. The host's threads, the main thread and the audio thread change single flags
// of one descriptor (an interpolation starting beside a host's parameter change): every change is one
// atomic read-modify-write, so none undoes another's. Reads and copies are relaxed; it reads and writes as
// a plain 32-bit word.
class YParameterFlags
{
public:
    constexpr YParameterFlags(uint32_t bits = 0) noexcept
        : m_bits(bits)
    {
    }
    YParameterFlags(const YParameterFlags& other) noexcept
        : m_bits(uint32_t(other))
    {
    }
    YParameterFlags& operator=(const YParameterFlags& other) noexcept { return *this = uint32_t(other); }
    YParameterFlags& operator=(uint32_t bits) noexcept
    {
        m_bits.store(bits, std::memory_order_relaxed);
        return *this;
    }
    operator uint32_t() const noexcept { return m_bits.load(std::memory_order_relaxed); }
    // Sets or clears the bits of `flag` and leaves the others as any thread left them.
    void Set(uint32_t flag, bool on) noexcept
    {
        if (on)
            m_bits.fetch_or(flag, std::memory_order_relaxed);
        else
            m_bits.fetch_and(~flag, std::memory_order_relaxed);
    }

private:
    std::atomic<uint32_t> m_bits;
};
class YXmlItem;

// Value-text function of a descriptor. With a non-empty typed text it parses the text into the value
// (a number writes both the value and the previously applied value) and answers the empty text; with an
// empty typed text it answers the text of the current value.
using YParameterTextCallback = YString (*)(YPluginParameterDescriptor& descriptor, const YString& typed);

// Action function of an action-button descriptor: the generic parameter panel calls it when the button is
// clicked, with the descriptor and its parameter index (main thread).
using YParameterActionCallback = void (*)(YPluginParameterDescriptor& descriptor, int32_t index);

// What a panel's preset manager offers the DSP object (the preset system implements it). Owned by the
// descriptor of the panel and deleted with it.
class YPluginPresetGroup : public YObject
{
public:
    // Shows the name of the current preset again.
    virtual void ActualiseCaption() {}
    // Loads a random preset of the randomiser presets; `withEditor` also refreshes the attached editor.
    virtual void RandomizeFromPresets(bool /*withEditor*/) {}
    // Stores or loads the current preset under the item.
    virtual void StoreCurrentPreset(YXmlItem& /*item*/, bool /*storing*/) {}
};

// One parameter of a DSP object. The record is filled by one initialiser (SetNumber, SetInteger, SetEnum,
// SetBool, SetSwitch, SetText) in the DSP object's constructor and lives as long as the object. Values
// are written by the host side (parameter classes), the editor and the loaders, and read by the audio
// path; every writer keeps the value within its range (ClampValue).
struct YPluginParameterDescriptor
{
    // The kinds of parameter; 1 to 4 are also the kinds the host parameter operations answer.
    enum class Kind : uint32_t
    {
        None = 0,
        Number = 1,
        Integer = 2,
        Enum = 3,
        Bool = 4,
        Action = 5,
        Text = 6,
        Switch = 7,
        PanelMarker = 8,
    };

    // The four flag bytes as one 32-bit set (byte n holds bits 8n ... 8n + 7).
    enum Flag : uint32_t
    {
        FlagHost = 1u << 0,          // offered to the host (a parameter object exists for it)
        FlagInterpolated = 1u << 3,  // interpolated between sub-blocks
        FlagInterpolating = 1u << 4, // an interpolation is running
        FlagNeedsUpdate = 1u << 5,   // a change needs the DSP object's Update
        FlagRandomize = 1u << 6,     // takes part in randomisation
        FlagLinkMode0 = 1u << 7,     // switch panel linked with the one before, layout mode 0
        FlagNewGroup = 1u << 11,     // starts a new group of names
        FlagCollapsible = 1u << 12,  // the panel can collapse
        FlagRoundRandom = 1u << 14,  // randomised numbers are rounded to whole values
        FlagLinkMode1 = 1u << 15,
        FlagLinkMode2 = 1u << 16,
        FlagCollapsed = 1u << 23,      // the panel is collapsed
        FlagStartsPanel = 1u << 24,    // the record starts a panel
        FlagInstanceNumber = 1u << 25, // the identifier carries an instance number (trimmed in groups)
        FlagGroupEnd = 1u << 26,       // a switch panel record that ends a group of names
        FlagOutputGain = 1u << 27,     // the DSP object's output gain (dB) that automatic gain writes
    };
    // Flags of a fresh record: the bytes 0x61, 0x05, 0x64, 0x03.
    static constexpr uint32_t DefaultFlags = 0x03640561u;

    // Randomisation curves of a number: value = minimum + range x r^k, k = 1, 2 or 4.
    enum Curve : uint32_t
    {
        CurveLinear = 0,
        CurveSquare = 1,
        CurveFourth = 2,
    };

    struct NumberPart
    {
        double minimum = 0.0;
        double maximum = 1.0;
        double defaultValue = 0.0;
        double value = 0.0;
        // The last applied value (smoothing of the block routines starts from it).
        double previous = 0.0;
        // The value the processor reads while an interpolation runs.
        double interpolation = 0.0;
        // Host position mapping of the number parameter class: 0 linear, 1 square, 2 fourth power.
        uint32_t scale = 0;
    };
    struct IntegerPart
    {
        int32_t minimum = 0;
        int32_t maximum = 1;
        int32_t defaultValue = 0;
        int32_t value = 0;
        int32_t interpolation = 0;
        // Set by SetInteger when maximum - minimum < 20 (the panel offers a list).
        bool smallRange = false;
        // The generic panel shows the integer as a switcher with arrows (else by the value-control kind).
        bool showAsSwitcher = false;
    };
    struct EnumPart
    {
        // Item names: a table of static texts, else `names` (made by the first run-time names and kept
        // from then on, so a value bound to it stays valid; null until then, since nearly every
        // enumeration has a static table).
        const char* const* items = nullptr;
        std::unique_ptr<YStringList> names;
        int64_t extra = 0;
        int32_t count = 0;
        int32_t defaultIndex = 0;
        int32_t value = 0;
        // Stored by the item name (attribute key + "Enum") rather than by index.
        bool storeByName = false;
        // The generic panel shows the items as a selector (else as a switcher with arrows).
        bool showAsSelector = false;
        // What the generic panel shows for each item instead of its name; null for the names. Not owned:
        // it belongs to the DSP object and outlives every editor.
        const YList<YContent>* contents = nullptr;
    };
    struct BoolPart
    {
        bool defaultValue = false;
        bool value = false;
        bool extra = false;
        // The generic panel shows it as a switchable push button (else as a check box).
        bool pushButton = false;
        // The generic panel shows it as a caption switch of the framed group before it (when there is one).
        bool captionSwitch = false;
    };
    struct SwitchPart
    {
        // The DSP object's flag the panel's switch controls; may be null. Not owned.
        bool* state = nullptr;
        // The state of a fresh panel (a copy of the flag when it was set up).
        bool defaultState = false;
        // The generic panel starts the group at its top level again (not inside a horizontal group before).
        bool topLevel = false;
        // The image the generic panel shows at the group's right; null for none. Not owned.
        const YBitmap* icon = nullptr;
    };
    // Where the generic parameter panel places the description, one value per value-control kind
    // (0 sliders, 1 knobs, 2 buttons). Every value is a small count or share, so 16 bits hold it: every
    // description of every instance carries the part.
    struct LayoutPart
    {
        // Above 0: a new grid of that many parameter columns starts here (a switch panel: its own grid).
        int16_t columns[3] = {0, 0, 0};
        // Moves the description by that many places in the display order.
        int16_t orderOffset[3] = {0, 0, 0};
        // Parameter columns the row spans.
        int16_t span[3] = {1, 1, 1};
        // A switch panel's horizontal layout ratio (100 the normal share, 0 does not grow).
        int16_t ratio[3] = {100, 100, 100};
    };

    // Empty record: kind none, fresh flags, empty texts, no function, no preset manager.
    YPluginParameterDescriptor() = default;
    YPluginParameterDescriptor(const YPluginParameterDescriptor&) = delete;
    YPluginParameterDescriptor& operator=(const YPluginParameterDescriptor&) = delete;
    // Deletes the preset manager.
    ~YPluginParameterDescriptor();

    // --- Initialisers (each sets the kind and the name, identifier and help first) ----------------------

    // Number in minimum ... maximum; value and previous value become the default.
    void SetNumber(const YString& name, const YString& id, const YString& help, const YString& format,
                   YParameterTextCallback valueText, double minimum, double maximum, double defaultValue);
    // Integer in minimum ... maximum; the small-range flag is set when maximum - minimum < 20.
    void SetInteger(const YString& name, const YString& id, const YString& help, int32_t minimum,
                    int32_t maximum, int32_t defaultValue, const YString& format,
                    YParameterTextCallback valueText);
    // Enumeration of `count` static item names (not copied); default and current index = defaultIndex
    // (limited later by ClampValue); stored by name.
    void SetEnum(const YString& name, const YString& id, const YString& help, const char* const* items,
                 int32_t count, int32_t defaultIndex, YParameterTextCallback valueText, int64_t extra = 0);
    // Enumeration of run-time names (copied).
    void SetEnum(const YString& name, const YString& id, const YString& help, const YStringList& items,
                 int32_t defaultIndex, YParameterTextCallback valueText);
    // On/off: default and current state.
    void SetBool(const YString& name, const YString& id, const YString& help, bool state, bool extra = false);
    // Switch panel (note the order: help before id). `linked` sets the three link flags and no other;
    // the state pointer may be null (current state false); columns 1, 2, 2 and ratios 100. Deletes a
    // preset manager already held.
    void SetSwitch(const YString& name, const YString& help, bool linked, const YString& id, bool* state);
    // Text parameter with an initial text.
    void SetText(const YString& name, const YString& id, const YString& help, const YString& text);
    // Panel marker: starts a panel without a parameter (not stored, not offered to the host).
    void SetPanelMarker(const YString& name);

    // Copies the kind, name, identifier, value-text function and format text and the current value of
    // `source` (a switch panel copies the controlled flag when both have one); the hold count becomes 0.
    // Help, context, flags, range and defaults stay.
    void CopyFrom(const YPluginParameterDescriptor& source);
    // Copies every field of `source` but the preset manager (a working copy for value-text functions).
    void CopyDefinition(const YPluginParameterDescriptor& source);
    // Limits the value to its range: enumeration 0 ... count - 1, integer and number minimum ... maximum.
    // A number that is not a number (NaN) becomes the clamped default.
    void ClampValue();
    // Name of enumeration item `index`; empty outside 0 ... count - 1.
    YString GetItemName(int32_t index) const;
    // The run-time item names (SetEnum with a list), made empty when there are none yet; the list then
    // lives as long as the record.
    YStringList& MakeRunTimeItemNames();
    // The number's position of `value` between minimum and maximum; 0 for an empty range.
    double GetNumberFraction(double value) const;
    // The text of the current value: the value-text function, else a plain text by kind.
    YString GetValueText();
    // Hands a preset manager to the record, which owns it from then on (deletes the old one).
    void SetPresetManager(YPluginPresetGroup* manager);

    bool HasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    // Any thread: one atomic change of the flag's bits.
    void SetFlag(uint32_t flag, bool on) { flags.Set(flag, on); }

    YParameterFlags flags{DefaultFlags};
    Kind kind = Kind::None;
    // The number's values lie right after the flags, so that the audio path's reads of a number (the flags
    // for a running interpolation, then the value, the previous value or the interpolated one) mostly
    // touch one cache line of the record.
    NumberPart number;
    YString name;
    YString id;
    YString help;
    YString formatText;
    // Set by the owner for its value-text function; not owned.
    void* context = nullptr;
    YParameterTextCallback valueText = nullptr;
    // Host order of the parameter (the registry may sort by it).
    int32_t orderKey = 0;
    // While not 0, a number parameter set from a host position keeps its value.
    int32_t holdCount = 0;
    IntegerPart integer;
    EnumPart enumeration;
    BoolPart boolean;
    // A text parameter holds a folder path: the generic panel shows a folder field with its "select" button.
    bool textIsPath = false;
    SwitchPart panel;
    LayoutPart layout;
    // Raised by one by a value control of the panel while it applies a change the user made, lowered
    // afterwards (numbers and integers). Main thread.
    int32_t editCounter = 0;
    // Randomisation curve of a number (Curve).
    uint32_t curve = CurveLinear;
    // Preset manager of the panel.
    std::unique_ptr<YPluginPresetGroup> presetManager;
    // Value of a text parameter.
    YString textValue;
    // Called by the generic panel when the button of an action descriptor is clicked; null for none.
    YParameterActionCallback action = nullptr;
    // The controls the generic parameter panel made for the description while an editor shows it (null
    // otherwise; not owned): a switch panel's panel in the main panel, and in the advanced window. Whoever
    // looks for the description's control takes the first that is set. Main thread.
    void* control = nullptr;
    void* secondControl = nullptr;
    // A panel marker's tab (a YTabSet::Button) in the main panel while an editor shows it as a tab.
    void* tab = nullptr;
};

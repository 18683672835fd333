// YPluginArgumentCell: the tagged argument records of the DSP object's command entry and call-backs.
#pragma once

#include "core/YObject.h"

#include <cstdint>

// The commands of a DSP object's entry; the numbers are what travels through the entry.
enum class YPluginCommand : int32_t
{
    SetHostCallback = 0,
    Close = 1, // the object deletes itself
    GetDescription = 2,
    Initialize = 3,
    ParameterChanged = 4,
    AttachEditor = 5,
    DetachEditor = 6,
    ActualisePresetCaptions = 7,
    GetObject = 8, // the entry answers the object's address
    StoreParameters = 11,
    LoadParameters = 12,
    Hook13 = 13,
    Query14 = 14,
    Randomize = 15,
    Extension20 = 20,
    // Audio effect objects.
    Prepare = 100,
    Process = 101,
    Query102 = 102,
    GetLatencySamples = 103,
    AdvancePhase = 104,
    GetTailSamples = 105,
    ProcessUpdate = 106,
};

// The call-backs of a DSP object to its host; the numbers are what travels through the call-back.
enum class YPluginCallback : int32_t
{
    Command = 0,
    Modulation = 1,    // from the modulation bases
    StatesChanged = 2, // after a group load and when the modulation bases changed their state
    ParameterChanged = 3,
    Handler4 = 4,
    Handler5 = 5,
    Handler6 = 6,
    Handler7 = 7,
};

// One argument slot: 16 bytes, a 32-bit kind at byte 0 and a 64-bit value at byte 8. Kind 0 is empty,
// 1 a plain value (an integer, a pointer or the address of a double; the receiver never frees it), 2 an
// object owned by the cell (a YObject that the sender deletes after the call).
struct YPluginArgumentCell
{
    enum class Kind : uint32_t
    {
        Empty = 0,
        Value = 1,
        Owned = 2,
    };

    Kind kind = Kind::Empty;
    uint32_t padding = 0;
    int64_t value = 0;

    // The value as a pointer of a given type.
    template <typename T>
    T* GetPointer() const
    {
        return reinterpret_cast<T*>(static_cast<intptr_t>(value));
    }
    // The low 32 bits as a signed integer (indexes, channel and sample counts).
    int32_t GetInt32() const { return static_cast<int32_t>(value); }
};
static_assert(sizeof(YPluginArgumentCell) == 16, "argument cells are 16 bytes");

// The four slots every command and call-back carries. The sender builds them empty, sets what the command
// needs, and releases them after the call, also when the call throws (the destructor does it): the
// slots are walked from the last to the first, every owned non-null object is deleted, and the slot
// becomes empty. Not for the audio thread when a slot owns an object.
struct YPluginArguments
{
    static constexpr int SlotCount = 4;

    YPluginArgumentCell cells[SlotCount];

    YPluginArguments() = default;
    YPluginArguments(const YPluginArguments&) = delete;
    YPluginArguments& operator=(const YPluginArguments&) = delete;
    ~YPluginArguments() { Release(); }

    // Sets slot `index` to a plain value (kind 1).
    void SetValue(int index, int64_t value)
    {
        cells[index].kind = YPluginArgumentCell::Kind::Value;
        cells[index].value = value;
    }
    // Sets slot `index` to a borrowed pointer (kind 1).
    void SetPointer(int index, const void* pointer)
    {
        SetValue(index, static_cast<int64_t>(reinterpret_cast<intptr_t>(pointer)));
    }
    // Hands an object to slot `index` (kind 2); the arguments delete it at release.
    void SetOwned(int index, YObject* object)
    {
        cells[index].kind = YPluginArgumentCell::Kind::Owned;
        cells[index].value = static_cast<int64_t>(reinterpret_cast<intptr_t>(object));
    }
    // Deletes the owned objects, last slot first, and empties every slot.
    void Release()
    {
        for (int i = SlotCount - 1; i >= 0; --i)
        {
            YPluginArgumentCell& cell = cells[i];
            if (cell.kind == YPluginArgumentCell::Kind::Owned && cell.value != 0)
            {
                YObject* object = cell.GetPointer<YObject>();
                cell.kind = YPluginArgumentCell::Kind::Empty;
                cell.value = 0;
                delete object;
            }
            cell.kind = YPluginArgumentCell::Kind::Empty;
            cell.value = 0;
        }
    }
};

// The DSP object's command entry: (object handle, command, four argument slots) -> signed 64-bit result.
// An exported entry creates a new DSP object for a null handle, answers command 8 with the object's
// address and hands every other command to the object's Dispatch.
using YPluginEntry = int64_t (*)(int64_t handle, int32_t command, YPluginArgumentCell* arguments);

// The call-back from the DSP object to its host: (host context, command, four slots) -> 64-bit result.
using YPluginHostCallback = int64_t (*)(int64_t context, int32_t command, YPluginArgumentCell* arguments);

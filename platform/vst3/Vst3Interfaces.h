// Vst3Interfaces: the VST 3 interfaces (function tables in the published order) and their identifiers.
#pragma once

#include "platform/vst3/Vst3Types.h"

namespace Steinberg
{
// Every interface: pure virtual operations in table order, no data, no virtual destructor (objects are
// released, never deleted through an interface).
class FUnknown
{
public:
    // The bytes come out as eight zeros, then C0 00 00 00 00 00 00 46: the identifier COM gives
    // IUnknown.
    static constexpr Uid iid = Uid::FromWords(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
    // kResultOk and *obj set with a reference added, or kNoInterface and *obj null.
    virtual tresult queryInterface(const TUID iid, void** obj) = 0;
    // The new reference count.
    virtual uint32 addRef() = 0;
    // The new reference count; the object is deleted at 0.
    virtual uint32 release() = 0;

protected:
    // Protected, so deleting through an FUnknown pointer does not compile. Non-virtual, because a
    // virtual destructor would take table slots after release and shift the operations that
    // derived interfaces add.
    ~FUnknown() = default;
};

// The two operations take slots 3 and 4, after the three of FUnknown. IComponent and
// IEditController both derive from this class, so an object implementing both has two FUnknown
// bases, while one initialize override serves both tables.
class IPluginBase : public FUnknown
{
public:
    // Hides FUnknown::iid. An interface without its own identifier would inherit the base's, and
    // QueryInterfaceOf would then match it on the wrong request.
    static constexpr Uid iid = Uid::FromWords(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;

protected:
    ~IPluginBase() = default;
};

// Callers reach operations by slot: getFactoryInfo is 3 and createInstance is 6. A new operation
// therefore belongs in a derived interface, not here.
class IPluginFactory : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    // Both identifiers are typed as strings but carry 16 raw bytes, which can contain zeros.
    // Compare them with Uid::Matches, not as text.
    virtual tresult createInstance(FIDString cid, FIDString iid, void** obj) = 0;

protected:
    ~IPluginFactory() = default;
};

// Extends the table without moving its start: getClassInfo2 is slot 7, so a host that knows just
// IPluginFactory can use the same object. An implementation has to answer each identifier
// separately.
class IPluginFactory2 : public IPluginFactory
{
public:
    static constexpr Uid iid = Uid::FromWords(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
    static constexpr Uid iid = Uid::FromWords(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
    virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult setHostContext(FUnknown* context) = 0;

protected:
    ~IPluginFactory3() = default;
};

// Carries saved state to and from setState and getState. A call may move fewer bytes than asked,
// so look at the count it reports as well as at the result.
class IBStream : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    // `mode` is a plain int32 while SeekMode is a scoped enum, so callers cast:
    // int32(SeekMode::kIBSeekEnd) passes 2.
    virtual tresult seek(int64 pos, int32 mode, int64* result) = 0;
    virtual tresult tell(int64* pos) = 0;

protected:
    ~IBStream() = default;
};

// Needed because the view and its frame name each other: resizeView takes an IPlugView, and
// setFrame takes an IPlugFrame.
class IPlugView;

class IPlugFrame : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;

protected:
    ~IPlugFrame() = default;
};

class IPlugView : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
    virtual tresult isPlatformTypeSupported(FIDString type) = 0;
    // `type` says how to read `parent`. For kPlatformTypeX11EmbedWindowID the pointer's value is
    // itself the X11 window id, so it is converted to an integer and not dereferenced.
    virtual tresult attached(void* parent, FIDString type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* newSize) = 0;
    virtual tresult onFocus(TBool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    // A yes is kResultTrue, which is 0, so a bare `if (canResize())` would test for no. The same
    // goes for isPlatformTypeSupported.
    virtual tresult canResize() = 0;
    virtual tresult checkSizeConstraint(ViewRect* rect) = 0;

protected:
    ~IPlugView() = default;
};

namespace Linux
{
class IEventHandler : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
    virtual void onFDIsSet(int fd) = 0;

protected:
    ~IEventHandler() = default;
};

// The call has no argument, so an object registered for two timers cannot tell which one fired.
// Use one handler object per timer.
class ITimerHandler : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
    virtual void onTimer() = 0;

protected:
    ~ITimerHandler() = default;
};

// The host's event loop, lent to the plug-in. Unregistering names just the handler, without
// descriptor or interval, so keep the registered pointer and unregister it before the handler is
// destroyed.
class IRunLoop : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
    virtual tresult registerEventHandler(IEventHandler* handler, int fd) = 0;
    virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
    virtual tresult registerTimer(ITimerHandler* handler, uint64 milliseconds) = 0;
    virtual tresult unregisterTimer(ITimerHandler* handler) = 0;

protected:
    ~IRunLoop() = default;
};
} // namespace Linux

namespace Vst
{
class IAttributeList : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);
    virtual tresult setInt(const char* id, int64 value) = 0;
    virtual tresult getInt(const char* id, int64& value) = 0;
    virtual tresult setFloat(const char* id, double value) = 0;
    virtual tresult getFloat(const char* id, double& value) = 0;
    virtual tresult setString(const char* id, const char16* string) = 0;
    // The size is in bytes, not units: a String128 has room for 256 (128 units of 2 bytes).
    virtual tresult getString(const char* id, char16* string, uint32 sizeInBytes) = 0;
    virtual tresult setBinary(const char* id, const void* data, uint32 sizeInBytes) = 0;
    // Fills no caller buffer, unlike getString: it hands back a pointer and a size. The caller
    // does not own that memory and copies what it wants to keep.
    virtual tresult getBinary(const char* id, const void*& data, uint32& sizeInBytes) = 0;

protected:
    ~IAttributeList() = default;
};

class IMessage : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);
    virtual FIDString getMessageID() = 0;
    virtual void setMessageID(FIDString id) = 0;
    virtual IAttributeList* getAttributes() = 0;

protected:
    ~IMessage() = default;
};

// Links the processing part with its controller. They may live in different processes, so data
// travels inside an IMessage and not as pointers to shared objects.
class IConnectionPoint : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
    virtual tresult connect(IConnectionPoint* other) = 0;
    virtual tresult disconnect(IConnectionPoint* other) = 0;
    virtual tresult notify(IMessage* message) = 0;

protected:
    ~IConnectionPoint() = default;
};

// Continues the table of IPluginBase, so getControllerClassId is slot 5. Media type, direction and
// index together name a bus: audio input 0 and event input 0 are different buses.
class IComponent : public IPluginBase
{
public:
    static constexpr Uid iid = Uid::FromWords(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
    // The array parameter is really a pointer: the callee writes 16 bytes into the caller's
    // storage, and sizeof(classId) inside it gives 8.
    virtual tresult getControllerClassId(TUID classId) = 0;
    virtual tresult setIoMode(IoMode mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    // IEditController declares setState and getState with the same signatures. A class deriving
    // from both interfaces gets one override for both, and cannot tell which of the two was
    // called.
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;

protected:
    ~IComponent() = default;
};

// The changes of one parameter within one block. Offsets count samples from the start of the
// block, and values are normalized to 0..1.
class IParamValueQueue : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

protected:
    ~IParamValueQueue() = default;
};

// The index is a position in this list, not a ParamID. Ask the queue's getParameterId which
// parameter it describes.
class IParameterChanges : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    // `id` travels as an address. Taking it by value would still compile here but break calls
    // across the module boundary.
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;

protected:
    ~IParameterChanges() = default;
};

class IEventList : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& e) = 0;
    virtual tresult addEvent(Event& e) = 0;

protected:
    ~IEventList() = default;
};

// Defined beside the interfaces because it points to them. The change lists, event lists and
// context are optional in VST 3, so test these pointers for null before use.
struct ProcessData
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 numSamples;
    // Counts buses, not channels: the length of the `inputs` array. Channels are counted in
    // AudioBusBuffers::numChannels.
    int32 numInputs;
    int32 numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    IEventList* inputEvents;
    IEventList* outputEvents;
    ProcessContext* processContext;
};
// Five int32 take 20 bytes, and 4 bytes of padding align the first pointer at 24. Seven pointers
// end at 24 + 7 * 8 = 80, the last one starting at 72.
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, processContext) == 72);

// Arrangements and setupProcessing come while the component is inactive; then it is activated, and
// process runs block by block on the audio thread, where it must not wait for locks or files.
class IAudioProcessor : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
    virtual tresult setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                       int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    virtual tresult canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult setProcessing(TBool state) = 0;
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;

protected:
    ~IAudioProcessor() = default;
};

// beginEdit and endEdit bracket the performEdit calls of one user gesture, with the same id, so
// the host can treat them as one change.
class IComponentHandler : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    // `flags` is a set of bits: new latency and new values go out together as kLatencyChanged |
    // kParamValuesChanged = 8 | 4 = 12.
    virtual tresult restartComponent(int32 flags) = 0;

protected:
    ~IComponentHandler() = default;
};

// getParameterInfo takes a position below getParameterCount; the value operations take the ParamID
// found in that record. The two conversions between normalized and plain values have to undo each
// other.
class IEditController : public IPluginBase
{
public:
    static constexpr Uid iid = Uid::FromWords(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
    // Receives what IComponent::getState wrote, to bring the controller in step with the
    // processor. setState restores the controller's own data, whose format may differ.
    virtual tresult setComponentState(IBStream* state) = 0;
    virtual tresult setState(IBStream* state) = 0;
    virtual tresult getState(IBStream* state) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
    virtual tresult getParamValueByString(ParamID id, char16* string, ParamValue& valueNormalized) = 0;
    virtual ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(FIDString name) = 0;

protected:
    ~IEditController() = default;
};

// Derives from FUnknown, not from IEditController, so a host has to query for it and a controller
// class lists both as bases.
class IEditController2 : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
    virtual tresult setKnobMode(int32 mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;

protected:
    ~IEditController2() = default;
};

class IUnitInfo : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult getProgramInfo(ProgramListID listId, int32 programIndex, const char* attributeId,
                                   String128 attributeValue) = 0;
    virtual tresult hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                        String128 name) = 0;
    virtual UnitID getSelectedUnit() = 0;
    virtual tresult selectUnit(UnitID unitId) = 0;
    virtual tresult getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                 UnitID& unitId) = 0;
    // The first argument takes either kind of id. UnitID and ProgramListID are both int32, so the
    // compiler does not notice a mix-up.
    virtual tresult setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

protected:
    ~IUnitInfo() = default;
};

// Controller numbers run past the 128 control changes up to kPitchBend (129). `id` has a meaning
// only when the result is kResultTrue.
class IMidiMapping : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
    virtual tresult getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                CtrlNumber midiControllerNumber, ParamID& id) = 0;

protected:
    ~IMidiMapping() = default;
};

class IHostApplication : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
    virtual tresult getName(String128 name) = 0;
    // The identifiers are not const here, while each interface's `iid` is, so a caller passes a
    // copy of its bytes or casts.
    virtual tresult createInstance(TUID cid, TUID iid, void** obj) = 0;

protected:
    ~IHostApplication() = default;
};

class IProcessContextRequirements : public FUnknown
{
public:
    static constexpr Uid iid = Uid::FromWords(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
    virtual uint32 getProcessContextRequirements() = 0;

protected:
    ~IProcessContextRequirements() = default;
};
} // namespace Vst

// Answers an interface of `object` when `iid` names it: the pointer in *obj with a reference added.
template <typename TInterface, typename TObject>
bool QueryInterfaceOf(TObject* object, const TUID iid, void** obj)
{
    // On a mismatch *obj stays untouched, so calls for several interfaces can be chained; the
    // caller sets *obj to null once none has matched.
    if (!TInterface::iid.Matches(iid))
        return false;
    // With several bases this conversion can move the pointer to the part that holds TInterface's
    // table. Storing `object` itself in the void* would lose that shift and make the caller use
    // the wrong table.
    TInterface* result = object;
    // Taken before the pointer is handed out, because the caller owns one reference and will
    // release it.
    result->addRef();
    *obj = result;
    return true;
}
} // namespace Steinberg

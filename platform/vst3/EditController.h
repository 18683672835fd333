// ComponentBase, EditController and EditControllerEx1: the bases of a VST 3 edit controller: host
// context, connection, parameter container, units and the answers of a controller with nothing to add.
#pragma once

#include "platform/vst3/FObject.h"
#include "platform/vst3/VstParameters.h"

#include <vector>

namespace Steinberg::Vst
{
// The plug-in base: keeps the host context (with a reference) from initialize to terminate, and a peer
// connection.
class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint
{
public:
    ComponentBase() = default;
    ~ComponentBase() override;

    // kResultFalse when already initialised; else keeps the context (may be null) and answers kResultOk.
    tresult initialize(FUnknown* context) override;
    // Releases the host context and the peer; kResultOk.
    tresult terminate() override;

    tresult connect(IConnectionPoint* other) override;
    tresult disconnect(IConnectionPoint* other) override;
    tresult notify(IMessage*) override { return kResultFalse; }

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FIDString isA() const override { return "ComponentBase"; }
    bool isTypeOf(FIDString name, bool askBaseClass = true) const override;

    FUnknown* getHostContext() const { return hostContext; }

protected:
    FUnknown* hostContext = nullptr;
    IConnectionPoint* peerConnection = nullptr;
};

// The edit controller: parameters from the container, a component handler, no view, no state.
class EditController : public ComponentBase, public IEditController, public IEditController2
{
public:
    EditController() = default;

    tresult initialize(FUnknown* context) override { return ComponentBase::initialize(context); }
    tresult terminate() override;

    tresult setComponentState(IBStream*) override { return kNotImplemented; }
    tresult setState(IBStream*) override { return kNotImplemented; }
    tresult getState(IBStream*) override { return kNotImplemented; }
    int32 getParameterCount() override { return parameters.getParameterCount(); }
    // kResultFalse for an index outside the container.
    tresult getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
    tresult getParamValueByString(ParamID id, char16* string, ParamValue& valueNormalized) override;
    // The value unchanged for an unknown id.
    ParamValue normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    // 0 for an unknown id.
    ParamValue getParamNormalized(ParamID id) override;
    // Sets the cached value; kResultFalse for an unknown id.
    tresult setParamNormalized(ParamID id, ParamValue value) override;
    // Keeps the handler (no reference taken; the host keeps it alive while it is set).
    tresult setComponentHandler(IComponentHandler* handler) override;
    IPlugView* createView(FIDString) override { return nullptr; }

    // Knob modes 0 ... 2 are kept (kResultOk); help and about box are not offered (kResultFalse).
    tresult setKnobMode(int32 mode) override;
    tresult openHelp(TBool) override { return kResultFalse; }
    tresult openAboutBox(TBool) override { return kResultFalse; }

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FIDString isA() const override { return "EditController"; }
    bool isTypeOf(FIDString name, bool askBaseClass = true) const override;

    IComponentHandler* getComponentHandler() const { return componentHandler; }
    int32 getKnobMode() const { return knobMode; }

protected:
    ParameterContainer parameters;
    IComponentHandler* componentHandler = nullptr;
    int32 knobMode = 0;
};

// The edit controller with unit information: the units added (none until a derived controller adds them)
// and no program lists of its own; the root unit (0) is selected until the host selects another.
class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
    EditControllerEx1() = default;

    int32 getUnitCount() override { return int32(units.size()); }
    // kResultFalse for an index outside the units added.
    tresult getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 getProgramListCount() override { return 0; }
    tresult getProgramListInfo(int32, ProgramListInfo&) override { return kResultFalse; }
    tresult getProgramName(ProgramListID, int32, String128) override { return kResultFalse; }
    tresult getProgramInfo(ProgramListID, int32, const char*, String128) override { return kResultFalse; }
    tresult hasProgramPitchNames(ProgramListID, int32) override { return kResultFalse; }
    tresult getProgramPitchName(ProgramListID, int32, int16, String128) override { return kResultFalse; }
    UnitID getSelectedUnit() override { return selectedUnit; }
    tresult selectUnit(UnitID unitId) override;
    tresult getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&) override { return kResultFalse; }
    tresult setUnitProgramData(int32, int32, IBStream*) override { return kResultFalse; }

    tresult queryInterface(const TUID iid, void** obj) override;
    uint32 addRef() override { return FObject::addRef(); }
    uint32 release() override { return FObject::release(); }

    FIDString isA() const override { return "EditControllerEx1"; }
    bool isTypeOf(FIDString name, bool askBaseClass = true) const override;

    // Appends a unit (in the order hosts read them: a parent before its children).
    void addUnit(const UnitInfo& info) { units.push_back(info); }
    void removeAllUnits() { units.clear(); }

protected:
    UnitID selectedUnit = kRootUnitId;
    std::vector<UnitInfo> units;
};
} // namespace Steinberg::Vst

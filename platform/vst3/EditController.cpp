// ComponentBase, EditController and EditControllerEx1: context, parameters, units and interface look-up.
#include "platform/vst3/EditController.h"

#include <cstring>

namespace Steinberg::Vst
{
namespace
{
// A null `a` matches nothing; `b` goes to strcmp unchecked, so callers must pass a real string, as
// the class-name literals below are.
bool SameName(FIDString a, FIDString b)
{
    return a != nullptr && std::strcmp(a, b) == 0;
}
} // namespace

// Gives back the context reference if terminate was not called; terminate nulls the pointer, so
// the reference is never released twice.
ComponentBase::~ComponentBase()
{
    if (hostContext != nullptr)
        hostContext->release();
}

tresult ComponentBase::initialize(FUnknown* context)
{
    // Refusing while a context is held keeps that pointer, and the reference taken on it, from
    // being overwritten and lost.
    if (hostContext != nullptr)
        return kResultFalse;
    hostContext = context;
    if (hostContext != nullptr)
        hostContext->addRef();
    return kResultOk;
}

tresult ComponentBase::terminate()
{
    if (peerConnection != nullptr)
    {
        // The peer is told while the pointer is still set, so if it answers by calling disconnect
        // on this object, that call still finds its match; the pointer is cleared afterwards in
        // either case.
        peerConnection->disconnect(this);
        peerConnection = nullptr;
    }
    if (hostContext != nullptr)
    {
        hostContext->release();
        hostContext = nullptr;
    }
    return kResultOk;
}

tresult ComponentBase::connect(IConnectionPoint* other)
{
    if (other == nullptr)
        return kInvalidArgument;
    if (peerConnection != nullptr)
        return kResultFalse;
    // No reference is taken, so the peer must stay alive until disconnect or terminate drops the
    // pointer.
    peerConnection = other;
    return kResultOk;
}

tresult ComponentBase::disconnect(IConnectionPoint* other)
{
    // Only the peer now connected can end the connection; a null or different pointer leaves it in
    // place.
    if (other == nullptr || other != peerConnection)
        return kResultFalse;
    peerConnection = nullptr;
    return kResultOk;
}

tresult ComponentBase::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (QueryInterfaceOf<IPluginBase>(this, iid, obj) || QueryInterfaceOf<IConnectionPoint>(this, iid, obj))
        return kResultOk;
    // FObject ends the chain: it answers FUnknown, or else sets `*obj` to null and returns
    // kNoInterface.
    return FObject::queryInterface(iid, obj);
}

// With `askBaseClass` false only this class's own name counts; otherwise the question passes on to
// FObject.
bool ComponentBase::isTypeOf(FIDString name, bool askBaseClass) const
{
    return SameName(name, "ComponentBase") || (askBaseClass && FObject::isTypeOf(name, true));
}

tresult EditController::terminate()
{
    // The handler is merely forgotten, not released, because setComponentHandler took no
    // reference.
    componentHandler = nullptr;
    return ComponentBase::terminate();
}

tresult EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    Parameter* parameter = parameters.getParameterByIndex(paramIndex);
    if (parameter == nullptr)
        return kResultFalse;
    info = parameter->getInfo();
    return kResultOk;
}

tresult EditController::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string)
{
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr)
        return kResultFalse;
    // The text is made from the value passed in, so a host can ask for the display of a value the
    // parameter doesn't currently hold.
    parameter->toString(valueNormalized, string);
    return kResultOk;
}

tresult EditController::getParamValueByString(ParamID id, char16* string, ParamValue& valueNormalized)
{
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr || string == nullptr)
        return kResultFalse;
    // Text the parameter can't read gives kResultFalse, the same answer as an unknown id or a null
    // string.
    return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue EditController::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue EditController::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue EditController::getParamNormalized(ParamID id)
{
    Parameter* parameter = parameters.getParameter(id);
    return parameter != nullptr ? parameter->getNormalized() : 0.0;
}

tresult EditController::setParamNormalized(ParamID id, ParamValue value)
{
    Parameter* parameter = parameters.getParameter(id);
    if (parameter == nullptr)
        return kResultFalse;
    // Only the parameter object is updated; the component handler is not called from here.
    parameter->setNormalized(value);
    return kResultOk;
}

tresult EditController::setComponentHandler(IComponentHandler* handler)
{
    componentHandler = handler;
    return kResultOk;
}

tresult EditController::setKnobMode(int32 mode)
{
    if (mode < 0 || mode > 2)
        return kResultFalse;
    knobMode = mode;
    return kResultOk;
}

tresult EditController::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (QueryInterfaceOf<IEditController>(this, iid, obj) ||
        QueryInterfaceOf<IEditController2>(this, iid, obj))
        return kResultOk;
    return ComponentBase::queryInterface(iid, obj);
}

bool EditController::isTypeOf(FIDString name, bool askBaseClass) const
{
    return SameName(name, "EditController") || (askBaseClass && ComponentBase::isTypeOf(name, true));
}

tresult EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    // The sign is tested before the cast to an unsigned type. With three units, 0 to 2 pass and 3
    // is refused; with none, every index is refused.
    if (unitIndex < 0 || size_t(unitIndex) >= units.size())
        return kResultFalse;
    info = units[size_t(unitIndex)];
    return kResultOk;
}

tresult EditControllerEx1::selectUnit(UnitID unitId)
{
    // The id is stored as given, without a look-up in `units`, and getSelectedUnit hands it back.
    selectedUnit = unitId;
    return kResultOk;
}

tresult EditControllerEx1::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (QueryInterfaceOf<IUnitInfo>(this, iid, obj))
        return kResultOk;
    return EditController::queryInterface(iid, obj);
}

bool EditControllerEx1::isTypeOf(FIDString name, bool askBaseClass) const
{
    // Each level compares its own name and then asks its base: "ComponentBase" fails here and in
    // EditController and matches one level further down.
    return SameName(name, "EditControllerEx1") || (askBaseClass && EditController::isTypeOf(name, true));
}
} // namespace Steinberg::Vst

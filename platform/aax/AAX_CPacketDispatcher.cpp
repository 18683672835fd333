// AAX_CPacketDispatcher of the AAX kit.
#include "platform/aax/AAX_CPacketDispatcher.h"

// Stores two borrowed pointers, so both objects must outlive every Dispatch. Registrations are
// left alone; until both pointers are set, Dispatch posts nothing and the dirty flags wait.
void AAX_CPacketDispatcher::Initialize(AAX_IController* controller, const AAX_CParameterManager* parameters)
{
    mController = controller;
    mParameters = parameters;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex field)
{
    if (identifier == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    mRegistrations.push_back({identifier, field, true});
    return AAX_SUCCESS;
}

void AAX_CPacketDispatcher::SetDirty(AAX_CParamID identifier)
{
    if (identifier == nullptr)
        return;
    // No early exit: one identifier may be registered at several fields, and each registration
    // keeps its own flag.
    for (Registration& registration : mRegistrations)
    {
        if (registration.identifier == identifier)
            registration.dirty = true;
    }
}

AAX_Result AAX_CPacketDispatcher::Dispatch()
{
    AAX_Result result = AAX_SUCCESS;
    for (Registration& registration : mRegistrations)
    {
        const AAX_IParameter* parameter =
            mParameters == nullptr ? nullptr : mParameters->GetParameterByID(registration.identifier.c_str());
        if (!registration.dirty || parameter == nullptr || mController == nullptr)
            continue;
        uint8_t packet[4];
        parameter->GetPacket(packet);
        const AAX_Result posted = mController->PostPacket(registration.field, packet, sizeof packet);
        // A failed post stays dirty for the next Dispatch while the loop goes on: if only the
        // second of three posts fails, the other two become clean and its result is returned.
        if (posted == AAX_SUCCESS)
            registration.dirty = false;
        else if (result == AAX_SUCCESS)
            result = posted;
    }
    return result;
}

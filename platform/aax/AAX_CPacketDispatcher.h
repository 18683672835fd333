// AAX_CPacketDispatcher of the AAX kit: carries parameter values to the algorithm's data-in ports.
#pragma once

#include "platform/aax/AAX_CParameterManager.h"

#include <cstdint>
#include <string>
#include <vector>

// Parameters registered for a context field; a changed one (SetDirty) is posted to the host's controller
// as a 4-byte packet of its value (the single-value handler) by the next Dispatch. Main thread.
class AAX_CPacketDispatcher
{
public:
    void Initialize(AAX_IController* controller, const AAX_CParameterManager* parameters);
    // The single-value handler for `identifier` at context field `field`; the parameter is dirty at first.
    AAX_Result RegisterPacket(AAX_CParamID identifier, AAX_CFieldIndex field);
    void SetDirty(AAX_CParamID identifier);
    // Posts every dirty registered parameter, in registration order; the first failing post's result.
    AAX_Result Dispatch();

private:
    struct Registration
    {
        std::string identifier;
        AAX_CFieldIndex field;
        bool dirty;
    };
    AAX_IController* mController = nullptr;
    const AAX_CParameterManager* mParameters = nullptr;
    std::vector<Registration> mRegistrations;
};

// YQuandelAudioEffectPluginInterface: creation of the DSP object and forwarding of its commands.
#include "product/YQuandelAudioEffectPluginInterface.h"

#include "product/YQuandelAudioEffectPlugin.h"

int64_t YQuandelAudioEffectPluginInterface(int64_t handle, int32_t command, YPluginArgumentCell* arguments)
{
    YPlugin* object = reinterpret_cast<YPlugin*>(static_cast<intptr_t>(handle));
    // The object is made before the command is looked at, so a null handle creates one whatever
    // the command is.
    if (object == nullptr)
        object = new YQuandelAudioEffectPlugin();
    if (command == int32_t(YPluginCommand::GetObject))
        return reinterpret_cast<intptr_t>(object);
    // Command 1 deletes the object inside Dispatch, so nothing here may touch it after this call.
    return object->Dispatch(command, arguments);
}

YPluginIdentity YQuandelPluginIdentity()
{
    YPluginIdentity identity;
    identity.name = "YQuandel";
    identity.productName = "YQuandel";
    identity.presetFamilyName = "YQuandel";
    identity.makerName = "Vornaxis";
    identity.factory = &YQuandelAudioEffectPluginInterface;
    identity.editorWidth = 100;
    identity.editorHeight = 100;
    identity.versionText = "8.10";
    // One byte per part: 0x08 is 8 and 0x0A is 10, matching "8.10"; change both together.
    identity.versionNumber = 0x00080A00;
    return identity;
}

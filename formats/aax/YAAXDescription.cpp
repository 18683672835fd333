// The AAX effect description.
#include "formats/aax/YAAXDescription.h"

#include "core/YException.h"
#include "core/module/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YAdapterCreation.h"
#include "formats/YProductIdentity.h"
#include "formats/aax/YAAXGUI.h"
#include "formats/aax/YAAXMapping.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"
#include "platform/aax/AAX_ACF.h"

#include <cstdio>

namespace
{
using namespace YAAXMapping;

// Describes the plug-in to an AAX host. GetEffectDescriptions asks the collection for one effect
// descriptor, DescribeAAXEffect fills it, and only then is it added to the collection. The
// plug-in's buses and MIDI flags are read once from a short-lived plug-in object and shared by all
// components, which differ only in their stem formats and identifiers. The field numbers and the
// size of the private data block must agree with YAAXMapping.
constexpr uint32_t kCategories =
    AAX_ePlugInCategory_EQ | AAX_ePlugInCategory_Modulation | AAX_ePlugInCategory_Harmonic;

// The plug-in object dies on return, so the shape carries plain numbers and flags and nothing that
// points into it.
YAAXPluginShape ShapeOfNewPlugin()
{
    const std::unique_ptr<YEffectPluginFacade> plugin = CreateAdapterPlugin();
    // An empty shape would describe a plug-in without buses or MIDI, so a failed creation ends the
    // description instead.
    if (plugin == nullptr)
        YThrowFormatted("Error creating plugin.", 0);
    YAAXPluginShape shape;
    // At least 1, because DescribeAAXComponent divides by it. Two input buses of 2 channels give 4
    // input channels here and 4 / 2 = 2 buses again there.
    shape.channelsPerBus = std::max(plugin->GetChannelsPerBus(), 1);
    shape.inputChannels = plugin->GetInputBusCount() * shape.channelsPerBus;
    shape.outputChannels = plugin->GetOutputBusCount() * shape.channelsPerBus;
    shape.receivesMIDI = plugin->ReceivesMIDI();
    shape.sendsMIDI = plugin->SendsMIDI();
    return shape;
}
} // namespace

// The channel counts choose only the stem formats, and the index only the identifiers; side chain,
// auxiliary outputs and MIDI nodes follow the shape and are the same for each configuration.
void DescribeAAXComponent(AAX_IEffectDescriptor& effect, const YAAXPluginShape& shape, int32_t inputs,
                          int32_t outputs, int32_t index)
{
    AAX_IComponentDescriptor* component = effect.NewComponentDescriptor();
    if (component == nullptr)
        return;
    const int32_t inputBuses = shape.inputChannels / shape.channelsPerBus;
    const int32_t outputBuses = shape.outputChannels / shape.channelsPerBus;
    component->AddAudioIn(kFieldAudioIn);
    // The side chain feeds the second input bus. Field numbers are fixed constants, so leaving
    // this field or a MIDI node out renumbers no other.
    if (inputBuses >= 2)
        component->AddSideChainIn(kFieldSideChainIn);
    component->AddAudioOut(kFieldAudioOut);
    // The first output bus is the main output added above. Three output buses add "Output 02" and
    // "Output 03".
    for (int32_t bus = 2; bus <= outputBuses; ++bus)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Output %02d", int(bus));
        // Auxiliary stems have no field of their own.
        component->AddAuxOutputStem(0, AAX_eStemFormat_Stereo, name);
    }
    component->AddAudioBufferLength(kFieldBufferLength);
    component->AddDataInPort(kFieldBypassPort, 4, 1);
    // Eight bytes hold one 64-bit address: ResetFieldData stores the adapter's address only in a
    // block large enough for it.
    component->AddPrivateData(kFieldPrivateData, 8, 0);
    // The mask has all sixteen bits set, one for each MIDI channel.
    if (shape.receivesMIDI)
        component->AddMIDINode(kFieldMIDIIn, AAX_eMIDINodeType_LocalInput, "YQuandel", 0xFFFF);
    if (shape.sendsMIDI)
        component->AddMIDINode(kFieldMIDIOut, AAX_eMIDINodeType_LocalOutput, "YQuandel Out", 0xFFFF);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    if (properties != nullptr)
    {
        properties->AddProperty(AAX_eProperty_ManufacturerID, AAX_CPropertyValue(kManufacturerID));
        properties->AddProperty(AAX_eProperty_ProductID, AAX_CPropertyValue(kProductID));
        properties->AddProperty(AAX_eProperty_CanBypass, 1);
        properties->AddProperty(AAX_eProperty_InputStemFormat,
                                AAX_CPropertyValue(StemFormatForChannels(inputs)));
        properties->AddProperty(AAX_eProperty_OutputStemFormat,
                                AAX_CPropertyValue(StemFormatForChannels(outputs)));
        // The index keeps the identifiers of the components apart: 1 in 1 out adds 0, 2 in 2 out
        // adds 2, 8 in 8 out adds 35. Renumbering the configurations would give existing ones
        // other identifiers.
        properties->AddProperty(AAX_eProperty_PlugInID_Native,
                                AAX_CPropertyValue(kNativeIDBase + uint32_t(index)));
        properties->AddProperty(AAX_eProperty_PlugInID_AudioSuite,
                                AAX_CPropertyValue(kAudioSuiteIDBase + uint32_t(index)));
        properties->AddProperty(AAX_eProperty_UsesTransport, 1);
    }
    component->AddProcessProc_Native(&YAudioPluginAAXAdapter::YAAXProcessCallback, properties, nullptr,
                                     nullptr, nullptr);
    effect.AddComponent(component);
}

// The shape is read before the descriptor is touched, so a failing creation leaves it without
// names or components, and the caller does not reach AddEffect.
void DescribeAAXEffect(AAX_IEffectDescriptor& effect)
{
    // A temporary plug-in object tells the channel configuration and the MIDI flags; it is not counted.
    const YAAXPluginShape shape = ShapeOfNewPlugin();
    effect.AddName("YQuandel AAX (UI)");
    effect.AddName("YQuandel (UI)");
    effect.AddName("YQuandel");
    effect.AddCategory(kCategories);
    // The cast drops the function's type, so the compiler no longer checks that each procedure
    // matches the identifier it is registered under.
    effect.AddProcPtr(reinterpret_cast<void*>(&YAudioPluginAAXAdapter::Create),
                      kAAX_ProcPtrID_Create_EffectParameters);
    effect.AddProcPtr(reinterpret_cast<void*>(&YAAXGUI::Create), kAAX_ProcPtrID_Create_EffectGUI);
    // Nine components: three for 1 and 2 outputs, six for 3 to 8.
    for (const Configuration& configuration : DescribedConfigurations())
        DescribeAAXComponent(effect, shape, configuration.inputs, configuration.outputs, configuration.index);
}

AAX_Result AAX::GetEffectDescriptions(AAX_ICollection* collection)
{
    return YGuard("AAX::GetEffectDescriptions", AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      // Comes first because the description below creates a plug-in object.
                      YEnsureModuleInstance();
                      AAX_IEffectDescriptor* effect =
                          collection == nullptr ? nullptr : collection->NewDescriptor();
                      if (effect == nullptr)
                          return AAX_ERROR_NULL_OBJECT;
                      DescribeAAXEffect(*effect);
                      collection->AddEffect(YProductIdentity::kProductName, effect);
                      collection->SetManufacturerName(YProductIdentity::kMakerName);
                      collection->AddPackageName(YProductIdentity::kProductName);
                      collection->SetPackageVersion(uint32_t(YProductIdentity::kVersionNumber));
                      return AAX_SUCCESS;
                  });
}

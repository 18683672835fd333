// AAX_CEffectGUI of the AAX kit.
#include "platform/aax/AAX_CEffectGUI.h"

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effectParameters, AAX_IController* controller)
{
    mEffectParameters = effectParameters;
    mController = controller;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
    if (container == nullptr)
    {
        if (mViewContainer != nullptr)
            DeleteViewContainer();
        mViewContainer = nullptr;
        return AAX_SUCCESS;
    }
    if (mViewContainer != nullptr)
        DeleteViewContainer();
    mViewContainer = container;
    CreateViewContainer();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size) const
{
    if (size == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    *size = AAX_Point{};
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo(AAX_CParamID, bool, int32_t)
{
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::CreateViewContents()
{
}

void AAX_CEffectGUI::CreateViewContainer()
{
}

void AAX_CEffectGUI::DeleteViewContainer()
{
}

void* AAX_CEffectGUI::GetViewContainerPtr() const
{
    return mViewContainer == nullptr ? nullptr : mViewContainer->GetPtr();
}

int32_t AAX_CEffectGUI::GetViewContainerType() const
{
    return mViewContainer == nullptr ? int32_t(AAX_eViewContainer_Type_NULL) : mViewContainer->GetType();
}

// AAX_IEffectGUI and AAX_CEffectGUI of the AAX kit: an effect's GUI object and its view container.
#pragma once

#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/aax/AAX_IHost.h"

#include <cstdint>

// The host's view of a GUI object, in slot order. The host initialises it with the instance's
// parameters object, hands it a view container (null takes it away) and deletes it through the
// destructor.
class AAX_IEffectGUI
{
public:
    virtual AAX_Result Initialize(AAX_IEffectParameters* effectParameters, AAX_IController* controller) = 0;
    virtual AAX_Result SetViewContainer(AAX_IViewContainer* container) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* size) const = 0;
    virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
    virtual AAX_Result SetControlHighlightInfo(AAX_CParamID id, bool highlighted, int32_t color) = 0;
    virtual ~AAX_IEffectGUI() = default;
};

// The base of a GUI object: Initialize stores its partners and runs CreateViewContents; a container runs
// CreateViewContainer, taking it away runs DeleteViewContainer. Main thread.
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI() = default;
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;
    ~AAX_CEffectGUI() override = default;

    AAX_Result Initialize(AAX_IEffectParameters* effectParameters, AAX_IController* controller) override;
    AAX_Result SetViewContainer(AAX_IViewContainer* container) override;
    // Base: a zero size.
    AAX_Result GetViewSize(AAX_Point* size) const override;
    AAX_Result ParameterUpdated(AAX_CParamID id) override;
    AAX_Result SetControlHighlightInfo(AAX_CParamID id, bool highlighted, int32_t color) override;

protected:
    virtual void CreateViewContents();
    virtual void CreateViewContainer();
    virtual void DeleteViewContainer();

    AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
    AAX_IController* GetController() const { return mController; }
    AAX_IViewContainer* GetViewContainer() const { return mViewContainer; }
    // The container's native view; null without container.
    void* GetViewContainerPtr() const;
    // The container's type; AAX_eViewContainer_Type_NULL without container.
    int32_t GetViewContainerType() const;

private:
    AAX_IEffectParameters* mEffectParameters = nullptr;
    AAX_IController* mController = nullptr;
    AAX_IViewContainer* mViewContainer = nullptr;
};

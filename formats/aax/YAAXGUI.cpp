// YAAXGUI: the adapter link, the editor's open state and its size.
#include "formats/aax/YAAXGUI.h"

#include "core/YException.h"
#include "core/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"

AAX_IEffectGUI* YAAXGUI::Create()
{
    return YGuard("YAAXGUI::Create", static_cast<AAX_IEffectGUI*>(nullptr),
                  []() -> AAX_IEffectGUI*
                  {
                      YEnsureModuleInstance();
                      return new YAAXGUI();
                  });
}

YAAXGUI::~YAAXGUI()
{
    YGuard("YAAXGUI::~YAAXGUI",
           [&]
           {
               if (m_adapter == nullptr)
                   return;
               if (m_editorOpen)
                   m_adapter->GetPlugin().SetEditorOpen(false);
               m_adapter->SetGUI(nullptr);
               m_adapter = nullptr;
           });
}

void YAAXGUI::CreateViewContents()
{
    YGuard("YAAXGUI::CreateViewContents",
           [&]
           {
               if (m_adapter != nullptr)
                   return;
               auto* adapter = dynamic_cast<YAudioPluginAAXAdapter*>(GetEffectParameters());
               if (adapter == nullptr)
                   return;
               m_adapter = adapter;
               adapter->SetGUI(this);
           });
}

void YAAXGUI::CreateViewContainer()
{
    YGuard("YAAXGUI::CreateViewContainer",
           [&]
           {
               CreateViewContents();
               if (m_adapter == nullptr || GetViewContainerPtr() == nullptr ||
                   GetViewContainerType() != AAX_eViewContainer_Type_NSView ||
                   !m_adapter->GetPlugin().HasEditor())
                   return;
               m_adapter->GetPlugin().SetEditorOpen(true);
               m_editorOpen = true;
           });
}

void YAAXGUI::DeleteViewContainer()
{
    YGuard("YAAXGUI::DeleteViewContainer",
           [&]
           {
               if (m_adapter == nullptr || !m_editorOpen)
                   return;
               m_adapter->GetPlugin().SetEditorOpen(false);
               m_editorOpen = false;
           });
}

AAX_Result YAAXGUI::GetViewSize(AAX_Point* size) const
{
    return YGuard("YAAXGUI::GetViewSize", AAX_ERROR_NULL_OBJECT,
                  [&]
                  {
                      if (m_adapter == nullptr || size == nullptr)
                          return AAX_ERROR_NULL_OBJECT;
                      int32_t width = 0;
                      int32_t height = 0;
                      m_adapter->GetPlugin().GetEditorSize(width, height);
                      size->vert = float(height);
                      size->horz = float(width);
                      return AAX_SUCCESS;
                  });
}

void YAAXGUI::RequestViewSize(int32_t width, int32_t height)
{
    if (m_adapter == nullptr || GetViewContainer() == nullptr || !m_adapter->GetPlugin().HasEditor())
        return;
    AAX_Point size;
    size.vert = float(height);
    size.horz = float(width);
    GetViewContainer()->SetViewSize(size);
}

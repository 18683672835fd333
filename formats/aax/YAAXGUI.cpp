// YAAXGUI: the adapter link, the editor's life in the host's view and its size.
#include "formats/aax/YAAXGUI.h"

#include "core/YException.h"
#include "core/module/YModuleInstance.h"
#include "effectbase/YEffectPluginFacade.h"
#include "formats/YEditorEmbedding.h"
#include "formats/aax/YAudioPluginAAXAdapter.h"

// Ties the editor of one plug-in instance to the host's view. A new GUI has no adapter;
// CreateViewContents finds it, and from then on the editor is reached through Editor().
// CreateViewContainer makes the contents itself when needed and attaches the editor,
// DeleteViewContainer detaches it but keeps it, and the destructor destroys it. GUI and adapter
// hold plain pointers to each other, so whichever goes first must clear the other's.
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
               // The editor lives as long as its view: a later view of the instance builds a new one.
               YEditorEmbedding* editor = Editor();
               // The link is cut before Destroy, so that nothing the closing editor does comes
               // back here through the adapter. Editor() reads m_adapter, which is why the editor
               // was fetched first.
               m_adapter->SetGUI(nullptr);
               m_adapter = nullptr;
               if (editor != nullptr)
                   editor->Destroy();
           });
}

// Null means either no adapter or an adapter without an editor; GetViewSize tests m_adapter first
// to tell the two apart.
YEditorEmbedding* YAAXGUI::Editor() const
{
    return m_adapter == nullptr ? nullptr : m_adapter->GetEditor();
}

void YAAXGUI::CreateViewContents()
{
    YGuard("YAAXGUI::CreateViewContents",
           [&]
           {
               // CreateViewContainer calls this again, and the link must be made only once.
               if (m_adapter != nullptr)
                   return;
               // Null or an object of another class leaves the GUI unlinked, and a later call
               // tries again.
               auto* adapter = dynamic_cast<YAudioPluginAAXAdapter*>(GetEffectParameters());
               if (adapter == nullptr)
                   return;
               m_adapter = adapter;
               adapter->SetGUI(this);
               if (YEditorEmbedding* editor = Editor())
                   editor->Create();
           });
}

void YAAXGUI::CreateViewContainer()
{
    YGuard("YAAXGUI::CreateViewContainer",
           [&]
           {
               CreateViewContents();
               YEditorEmbedding* editor = Editor();
               // The container pointer goes to Attach as it is, so other container types are
               // refused. Create is asked again because its answer was not looked at when the
               // contents were made.
               if (editor == nullptr || GetViewContainerPtr() == nullptr ||
                   GetViewContainerType() != AAX_eViewContainer_Type_NSView || !editor->Create())
                   return;
               editor->Attach(GetViewContainerPtr());
           });
}

void YAAXGUI::DeleteViewContainer()
{
    YGuard("YAAXGUI::DeleteViewContainer",
           [&]
           {
               // The editor object stays, ready to be attached to the next container.
               if (YEditorEmbedding* editor = Editor(); editor != nullptr && editor->IsOpen())
                   editor->Detach();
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
                      if (YEditorEmbedding* editor = Editor())
                          editor->GetSize(width, height);
                      else
                          m_adapter->GetPlugin().GetEditorSize(width, height);
                      // The point is filled by name, height into vert and width into horz: an
                      // editor 800 wide and 600 high gives vert 600, horz 800.
                      size->vert = float(height);
                      size->horz = float(width);
                      return AAX_SUCCESS;
                  });
}

void YAAXGUI::RequestViewSize(int32_t width, int32_t height)
{
    // A request that comes too early is dropped, not kept for later.
    if (Editor() == nullptr || GetViewContainer() == nullptr)
        return;
    AAX_Point size;
    size.vert = float(height);
    size.horz = float(width);
    GetViewContainer()->SetViewSize(size);
}

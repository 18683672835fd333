// YFacadeEditorEmbedding: the host views' editor, over the plug-in facade's editor operations.
#include "formats/YFacadeEditorEmbedding.h"

#include "core/YException.h"
#include "core/sync/YERWLock.h"
#include "effectbase/YEffectPluginFacade.h"
#include "gui/controls/YControl.h"

// Passes a host view's editor requests on to the plug-in facade and remembers in m_open whether
// the last attach succeeded. The window itself stays with the facade, so sizes are asked from it
// on each call, with the facade's own editor size as the answer before a window exists.
YFacadeEditorEmbedding::YFacadeEditorEmbedding(YEffectPluginFacade& facade)
    : m_facade(facade)
{
}

bool YFacadeEditorEmbedding::Create()
{
    return m_facade.CreateEditor();
}

bool YFacadeEditorEmbedding::Attach(void* parent)
{
    // The flag takes the result, so a failed attach leaves the editor counted as closed and
    // Destroy then skips Detach.
    m_open = m_facade.AttachEditorWindow(reinterpret_cast<uintptr_t>(parent));
    return m_open;
}

void YFacadeEditorEmbedding::Detach()
{
    m_facade.SetEditorOpen(false);
    m_open = false;
}

bool YFacadeEditorEmbedding::IsOpen() const
{
    return m_open;
}

void YFacadeEditorEmbedding::Destroy()
{
    // Closing comes first, so that the facade is told the editor is closed while its window still
    // exists.
    if (m_open)
        Detach();
    m_facade.DestroyEditor();
}

void YFacadeEditorEmbedding::GetSize(int32_t& width, int32_t& height)
{
    YWindow* window = m_facade.GetEditorWindow();
    if (window == nullptr)
    {
        m_facade.GetEditorSize(width, height);
        return;
    }
    // The effective size is read under the window's lock, so both parts belong to the same layout.
    YControlLocker locker(window, YERWLock::ModeWrite);
    const YVector2DT<int> size = window->GetEffectiveSize();
    width = size.x;
    height = size.y;
}

void YFacadeEditorEmbedding::GetMinimumSize(int32_t& width, int32_t& height)
{
    YWindow* window = m_facade.GetEditorWindow();
    if (window == nullptr)
    {
        m_facade.GetEditorSize(width, height);
        return;
    }
    width = window->MinimalSize.x;
    height = window->MinimalSize.y;
}

void YFacadeEditorEmbedding::Resize(int32_t width, int32_t height)
{
    m_facade.ResizeEditor(width, height);
}

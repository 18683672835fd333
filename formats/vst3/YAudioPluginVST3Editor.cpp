// YAudioPluginVST3Adapter::YEditor: the view's interface, size rules and frame.
#include "formats/vst3/YAudioPluginVST3Editor.h"

#include "core/YException.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

YAudioPluginVST3Adapter::YEditor::YEditor(YAudioPluginVST3Adapter* adapter)
    : m_adapter(adapter)
{
}

YAudioPluginVST3Adapter::YEditor::~YEditor()
{
    if (m_adapter != nullptr)
        m_adapter->ForgetView(this);
}

YEditorEmbedding* YAudioPluginVST3Adapter::YEditor::Editor() const
{
    return m_adapter != nullptr ? m_adapter->m_editor.get() : nullptr;
}

tresult YAudioPluginVST3Adapter::YEditor::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknown::iid.Matches(iid) || IPlugView::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<IPlugView*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 YAudioPluginVST3Adapter::YEditor::release()
{
    const uint32 count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

tresult YAudioPluginVST3Adapter::YEditor::isPlatformTypeSupported(FIDString type)
{
    return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultOk
                                                                                    : kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::attached(void* parent, FIDString type)
{
    return YGuard("YAudioPluginVST3Adapter::YEditor::attached", kResultFalse,
                  [&]
                  {
                      YEditorEmbedding* editor = Editor();
                      if (editor == nullptr || !editor->Create())
                          return kResultFalse;
                      if (isPlatformTypeSupported(type) != kResultOk)
                          return kResultFalse;
                      return editor->Attach(parent) ? kResultOk : kResultFalse;
                  });
}

tresult YAudioPluginVST3Adapter::YEditor::removed()
{
    YGuard("YAudioPluginVST3Adapter::YEditor::removed",
           [&]
           {
               YEditorEmbedding* editor = Editor();
               if (editor != nullptr && editor->IsOpen())
                   editor->Detach();
           });
    return kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::getSize(ViewRect* size)
{
    if (size == nullptr)
        return kInvalidArgument;
    return YGuard("YAudioPluginVST3Adapter::YEditor::getSize", kResultFalse,
                  [&]
                  {
                      YEditorEmbedding* editor = Editor();
                      if (editor != nullptr && editor->Create())
                      {
                          int32_t width = 0;
                          int32_t height = 0;
                          editor->GetSize(width, height);
                          *size = ViewRect{0, 0, width > 4 ? width : 0, height > 4 ? height : 0};
                      }
                      return kResultOk;
                  });
}

tresult YAudioPluginVST3Adapter::YEditor::onSize(ViewRect* newSize)
{
    YGuard("YAudioPluginVST3Adapter::YEditor::onSize",
           [&]
           {
               YEditorEmbedding* editor = Editor();
               if (newSize != nullptr && editor != nullptr && editor->IsOpen())
                   editor->Resize(newSize->right - newSize->left, newSize->bottom - newSize->top);
           });
    return kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::setFrame(IPlugFrame* frame)
{
    if (m_adapter != nullptr)
        m_adapter->m_plugFrame = frame;
    return kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::checkSizeConstraint(ViewRect* rect)
{
    YEditorEmbedding* editor = Editor();
    if (rect == nullptr || editor == nullptr || !editor->IsOpen())
        return kResultFalse;
    int32_t width = 0;
    int32_t height = 0;
    editor->GetMinimumSize(width, height);
    rect->right = std::max(rect->right, rect->left + width);
    rect->bottom = std::max(rect->bottom, rect->top + height);
    return kResultOk;
}

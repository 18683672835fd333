// YAudioPluginVST3Adapter::YEditor: the view's interface, size rules and frame.
#include "formats/vst3/YAudioPluginVST3Editor.h"

#include "core/YException.h"
#include "effectbase/YEffectPluginFacade.h"

#include <algorithm>
#include <cstring>

using namespace Steinberg;

// Passes the host's view calls on to the editor that the adapter keeps, and ties that editor to
// the run loop of the host's frame. The frame comes in through setFrame and is stored in the
// adapter, so it has to be set before attached, which refuses to embed without it. From then on
// the timer and the display descriptor both end in PumpEditor. removed, a failed attach and the
// destructor undo the registrations through the shared LeaveRunLoop.
YAudioPluginVST3Adapter::YEditor::YEditor(YAudioPluginVST3Adapter* adapter)
    : m_adapter(adapter)
{
}

YAudioPluginVST3Adapter::YEditor::~YEditor()
{
    // The run loop holds plain pointers to this object as its handlers, so they have to be
    // withdrawn before the object is gone.
    LeaveRunLoop();
    if (m_adapter != nullptr)
        m_adapter->ForgetView(this);
}

YEditorEmbedding* YAudioPluginVST3Adapter::YEditor::Editor() const
{
    // Looked up anew at each use rather than kept, because the adapter pointer can be cleared
    // during the view's life. Callers have to test the result for null.
    return m_adapter != nullptr ? m_adapter->m_editor.get() : nullptr;
}

tresult YAudioPluginVST3Adapter::YEditor::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknown::iid.Matches(iid) || IPlugView::iid.Matches(iid))
    {
        // The reference belongs to the caller, who gives it back with release. The cast matters
        // because each base class has its own address inside the object, and a void pointer
        // carries no type to correct it later. FUnknown is answered through IPlugView, since three
        // bases would make a direct cast ambiguous.
        addRef();
        *obj = static_cast<IPlugView*>(this);
        return kResultOk;
    }
    if (Linux::ITimerHandler::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<Linux::ITimerHandler*>(this);
        return kResultOk;
    }
    if (Linux::IEventHandler::iid.Matches(iid))
    {
        addRef();
        *obj = static_cast<Linux::IEventHandler*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 YAudioPluginVST3Adapter::YEditor::release()
{
    // The count is kept in a local because no member may be read after the delete. Using the
    // result of the atomic decrement also means that just one caller sees 0.
    const uint32 count = --m_references;
    if (count == 0)
        delete this;
    return count;
}

tresult YAudioPluginVST3Adapter::YEditor::isPlatformTypeSupported(FIDString type)
{
    // Compares the text, not the pointers, and tests for null first because strcmp needs a real
    // string.
    return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultOk
                                                                                    : kResultFalse;
}

tresult YAudioPluginVST3Adapter::YEditor::attached(void* parent, FIDString type)
{
    return YGuard("YAudioPluginVST3Adapter::YEditor::attached", kResultFalse,
                  [&]
                  {
                      // Without the frame's run loop nothing could drive the editor: the host hears
                      // so before an editor tree is built.
                      if (isPlatformTypeSupported(type) != kResultOk || m_adapter->m_plugFrame == nullptr)
                          return kResultFalse;
                      // A successful query hands over a reference to the loop. Until it is stored
                      // in m_runLoop, each early return has to release it by hand.
                      void* loop = nullptr;
                      if (m_adapter->m_plugFrame->queryInterface(Linux::IRunLoop::iid.bytes, &loop) !=
                              kResultOk ||
                          loop == nullptr)
                          return kResultFalse;
                      YEditorEmbedding* editor = Editor();
                      if (editor == nullptr || !editor->Create())
                      {
                          static_cast<Linux::IRunLoop*>(loop)->release();
                          return kResultFalse;
                      }
                      // Lets go of a loop left from an earlier attach before the pointer is
                      // overwritten; otherwise its reference and registrations would be lost.
                      LeaveRunLoop();
                      m_runLoop = static_cast<Linux::IRunLoop*>(loop);
                      if (!editor->Attach(parent))
                      {
                          LeaveRunLoop();
                          return kResultFalse;
                      }
                      // Registered only after Attach succeeded, so no tick reaches an editor that
                      // failed to embed. With a negative descriptor the timer alone drives the
                      // editor.
                      m_runLoop->registerTimer(this, 25);
                      const int descriptor = m_adapter->GetPlugin().GetEditorDescriptor();
                      if (descriptor >= 0)
                          m_runLoop->registerEventHandler(this, descriptor);
                      return kResultOk;
                  });
}

void YAudioPluginVST3Adapter::YEditor::LeaveRunLoop()
{
    if (m_runLoop == nullptr)
        return;
    // The member is cleared before the calls out, so a nested or repeated call finds null and
    // returns. The local keeps the loop reachable until both handlers are withdrawn, and the
    // release comes last because it may end the loop's life.
    Linux::IRunLoop* loop = m_runLoop;
    m_runLoop = nullptr;
    loop->unregisterTimer(this);
    loop->unregisterEventHandler(this);
    loop->release();
}

void YAudioPluginVST3Adapter::YEditor::onTimer()
{
    YGuard("YAudioPluginVST3Adapter::YEditor::onTimer",
           [&]
           {
               if (m_adapter != nullptr)
                   m_adapter->GetPlugin().PumpEditor();
           });
}

void YAudioPluginVST3Adapter::YEditor::onFDIsSet(int)
{
    // The descriptor is ignored because this view registers just one, and its events need the same
    // pump as a tick.
    onTimer();
}

tresult YAudioPluginVST3Adapter::YEditor::removed()
{
    YGuard("YAudioPluginVST3Adapter::YEditor::removed",
           [&]
           {
               YEditorEmbedding* editor = Editor();
               // A view that was never opened skips Detach but still leaves the run loop.
               if (editor != nullptr && editor->IsOpen())
                   editor->Detach();
               LeaveRunLoop();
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
                      // Create is asked for here as well as in attached, so a host can learn the
                      // size before it embeds the view.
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
               // The host sends edges, the editor takes lengths: left 10 and right 410 give a
               // width of 400.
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
    // Only the right and bottom edges move, and only outwards. With a minimum width of 300, left
    // 10 and right 200 become 10 and 310, while a right edge of 500 stays.
    rect->right = std::max(rect->right, rect->left + width);
    rect->bottom = std::max(rect->bottom, rect->top + height);
    return kResultOk;
}

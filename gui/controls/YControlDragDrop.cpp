// YControl: drag and drop between controls of any window, and files dropped on a window from outside.
#include "core/YException.h"
#include "core/containers/YStringList.h"
#include "core/sync/YERWLock.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowsCore.h"

void YControl::StartDragDrop()
{
    YGuard("YControl::StartDragDrop",
           [&]
           {
               if (YGetWindowsCore() == nullptr)
                   return;
               YGetWindowsCore()->dragSource = this;
               // From now on the mouse goes by position to whatever is under it; the source keeps
               // LeftPressed.
               ClearCapturePath();
           });
}

void YControl::FinishDragDrop(YControlMessage* message)
{
    YGuard("YControl::FinishDragDrop",
           [&]
           {
               YControl* source = nullptr;
               if (YGetWindowsCore() != nullptr)
               {
                   source = YGetWindowsCore()->dragSource;
                   YGetWindowsCore()->dragSource = nullptr;
               }
               if (source != nullptr)
               {
                   const YVector2DT<int> point{message->x - WindowOrigin.x, message->y - WindowOrigin.y};
                   const bool accepted = Drop(source, point);
                   source->DragDropFinished(this, point, accepted);
                   source->Flags.Clear(LeftPressed);
                   source->ReleaseMouse();
               }
               Flags.Clear(LeftPressed);
               ReleaseMouse();
           });
}

bool YControl::CanDropFiles()
{
    // Every flush refuses files, this window's own included.
    if (YGetWindowsCore() != nullptr && YGetWindowsCore()->flushingWindow != nullptr)
        return false;
    YControlLocker locker(this, YERWLock::ModeRead);
    return GetBlockingModalWindow() == nullptr;
}

bool YControl::DropFiles(const YStringList& names)
{
    if (!CanDropFiles())
        return false;
    const YVector2DT<int> point = GetMousePositionInWindow();
    for (YControl* target = FindControlAt(point); target != nullptr; target = target->Parent)
        if (target->Flags.Get(AcceptsFiles))
            return target->AcceptFiles(names);
    return false;
}

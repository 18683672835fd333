// YX11DragDrop: the receiving side of XDND (version 5): files dragged from other programs onto windows.
#pragma once

#include "platform/x11/YDisplaySeam.h"

#include <string>

struct _XDisplay;
union _XEvent;

// Marks windows as drop targets and turns a drop into one FilesDropped event carrying the
// "text/uri-list" bytes (empty when the source offered none or sent nothing). Every position is
// answered with "copy accepted" when the source offers the list; whether a control takes the files is
// decided above, and Finish tells the source. Part of YXlibDisplay; main thread.
class YX11DragDrop
{
public:
    // The largest list read from a source, in bytes.
    static constexpr long kMaxListBytes = 1 << 20;

    void Open(_XDisplay* display);
    // Announces XDND version 5 on the window, or takes the announcement back.
    void MakeAware(unsigned long window, bool aware);
    // 0: not an XDND event; 1: handled, nothing to report; 2: `out` holds a FilesDropped event, whose
    // source waits for Finish.
    int Handle(const _XEvent& event, YDisplayEvent& out);
    // Tells the source of the last drop on `window` whether the files were taken; nothing when no drop
    // on it waits for an answer.
    void Finish(unsigned long window, bool accepted);

private:
    // A client message of `type` to `source` about `target` (data l[1], l[2], l[4]); flushed.
    void Send(unsigned long source, unsigned long target, unsigned long type, long l1, long l2, long l4);
    void SendStatus(bool accept);
    // The running drag is over: `out` becomes its FilesDropped event with `bytes`, and its source waits
    // for Finish.
    void Dropped(YDisplayEvent& out, const std::string& bytes);
    void Reset();

    _XDisplay* m_display = nullptr;
    unsigned long m_aware = 0, m_enter = 0, m_position = 0, m_status = 0, m_leave = 0, m_drop = 0,
                  m_finished = 0, m_selection = 0, m_typeList = 0, m_copy = 0, m_uriList = 0, m_property = 0;
    // The running drag: source and target windows, whether the list is offered, the last root point.
    unsigned long m_source = 0;
    unsigned long m_target = 0;
    bool m_offered = false;
    bool m_waiting = false;
    int m_rootX = 0;
    int m_rootY = 0;
    // The drop whose source waits for Finish: its source and target windows (0 when none).
    unsigned long m_finishSource = 0;
    unsigned long m_finishTarget = 0;
};

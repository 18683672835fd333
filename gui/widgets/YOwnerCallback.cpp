// YOwnerCallback: calling the owner and releasing the owned arguments.
#include "gui/widgets/YOwnerCallback.h"

namespace
{
// Releases the owned objects of four slots when the call is over, however it ends.
class SlotRelease
{
public:
    explicit SlotRelease(YTagBase* slots)
        : m_slots(slots)
    {
    }
    SlotRelease(const SlotRelease&) = delete;
    SlotRelease& operator=(const SlotRelease&) = delete;
    ~SlotRelease()
    {
        for (int i = 0; i < 4; ++i)
            if (m_slots[i].GetKind() == YTagBase::KindOwned)
                m_slots[i].Release();
    }

private:
    YTagBase* m_slots;
};

// Four plain zeros, the first holding `argument`.
void CallWithValue(const YOwnerCallback& panel, int32_t code, int64_t argument)
{
    YTagBase slots[4];
    for (YTagBase& slot : slots)
        slot.SetValue(0);
    slots[0].SetValue(argument);
    panel.Call(code, slots);
}
} // namespace

void YOwnerCallback::Call(int32_t code, YTagBase* arguments) const
{
    YTagBase zeros[4];
    if (arguments == nullptr)
    {
        for (YTagBase& slot : zeros)
            slot.SetValue(0);
        arguments = zeros;
    }
    SlotRelease release(arguments);
    if (function != nullptr)
        function(context, code, arguments);
}

void YOwnerCallback::NotifyBegin(YOwnerCallback& panel, int64_t argument)
{
    panel.state = 1;
    CallWithValue(panel, CodeBegin, argument);
}

void YOwnerCallback::NotifyEnd(YOwnerCallback& panel, int64_t argument)
{
    panel.state = 0;
    CallWithValue(panel, CodeEnd, argument);
}

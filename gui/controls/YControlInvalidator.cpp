// YControlInvalidator: how code off the main thread asks for a control's repaint.
#include "gui/controls/YControlInvalidator.h"

#include "core/YException.h"
#include "gui/controls/YControl.h"
#include "gui/controls/YWindowsCore.h"

// Folds the repaint requests made between two Process calls into one invalidation of the full
// control. SetControl adds the object to the core's list once, and the destructor takes it off.
YControlInvalidator::YControlInvalidator(YControl* control)
{
    SetControl(control);
}

YControlInvalidator::~YControlInvalidator()
{
    if (m_registered && YGetWindowsCore() != nullptr)
        YGetWindowsCore()->RemoveInvalidator(this);
}

void YControlInvalidator::SetControl(YControl* control)
{
    if (!m_registered && control != nullptr)
    {
        m_registered = true;
        if (YGetWindowsCore() != nullptr)
            YGetWindowsCore()->AddInvalidator(this);
    }
    // Null unbinds but leaves the registration in place.
    m_control = control;
}

void YControlInvalidator::Process()
{
    YGuard("YControlInvalidator::Process",
           [&]
           {
               // The null test comes first, so a request made while unbound stays pending until a
               // control is set.
               if (m_control == nullptr || !m_all.exchange(false, std::memory_order_acq_rel))
                   return;
               const YVector2DT<int> size = m_control->GetEffectiveSize();
               // A 200 by 100 control gives {0, 0, 199, 99}.
               m_control->InvalidateRect({0, 0, size.x - 1, size.y - 1});
           });
}

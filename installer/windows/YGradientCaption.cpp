// YSetGradientCaption: the dark caption panel the installer's windows show in place of their own caption.
#include "installer/windows/YGradientCaption.h"

#include "core/sync/YERWLock.h"
#include "gui/layouts/YLayoutBands.h"
#include "gui/layouts/YLayoutSide.h"
#include "gui/widgets/YPanel.h"

void YSetGradientCaption(YControl& window, const YContent& content)
{
    YControlLocker locker(&window, YERWLock::ModeWrite);
    auto* top = new YLayoutTop(&window);
    auto* gradient = new YPanelGradientBlack(&window, YString("gradient"), content, true);
    gradient->SetFont(int32_t(YStdFont::Large3));
    top->AddControl(gradient);
    window.SetCaptionType(0);
    new YLayoutOccupyBorder(&window, 10, 10, 10, 10);
}

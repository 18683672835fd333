// YPresetManagerView: the base view that shows nothing, and the installed view.
#include "presets/YPresetManagerView.h"

namespace
{
// Keeps one process-wide view pointer and falls back to a static view whose methods do nothing, so
// callers of Get need no null check.
YPresetManagerView gBaseView;
YPresetManagerView* gView = nullptr;
} // namespace

YPresetProgress::~YPresetProgress() = default;

YPresetWindowBase::~YPresetWindowBase() = default;

YPresetManagerView::~YPresetManagerView() = default;

void YPresetManagerView::RecomputeLayout(YControl*)
{
}

void YPresetManagerView::ShowCaption(YPresetManagerCaptionButton*, const YString&, int32_t)
{
}

std::unique_ptr<YPresetProgress> YPresetManagerView::OpenProgress(YControl*, double, const YString&)
{
    // Callers must accept null and run without progress display.
    return nullptr;
}

YPresetManagerView& YPresetManagerView::Get()
{
    return gView != nullptr ? *gView : gBaseView;
}

YPresetManagerView* YPresetManagerView::Install(YPresetManagerView* view)
{
    // Passing the returned pointer back to Install restores the earlier state, including null for
    // the base view.
    YPresetManagerView* previous = gView;
    gView = view;
    return previous;
}

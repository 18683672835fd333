// YZoomer: a window of a real-valued range moved by a scroll bar and widened or narrowed by zoom buttons.
#pragma once

#include "gui/controls/YControl.h"

class YButton;
class YScrollBar;

// The window (position, page size) of minimum..maximum, kept inside the range and no narrower than the
// minimal page. The scroll bar works in 2^30 - 1 units of the range. After every change the window is
// written to the owner's targets; a notifying change posts OnChange and repaints the view. Main thread;
// operations take the window lock in write mode.
class YZoomer : public YControl
{
public:
    static constexpr int32_t kUnits = 1073741823;

    // The loader's form: children come with LoadXml.
    YZoomer(YControl* parent, const YString& id);
    // Orientation 1 horizontal, else vertical; buttons: bit 0 zoom in, 1 zoom out, 2 zoom default.
    YZoomer(YControl* parent, const YString& id, int32_t orientation, int32_t buttons, double minimum,
            double maximum, double minimalPageSize);

    void SetPosition(double position, bool notify);
    void SetPageSize(double pageSize, bool notify);
    void SetRange(double minimum, double maximum, double position, double pageSize, bool notify);
    void ZoomIn(bool notify);
    void ZoomOut(bool notify);
    void ZoomInAt(double x, bool notify);
    void ZoomOutAt(double x, bool notify);
    void ZoomToDefault(bool notify);
    // Moves the window one scroll-bar step back (direction below 0) or forward.
    void Step(int direction, bool notify);
    // Keeps the window inside the range and brings the scroll bar, the buttons and the targets in step.
    void Update(bool notify);

    void LoadXml(YXmlItem& item) override;
    void GenerateHelp(YXmlItem& item) override;
    bool HasOwnHelp() override { return true; }
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    YScrollBar* scrollBar = nullptr;
    YButton* zoomIn = nullptr;
    YButton* zoomOut = nullptr;
    YButton* zoomDefault = nullptr;
    double minimum = 0;
    double maximum = 1;
    double minimalPageSize = 0.1;
    double position = 0;
    double pageSize = 1;
    double* positionTarget = nullptr;
    double* endTarget = nullptr;
    YControl* view = nullptr;
    double zoomFactor = 0.8;
    double increaseFraction = 0.15;

private:
    void MakeScrollBar(int32_t orientation);
    void MakeButtons(int32_t buttons);
    YButton* AddZoomButton(const char* id, const char* icon, void (YZoomer::*click)(YOnClickParams*));
    void OnScrollBarChange(YOnNotifyParams* params);
    void OnZoomIn(YOnClickParams*) { ZoomIn(true); }
    void OnZoomOut(YOnClickParams*) { ZoomOut(true); }
    void OnZoomDefault(YOnClickParams*) { ZoomToDefault(true); }
};

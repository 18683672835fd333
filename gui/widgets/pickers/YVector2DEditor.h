// YVector2DEditor: a direction (a unit vector) shown as a line from a circle's centre to its rim.
#pragma once

#include "graphics/YVector2DT.h"
#include "gui/controls/YControl.h"
#include "values/YValueRef.h"

#include <cstdint>

// Edits a pair of doubles, its own or an outside one: pressing or dragging with the left button points
// the vector at the mouse (posted as OnChange). After SetVector and after the mouse the pair has length
// 1, unless it is (0, 0). With YUp the vector's y axis points up on screen. Created from XML as
// "vector2deditor" ("value" = "x,y" or "x;y"). Main thread; changes take the window's write lock.
class YVector2DEditor : public YControl
{
public:
    // The record says how the pair starts: a plain value is copied into the own pair, an outside pair
    // is bound; without a value the own pair starts at (0, 0). Not normalised here.
    YVector2DEditor(YControl* parent, const YString& id,
                    const YValueRef<YVector2DT<double>>& vector = YValueRef<YVector2DT<double>>());

    void SetYUp(bool up);
    bool IsYUp() const { return m_yUp; }
    // Binds an outside pair, stores a plain one (ignored when both coordinates differ by less than
    // 1e-20) or returns to the own pair; then normalises the pair in use and repaints. No event.
    void SetVector(const YValueRef<YVector2DT<double>>& record);
    YVector2DT<double> GetVector() const { return *Vector.variable; }

    void LoadXml(YXmlItem& item) override;
    YVector2DT<int> GetContentSize() override;
    void Paint(YDrawer& drawer) override;
    void GenerateHelp(YXmlItem& item) override;
    bool AcceptsFocus() override { return true; }
    int32_t ProcessMessage(YControlMessage* message) override;
    bool SaveState(YXmlItem& item) override;
    void LoadState(YXmlItem& item) override;

    YValueBinding<YVector2DT<double>> Vector;

private:
    // Points the vector from the content's centre at a point in window coordinates.
    void SetFromPoint(int32_t x, int32_t y);
    static void Normalise(YVector2DT<double>& v);

    bool m_yUp = false;
};

// YAreasGraphT: labelled, coloured ranges of x drawn as rectangles in rows over a graph editor.
#pragma once

#include "core/YStoreContext.h"
#include "core/sync/YLock.h"
#include "core/sync/YLocker.h"
#include "graphics/drawing/YDrawer.h"
#include "gui/graphs/YGraphWithRanges.h"
#include "text/xml/YXmlItem.h"
#include "values/YValueRef.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

// Areas over the x axis, each a range of TValue (a number value over a double, e.g. a log frequency)
// with a name, a colour, a row and a height in rows. Rows count upwards from the graph's bottom edge (from
// its top with FromTop); InvertRows reverses their order, MaximizeRows stretches the used rows over the
// graph height. The list is guarded by its own lock, which painting and storing take. Main thread.
template <typename TValue>
class YAreasGraphT : public YGraphWithRanges<YGraph>
{
public:
    struct Area
    {
        uint8_t state = 3; // shown when either low bit is set
        YString name{"Undefined"};
        double minimum = 2.0;
        double maximum = 2.0;
        YColor colour{255, 0, 0, 100};
        int32_t row = 0;
        int32_t height = 1;
        int32_t rowPosition = 0; // while painting
    };

    // The x range of the areas (and of the graph); y is 0..1.
    YAreasGraphT(double xMinimum, double xMaximum)
        : m_rangeMinimum(xMinimum)
        , m_rangeMaximum(xMaximum)
    {
        Name = YString("Areas");
    }

    void GetRange(double& x0, double& x1, double& y0, double& y1) override
    {
        x0 = m_rangeMinimum;
        x1 = m_rangeMaximum;
        y0 = 0.0;
        y1 = 1.0;
    }
    void OnResize(YGraphEditor* editor) override { UpdateMapping(editor); }

    // A new area with the defaults, appended; the caller fills it in.
    Area& AddArea()
    {
        YLocker locker(m_lock);
        m_areas.push_back(std::make_unique<Area>());
        return *m_areas.back();
    }
    int GetAreaCount() const { return int(m_areas.size()); }
    Area& GetArea(int index) { return *m_areas[index]; }
    void Clear()
    {
        YLocker locker(m_lock);
        m_areas.clear();
    }

    // Both directions on the "Areas" item: attributes "RowHeight", "FromTop", "InvertRows",
    // "MaximizeRows", "Alpha" (each written only when not its default), one "Item" per area. Loading
    // empties the list first and clamps every number.
    void Store(YStoreContext& context)
    {
        YLocker locker(m_lock);
        YXmlItem& item = *context.item;
        if (context.IsStoring())
        {
            if (RowHeight != 20)
                item.SetAttributeInt("RowHeight", RowHeight);
            if (FromTop)
                item.SetAttributeInt("FromTop", 1);
            if (InvertRows)
                item.SetAttributeInt("InvertRows", 1);
            if (MaximizeRows)
                item.SetAttributeInt("MaximizeRows", 1);
            if (std::fabs(Alpha - 0.5) >= 1e-20)
                item.SetAttribute("Alpha", Alpha);
            for (const std::unique_ptr<Area>& area : m_areas)
            {
                YXmlItem* sub = item.AddSubItem(YString("Item"));
                StoreValue(*sub->AddSubItem(YString("Min")), area->minimum, true);
                StoreValue(*sub->AddSubItem(YString("Max")), area->maximum, true);
                sub->SetAttribute("Color", area->colour.ToText());
                sub->SetAttributeInt("Enabled", area->state & 3);
                sub->SetAttributeInt("Row", area->row);
                sub->SetAttributeInt("Height", area->height);
                sub->SetAttribute("Name", area->name);
            }
            return;
        }
        RowHeight = std::clamp(int32_t(item.GetAttribute("RowHeight", "20").ToInteger()), 1, 1000);
        FromTop = item.GetAttribute("FromTop", "0").ToInteger() != 0;
        InvertRows = item.GetAttribute("InvertRows", "0").ToInteger() != 0;
        MaximizeRows = item.GetAttribute("MaximizeRows", "0").ToInteger() != 0;
        const double alpha = item.GetAttribute("Alpha", "0.5").ToDouble();
        Alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 0.5;
        m_areas.clear();
        for (int i = 0; i < item.GetSubItemCount(); ++i)
        {
            YXmlItem* sub = item.GetSubItemAt(i);
            if (!sub->GetName().EqualsNoCase("Item"))
                continue;
            auto area = std::make_unique<Area>();
            if (YXmlItem* min = sub->FindSubItem(YString("Min")))
                StoreValue(*min, area->minimum, false);
            if (YXmlItem* max = sub->FindSubItem(YString("Max")))
                StoreValue(*max, area->maximum, false);
            area->colour.FromText(sub->GetAttribute("Color", ""));
            area->state = uint8_t(std::clamp(int(sub->GetAttribute("Enabled", "1").ToInteger()), 0, 3));
            area->row = std::clamp(int32_t(sub->GetAttribute("Row", "0").ToInteger()), 0, 1000);
            area->height = std::clamp(int32_t(sub->GetAttribute("Height", "1").ToInteger()), 1, 1000);
            area->name = sub->GetAttribute("Name", "Undefined");
            m_areas.push_back(std::move(area));
        }
    }

    void Paint(YGraphEditor* editor, YDrawer& drawer) override
    {
        YLocker locker(m_lock);
        const YRectT<int>& g = editor->GetGraphRect();
        const YRectT<int> clip = drawer.GetClipRect();
        if (m_areas.empty() || clip.right < clip.left || clip.bottom < clip.top)
            return;
        double pitch = drawer.ScaleY(RowHeight);
        const int gap = drawer.ScaleY(0);
        int r0 = INT_MAX, r1 = INT_MIN;
        for (const std::unique_ptr<Area>& area : m_areas)
        {
            area->rowPosition = area->row;
            if ((area->state & 3) == 0)
                continue;
            r0 = std::min(r0, area->row);
            r1 = std::max(r1, area->row + area->height);
        }
        if (r0 == INT_MAX)
            return;
        for (const std::unique_ptr<Area>& area : m_areas)
        {
            if (InvertRows)
                area->rowPosition = r0 + r1 - area->height - area->row;
            if (MaximizeRows)
                area->rowPosition -= r0;
        }
        if (MaximizeRows && r1 > r0)
            pitch = (double(g.bottom - g.top + 1) - (r1 - r0 - 1) * gap) / (r1 - r0);
        YFont* font = drawer.GetFont(3);
        for (const std::unique_ptr<Area>& area : m_areas)
        {
            if ((area->state & 3) == 0)
                continue;
            const int x0 = int(std::lround(XToPixel(area->minimum)));
            const int x1 = int(std::lround(XToPixel(area->maximum)));
            const int a = int(std::floor(area->rowPosition * (gap + pitch) + 0.5));
            const int b = int(std::floor((area->rowPosition + area->height) * (gap + pitch) + 0.5));
            YRectT<int> r =
                FromTop ? YRectT<int>{std::min(x0, x1), g.top + a, std::max(x0, x1), g.top + b - 1}
                        : YRectT<int>{std::min(x0, x1), g.bottom - b + 1, std::max(x0, x1), g.bottom - a};
            YColor fill = area->colour;
            fill.alpha = uint8_t((area->colour.alpha + 1) * int(Alpha * 255) / 256);
            drawer.FillRectangle(r, fill, YColorOp::Alphablend);
            YColor outline = OutlineColour(area->colour);
            outline.alpha = uint8_t(Alpha * 255);
            drawer.Rectangle(r, outline, YColorOp::Alphablend);
            drawer.AlignedTextOut(font, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, area->name, 9,
                                  outline, YColorOp::Alphablend);
        }
    }

    // The area colour with its brightness moved by 180: down for a light colour, up for a dark one.
    static YColor OutlineColour(YColor c)
    {
        const int value = std::max({c.red, c.green, c.blue});
        const int d = value >= 128 ? -180 : 180;
        return YColor(uint8_t(std::clamp(c.red + d, 0, 255)), uint8_t(std::clamp(c.green + d, 0, 255)),
                      uint8_t(std::clamp(c.blue + d, 0, 255)), c.alpha);
    }

    int32_t RowHeight = 20;
    bool FromTop = false;
    bool InvertRows = false;
    bool MaximizeRows = false;
    double Alpha = 0.5;

private:
    // One bound number in the value's own storage form under the attribute "Value".
    void StoreValue(YXmlItem& item, double& number, bool storing)
    {
        TValue value(YValueRef<double>(&number), m_rangeMinimum, m_rangeMaximum);
        value.SetDefault(2.0);
        value.SetName(YString("Value"));
        if (storing)
            value.Store(item);
        else
            value.Restore(item);
    }

    YLock m_lock;
    std::vector<std::unique_ptr<Area>> m_areas;
    double m_rangeMinimum;
    double m_rangeMaximum;
};

// YDynamicsProcessorFollower: settings storage (the settings' attributes and the processor's curves) and
// the names of the modes.
#include "core/YStoreContext.h"
#include "dsp/dynamics/YDynamicsProcessorFollower.h"
#include "dsp/dynamics/detail/YDynamicsProcessorFollowerDetail.h"
#include "text/strings/YString.h"
#include "text/xml/YXmlItem.h"

#include <cmath>

using namespace YDynamicsProcessorFollowerDetail;

namespace
{
// Writes the follower's settings and its two drawn curves into XML items and reads them back by
// the context's direction. Store handles the settings record, StoreShapes the processor's curves,
// each called on its own. Modes travel as text: the name tables are indexed by the enum values, so
// their order must follow the enums, and changing a string makes items already stored with it load
// as the fallback mode.
const char* const ModeNames[Processor::ModeCount] = {"Slowest", "Slow",    "Medium", "Fast",
                                                     "Fastest", "Extreme", "Custom", "Custom (logarithmic)"};
const char* const ReleaseTimeModeNames[YDynamicsProcessorFollower::ReleaseTimeModeCount] = {
    "Manual", "Automatic", "Automatic fast", "Linear 1", "Linear 2", "Opto"};

// A linear search that returns the first match's index, so a hit can be cast straight to the enum.
int ParseName(const YString& text, const char* const* names, int count, int fallback)
{
    for (int i = 0; i < count; ++i)
    {
        if (!text.IsEmpty() && text.EqualsNoCase(YString(names[i])))
        {
            return i;
        }
    }
    return fallback;
}
} // namespace

// --- Mode names -----------------------------------------------------------------------------------------

Processor::Mode Processor::ParseMode(const YString& text)
{
    return Mode(ParseName(text, ModeNames, ModeCount, Fast));
}

YString Processor::GetModeName(int32_t mode)
{
    // The range check guards the table index. A mode of 9 is stored as empty text, which ParseMode
    // then reads back as Fast.
    return mode >= 0 && mode < ModeCount ? YString(ModeNames[mode]) : YString();
}

int32_t YDynamicsProcessorFollower::ParseMode(const YString& text)
{
    return Processor::ParseMode(text);
}

int32_t YDynamicsProcessorFollower::ParseReleaseTimeMode(const YString& text)
{
    return ParseName(text, ReleaseTimeModeNames, ReleaseTimeModeCount, Manual);
}

YString YDynamicsProcessorFollower::GetReleaseTimeModeName(int32_t mode)
{
    return mode >= 0 && mode < ReleaseTimeModeCount ? YString(ReleaseTimeModeNames[mode]) : YString();
}

// --- Storage --------------------------------------------------------------------------------------------

void Processor::StoreShapes(YStoreContext& context)
{
    struct Shape
    {
        const char* name;
        YEnvelope* shape;
    };
    // The entries point at this processor's own curves, so one loop serves both directions.
    for (const Shape& entry :
         {Shape{"CustomAttackShape", &CustomAttackShape}, Shape{"CustomReleaseShape", &CustomReleaseShape}})
    {
        YXmlItem* sub = nullptr;
        if (context.IsStoring())
        {
            sub = context.item->GetOrAddSubItem(entry.name);
            sub->RemoveAllSubItems(); // the points of an earlier store would be loaded too
        }
        else
        {
            sub = context.item->FindSubItem(entry.name);
        }
        if (sub != nullptr)
        {
            // The sub-context keeps the caller's direction, so the curve stores or loads as the
            // whole context does.
            YStoreContext shapeContext{context.direction, sub};
            entry.shape->Store(shapeContext);
        }
    }
}

void YDynamicsProcessorFollower::Store(YStoreContext& context)
{
    YXmlItem& item = *context.item;
    struct Number
    {
        const char* name;
        double* field;
    };
    // Pointers to the fields let the same table drive storing and loading, so a number added here
    // takes part in both.
    const Number numbers[] = {
        {"Attack", &Attack},       {"Release", &Release},     {"AutoReleaseSpeed", &AutoReleaseSpeed},
        {"Threshold", &Threshold}, {"RMSLength", &RMSLength}, {"PeakHold", &PeakHold}};
    if (context.IsStoring())
    {
        for (const Number& number : numbers)
        {
            item.SetAttribute(number.name, *number.field);
        }
        item.SetAttributeInt("TrueRMS", TrueRMS ? 1 : 0);
        if (TrueHold)
        {
            item.SetAttributeInt("TrueHold", 1);
        }
        else
        {
            // An "on" left by an earlier store into the same item must go, because loading takes a
            // present "1" as on.
            item.RemoveAttribute("TrueHold");
        }
        item.SetAttribute("ReleaseTimeMode", GetReleaseTimeModeName(ReleaseTimeMode));
        item.SetAttribute("AttackMode", Processor::GetModeName(AttackMode));
        item.SetAttribute("ReleaseMode", Processor::GetModeName(ReleaseMode));
        return;
    }
    for (const Number& number : numbers)
    {
        if (item.HasAttribute(number.name))
        {
            // GetAttribute without a name reads what HasAttribute has just found, so no other
            // lookup may come between the two.
            const double value = item.GetAttribute().ToDouble();
            // A refused value keeps the current one: "-0.5" for Release leaves 0.01 in a default
            // object. There is no upper bound.
            if (std::isfinite(value) && value >= 0.0)
            {
                *number.field = value;
            }
        }
    }
    if (item.HasAttribute("TrueRMS"))
    {
        TrueRMS = item.GetAttribute().ToInteger() != 0;
    }
    // The default "0" turns the hold off for an item without the attribute, whatever the field
    // held before, unlike TrueRMS above.
    TrueHold = item.GetAttribute("TrueHold", "0").ToInteger() != 0;
    if (item.HasAttribute("ReleaseTimeMode"))
    {
        ReleaseTimeMode = ParseReleaseTimeMode(item.GetAttribute());
    }
    if (item.HasAttribute("AttackMode"))
    {
        AttackMode = ParseMode(item.GetAttribute());
    }
    if (item.HasAttribute("ReleaseMode"))
    {
        ReleaseMode = ParseMode(item.GetAttribute());
    }
}

// YAudioPlugin::AutomationAdapter: defaults, sending to the host and randomisation.
#include "plugin/YAudioPluginAutomationAdapter.h"

#include "core/YException.h"
#include "core/YRandom.h"

#include <cmath>

// Supplies what a parameter adapter does when a derived class overrides nothing, and carries
// changes made inside the plug-in out to the host. The sending methods ask MaySend, turn a local
// index into a global one by adding firstIndex, and pass the value to the plug-in. Randomize works
// through the virtual value methods, so it acts on whatever a derived class stores. Registration
// ties the two objects together: the destructor uses m_registry to leave the list, while sending
// depends on plugin.
YString YJoinParameterNames(const YString& a, const YString& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    // One block, sized at once: identifiers of every parameter are joined at each instance's start.
    YString joined;
    joined.MakeUnique(a.GetLength() + 3 + b.GetLength() + 1);
    joined += a;
    joined += " - ";
    joined += b;
    return joined;
}

YAudioPlugin::AutomationAdapter::AutomationAdapter() = default;

YAudioPlugin::AutomationAdapter::~AutomationAdapter()
{
    // Tests m_registry and not plugin, because plugin may be set on an adapter that was never
    // listed.
    if (m_registry != nullptr)
        m_registry->RemoveAutomationAdapter(this);
}

void YAudioPlugin::AutomationAdapter::SetValue(int32_t, bool, double)
{
}

const void* YAudioPlugin::AutomationAdapter::GetValueSource(int32_t, int32_t& size)
{
    size = 0;
    return nullptr;
}

void YAudioPlugin::AutomationAdapter::SetValueIfChanged(int32_t local, bool noNotify, double value)
{
    // Doubles near 0.5 lie about 1e-16 apart, so any real difference there passes; the limit
    // matters only for values very close to 0. A NaN compares false and is not set.
    if (std::fabs(value - GetValue(local)) >= 1e-20)
        SetValue(local, noNotify, value);
}

double YAudioPlugin::AutomationAdapter::GetValue(int32_t)
{
    return 0.0;
}

YString YAudioPlugin::AutomationAdapter::GetName(int32_t)
{
    return YString();
}

YString YAudioPlugin::AutomationAdapter::GetShortName(int32_t local)
{
    // The call is virtual, so a class that overrides only GetName gets a matching short name.
    return GetName(local);
}

YString YAudioPlugin::AutomationAdapter::GetGroupName(int32_t)
{
    return identifier;
}

YString YAudioPlugin::AutomationAdapter::GetValueName(int32_t)
{
    return YString();
}

YString YAudioPlugin::AutomationAdapter::GetValueNameFrom01(int32_t, double)
{
    return YString();
}

double YAudioPlugin::AutomationAdapter::ParseValueName(int32_t, const YString& text)
{
    return text.ToDouble();
}

int32_t YAudioPlugin::AutomationAdapter::GetStepCount(int32_t)
{
    return 0;
}

bool YAudioPlugin::AutomationAdapter::HasNamedSteps(int32_t)
{
    return false;
}

YString YAudioPlugin::AutomationAdapter::GetUnitsName(int32_t)
{
    return YString();
}

bool YAudioPlugin::AutomationAdapter::IsInterpolated(int32_t)
{
    return false;
}

void YAudioPlugin::AutomationAdapter::SetInterpolating(int32_t, bool)
{
}

int32_t YAudioPlugin::AutomationAdapter::GetType(int32_t)
{
    return 1;
}

double YAudioPlugin::AutomationAdapter::GetDefaultValue(int32_t)
{
    return 0.5;
}

void YAudioPlugin::AutomationAdapter::AttachEditor()
{
}

void YAudioPlugin::AutomationAdapter::UpdateEditor()
{
}

bool YAudioPlugin::AutomationAdapter::CanRandomize()
{
    return true;
}

bool YAudioPlugin::AutomationAdapter::CanRandomizeParameter(int32_t)
{
    return true;
}

void YAudioPlugin::AutomationAdapter::Randomize(double amount)
{
    // An exception leaves the loop: parameters before the failing one keep their new values, later
    // ones stay as they were.
    YGuard("YAudioPlugin::AutomationAdapter::Randomize",
           [&]
           {
               if (!CanRandomize())
                   return;
               for (int32_t local = 0; local < count; ++local)
               {
                   // A skipped parameter uses up no draw, so it does not shift the values the
                   // others get.
                   if (!CanRandomizeParameter(local))
                       continue;
                   if (amount < 1.0)
                   {
                       double value = GetValue(local);
                       const double r = YRandomUnit();
                       // Maps the draw from 0 ... 1 to -amount ... +amount. With amount 0.2 and r
                       // = 0.75 the step is 0.25 * 2 * 0.2 = 0.1, so 0.5 becomes 0.6 and 0.95 is
                       // cut back to 1.
                       value += (r - 0.5) * 2.0 * amount;
                       if (value < 0.0)
                           value = 0.0;
                       if (value > 1.0)
                           value = 1.0;
                       SetValue(local, true, value);
                   }
                   else
                       SetValue(local, true, YRandomUnit());
               }
           });
}

bool YAudioPlugin::AutomationAdapter::MaySend() const
{
    // The null test must come first, as it protects the read of the counter. Being a count, holds
    // can nest: after two raises, one release still blocks sending.
    return plugin != nullptr && plugin->automationHoldCounter.load() <= 0;
}

void YAudioPlugin::AutomationAdapter::SendAutomation(int32_t local)
{
    YGuard("YAudioPlugin::AutomationAdapter::SendAutomation",
           [&]
           {
               if (!MaySend())
                   return;
               const int32_t global = firstIndex + local;
               // The value is read back through the plug-in by global index: with firstIndex 10,
               // local 2 asks for and sends parameter 12.
               plugin->SendAutomation(global, plugin->GetParameter(global));
           });
}

void YAudioPlugin::AutomationAdapter::SendAutomationValue(int32_t local, const double& value)
{
    YGuard("YAudioPlugin::AutomationAdapter::SendAutomationValue",
           [&]
           {
               if (MaySend())
                   plugin->SendAutomation(firstIndex + local, value);
           });
}

void YAudioPlugin::AutomationAdapter::SendAutomationValueWithChange(int32_t local, double value)
{
    YGuard("YAudioPlugin::AutomationAdapter::SendAutomationValueWithChange",
           [&]
           {
               if (!MaySend())
                   return;
               const int32_t global = firstIndex + local;
               // Stepping down from larger values and up from tiny ones keeps the first value
               // within 0 ... 1: 1 sends 0.9999999999 then 1, and 0 sends 1e-10 then 0. The true
               // value must go last, since it is the one the host keeps.
               plugin->SendAutomation(global, value > 1e-10 ? value - 1e-10 : value + 1e-10);
               plugin->SendAutomation(global, value);
           });
}

void YAudioPlugin::AutomationAdapter::SendAllAutomation()
{
    YGuard("YAudioPlugin::AutomationAdapter::SendAllAutomation",
           [&]
           {
               // The hold is tested once for the whole run, not again for each parameter.
               if (!MaySend())
                   return;
               for (int32_t local = 0; local < count; ++local)
               {
                   const int32_t global = firstIndex + local;
                   plugin->SendAutomation(global, plugin->GetParameter(global));
               }
           });
}

// Creation and menu commands of the concrete meter views.
#include "effectbase/meters/YMeterViewKinds.h"

#include "gui/menus/YMenu.h"
#include "gui/menus/YMenuItem.h"
#include "text/locale/YTranslationDictionary.h"

#include <cmath>

namespace
{
// Three colours with the given boundaries (two-colour mode off).
void SetThreeColors(YMeters::YMeterClassic& bar, double lower, double upper)
{
    bar.TwoColorMode = false;
    bar.ThreeColorMode = true;
    bar.LowerBoundary = lower;
    bar.UpperBoundary = upper;
}
} // namespace

void YAddMeterMenuItem(YMenu& menu, int id, const char* title, const char* help, bool inForce)
{
    menu.AddItem(new YMenuItem(YTranslate(YString(title)), YTranslate(YString(help)), inForce ? 100 : 99,
                               uint64_t(id)));
}

void YAddMeterMenuSeparator(YMenu& menu)
{
    menu.AddSeparator();
}

void YMeters::YViewWaveform::Create(const YString& shortName, const YString& longName)
{
    // The base must run first, as it makes the graph that the next line changes.
    YViewT::Create(shortName, longName);
    // This is the view's own default; Attach leaves it alone when it is passed draw mode 0.
    GetTimeGraph()->DrawMode = 33;
}

void YMeters::YViewCrest::Create(const YString& shortName, const YString& longName)
{
    YViewMT::Create(shortName, longName);
    // By the source's 40 dB Transform these are the places of -10 dB and -6 dB: (-10 + 40) x 0.025
    // = 0.75 and (-6 + 40) x 0.025 = 0.85.
    SetThreeColors(*GetMeter(), 0.75, 0.85);
    GetTimeGraph()->DrawMode = 17;
}

void YMeters::YViewCrest::AddMenuItems(YMenu& menu)
{
    // The source pointer is null before Create and after Forget, and the menu then stays empty.
    if (GetSource() == nullptr)
        return;
    const double length = GetSource()->GetRMSLength();
    const struct
    {
        const char* title;
        const char* help;
        double seconds;
    } windows[] = {{"1ms windows", "Extremely short RMS window", 0.001},
                   {"10ms windows", "Short RMS window", 0.01},
                   {"100ms windows", "Medium RMS window", 0.1},
                   {"1000ms windows", "Long RMS window", 1.0}};
    // Row k gets id 100 + k, so the table order must match the powers of ten in
    // ProcessMenuCommand. The tolerance is smaller than the spacing of doubles at these sizes, so
    // a row is marked only when the length equals its listed value exactly.
    for (int k = 0; k < 4; ++k)
        YAddMeterMenuItem(menu, YMeterFirstWindowCommand + k, windows[k].title, windows[k].help,
                          std::fabs(length - windows[k].seconds) < 1e-20);
    YAddMeterMenuSeparator(menu);
    YAddMeterMenuItem(menu, 110, "Loudness prefiltering",
                      "EBU standard prefiltering simulating human loudness perception",
                      GetSource()->IsPrefiltering());
}

bool YMeters::YViewCrest::ProcessMenuCommand(int id)
{
    if (!IsRegistered() || GetSource() == nullptr)
    {
        return false;
    }
    // Id 110 lies outside the window ids 100 to 109, so the two branches cannot compete for one
    // id.
    if (id == static_cast<int>(YMeterMenuCommand::Prefiltering))
    {
        GetSource()->SetPrefiltering(!GetSource()->IsPrefiltering());
        return true;
    }
    if (id >= YMeterFirstWindowCommand && id <= YMeterLastWindowCommand)
    {
        // Id 102, for example, gives 10^2 x 0.001 = 0.1 s, the third row of the menu.
        GetSource()->ApplyRMSLength(std::pow(10.0, id - YMeterFirstWindowCommand) * 0.001);
        return true;
    }
    return false;
}

void YMeters::YViewStereo::Create(const YString& shortName, const YString& longName)
{
    YViewMT::Create(shortName, longName);
    SetThreeColors(*GetMeter(), 0.5, 0.75);
}

void YMeters::YViewStereo::AddMenuItems(YMenu& menu)
{
    if (GetSource() != nullptr)
        YAddMeterMenuItem(menu, 110, "Loudness prefiltering",
                          "EBU standard prefiltering simulating human loudness perception",
                          GetSource()->IsPrefiltering());
}

bool YMeters::YViewStereo::ProcessMenuCommand(int id)
{
    if (!IsRegistered() || GetSource() == nullptr || id != static_cast<int>(YMeterMenuCommand::Prefiltering))
    {
        return false;
    }
    GetSource()->SetPrefiltering(!GetSource()->IsPrefiltering());
    return true;
}

void YMeters::YViewGainReduction::Create(const YString& shortName, const YString& longName)
{
    YViewMT::Create(shortName, longName);
    // Only the boundaries are set; unlike crest and stereo, the colour mode stays as the meter
    // type starts out.
    GetMeter()->LowerBoundary = 0.25;
    GetMeter()->UpperBoundary = 0.5;
    // A non-zero draw mode passed to Attach replaces this value.
    GetTimeGraph()->DrawMode = 17;
}

void YMeters::YViewExcess::Create(const YString& shortName, const YString& longName)
{
    YViewMT::Create(shortName, longName);
    GetMeter()->LowerBoundary = 0.25;
    GetMeter()->UpperBoundary = 0.5;
}

void YMeters::YViewRangedLevel::Create(const YString& shortName, const YString& longName)
{
    YViewMT::Create(shortName, longName);
    GetMeter()->ThreeColorMode = true;
    SetRange(-48.0, 48.0);
    // This has to follow SetRange, which has just put 48 / 96 = 0.5 here; the source's floor value
    // remains 0.5.
    GetMeter()->ZeroPosition = 0.0;
}

void YMeters::YViewRangedLevel::SetRange(double low, double high)
{
    // Written as a negated comparison, the test also rejects NaN along with equal or reversed
    // limits. The previous range then stays, and the division below never has a zero divisor.
    if (GetSource() == nullptr || !(high > low))
    {
        return;
    }
    GetSource()->RangeLow = low;
    GetSource()->RangeHigh = high;
    // The source's floor is the 0 dB line: the meter's Update takes its zero position from it and the
    // time graph fills towards it.
    const double zero = (0.0 - low) / (high - low);
    // For a range of -24 to 12 dB the place is 24 / 36, about 0.67. It is not clamped, so a range
    // without 0 dB gives a place outside 0 to 1.
    GetSource()->SetFloorValue(float(zero));
    GetMeter()->ZeroPosition = zero;
}

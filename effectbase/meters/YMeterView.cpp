// Registration, forwarding and activity of the meter views.
#include "effectbase/meters/YMeterView.h"

#include "gui/controls/YControlEvents.h"
#include "gui/menus/YMenu.h"

// A view makes its parts in Create, holds them through Adopt, and gives their ownership to YMeters
// in Register while raw pointers stay behind for later calls. The registered flag gates
// processing, visibility and the menu, whereas groups, description and shown state pass through as
// soon as a part exists. Forget ends the cycle, and another Create can start it again. A
// right-click on the bar runs BuildMenu, the derived view's AddMenuItems and then its
// ProcessMenuCommand.
YMeters::YView::YView() = default;

// Defined here because the header only forward-declares YMenu, and deleting it through unique_ptr
// needs the complete type.
YMeters::YView::~YView() = default;

void YMeters::YView::AddMenuItems(YMenu&)
{
}

YMenu* YMeters::YView::BuildMenu(YControl* owner)
{
    menu = std::make_unique<YMenu>(owner, YString("MeterMenu"));
    AddMenuItems(*menu);
    if (menu->GetItemCount() == 0)
        menu.reset();
    return menu.get();
}

void YMeters::YView::OnMeterRightClick(YOnClickParams*)
{
    YControl* owner = meter != nullptr ? meter->GetControl() : nullptr;
    if (!registered || BuildMenu(owner) == nullptr)
        return;
    // An id with all bits set counts as no choice; otherwise the id is the one AddMenuItems gave
    // the row.
    if (menu->ShowModal(owner) == 1 && menu->ChosenId != ~uint64_t(0))
        ProcessMenuCommand(int(menu->ChosenId));
}

void YMeters::YView::Adopt(std::unique_ptr<YSource> newSource, std::unique_ptr<YMeter> newMeter,
                           std::unique_ptr<YTimeGraph> newTimeGraph)
{
    // A view created again before registration drops what it made before; after registration the old
    // parts belong to YMeters.
    registered = false;
    ownedSource = std::move(newSource);
    ownedMeter = std::move(newMeter);
    ownedTimeGraph = std::move(newTimeGraph);
    // Moving a unique_ptr does not move its object, so these pointers stay valid after Register
    // passes the parts on.
    source = ownedSource.get();
    meter = ownedMeter.get();
    timeGraph = ownedTimeGraph.get();
}

const YString& YMeters::YView::TimeGraphName(const YString& shortName, const YString& longName)
{
    return longName.IsEmpty() ? shortName : longName;
}

void YMeters::YView::Register(YMeters& meters)
{
    // ownedSource is empty after the first Register, so a second call hands nothing over twice.
    if (source == nullptr || ownedSource == nullptr)
    {
        return;
    }
    meters.AddSource(std::move(ownedSource));
    if (ownedMeter != nullptr)
    {
        if (auto* bar = dynamic_cast<YMeterClassic*>(meter))
            bar->OnMeterRightClick.AddHandler(this, &YView::OnMeterRightClick);
        meters.AddMeter(std::move(ownedMeter));
    }
    if (ownedTimeGraph != nullptr)
    {
        meters.AddTimeGraph(std::move(ownedTimeGraph));
    }
    registered = true;
}

void YMeters::YView::Forget()
{
    registered = false;
    // After Register these are already empty; the resets delete only parts that were never handed
    // over.
    ownedSource.reset();
    ownedMeter.reset();
    ownedTimeGraph.reset();
    source = nullptr;
    meter = nullptr;
    timeGraph = nullptr;
}

void YMeters::YView::SetVisible(bool on)
{
    if (!registered)
    {
        return;
    }
    if (meter != nullptr)
    {
        meter->SetVisible(on);
    }
    if (timeGraph != nullptr)
    {
        timeGraph->SetVisible(on);
    }
}

void YMeters::YView::SetGroups(const YString& text)
{
    // There is no registered test here, which lets Attach name the groups before it registers the
    // view.
    if (meter != nullptr)
    {
        meter->SetGroups(text);
    }
    if (timeGraph != nullptr)
    {
        timeGraph->SetGroups(text);
    }
}

void YMeters::YView::SetDescription(const YString& text)
{
    if (meter != nullptr)
    {
        meter->SetDescription(text);
    }
    if (timeGraph != nullptr)
    {
        timeGraph->SetDescription(text);
    }
}

void YMeters::YView::SetShown(bool on)
{
    if (meter != nullptr)
    {
        meter->SetShown(on);
    }
    if (timeGraph != nullptr)
    {
        timeGraph->SetShown(on);
    }
}

bool YMeters::YView::IsActive() const
{
    if (meter != nullptr && meter->GetOwner() != nullptr && meter->GetOwner()->IsMeterActive(*meter))
    {
        return true;
    }
    return timeGraph != nullptr && timeGraph->GetOwner() != nullptr &&
           timeGraph->GetOwner()->IsTimeGraphActive(*timeGraph);
}

void YMeters::YView::ProcessChannel(int channel, const float* samples, int count)
{
    // A registered view has a source, since Register returns early without one and Forget clears
    // both.
    if (registered && IsActive())
    {
        source->ProcessChannel(channel, samples, count);
    }
}

void YMeters::YView::Process(const float* const* channels, int count, int channelCount)
{
    if (registered && IsActive())
    {
        source->Process(channels, count, channelCount);
    }
}

bool YMeters::YView::ProcessMenuCommand(int)
{
    return false;
}

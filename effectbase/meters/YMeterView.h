// YMeters::YView and its templates: a source bound to its meter and time graph, registered and fed.
#pragma once

#include "core/events/YEventTarget.h"
#include "effectbase/meters/YMeterBase.h"
#include "effectbase/meters/YMeterSource.h"
#include "effectbase/meters/YMeters.h"
#include "text/strings/YString.h"

#include <memory>

class YMenu;
struct YOnClickParams;

// A view binds one source to a meter and a time graph (either may be absent). Create makes them (the view
// owns them until Register hands them to YMeters, which then owns and deletes them); Forget drops the
// pointers once YMeters has deleted them. A view that is not registered ignores every call below except
// Create and Register.
//
// Threads: Create, Register, Forget and the setters on the main thread while processing is stopped or
// under the plug-in's locks; ProcessChannel and Process on the audio thread: an inactive view costs its
// activity tests and nothing else, an active one forwards to its source (no allocation, lock or throw).
class YMeters::YView : public YEventTarget
{
public:
    YView();
    ~YView() override;

    // Makes the source, the meter (named with the short name) and the time graph (named with the long name,
    // or the short one when that is empty).
    virtual void Create(const YString& shortName, const YString& longName) = 0;
    // Hands what the view made to the meters (AddSource, AddMeter, AddTimeGraph) and marks it registered.
    virtual void Register(YMeters& meters);
    // Clears the registered mark and the pointers.
    virtual void Forget();
    // The user's visibility of meter and time graph.
    virtual void SetVisible(bool visible);
    // Groups and description of meter and time graph.
    virtual void SetGroups(const YString& groups);
    virtual void SetDescription(const YString& description);
    // Whether meter and time graph are part of the current configuration.
    virtual void SetShown(bool shown);
    // Audio thread: while registered and active, the source's ProcessChannel.
    virtual void ProcessChannel(int channel, const float* samples, int count);
    // Audio thread: while registered and active, the source's Process.
    virtual void Process(const float* const* channels, int count, int channelCount);
    // Carries out a command of the view's pop-up menu; true when the view knows the id. None here.
    virtual bool ProcessMenuCommand(int id);
    // The entries of the view's pop-up menu (ids as ProcessMenuCommand takes them); none here.
    virtual void AddMenuItems(YMenu& menu);
    // A new pop-up menu filled by AddMenuItems (it replaces the previous one); null when it has no item.
    YMenu* BuildMenu(YControl* owner);
    // The meter's right-click: the menu opens at the mouse and its choice goes to ProcessMenuCommand.
    void OnMeterRightClick(YOnClickParams* params);
    YMenu* GetMenu() const { return menu.get(); }

    bool IsRegistered() const { return registered; }
    // Active: the meter is active, or the time graph is registered and active.
    bool IsActive() const;

    YSource* GetSourceBase() const { return source; }
    YMeter* GetMeterBase() const { return meter; }
    YTimeGraph* GetTimeGraphBase() const { return timeGraph; }

    YView(const YView&) = delete;
    YView& operator=(const YView&) = delete;

protected:
    // Takes the parts a Create made (any may be null) and forgets earlier ones.
    void Adopt(std::unique_ptr<YSource> newSource, std::unique_ptr<YMeter> newMeter,
               std::unique_ptr<YTimeGraph> newTimeGraph);
    // The long name, or the short one when the long one is empty.
    static const YString& TimeGraphName(const YString& shortName, const YString& longName);

    YSource* source = nullptr;
    YMeter* meter = nullptr;
    YTimeGraph* timeGraph = nullptr;

private:
    bool registered = false;
    std::unique_ptr<YMenu> menu;
    std::unique_ptr<YSource> ownedSource;
    std::unique_ptr<YMeter> ownedMeter;
    std::unique_ptr<YTimeGraph> ownedTimeGraph;
};

// A view with a source and a meter.
template <class TSource, class TMeter>
class YMeters::YViewM : public YView
{
public:
    void Create(const YString& shortName, const YString&) override
    {
        auto newSource = std::make_unique<TSource>();
        auto newMeter = std::make_unique<TMeter>(newSource.get(), shortName);
        Adopt(std::move(newSource), std::move(newMeter), nullptr);
    }

    TSource* GetSource() const { return static_cast<TSource*>(source); }
    TMeter* GetMeter() const { return static_cast<TMeter*>(meter); }
};

// A view with a source and a time graph.
template <class TSource, class TTimeGraph>
class YMeters::YViewT : public YView
{
public:
    void Create(const YString& shortName, const YString& longName) override
    {
        auto newSource = std::make_unique<TSource>();
        auto newGraph = std::make_unique<TTimeGraph>(newSource.get(), TimeGraphName(shortName, longName));
        Adopt(std::move(newSource), nullptr, std::move(newGraph));
    }

    TSource* GetSource() const { return static_cast<TSource*>(source); }
    TTimeGraph* GetTimeGraph() const { return static_cast<TTimeGraph*>(timeGraph); }
};

// A view with a source, a meter and a time graph.
template <class TSource, class TMeter, class TTimeGraph>
class YMeters::YViewMT : public YView
{
public:
    void Create(const YString& shortName, const YString& longName) override
    {
        auto newSource = std::make_unique<TSource>();
        auto newMeter = std::make_unique<TMeter>(newSource.get(), shortName);
        auto newGraph = std::make_unique<TTimeGraph>(newSource.get(), TimeGraphName(shortName, longName));
        Adopt(std::move(newSource), std::move(newMeter), std::move(newGraph));
    }

    TSource* GetSource() const { return static_cast<TSource*>(source); }
    TMeter* GetMeter() const { return static_cast<TMeter*>(meter); }
    TTimeGraph* GetTimeGraph() const { return static_cast<TTimeGraph*>(timeGraph); }
};

// Two views handled as one (the mid and side peaks): every operation reaches both, in order; the compound
// itself is never marked registered (its sub-views are).
template <class TFirst, class TSecond>
class YMeters::YViewCompound : public YView
{
public:
    TFirst First;
    TSecond Second;

    // Both sub-views with the same names.
    void Create(const YString& shortName, const YString& longName) override
    {
        Create(shortName, longName, shortName, longName);
    }
    // Each sub-view with its own names.
    void Create(const YString& firstShort, const YString& firstLong, const YString& secondShort,
                const YString& secondLong)
    {
        First.Create(firstShort, firstLong);
        Second.Create(secondShort, secondLong);
    }
    void Register(YMeters& meters) override
    {
        First.Register(meters);
        Second.Register(meters);
    }
    void Forget() override
    {
        First.Forget();
        Second.Forget();
    }
    void SetVisible(bool on) override
    {
        First.SetVisible(on);
        Second.SetVisible(on);
    }
    void SetGroups(const YString& text) override
    {
        First.SetGroups(text);
        Second.SetGroups(text);
    }
    void SetDescription(const YString& text) override
    {
        First.SetDescription(text);
        Second.SetDescription(text);
    }
    void SetShown(bool on) override
    {
        First.SetShown(on);
        Second.SetShown(on);
    }
    void ProcessChannel(int channel, const float* samples, int count) override
    {
        First.ProcessChannel(channel, samples, count);
        Second.ProcessChannel(channel, samples, count);
    }
    void Process(const float* const* channels, int count, int channelCount) override
    {
        First.Process(channels, count, channelCount);
        Second.Process(channels, count, channelCount);
    }
    void AddMenuItems(YMenu& menu) override
    {
        First.AddMenuItems(menu);
        Second.AddMenuItems(menu);
    }
    bool ProcessMenuCommand(int id) override
    {
        const bool first = First.ProcessMenuCommand(id);
        const bool second = Second.ProcessMenuCommand(id);
        return first || second;
    }
};

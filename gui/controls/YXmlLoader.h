// YControl::YXmlLoader: the registry that turns XML elements into controls, layouts and values.
#pragma once

#include "gui/controls/YControl.h"
#include "text/strings/YString.h"

#include <memory>
#include <mutex>
#include <vector>

class YValue;
class YXmlItem;

// One registry for the process, filled once on first use (thread-safe). Control and layout creators
// sit in 32 buckets, value creators in 8, each bucket sorted by name ignoring case and searched by
// bisection; the bucket of a name is its YString::GetHash masked to the bucket count. Every class the
// loader can build has one row in RegisterAll; a class built later adds its row there.
class YControl::YXmlLoader
{
public:
    // Builds what one element name stands for.
    class Creator
    {
    public:
        explicit Creator(const YString& name)
            : name(name)
        {
        }
        virtual ~Creator() = default;
        // Builds the element's object under `parent`.
        virtual void Create(YControl* parent, YXmlItem& item, bool addToLayout) = 0;
        YString name;
    };
    // Builds the value one "type" name stands for.
    class ValueCreator
    {
    public:
        explicit ValueCreator(const YString& name)
            : name(name)
        {
        }
        virtual ~ValueCreator() = default;
        // A new value read from the element; the caller owns it.
        virtual std::unique_ptr<YValue> Create(YXmlItem& item) = 0;
        YString name;
    };

    static constexpr int kControlBuckets = 32;
    static constexpr int kValueBuckets = 8;

    // The process registry.
    static YXmlLoader& Get();

    // Fills the registry once; later calls return at once.
    void RegisterAll();
    // The creator of the element's name, or null.
    Creator* Find(const YXmlItem& item);
    // A new value of the element's required "type" (YException when absent), or null for an unknown
    // type.
    std::unique_ptr<YValue> CreateValue(YXmlItem& item);
    // Inserts a creator at its sorted place.
    void AddCreator(std::unique_ptr<Creator> creator);
    void AddValueCreator(std::unique_ptr<ValueCreator> creator);
    // The hook of layers above this one: `fill` adds the rows of their classes to the process registry,
    // once, with its own rows (at once when they are already there). Any thread; a function given again
    // is not run again.
    using Registration = void (*)(YXmlLoader& loader);
    static void AddRegistration(Registration fill);
    // Reads a created control's element and, with addToLayout, puts it into the parent's current layout
    // (unless it became the parent's client control).
    static void LoadCreated(YControl* parent, YControl* control, YXmlItem& item, bool addToLayout);
    int GetCreatorCount() const { return m_creatorCount; }
    int GetValueCreatorCount() const { return m_valueCount; }

private:
    void Fill();

    std::vector<std::unique_ptr<Creator>> m_creators[kControlBuckets];
    int m_creatorCount = 0;
    std::vector<std::unique_ptr<ValueCreator>> m_values[kValueBuckets];
    int m_valueCount = 0;
    std::once_flag m_filled;
};

// YControl::YXmlLoader: the registry and the XML reading of YControl (its rows: gui/YXmlLoaderRows.cpp).
#include "gui/controls/YXmlLoader.h"

#include "graphics/YPlacementNames.h"
#include "gui/controls/YLayout.h"
#include "text/YControlVocabulary.h"
#include "text/xml/YXmlItem.h"
#include "values/YValue.h"

#include <algorithm>
#include <mutex>

namespace
{
using Loader = YControl::YXmlLoader;

// The mask keeps the low bits of the hash, so the bucket count must be a power of two: with 32
// buckets a hash of 71 gives 71 & 31 = 7. Search ignores case only inside one bucket, so two
// spellings of a name meet only when their hashes agree in these bits.
int BucketOf(const YString& name, int buckets)
{
    return int(name.GetHash() & uint32_t(buckets - 1));
}

// Places the creator before the first entry whose name is not smaller. An equal name therefore
// goes ahead of the older entry, and Search, which takes the first match, returns the newest one.
template <typename C>
void InsertSorted(std::vector<std::unique_ptr<C>>& bucket, std::unique_ptr<C> creator)
{
    auto at = std::find_if(bucket.begin(), bucket.end(),
                           [&](const std::unique_ptr<C>& entry)
                           { return YString::CompareNoCase(entry->name, creator->name) >= 0; });
    bucket.insert(at, std::move(creator));
}

// The bisection relies on the order InsertSorted keeps, so both must compare with CompareNoCase.
template <typename C>
C* Search(const std::vector<std::unique_ptr<C>>& bucket, const YString& name)
{
    auto at = std::lower_bound(bucket.begin(), bucket.end(), name,
                               [](const std::unique_ptr<C>& entry, const YString& n)
                               { return YString::CompareNoCase(entry->name, n) < 0; });
    // The bisection yields the first name not below the wanted one, which may be another name:
    // looking for "combo" among "button" and "edit" stops at "edit" and must give null.
    if (at == bucket.end() || YString::CompareNoCase((*at)->name, name) != 0)
        return nullptr;
    return at->get();
}

// Leaves `value` untouched and returns false when the attribute is missing. GetAttribute takes no
// name and reads the one HasAttribute has just found, so no other lookup may come between them.
bool ReadInteger(YXmlItem& item, const char* name, int64_t& value)
{
    if (!item.HasAttribute(YString(name)))
        return false;
    value = item.GetAttribute().ToInteger();
    return true;
}

// A missing attribute keeps the flag as it is. Only the lowest bit counts, so 3 sets the flag and
// 2 clears it, unlike "visible" or "enabled", where 2 means true.
void ReadFlag(YXmlItem& item, const char* name, YControl& control, int bit)
{
    int64_t value = 0;
    if (ReadInteger(item, name, value))
        control.Flags.Set(bit, (value & 1) != 0);
}
} // namespace

YControl::YXmlLoader& YControl::YXmlLoader::Get()
{
    static YXmlLoader loader;
    return loader;
}

void YControl::YXmlLoader::AddCreator(std::unique_ptr<Creator> creator)
{
    // The bucket is chosen before the move, because the name is read through the pointer that is
    // given away.
    auto& bucket = m_creators[BucketOf(creator->name, kControlBuckets)];
    InsertSorted(bucket, std::move(creator));
    ++m_creatorCount;
}

void YControl::YXmlLoader::AddValueCreator(std::unique_ptr<ValueCreator> creator)
{
    auto& bucket = m_values[BucketOf(creator->name, kValueBuckets)];
    InsertSorted(bucket, std::move(creator));
    ++m_valueCount;
}

void YControl::YXmlLoader::LoadCreated(YControl* parent, YControl* control, YXmlItem& item, bool addToLayout)
{
    // Reading comes first, since "clientlayout" in the element can make the control the parent's
    // client control, which the next test looks at.
    control->LoadXml(item);
    if (addToLayout && parent->ClientControl != control && !parent->Layouts.empty())
    {
        // The layout added last to the parent counts as its current one.
        YLayout* layout = parent->Layouts.back().get();
        layout->AddControl(control);
        layout->LoadControlXml(control, item);
    }
}

namespace
{
// The registrations of the layers above, and whether the registry's own rows are there.
struct Registrations
{
    // Guards both the function list and `filled`.
    std::mutex mutex;
    std::vector<Loader::Registration> functions;
    bool filled = false;
};

Registrations& GetRegistrations()
{
    // Being local, the object is built on first use, so a static initialiser in another source
    // file can register before anything else here has run.
    static Registrations registrations;
    return registrations;
}
} // namespace

void YControl::YXmlLoader::AddRegistration(Registration fill)
{
    Registrations& r = GetRegistrations();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (fill == nullptr || std::find(r.functions.begin(), r.functions.end(), fill) != r.functions.end())
        return;
    r.functions.push_back(fill);
    // After the filling nobody walks the list again, so a late function has to run here. It runs
    // with the mutex held and must not call AddRegistration itself.
    if (r.filled)
        fill(Get());
}

void YControl::YXmlLoader::RegisterAll()
{
    // Other threads wait here until the first one has filled the registry. A registered function
    // must not call Find or CreateValue, as both would enter this same call_once again from inside
    // it.
    std::call_once(m_filled,
                   [this]
                   {
                       Registrations& r = GetRegistrations();
                       std::lock_guard<std::mutex> lock(r.mutex);
                       // Fill goes first, so a registered function that adds a name again puts its
                       // row ahead of the one from Fill and replaces it in searches.
                       Fill();
                       for (Registration fill : r.functions)
                           fill(*this);
                       // Set under the same lock as the loop: a function is either in the list in
                       // time for the loop or finds `filled` true and is run by AddRegistration.
                       r.filled = true;
                   });
}

// The registry keeps ownership. The pointer stays good when rows are added later, because an
// insertion moves the unique_ptr and not the creator.
YControl::YXmlLoader::Creator* YControl::YXmlLoader::Find(const YXmlItem& item)
{
    RegisterAll();
    return Search(m_creators[BucketOf(item.GetName(), kControlBuckets)], item.GetName());
}

std::unique_ptr<YValue> YControl::YXmlLoader::CreateValue(YXmlItem& item)
{
    RegisterAll();
    const YString type = item.GetRequiredAttribute(YString("type"));
    ValueCreator* creator = Search(m_values[BucketOf(type, kValueBuckets)], type);
    return creator == nullptr ? nullptr : creator->Create(item);
}

// --- Reading a control -------------------------------------------------------------------------------

void YControl::LoadChildrenXml(YXmlItem& item, bool addToLayout)
{
    YXmlLoader& loader = YXmlLoader::Get();
    for (int i = 0; i < item.GetSubItemCount(); ++i)
    {
        YXmlItem* sub = item.GetSubItemAt(i);
        // An element whose name has no creator is skipped without an error, together with
        // everything below it.
        if (YXmlLoader::Creator* creator = loader.Find(*sub))
            creator->Create(this, *sub, addToLayout);
    }
}

// Each value is optional, and with the exception of "showhelp" a missing one leaves the control's
// present setting. The steps run in the order written here, whatever the order of the attributes
// in the element.
void YControl::LoadXml(YXmlItem& item)
{
    int64_t v = 0;
    if (item.HasAttribute(YString("id")))
        Id = item.GetAttribute();
    if (ReadInteger(item, "visible", v))
        SetVisible(v != 0);
    if (item.HasAttribute(YString("controltype")))
        SetControlType(YParseControlType(item.GetAttribute()));
    if (ReadInteger(item, "enabled", v))
        SetEnabled(v != 0);
    ReadFlag(item, "tabstop", *this, TabStop);
    if (item.HasAttribute(YString("font")))
        Font = YParseStdFont(item.GetAttribute());
    if (ReadInteger(item, "posx", v))
        Position.x = int32_t(v);
    if (ReadInteger(item, "posy", v))
        Position.y = int32_t(v);
    if (ReadInteger(item, "sizex", v))
        Size.x = int32_t(v);
    if (ReadInteger(item, "sizey", v))
        Size.y = int32_t(v);
    if (ReadInteger(item, "minclientsizex", v))
        MinimalClientSize.x = int32_t(v);
    if (ReadInteger(item, "minclientsizey", v))
        MinimalClientSize.y = int32_t(v);
    ReadFlag(item, "autodetectminimalsize", *this, AutoDetectMinimalSize);
    ReadFlag(item, "overlaycontrol", *this, OverlayControl);
    ReadFlag(item, "adaptsize", *this, AdaptSize);
    ReadFlag(item, "plastic", *this, Plastic);
    ReadFlag(item, "plasticadaptsize", *this, PlasticAdaptSize);
    ReadFlag(item, "collapsable", *this, Collapsable);
    if (ReadInteger(item, "collapsed", v))
        SetCollapsed(v != 0);
    if (ReadInteger(item, "layoutratiox", v))
        LayoutRatio.x = int32_t(v);
    if (ReadInteger(item, "layoutratioy", v))
        LayoutRatio.y = int32_t(v);
    if (ReadInteger(item, "layoutborderx", v))
        LayoutBorder.x = int32_t(v);
    if (ReadInteger(item, "layoutbordery", v))
        LayoutBorder.y = int32_t(v);
    // Zero does not take the role away again, and a control without a parent ignores the
    // attribute.
    if (ReadInteger(item, "clientlayout", v) && v != 0 && Parent != nullptr)
        Parent->SetClientControl(this);
    // Unlike the other names, an alignment outside its table ends the load here: what was read stays,
    // the children are not made.
    if (item.HasAttribute(YString("layoutplacement")))
        LayoutPlacement = uint8_t(YParseAlignment(item.GetAttribute()));
    ReadFlag(item, "layoutsaveratio", *this, LayoutSaveRatio);
    if (item.HasAttribute(YString("caption")))
    {
        SetCaption(item.GetAttribute(), int32_t(YCaptionType::Normal));
    }
    // Comes after the caption, which passes the normal type along, so that an explicit type has
    // the last word.
    if (item.HasAttribute(YString("captiontype")))
        SetCaptionType(YParseCaptionType(item.GetAttribute()));
    // A missing attribute counts as true, and `v`, which then still holds an earlier number, is
    // not looked at. Bit 8 is set or cleared alone: flags of 3 become 11 without the attribute and
    // stay 3 with "0".
    const bool showHelp = !ReadInteger(item, "showhelp", v) || v != 0;
    SetCaptionButtons(uint8_t(showHelp ? (CaptionButtonFlags | 8u) : (CaptionButtonFlags & ~8u)));
    if (item.HasAttribute(YString("help")))
        SetHelp(item.GetAttribute());
    ReadFlag(item, "useparenthelp", *this, UseParentHelp);
    ReadFlag(item, "closeonescape", *this, CloseOnEscape);
    ReadFlag(item, "movetoscreencenter", *this, MoveToScreenCenter);
    ReadFlag(item, "autosavestate", *this, AutoSaveState);
    ReadFlag(item, "savewindowpos", *this, SaveWindowPos);
    ReadFlag(item, "savewindowsize", *this, SaveWindowSize);
    ReadFlag(item, "enablesavestate", *this, EnableSaveState);
    ReadFlag(item, "savesubcontrolstate", *this, SaveSubcontrolState);
    // The children come last, when this control's own values are in place; false tells their
    // creators not to add them to a layout.
    LoadChildrenXml(item, false);
}

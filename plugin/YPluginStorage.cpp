// YPlugin: storage of parameters, sub-objects and groups, and randomisation.
#include "core/YRandom.h"
#include "core/sync/YLocker.h"
#include "plugin/YPlugin.h"
#include "plugin/parameters/YParameterKeyTable.h"
#include "text/strings/detail/YNoCaseAscii.h"
#include "text/xml/YXmlItem.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace
{
YString ParameterKey(const YPluginParameterDescriptor& record, bool trim)
{
    YString key = YString("parameter") + record.id;
    if (trim && record.HasFlag(YPluginParameterDescriptor::FlagInstanceNumber))
    {
        key.TrimLeftBlanksAndDigits();
        key.TrimRightBlanksAndDigits();
    }
    return key;
}

// floor(y), plus 1 when the fraction is 0.5 or more.
double RoundHalfUp(double y)
{
    const double whole = std::floor(y);
    return y - whole >= 0.5 ? whole + 1.0 : whole;
}

std::atomic<bool (*)(void*)> g_pauseEditor{nullptr};
std::atomic<void (*)(void*, bool)> g_resumeEditor{nullptr};

// The attached editor's window held still for a scope, as the installed pause does it.
class EditorPause
{
public:
    explicit EditorPause(void** editor)
        : m_editor(editor != nullptr ? *editor : nullptr)
        , m_resume(g_resumeEditor.load(std::memory_order_acquire))
    {
        bool (*pause)(void*) = g_pauseEditor.load(std::memory_order_acquire);
        if (m_editor == nullptr || pause == nullptr || m_resume == nullptr)
            m_editor = nullptr;
        else
            m_previous = pause(m_editor);
    }
    ~EditorPause()
    {
        if (m_editor != nullptr)
            m_resume(m_editor, m_previous);
    }
    EditorPause(const EditorPause&) = delete;
    EditorPause& operator=(const EditorPause&) = delete;

private:
    void* m_editor;
    void (*m_resume)(void*, bool);
    bool m_previous = false;
};

int32_t ReadInteger(const YString& text)
{
    const int64_t value = text.ToInteger(10);
    return value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : int32_t(value));
}

// A whole number limited to low ... high before it is converted, so that no conversion overflows.
int32_t ClampToInt(double value, int32_t low, int32_t high)
{
    if (high < low)
        high = low;
    return value < low ? low : (value > high ? high : int32_t(value));
}

double CurvePower(uint32_t curve)
{
    return curve == YPluginParameterDescriptor::CurveSquare   ? 2.0
           : curve == YPluginParameterDescriptor::CurveFourth ? 4.0
                                                              : 1.0;
}

// False where two names cannot compare equal ignoring case: their lengths differ and the longer holds no
// terminator where the shorter ends (the comparison stops at the first).
bool MayEqualNoCase(const YString& a, const YString& b)
{
    const int la = a.GetLength();
    const int lb = b.GetLength();
    return la == lb || (la < lb ? b[la] : a[lb]) == 0;
}
} // namespace

void YPlugin::StoreParameter(YXmlItem& item, YPluginParameterDescriptor& record, bool trim)
{
    const YString key = ParameterKey(record, trim);
    const YString keys[] = {key, key + "Enum", key + "Collapsed", key + "PresetManager"};
    StoreParameter(item, record, keys);
}

void YPlugin::StoreParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys)
{
    for (int32_t slot = 0; slot < 3; ++slot)
        StoreParameterAttribute(item, record, keys, slot);
    StoreParameterSubItem(item, record, keys);
}

void YPlugin::StoreParameterAttribute(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys,
                                      int32_t slot)
{
    using Kind = YPluginParameterDescriptor::Kind;
    const YString& key = keys[slot];
    switch (slot)
    {
    case 0:
        switch (record.kind)
        {
        case Kind::Number:
            item.SetAttribute(key, record.number.value);
            break;
        case Kind::Integer:
            item.SetAttributeInt(key, record.integer.value);
            break;
        case Kind::Enum:
            if (!record.enumeration.storeByName)
                item.SetAttributeInt(key, record.enumeration.value);
            break;
        case Kind::Bool:
            item.SetAttributeInt(key, record.boolean.value ? 1 : 0);
            break;
        case Kind::Text:
            item.SetAttribute(key, record.textValue);
            break;
        case Kind::Switch:
            if (record.panel.state != nullptr)
                item.SetAttributeInt(key, *record.panel.state ? 1 : 0);
            break;
        default:
            break;
        }
        break;
    case 1:
        if (record.kind == Kind::Enum && record.enumeration.storeByName)
            item.SetAttribute(key, record.GetItemName(record.enumeration.value));
        break;
    case 2:
        if (record.kind == Kind::Switch && record.HasFlag(YPluginParameterDescriptor::FlagCollapsible))
            item.SetAttributeInt(key, record.HasFlag(YPluginParameterDescriptor::FlagCollapsed) ? 1 : 0);
        break;
    default:
        break;
    }
}

void YPlugin::StoreParameterSubItem(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys)
{
    if (record.kind == YPluginParameterDescriptor::Kind::Switch && record.presetManager != nullptr)
        record.presetManager->StoreCurrentPreset(*item.GetOrAddSubItem(keys[3]), true);
}

void YPlugin::LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, bool trim)
{
    const YString key = ParameterKey(record, trim);
    const YString keys[] = {key, key + "Enum", key + "Collapsed", key + "PresetManager"};
    LoadParameter(item, record, keys);
}

void YPlugin::LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys)
{
    LoadParameter(item, record, keys, nullptr);
}

void YPlugin::LoadParameter(YXmlItem& item, YPluginParameterDescriptor& record, const YString* keys,
                            const YString* const* found)
{
    // The text under keys[slot] (null when absent): the one found beforehand, else looked up into
    // `holder`. Texts that are only read are not copied.
    const auto read = [&](int32_t slot, YString& holder) -> const YString*
    {
        if (found != nullptr)
            return found[slot];
        if (!item.HasAttribute(keys[slot]))
            return nullptr;
        holder = item.GetAttribute();
        return &holder;
    };
    YString holder;
    const YString* text = read(0, holder);
    const bool present = text != nullptr;
    switch (record.kind)
    {
    case YPluginParameterDescriptor::Kind::Number:
        record.number.value = present ? text->ToDouble() : record.number.defaultValue;
        record.ClampValue();
        break;
    case YPluginParameterDescriptor::Kind::Integer:
        record.integer.value = present ? ReadInteger(*text) : record.integer.defaultValue;
        record.ClampValue();
        break;
    case YPluginParameterDescriptor::Kind::Enum:
    {
        YString storedHolder;
        const YString* stored = record.enumeration.storeByName ? read(1, storedHolder) : nullptr;
        if (stored != nullptr)
        {
            record.enumeration.value = record.enumeration.defaultIndex;
            for (int32_t i = 0; i < record.enumeration.count; ++i)
                if (record.GetItemName(i).EqualsNoCase(*stored))
                {
                    record.enumeration.value = i;
                    break;
                }
        }
        else
            record.enumeration.value = present ? ReadInteger(*text) : record.enumeration.defaultIndex;
        record.ClampValue();
        break;
    }
    case YPluginParameterDescriptor::Kind::Bool:
        record.boolean.value = present ? ReadInteger(*text) != 0 : record.boolean.defaultValue;
        break;
    case YPluginParameterDescriptor::Kind::Text:
        record.textValue = present ? *text : YString();
        break;
    case YPluginParameterDescriptor::Kind::Switch:
    {
        if (record.panel.state != nullptr)
            *record.panel.state = present ? ReadInteger(*text) != 0 : record.panel.defaultState;
        YString collapsedHolder;
        const YString* collapsed =
            record.HasFlag(YPluginParameterDescriptor::FlagCollapsible) ? read(2, collapsedHolder) : nullptr;
        if (collapsed != nullptr)
            record.SetFlag(YPluginParameterDescriptor::FlagCollapsed, ReadInteger(*collapsed) != 0);
        if (record.presetManager != nullptr)
            if (YXmlItem* child = item.FindSubItem(keys[3]))
                record.presetManager->StoreCurrentPreset(*child, false);
        break;
    }
    default:
        break;
    }
}

bool YPlugin::FindParameterAttributes(const YXmlItem& item, const YParameterKeyTable& keys,
                                      const YPluginParameterDescriptor* descriptors,
                                      std::vector<const YString*>& found)
{
    // One walk over the element's sorted attributes beside the keys in the same order: each key is
    // compared with the attributes around its place only.
    const YXmlItem::AttributeList& attributes = item.GetAttributes();
    const int count = attributes.GetCount();
    const std::vector<uint32_t>& order = keys.GetAttributeOrder();
    found.assign(order.size() / 3 * 4, nullptr);
    int at = 0;
    for (const uint32_t entry : order)
    {
        // Only the keys LoadParameter reads: the plain key, the name of an enumeration stored by name and
        // the collapsed state of a panel that folds.
        const YPluginParameterDescriptor& record = descriptors[entry / 4];
        const uint32_t slot = entry % 4;
        if ((slot == 1 &&
             !(record.kind == YPluginParameterDescriptor::Kind::Enum && record.enumeration.storeByName)) ||
            (slot == 2 && !(record.kind == YPluginParameterDescriptor::Kind::Switch &&
                            record.HasFlag(YPluginParameterDescriptor::FlagCollapsible))))
            continue;
        const YString& key = keys.KeysOf(int32_t(entry / 4))[slot];
        // A name spelt as its key (what this plug-in writes) is equal without folding.
        int64_t result = -1;
        while (at < count &&
               (result = attributes[at]->name == key ? 0 : YCompareNoCaseInline(attributes[at]->name, key)) <
                   0)
            ++at;
        if (at == count || result != 0)
            continue;
        // Two attributes of one name: the search of each look-up decides which one it finds. A name
        // longer or shorter than the key (without a terminator at the shorter one's end) is not it.
        if (at + 1 < count && MayEqualNoCase(attributes[at + 1]->name, key) &&
            YString::CompareNoCase(attributes[at + 1]->name, key) == 0)
            return false;
        found[entry] = &attributes[at]->value;
    }
    return true;
}

const YParameterKeyTable* YPlugin::GetKeyTable()
{
    if (keyTable == nullptr || !keyTable->Matches(info.descriptors, info.descriptorCount))
        keyTable = YParameterKeyTable::Keep(info.descriptors, info.descriptorCount);
    return keyTable;
}

bool YPlugin::StoreParameters(YXmlItem& item)
{
    const YParameterKeyTable* keys = GetKeyTable();
    if (keys != nullptr)
    {
        // The attributes in the order of their keys, each set after the one before (the element keeps
        // them sorted whatever the order), then the sub-items in the order of the descriptors.
        for (const uint32_t entry : keys->GetAttributeOrder())
            StoreParameterAttribute(item, info.descriptors[entry / 4], keys->KeysOf(int32_t(entry / 4)),
                                    int32_t(entry % 4));
        for (int32_t i = 0; i < info.descriptorCount; ++i)
            StoreParameterSubItem(item, info.descriptors[i], keys->KeysOf(i));
    }
    else
    {
        for (int32_t i = 0; i < info.descriptorCount; ++i)
            StoreParameter(item, info.descriptors[i], false);
    }
    YStoreContext context{1, &item};
    Store(context);
    return false;
}

void YPlugin::SetEditorPause(const YPluginEditorPause& hooks)
{
    g_resumeEditor.store(hooks.resume, std::memory_order_release);
    g_pauseEditor.store(hooks.pause, std::memory_order_release);
}

YPluginEditorPause YPlugin::GetEditorPause()
{
    YPluginEditorPause hooks;
    hooks.pause = g_pauseEditor.load(std::memory_order_acquire);
    hooks.resume = g_resumeEditor.load(std::memory_order_acquire);
    return hooks;
}

bool YPlugin::LoadParameters(YXmlItem& item)
{
    // The editor's controls follow the values once the load is complete, not record by record.
    const EditorPause pause(editor);
    const YParameterKeyTable* keys = GetKeyTable();
    if (keys != nullptr && FindParameterAttributes(item, *keys, info.descriptors, loadedAttributes))
    {
        for (int32_t i = 0; i < info.descriptorCount; ++i)
            LoadParameter(item, info.descriptors[i], keys->KeysOf(i),
                          loadedAttributes.data() + 4 * size_t(i));
    }
    else
    {
        for (int32_t i = 0; i < info.descriptorCount; ++i)
        {
            if (keys != nullptr)
                LoadParameter(item, info.descriptors[i], keys->KeysOf(i));
            else
                LoadParameter(item, info.descriptors[i], false);
        }
    }
    {
        YLocker lock(synchronizer);
        YStoreContext context{0, &item};
        Store(context);
    }
    OnLoaded();
    Update();
    RestartSmoothing();
    return false;
}

void YPlugin::Store(YStoreContext& context)
{
    if (context.item == nullptr)
        return;
    for (int32_t i = 0; i < info.subObjectCount; ++i)
    {
        YPluginSubObject& sub = info.subObjects[i];
        if (sub.name.IsEmpty() || sub.kind > YPluginSubObject::Kind::EnvelopeGraph || sub.store == nullptr)
            continue;
        YXmlItem* child = context.IsStoring() ? context.item->GetOrAddSubItem(sub.name)
                                              : context.item->FindSubItem(sub.name);
        if (child == nullptr)
        {
            // Loading without a stored item still brings the object to its defaults.
            YXmlItem empty(sub.name);
            YStoreContext childContext{context.direction, &empty};
            sub.store(sub.object, childContext);
            continue;
        }
        YStoreContext childContext{context.direction, child};
        sub.store(sub.object, childContext);
    }
}

void YPlugin::ActualisePresetCaptions()
{
    for (int32_t i = 0; i < info.descriptorCount; ++i)
        if (info.descriptors[i].presetManager != nullptr)
            info.descriptors[i].presetManager->ActualiseCaption();
}

void YPlugin::RandomizeFromPresets()
{
    for (int32_t i = 0; i < info.descriptorCount; ++i)
        if (info.descriptors[i].presetManager != nullptr)
            info.descriptors[i].presetManager->RandomizeFromPresets(false);
}

int32_t YPlugin::GetGroupEnd(int32_t index) const
{
    int32_t end = index + 1;
    while (end < info.descriptorCount)
    {
        const YPluginParameterDescriptor& record = info.descriptors[end];
        if (record.HasFlag(YPluginParameterDescriptor::FlagStartsPanel) &&
            (record.kind == YPluginParameterDescriptor::Kind::Switch ||
             record.kind == YPluginParameterDescriptor::Kind::PanelMarker))
            break;
        ++end;
    }
    return end;
}

void YPlugin::StoreGroup(int32_t index, YXmlItem& item)
{
    if (index < 0 || index >= info.descriptorCount)
        return;
    const int32_t end = GetGroupEnd(index);
    for (int32_t i = index; i < end; ++i)
        StoreParameter(item, info.descriptors[i], true);
    YStoreContext context{1, &item};
    StoreGroupExtras(index, context);
}

void YPlugin::LoadGroup(int32_t index, YXmlItem& item)
{
    if (index < 0 || index >= info.descriptorCount)
        return;
    const int32_t end = GetGroupEnd(index);
    for (int32_t i = index; i < end; ++i)
        LoadParameter(item, info.descriptors[i], true);
    YStoreContext context{0, &item};
    StoreGroupExtras(index, context);
    OnLoaded();
    Update();
    RestartSmoothing();
    YPluginArguments arguments;
    CallHost(YPluginCallback::StatesChanged, arguments.cells);
}

void YPlugin::RandomizeParameter(YPluginParameterDescriptor& record, bool force, double amount)
{
    if (!force && !record.HasFlag(YPluginParameterDescriptor::FlagRandomize))
        return;
    const bool full = std::fabs(amount - 1.0) < 1e-20;
    switch (record.kind)
    {
    case YPluginParameterDescriptor::Kind::Number:
    {
        YPluginParameterDescriptor::NumberPart& n = record.number;
        const double r = YRandomUnit();
        const double k = CurvePower(record.curve);
        const double range = n.maximum - n.minimum;
        if (full)
            n.value = n.minimum + range * std::pow(r, k);
        else
        {
            double p = std::pow(std::fmax(record.GetNumberFraction(n.value), 0.0), 1.0 / k);
            p = p + r * 2.0 * amount - amount;
            p = p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
            n.value = n.minimum + range * std::pow(p, k);
        }
        if (record.HasFlag(YPluginParameterDescriptor::FlagRoundRandom))
            n.value = RoundHalfUp(n.value);
        break;
    }
    case YPluginParameterDescriptor::Kind::Integer:
    {
        YPluginParameterDescriptor::IntegerPart& n = record.integer;
        const double r = YRandomUnit();
        if (full)
            n.value = int32_t(RoundHalfUp(n.minimum + double(n.maximum - n.minimum) * r));
        else
        {
            const double d = double(n.maximum - n.minimum) * amount;
            n.value = ClampToInt(n.value + RoundHalfUp(r * 2.0 * d - d), n.minimum, n.maximum);
        }
        break;
    }
    case YPluginParameterDescriptor::Kind::Enum:
    {
        YPluginParameterDescriptor::EnumPart& n = record.enumeration;
        const double r = YRandomUnit();
        if (full)
            n.value = int32_t(double(n.count) * r);
        else
        {
            const double d = double(n.count) * amount;
            n.value = ClampToInt(n.value + RoundHalfUp(r * 2.0 * d - d), 0, n.count - 1);
        }
        break;
    }
    case YPluginParameterDescriptor::Kind::Bool:
        if (amount + 1e-20 >= 0.5)
            record.boolean.value = YRandomCoin();
        break;
    case YPluginParameterDescriptor::Kind::Switch:
        if (amount + 1e-20 >= 0.5)
        {
            const bool on = YRandomCoin();
            if (record.panel.state != nullptr)
                *record.panel.state = on;
        }
        break;
    default:
        break;
    }
    record.ClampValue();
    if (record.kind == YPluginParameterDescriptor::Kind::Number)
        record.number.previous = record.number.value;
}

int32_t YPlugin::Randomize(double amount)
{
    for (int32_t i = 0; i < info.descriptorCount; ++i)
        RandomizeParameter(info.descriptors[i], false, amount);
    if (std::fabs(amount - 1.0) < 1e-20)
        RandomizeSubObjects();
    Update();
    return 0;
}

void YPlugin::RandomizeSubObjects()
{
    for (int32_t i = 0; i < info.subObjectCount; ++i)
    {
        YPluginSubObject& sub = info.subObjects[i];
        const uint32_t draw = YRandomNext() >> 16;
        if (sub.randomizeWeight == 0 || draw % sub.randomizeWeight != 0 || sub.randomize == nullptr)
            continue;
        sub.randomize(sub.presets != nullptr ? sub.presets : sub.object, sub.editorFlag);
    }
}

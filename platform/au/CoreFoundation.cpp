// CoreFoundation of the Audio Unit kit: the tagged, reference-counted records behind the CF handles.
#include "platform/au/CoreFoundation.h"

#include <atomic>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Makes, reads and frees reference-counted objects of six kinds, which callers hold only as
// CFObject pointers. The kind tag set at construction is the sole guide to the concrete record:
// the readers check it through As before they cast, and CFRelease picks the matching delete from
// it. Arrays and dictionaries hold a reference to what they store and give it back when they are
// freed, so one release can free a whole tree. Reference counts are atomic, but nothing locks a
// dictionary's entries, so changing one while another thread reads it needs a lock outside.
enum class CFKind : CFTypeID
{
    // Numbering starts at 1 because CFGetTypeID answers 0 for null. Copies of this code in a host
    // and a unit compare these values, so a new kind belongs at the end.
    String = 1,
    Number,
    Data,
    Array,
    URL,
    Dictionary,
};

// There is no virtual destructor: deleting through this type would skip the members of the derived
// record, so objects are freed through CFRelease alone.
struct CFObject
{
    explicit CFObject(CFKind kind)
        : kind(kind)
    {
    }
    // Must match the record really built, since the casts in As and CFRelease rely on it.
    CFKind kind;
    // CFRetain and CFRelease change this through const handles by const_cast, which is allowed
    // because the objects are created non-const.
    std::atomic<CFIndex> references{1};
};

namespace
{
struct CFStringObject : CFObject
{
    explicit CFStringObject(std::string text)
        : CFObject(CFKind::String)
        , text(std::move(text))
    {
    }
    std::string text;
};

// isInteger tells which of the two value fields counts; the other keeps its zero.
struct CFNumberObject : CFObject
{
    CFNumberObject()
        : CFObject(CFKind::Number)
    {
    }
    bool isInteger = true;
    int64_t integer = 0;
    double real = 0.0;
};

struct CFDataObject : CFObject
{
    CFDataObject()
        : CFObject(CFKind::Data)
    {
    }
    std::vector<uint8_t> bytes;
};

struct CFArrayObject : CFObject
{
    CFArrayObject()
        : CFObject(CFKind::Array)
    {
    }
    // Each non-null slot owns one reference, taken in CFArrayCreate and dropped in CFRelease.
    std::vector<CFTypeRef> values;
};

struct CFURLObject : CFObject
{
    explicit CFURLObject(std::string path)
        : CFObject(CFKind::URL)
        , path(std::move(path))
    {
    }
    std::string path;
};

struct CFDictionaryObject : CFObject
{
    CFDictionaryObject()
        : CFObject(CFKind::Dictionary)
    {
    }
    // Kept in order of first insertion and searched from the front, so a lookup costs time in
    // proportion to the count. CFDictionarySetValue searches before it appends, which keeps keys
    // unique.
    std::vector<std::pair<CFTypeRef, CFTypeRef>> entries;
};

// Answers null for a null handle or one of another kind, which lets the readers below return 0,
// null or false instead of misreading a record. The caller must pair TObject with its own kind;
// the template does not check that.
template <typename TObject>
const TObject* As(CFTypeRef object, CFKind kind)
{
    return object != nullptr && object->kind == kind ? static_cast<const TObject*>(object) : nullptr;
}

// Strings match by text, anything else by identity alone: two number objects that both hold 5 are
// different keys.
bool SameKey(CFTypeRef a, CFTypeRef b)
{
    if (a == b)
        return true;
    const auto* left = As<CFStringObject>(a, CFKind::String);
    const auto* right = As<CFStringObject>(b, CFKind::String);
    return left != nullptr && right != nullptr && left->text == right->text;
}
} // namespace

CFTypeRef CFRetain(CFTypeRef object)
{
    if (object != nullptr)
        const_cast<CFObject*>(object)->references.fetch_add(1);
    return object;
}

void CFRelease(CFTypeRef object)
{
    // fetch_sub gives the count before the subtraction. At 2 it returns 2 and the object lives on;
    // at 1 it returns 1, and just that one caller goes on to free it.
    if (object == nullptr || const_cast<CFObject*>(object)->references.fetch_sub(1) != 1)
        return;
    // There is no default case, so a new kind needs its own case here or its objects are never
    // freed.
    switch (object->kind)
    {
    case CFKind::String:
        delete static_cast<const CFStringObject*>(object);
        break;
    case CFKind::Number:
        delete static_cast<const CFNumberObject*>(object);
        break;
    case CFKind::Data:
        delete static_cast<const CFDataObject*>(object);
        break;
    case CFKind::Array:
    {
        const auto* array = static_cast<const CFArrayObject*>(object);
        // Destroying the vector would only drop the pointers, so the references are given back
        // first. A value also held elsewhere goes from 2 to 1 and survives the array.
        for (CFTypeRef value : array->values)
            CFRelease(value);
        delete array;
        break;
    }
    case CFKind::URL:
        delete static_cast<const CFURLObject*>(object);
        break;
    case CFKind::Dictionary:
    {
        const auto* dictionary = static_cast<const CFDictionaryObject*>(object);
        for (const auto& [key, value] : dictionary->entries)
        {
            CFRelease(key);
            CFRelease(value);
        }
        delete dictionary;
        break;
    }
    }
}

CFIndex CFGetRetainCount(CFTypeRef object)
{
    // A snapshot: another thread may change the count before the caller looks at it.
    return object == nullptr ? 0 : object->references.load();
}

CFTypeID CFGetTypeID(CFTypeRef object)
{
    return object == nullptr ? 0 : CFTypeID(object->kind);
}

// The six type ids are the tag values themselves, so they compare equal to what CFGetTypeID
// answers for an object of that kind.
CFTypeID CFStringGetTypeID()
{
    return CFTypeID(CFKind::String);
}
CFTypeID CFNumberGetTypeID()
{
    return CFTypeID(CFKind::Number);
}
CFTypeID CFDataGetTypeID()
{
    return CFTypeID(CFKind::Data);
}
CFTypeID CFArrayGetTypeID()
{
    return CFTypeID(CFKind::Array);
}
CFTypeID CFURLGetTypeID()
{
    return CFTypeID(CFKind::URL);
}
CFTypeID CFDictionaryGetTypeID()
{
    return CFTypeID(CFKind::Dictionary);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* text, CFStringEncoding encoding)
{
    if (text == nullptr || encoding != kCFStringEncodingUTF8)
        return nullptr;
    return new CFStringObject(text);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const uint8_t* bytes, CFIndex count,
                                    CFStringEncoding encoding, bool)
{
    // Null bytes are accepted with a count of 0 and give an empty string; a negative count is
    // refused before it could become a huge size_t.
    if ((bytes == nullptr && count != 0) || count < 0 || encoding != kCFStringEncodingUTF8)
        return nullptr;
    // The explicit count keeps zero bytes inside the text, where CFStringCreateWithCString stops
    // at the first one.
    return new CFStringObject(std::string(reinterpret_cast<const char*>(bytes), size_t(count)));
}

CFIndex CFStringGetLength(CFStringRef text)
{
    const auto* string = As<CFStringObject>(text, CFKind::String);
    return string == nullptr ? 0 : CFIndex(string->text.size());
}

const char* CFStringGetCStringPtr(CFStringRef text, CFStringEncoding encoding)
{
    const auto* string = As<CFStringObject>(text, CFKind::String);
    // A reader of this pointer stops at the first zero byte, so a text with one inside looks
    // shorter here than CFStringGetLength says.
    return string == nullptr || encoding != kCFStringEncodingUTF8 ? nullptr : string->text.c_str();
}

bool CFStringGetCString(CFStringRef text, char* buffer, CFIndex bufferSize, CFStringEncoding encoding)
{
    const auto* string = As<CFStringObject>(text, CFKind::String);
    // Equality fails too, as the closing zero needs a byte: a text of 4 bytes needs a bufferSize
    // of 5.
    if (string == nullptr || buffer == nullptr || encoding != kCFStringEncodingUTF8 ||
        CFIndex(string->text.size()) >= bufferSize)
        return false;
    std::memcpy(buffer, string->text.c_str(), string->text.size() + 1);
    return true;
}

// The type decides how value is read: it must point to an int32_t or to a double.
CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* value)
{
    if (value == nullptr || (type != kCFNumberSInt32Type && type != kCFNumberFloat64Type))
        return nullptr;
    auto* number = new CFNumberObject;
    number->isInteger = type == kCFNumberSInt32Type;
    if (number->isInteger)
        number->integer = *static_cast<const int32_t*>(value);
    else
        number->real = *static_cast<const double*>(value);
    return number;
}

bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value)
{
    const auto* object = As<CFNumberObject>(number, CFKind::Number);
    if (object == nullptr || value == nullptr)
        return false;
    // The requested type sets the width written to value, whatever the number was made from. A
    // stored 2.75 read as a 32-bit integer gives 2; an unknown type writes nothing.
    if (type == kCFNumberSInt32Type)
        *static_cast<int32_t*>(value) = object->isInteger ? int32_t(object->integer) : int32_t(object->real);
    else if (type == kCFNumberFloat64Type)
        *static_cast<double*>(value) = object->isInteger ? double(object->integer) : object->real;
    else
        return false;
    return true;
}

CFDataRef CFDataCreate(CFAllocatorRef, const uint8_t* bytes, CFIndex length)
{
    if ((bytes == nullptr && length != 0) || length < 0)
        return nullptr;
    auto* data = new CFDataObject;
    data->bytes.assign(bytes, bytes + length);
    return data;
}

CFIndex CFDataGetLength(CFDataRef data)
{
    const auto* object = As<CFDataObject>(data, CFKind::Data);
    return object == nullptr ? 0 : CFIndex(object->bytes.size());
}

const uint8_t* CFDataGetBytePtr(CFDataRef data)
{
    const auto* object = As<CFDataObject>(data, CFKind::Data);
    // Empty data may give null here as well, so the length is what tells empty data from a missing
    // object.
    return object == nullptr ? nullptr : object->bytes.data();
}

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex count, const void*)
{
    if ((values == nullptr && count != 0) || count < 0)
        return nullptr;
    auto* array = new CFArrayObject;
    // The array takes references of its own; the caller keeps its own and still has to release
    // them.
    for (CFIndex k = 0; k < count; ++k)
        array->values.push_back(CFRetain(static_cast<CFTypeRef>(values[k])));
    return array;
}

CFIndex CFArrayGetCount(CFArrayRef array)
{
    const auto* object = As<CFArrayObject>(array, CFKind::Array);
    return object == nullptr ? 0 : CFIndex(object->values.size());
}

const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index)
{
    const auto* object = As<CFArrayObject>(array, CFKind::Array);
    // A negative index or one equal to the count gives null. The value answered is not retained,
    // so it must be retained to outlive the array.
    if (object == nullptr || index < 0 || index >= CFIndex(object->values.size()))
        return nullptr;
    return object->values[size_t(index)];
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const uint8_t* path, CFIndex length, bool)
{
    if ((path == nullptr && length != 0) || length < 0)
        return nullptr;
    return new CFURLObject(std::string(reinterpret_cast<const char*>(path), size_t(length)));
}

const char* CFURLGetPath(CFURLRef url)
{
    const auto* object = As<CFURLObject>(url, CFKind::URL);
    return object == nullptr ? nullptr : object->path.c_str();
}

// The capacity is ignored and the entries grow as needed. The caller owns the one reference.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const void*, const void*)
{
    return new CFDictionaryObject;
}

void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value)
{
    // The kind is tested directly because As yields only const records. A null key is ignored, but
    // a null value is stored: it counts as an entry, though CFDictionaryGetValue answers null as
    // for an absent key.
    if (dictionary == nullptr || dictionary->kind != CFKind::Dictionary || key == nullptr)
        return;
    auto* object = static_cast<CFDictionaryObject*>(dictionary);
    const auto keyObject = static_cast<CFTypeRef>(key);
    const auto valueObject = static_cast<CFTypeRef>(value);
    // Retained before the old value is released: setting the same object again at count 1 goes to
    // 2 and back to 1, where the other order would free it first.
    CFRetain(valueObject);
    for (auto& entry : object->entries)
    {
        // On a match the stored key object stays and the caller's key is not retained.
        if (SameKey(entry.first, keyObject))
        {
            CFRelease(entry.second);
            entry.second = valueObject;
            return;
        }
    }
    object->entries.emplace_back(CFRetain(keyObject), valueObject);
}

const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key)
{
    const auto* object = As<CFDictionaryObject>(dictionary, CFKind::Dictionary);
    if (object == nullptr)
        return nullptr;
    for (const auto& [entryKey, value] : object->entries)
    {
        if (SameKey(entryKey, static_cast<CFTypeRef>(key)))
            return value;
    }
    return nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary)
{
    const auto* object = As<CFDictionaryObject>(dictionary, CFKind::Dictionary);
    return object == nullptr ? 0 : CFIndex(object->entries.size());
}

// CoreFoundation of the Audio Unit kit: reference-counted strings, numbers, data, arrays, URLs and
// dictionaries, enough for property lists and the texts a unit hands its host.
#pragma once

#include <cstdint>

// Every object starts with one reference (its creator's; "Create" functions hand it over) and is freed
// when CFRelease drops the last one. Counts are atomic. Objects are plain records tagged by their type, so
// a host and a unit that each carry a copy of this code read and free each other's objects alike.
struct CFObject;
using CFTypeRef = const CFObject*;
using CFStringRef = const CFObject*;
using CFNumberRef = const CFObject*;
using CFDataRef = const CFObject*;
using CFArrayRef = const CFObject*;
using CFURLRef = const CFObject*;
using CFDictionaryRef = const CFObject*;
using CFMutableDictionaryRef = CFObject*;
using CFPropertyListRef = CFTypeRef;
using CFAllocatorRef = const void*;
using CFIndex = long;
using CFTypeID = unsigned long;
using CFStringEncoding = uint32_t;
using CFNumberType = long;

constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
constexpr CFNumberType kCFNumberSInt32Type = 3;
constexpr CFNumberType kCFNumberFloat64Type = 6;

CFTypeRef CFRetain(CFTypeRef object);
// Null is ignored.
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
// The type of an object; 0 for null.
CFTypeID CFGetTypeID(CFTypeRef object);
CFTypeID CFStringGetTypeID();
CFTypeID CFNumberGetTypeID();
CFTypeID CFDataGetTypeID();
CFTypeID CFArrayGetTypeID();
CFTypeID CFURLGetTypeID();
CFTypeID CFDictionaryGetTypeID();

// Strings hold UTF-8; only that encoding is known (others give null).
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* text, CFStringEncoding encoding);
CFStringRef CFStringCreateWithBytes(CFAllocatorRef allocator, const uint8_t* bytes, CFIndex count,
                                    CFStringEncoding encoding, bool external);
// Bytes of the UTF-8 text.
CFIndex CFStringGetLength(CFStringRef text);
// The zero-terminated UTF-8 text, valid while the string lives.
const char* CFStringGetCStringPtr(CFStringRef text, CFStringEncoding encoding);
// Copies the text with its zero; false (and nothing written) when it does not fit.
bool CFStringGetCString(CFStringRef text, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);

// Numbers of the two types above; GetValue converts between them.
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType type, const void* value);
bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* value);

CFDataRef CFDataCreate(CFAllocatorRef allocator, const uint8_t* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
const uint8_t* CFDataGetBytePtr(CFDataRef data);

// Arrays retain their values (the callbacks argument is not used).
CFArrayRef CFArrayCreate(CFAllocatorRef allocator, const void** values, CFIndex count, const void* callbacks);
CFIndex CFArrayGetCount(CFArrayRef array);
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex index);

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef allocator, const uint8_t* path,
                                                 CFIndex length, bool isDirectory);
// The path the URL was made from, zero-terminated.
const char* CFURLGetPath(CFURLRef url);

// Dictionaries with string keys (compared by text); they retain keys and values (the two callbacks
// arguments are not used).
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef allocator, CFIndex capacity,
                                                 const void* keyCallbacks, const void* valueCallbacks);
// Replaces the value of an existing key.
void CFDictionarySetValue(CFMutableDictionaryRef dictionary, const void* key, const void* value);
// The value of a key, not retained; null when absent.
const void* CFDictionaryGetValue(CFDictionaryRef dictionary, const void* key);
CFIndex CFDictionaryGetCount(CFDictionaryRef dictionary);

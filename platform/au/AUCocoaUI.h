// AUCocoaUIBase of the Audio Unit kit: an Audio Unit's view factory, and the factory classes a library offers
// by name.
#pragma once

#include "platform/au/AUTypes.h"

#include <cstdint>

// The size a host offers a view (points; the kit's views may ignore it).
struct NSSize
{
    double width = 0.0;
    double height = 0.0;
};

// The view factory protocol: a host reads the unit's Cocoa view property (the library's bundle and a class
// name), makes an object of that class and asks it for the unit's view. On X11 the view is an X window
// id that the host reparents into a window of its own; 0 is no view. The host deletes the factory object
// when done with it (the view lives on with the unit's editor). Host main thread.
class AUCocoaUIBase
{
public:
    virtual ~AUCocoaUIBase() = default;
    virtual uint64_t uiViewForAudioUnit(AudioUnit unit, NSSize size) = 0;
    // The protocol's version the factory implements.
    virtual uint32_t interfaceVersion() = 0;
    virtual const char* description() = 0;
};

// Makes a new object of a factory class.
using AUCocoaViewClass = AUCocoaUIBase* (*)();

// Registers a factory class of this library under its name, once, as the library loads; false when the
// name is taken or empty (the first registration stays).
bool AUCocoaRegisterViewClass(const char* name, AUCocoaViewClass make);

// The library's export through which a host finds a factory class of the library by name and makes an
// object of it (a bundle's class looked up and allocated); null for a name nobody registered. The caller
// owns the object.
extern "C" __attribute__((visibility("default"))) AUCocoaUIBase* AUCocoaCreateViewFactory(const char* name);

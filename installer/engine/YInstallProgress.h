// YInstallProgress: what an installation shows while it works: a phase text, an item text and two bars.
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// The narrow view of the processing page that the installation run and the file installer drive: the
// page implements it over its labels and bars; tests record it. Every call comes from the installing
// thread; PumpEvents lets the page's window process pending events so it stays responsive.
class YInstallProgress
{
public:
    virtual ~YInstallProgress() = default;
    // The phase label ("Checking installation...", "Copying files...", "Creating shortcuts...").
    virtual void SetPhase(const YString& text) = 0;
    // The item label ("creating file ... (3 of 10)").
    virtual void SetItem(const YString& text) = 0;
    // The bar of the current file: value of maximum bytes.
    virtual void SetFileProgress(uint64_t value, uint64_t maximum) = 0;
    // The bar of the whole run: bytes when installing, items when uninstalling.
    virtual void SetTotalProgress(uint64_t value, uint64_t maximum) = 0;
    virtual void PumpEvents() = 0;
};

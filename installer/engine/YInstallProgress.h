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

// Another progress seen through a mask of its outputs: what the mask leaves out is dropped, the event
// pump always passes. The uninstaller and the update installation run the file installer through one, so
// that its phase texts ("Checking installation...", "Copying files...") never replace their own status
// line. A null target drops everything.
class YInstallProgressFilter : public YInstallProgress
{
public:
    enum Output : uint8_t
    {
        Phase = 1,
        Item = 2,
        FileBar = 4,
        TotalBar = 8,
    };

    YInstallProgressFilter(YInstallProgress* target, uint8_t outputs)
        : m_target(target)
        , m_outputs(outputs)
    {
    }

    void SetPhase(const YString& text) override
    {
        if (Passes(Phase))
            m_target->SetPhase(text);
    }
    void SetItem(const YString& text) override
    {
        if (Passes(Item))
            m_target->SetItem(text);
    }
    void SetFileProgress(uint64_t value, uint64_t maximum) override
    {
        if (Passes(FileBar))
            m_target->SetFileProgress(value, maximum);
    }
    void SetTotalProgress(uint64_t value, uint64_t maximum) override
    {
        if (Passes(TotalBar))
            m_target->SetTotalProgress(value, maximum);
    }
    void PumpEvents() override
    {
        if (m_target)
            m_target->PumpEvents();
    }

private:
    bool Passes(Output output) const { return m_target != nullptr && (m_outputs & output) != 0; }

    YInstallProgress* m_target;
    uint8_t m_outputs;
};

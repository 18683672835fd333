// YValue: the bound, typed value that controls, settings files and parameter panels edit.
#pragma once

#include "core/YStorable.h"
#include "text/YContent.h"
#include "text/strings/YCharacterFilter.h"
#include "text/strings/YString.h"

#include <cstdint>

class YControl;
class YXmlItem;

// A value does not own the variable it stands for: it is bound to one (its own storage or its owner's,
// see YValueRef) and knows its domain, its display text and content, its 0..1 position, how typed text
// is read back and how it is stored as one XML attribute under its name. The base class answers the
// neutral defaults below; the numeric family and the enumerations and lists override them.
//
// No operation throws for bad input: unreadable text leaves the value unchanged, out-of-range values
// are clamped by Validate. No lock of its own: a value is used under the lock of the window whose
// controls show it. Not for the audio thread (texts allocate).
class YValue : public YStorable
{
public:
    // Substitutes the owner's texts: called as hook(value, empty) for the display text and as
    // hook(value, typed text) to read typed text (the hook writes the variable; its result is ignored).
    using TextHook = YString (*)(YValue& value, const YString& input);

    YValue() = default;
    ~YValue() override = default;

    // Reads the value's description from an XML element; the base reads "id" into the name.
    virtual void LoadFromXml(YXmlItem& item);
    // The shared filter of characters a user may type for this value (never owned). Base: every one.
    virtual const YCharFilter::Interface& GetCharacterFilter();
    // Display text: the hook's text when a hook is set, else FormatText.
    virtual YString GetText();
    // Class-specific display text. Base: empty.
    virtual YString FormatText();
    // A plain text content of GetText.
    virtual YContent GetContent();
    // The content of the value position x (0..1) stands for, without changing the value. Base: empty.
    virtual YContent GetContentFrom01(double x);
    // Typed text: through the hook when set (answers true), else ParseText; Validate runs afterwards.
    virtual bool SetText(const YString& text);
    // Class-specific reading of typed text; true when the value changed. Base: false.
    virtual bool ParseText(const YString& text);
    // Adds an extra control to a panel that edits the value as text. Base: nothing.
    virtual void AddTextEditorExtension(YControl* parent);
    // Brings the variable into the value's domain; every correction sets the assigned flag.
    virtual void Validate();
    // Coarse stepping by `steps`, faster with `acceleration`; true when the value changed.
    virtual bool StepBy(int steps, int acceleration);
    // Fine movement by a signed number of increments; true when the value changed.
    virtual bool MoveBy(int amount);
    // The value as a position in 0..1 (never NaN). Base: 0.
    virtual double GetValue01();
    // Sets the value from a position in 0..1; true when a new value was stored. Base: false.
    virtual bool SetValue01(double x);
    // Number of discrete items; 0 for continuous values.
    virtual int GetItemCount();
    // Content of item `index`: GetContentFrom01 of its position (index / (count - 1), 0 for fewer than
    // two items).
    virtual YContent GetItemContent(int index);
    // Selects item `index`: SetValue01 of its position.
    virtual bool SetItem(int index);
    // The item nearest to the value: 0 with fewer than two items, else (count - 1) x GetValue01 rounded
    // half up.
    int GetStepIndex();

    TextHook GetTextHook() const { return m_textHook; }
    void SetTextHook(TextHook hook) { m_textHook = hook; }

protected:
    // Position of item `index` among `count` items.
    static double ItemPosition(int index, int count);

private:
    TextHook m_textHook = nullptr;
};

// True when the text starts (after blanks) with a finite decimal number as C's strtod reads it:
// typed or stored texts that fail this are left unread.
bool YValueTextStartsWithNumber(const YString& text);

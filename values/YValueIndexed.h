// YValueIndexed: the common behaviour of values that choose one of N named entries.
#pragma once

#include "values/YValue.h"

#include <cstdint>

// An index 0..N-1 into named entries, stored by the entry's text. The derived classes bind the variable
// and name the entries; this class runs every operation on the index:
// - the 0..1 position is i / (N - 1) (0 for fewer than two entries, never NaN); SetValue01 of x picks
//   trunc(x * (N - 1) + 0.5);
// - Validate brings the index into 0..N-1 (0 when there is no entry), each correction setting the
//   assigned flag; SetItem stores an index as given until the next Validate;
// - Restore reads the stored text as SetValueText does, or sets the default, then validates.
class YValueIndexed : public YValue
{
public:
    bool SetToDefault() override;
    void Restore(YXmlItem& item) override;
    // The text of entry i, empty when i lies outside the entries.
    YString FormatText() override;
    YContent GetContentFrom01(double x) override;
    // The entry the text names: its index is stored (assigned flag set) without validation; true when
    // the index changed. A text that names no entry answers as ParseEntry decides.
    bool ParseText(const YString& text) override;
    void Validate() override;
    // Moves by `steps` entries (acceleration ignored).
    bool StepBy(int steps, int acceleration) override;
    bool MoveBy(int amount) override;
    double GetValue01() override;
    bool SetValue01(double x) override;
    int GetItemCount() override;
    YContent GetItemContent(int index) override;
    bool SetItem(int index) override;

    // The bound index as it stands (possibly outside the entries until Validate).
    virtual int32_t GetIndex() const = 0;
    // Number of entries.
    virtual int32_t GetEntryCount() const = 0;
    // Text of entry `index` (0..count-1).
    virtual YString GetEntryText(int32_t index) const = 0;
    int32_t GetDefault() const { return m_default; }
    void SetDefault(int32_t index) { m_default = index; }
    bool IsAssigned() const { return GetAssignedFlag() != 0; }

protected:
    // Stores an index into the bound variable (no validation).
    virtual void WriteIndex(int32_t index) = 0;
    virtual uint8_t GetAssignedFlag() const = 0;
    virtual void SetAssignedFlag() = 0;
    // The index a text names; false when it names none (enumerations answer 0 instead).
    virtual bool ParseEntry(const YString& text, int32_t& index) const = 0;

    // The common set step: assigned flag, store when different, Validate; answers whether the store
    // happened (`answerStored`) or whether the index differs from before.
    bool SetCommon(int64_t index, bool answerStored);
    // Index of position x.
    int32_t IndexAt01(double x) const;
    // The text of entry `index`, empty outside the entries.
    YString EntryTextOrEmpty(int64_t index) const;

    int32_t m_default = 0;
};

// YValueRef: the binding record through which a value reaches the variable it edits.
#pragma once

#include <cstdint>

// Names the variable a value edits: either an outside variable (the value edits it in place) or a
// plain value carried in the record itself (the value copies it into its own storage). `hasValue` says
// whether the record carries a meaningful value; it becomes the value's assigned flag.
template <typename T>
struct YValueRef
{
    // Inline storage, used when the record carries its own value.
    T value{};
    // The variable: &value for a record that carries a plain value, else the outside variable.
    T* variable = &value;
    // Whether the record carries a value.
    uint8_t hasValue = 0;

    // A record without a value: the value binds to its own storage and starts unassigned.
    YValueRef() = default;
    // A record carrying a plain value.
    YValueRef(T plain)
        : value(plain)
        , hasValue(1)
    {
    }
    // A record naming an outside variable (not owned; it must outlive the value).
    YValueRef(T* outside, bool assigned = true)
        : variable(outside)
        , hasValue(assigned ? 1 : 0)
    {
    }
    // Copies keep pointing at their own inline storage when the original did.
    YValueRef(const YValueRef& other)
        : value(other.value)
        , variable(other.IsInline() ? &value : other.variable)
        , hasValue(other.hasValue)
    {
    }
    YValueRef& operator=(const YValueRef& other)
    {
        value = other.value;
        variable = other.IsInline() ? &value : other.variable;
        hasValue = other.hasValue;
        return *this;
    }

    // True when the record carries its value itself.
    bool IsInline() const { return variable == &value; }
};

// Rebinds a control's state variable by a record: an outside variable becomes the one in use; a plain
// value, passed through `convert` (clamping, for example), is stored into the variable in use; a record
// without value returns to `own`. True when the variable in use or its value changed.
template <typename T, typename TConvert>
bool YRebindVariable(T*& inUse, T& own, const YValueRef<T>& record, TConvert&& convert)
{
    T* target = inUse;
    if (!record.IsInline())
        target = record.variable;
    else if (record.hasValue == 0)
        target = &own;
    const T before = *inUse;
    const bool rebound = target != inUse;
    inUse = target;
    if (record.IsInline() && record.hasValue != 0)
        *inUse = convert(record.value);
    return rebound || !(before == *inUse);
}

template <typename T>
bool YRebindVariable(T*& inUse, T& own, const YValueRef<T>& record)
{
    return YRebindVariable(inUse, own, record, [](const T& value) { return value; });
}

// The binding of a value: own storage, the variable (own storage or outside) and the assigned flag.
template <typename T>
struct YValueBinding
{
    T own{};
    T* variable = &own;
    uint8_t assigned = 0;

    // Binds by the record: an inline record's value (when it has one) is copied into the own storage.
    void Bind(const YValueRef<T>& record)
    {
        if (record.IsInline())
        {
            if (record.hasValue)
                own = record.value;
            variable = &own;
        }
        else
            variable = record.variable;
        assigned = record.hasValue;
    }

    // What a setter does with a record: an outside variable is bound, a plain value is written into the
    // variable in use unless `same` says it holds that value already, a record without a value returns
    // to the own storage; a variable or a value sets the assigned flag. True when the binding or the
    // value changed.
    template <typename TSame>
    bool Assign(const YValueRef<T>& record, TSame same)
    {
        if (!record.IsInline())
        {
            assigned = 1;
            if (variable == record.variable)
                return false;
            variable = record.variable;
            return true;
        }
        if (record.hasValue)
        {
            assigned = 1;
            if (same(*variable, record.value))
                return false;
            *variable = record.value;
            return true;
        }
        if (variable == &own)
            return false;
        variable = &own;
        return true;
    }
    bool Assign(const YValueRef<T>& record)
    {
        return Assign(record, [](const T& a, const T& b) { return a == b; });
    }

    YValueBinding() = default;
    YValueBinding(const YValueBinding&) = delete;
    YValueBinding& operator=(const YValueBinding&) = delete;
};

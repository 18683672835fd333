// YParameterToEdit and its kinds: the stored record of a modulator's or a multiparameter's target.
#include "core/YStoreContext.h"
#include "effectbase/YEffectEnumNames.h"
#include "effectbase/modulation/YMultiParameter.h"
#include "effectbase/parameters/YParameterToEdit.h"
#include "effectbase/parameters/YParameterToEditContainer.h"
#include "effectbase/state/YStateValues.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cmath>

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
} // namespace

// Moves one target of a modulator or multiparameter between memory and an XML item, the same code
// serving both directions. The base Store handles the fields shared by all targets; the two
// derived kinds call it first, passing their container's owner for the name lookup, and then add
// fields of their own. The multiparameter kind asks its container how many bank values belong in
// the record, and a container that does not override that answer stores none.
void Adapter::YParameterToEdit::Store(YStoreContext& context, YAudioPlugin* plugin)
{
    YXmlItem& item = *context.item;
    YStoreFlag(context, "ParameterEnabled", ParameterEnabled, true);
    if (context.IsStoring())
    {
        item.SetAttribute("ParameterName", ParameterName);
    }
    else
    {
        ParameterName = item.GetAttribute("ParameterName", YString());
        // The index is not written to the record. It is found again from the name on loading, so a
        // record does not depend on the order of the parameters.
        ParameterIndex = YFindStoredParameter(plugin, ParameterName);
    }
    YStoreDescriptor(context, "Value", Value, 0.5);
    YStoreDescriptor(context, "MaxValue", MaxValue, 1.0);
    YStoreDescriptor(context, "Range", Range, 1.0);
    int32_t mode = static_cast<int32_t>(RangeMode);
    YStoreAlwaysInteger(context, "FullRange", mode, 0, 0, YEnumNames<YRangeMode>::kCount - 1);
    RangeMode = static_cast<YRangeMode>(mode);
    YStoreFlag(context, "Invert", Invert, false);
    YStoreFlag(context, "UseFirstRange", UseFirstRange, false);
    // Returning here keeps GetOrAddSubItem from adding an empty "Shape" to the item being read.
    // The target keeps the shape and the ShapeEnabled switch it had.
    if (context.IsLoading() && !item.HasSubItem("Shape"))
        return;
    YStoreFlag(context, "ShapeEnabled", ShapeEnabled, false);
    YStoreContext shape{context.direction, item.GetOrAddSubItem("Shape")};
    Shape.Store(shape);
    // TransformationShape is derived from Shape and not stored, so it must be rebuilt after a
    // load.
    if (context.IsLoading())
        TransformationShape.Build(Shape);
}

void Adapter::YLFOParameter::Store(YStoreContext& context, YParameterToEditContainerBase& container)
{
    YParameterToEdit::Store(context, container.Owner);
    YStoreNumber(context, "ValueBackup", ValueBackup, -1.0, -1.0, 1.0);
    // Between "none" and a parameter value there is nothing.
    if (context.IsLoading() && ValueBackup < 0.0)
        ValueBackup = -1.0;
}

void Adapter::YMultiParameterParameter::Store(YStoreContext& context,
                                              YParameterToEditContainerBase& container)
{
    YParameterToEdit::Store(context, container.Owner);
    const int32_t banks = container.GetStoredBankCount();
    if (banks <= 0)
        return;
    YStoreFlag(context, "Interpolate", Interpolate, true);
    // The size is in bytes and capped at the array's length: with four-byte floats, 3 banks take
    // 12 bytes.
    YStoreBinary(context, BankValues, int32_t(sizeof(float)) * std::min(banks, int32_t(BankValueCount)),
                 false, 2);
    if (context.IsStoring())
        return;
    // This covers the whole array, including values past the stored banks: 1.7 becomes 1, -0.2 and
    // NaN become 0.
    for (float& value : BankValues)
        value = std::isnan(value) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, value));
}

int32_t Adapter::YParameterToEditContainerBase::GetStoredBankCount() const
{
    return 0;
}

bool Adapter::YParameterToEditContainerBase::IsInUse()
{
    // Two targets count as use even when both are disabled; a single one must be enabled.
    return GetTargetCount() >= 2 || (GetTargetCount() == 1 && GetTarget(0).ParameterEnabled);
}

int32_t Adapter::YMultiParameter::GetStoredBankCount() const
{
    // This relies on the order of the enumerators: Banks and those after it use bank values.
    return Mode >= YMultiParameterMode::Banks ? BankCount : 0;
}

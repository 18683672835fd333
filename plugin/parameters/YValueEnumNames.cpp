// YValueEnumNames: the building blocks' texts installed into the values.
#include "plugin/parameters/YValueEnumNames.h"

#include "values/YValueUnits.h"

void YInstallValueUnitTexts()
{
    YSetSignalGeneratorShapeText(&YSignalGenerator::GetShapeDescription);
}

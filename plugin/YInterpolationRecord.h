// YInterpolationRecord: the per-parameter state of linear parameter interpolation across a block.
#pragma once

#include <cstdint>

// One host parameter's interpolation state. The parameter registration fills AdapterIndex, SubIndex,
// Interpolated and, for interpolated parameters, Start; the block frame moves the rest. Values are
// normalised 0 .. 1. A record is valid when AdapterIndex addresses an existing automation adapter.
struct YInterpolationRecord
{
    int32_t AdapterIndex = -1; // position of the parameter's automation adapter in the adapter list
    int32_t SubIndex = 0;      // the parameter within that adapter
    double Start = 0.0;        // the value the processor had at the end of the last interpolated block
    double Target = 0.0;       // the value the host set for this block
    double Current = 0.0;      // the running interpolated value
    double Step = 0.0;         // change per sample
    bool Interpolated = false; // the parameter is interpolated at all
    bool Moving = false;       // it moves in the current block
};

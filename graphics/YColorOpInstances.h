// YWithColorOpInstance: the table from an operation value to the instance of a primitive family.
#pragma once

#include "graphics/YColorOp.h"

#include <type_traits>

// The operation as a compile-time value, handed to the caller of YWithColorOpInstance.
template <YColorOp::Value Op>
using YColorOpConstant = std::integral_constant<YColorOp::Value, Op>;

// Calls `call` once with YColorOpConstant<op> for an operation 1 to 16 and answers true; for 0 and every
// other value calls nothing and answers false. The caller picks its family's instance from the constant:
//   YWithColorOpInstance(op, [&](auto o) { YDrawerToYBitmap::RectangleOp<decltype(o)::value>(bitmap, ...);
//   });
// The choice is made once per call, so the instance's pixel loop has no switch.
template <typename TCall>
bool YWithColorOpInstance(YColorOp op, TCall&& call)
{
    switch (YColorOp::Value(op))
    {
#define Y_COLOR_OP_CASE(Name)                                                                                \
    case YColorOp::Name:                                                                                     \
        call(YColorOpConstant<YColorOp::Name>());                                                            \
        return true;
        Y_FOR_EACH_COLOR_OP(Y_COLOR_OP_CASE)
#undef Y_COLOR_OP_CASE
    default:
        return false;
    }
}

// Test support: runs a call that should throw and hands back the YException it threw.
#pragma once

#include "core/YException.h"
#include "text/strings/YString.h"

#include <gtest/gtest.h>

// Runs the call and returns the YException it throws. When it throws nothing, the test fails and the
// result has an empty context and message and code -1.
template <typename TCall>
YException YCatchException(TCall&& call)
{
    try
    {
        call();
    }
    catch (const YException& e)
    {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return YException(YString(), YString(), -1);
}

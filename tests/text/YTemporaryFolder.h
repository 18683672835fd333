// Test support: forwards to the shared temporary folder helper for tests that still include it here.
#pragma once

#include "support/YTemporaryFolder.h"

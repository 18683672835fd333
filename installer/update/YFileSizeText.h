// YFileSizeText: byte counts as the installer shows them ("10239 B", "10 kB", "10 MB", "10 GB").
#pragma once

#include "text/strings/YString.h"

#include <cstdint>

// Below 10240 the count and " B"; below 10485760 the count / 1024 and " kB"; below 10737418240 the count /
// 1048576 and " MB"; else the count / 1073741824 and " GB" (integer division; a negative count as 0).
YString YFormatFileSize(int64_t bytes);

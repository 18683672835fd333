// YFileSizeText: byte counts as the installer shows them ("10239 B", "10 kB", "10 MB", "10 GB").
#include "installer/update/YFileSizeText.h"

YString YFormatFileSize(int64_t bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (bytes < 10240)
        return YString::FromInteger(bytes) + YString(" B");
    if (bytes < 10485760)
        return YString::FromInteger(bytes / 1024) + YString(" kB");
    if (bytes < int64_t(10737418240))
        return YString::FromInteger(bytes / 1048576) + YString(" MB");
    return YString::FromInteger(bytes / 1073741824) + YString(" GB");
}

// YCursor: a mouse cursor image with its hot spot, minimal alpha and the tags of its users.
#pragma once

#include "core/YObject.h"
#include "core/containers/YTagBase.h"

#include <cstdint>
#include <memory>

class YBitmap;

// A cursor of a style's cursor table: a 32-bit image (owned, null when cleared), the hot spot in image
// pixels and the least alpha a pixel needs to count as part of the cursor. The tag set keeps what users
// of the cursor attach to it: the window system its native cursor (owned), the style its own tag. Main
// thread.
class YCursor : public YObject
{
public:
    YCursor() = default;
    ~YCursor() override;
    YCursor(const YCursor&) = delete;
    YCursor& operator=(const YCursor&) = delete;

    // Frees every used tag (deleting owned objects) and deletes the image.
    void Clear();
    // Takes the image over (null clears it).
    void SetImage(std::unique_ptr<YBitmap> image);
    YBitmap* GetImage() const { return m_image.get(); }

    int16_t HotX = 0;
    int16_t HotY = 0;
    uint8_t MinimalAlpha = 50;
    YTagSet<8> Tags;

private:
    std::unique_ptr<YBitmap> m_image;
};

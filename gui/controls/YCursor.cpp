// YCursor: clearing and the image of a cursor.
#include "gui/controls/YCursor.h"

#include "graphics/YBitmap.h"

YCursor::~YCursor() = default;

void YCursor::Clear()
{
    Tags.ClearAll();
    m_image.reset();
}

void YCursor::SetImage(std::unique_ptr<YBitmap> image)
{
    m_image = std::move(image);
}

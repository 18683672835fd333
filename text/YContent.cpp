// YContent: comparison of content descriptions.
#include "text/YContent.h"

bool YContent::IsSameAs(const YContent& other) const
{
    if (SharesWith(other))
        return true;
    const YContentData& a = *m_data;
    const YContentData& b = *other.m_data;
    return a.kind == b.kind && a.image == b.image && a.font == b.font && a.alignment == b.alignment &&
           a.flags == b.flags && a.textFlags == b.textFlags && a.text == b.text;
}

// YXmlItemIterator: iteration over the sub-items of one name.
#include "text/xml/YXmlItemIterator.h"

#include "core/YException.h"
#include "text/xml/YXmlItem.h"

// Walks a parent's sub-items by index, picking those with a matching name. Start only resets the
// state, so Next must succeed before GetItem has anything to return.
void YXmlItemIterator::Start(YXmlItem* parent, const YString& name)
{
    m_parent = parent;
    m_name = name;
    m_index = -1;
    m_current = nullptr;
}

YXmlItem* YXmlItemIterator::Next()
{
    m_current = nullptr;
    if (m_parent == nullptr)
        return nullptr;
    const int count = m_parent->GetSubItemCount();
    if (m_index >= count)
        return nullptr;
    // Steps past the last match first: for names a, b, A and the search "a", calls stop at 0, 2,
    // then 3, the end.
    for (++m_index; m_index < count; ++m_index)
    {
        YXmlItem* item = m_parent->GetSubItems()[m_index];
        if (YString::CompareNoCase(item->GetName(), m_name) == 0)
        {
            m_current = item;
            return item;
        }
    }
    return nullptr;
}

YXmlItem* YXmlItemIterator::GetItem() const
{
    if (m_current == nullptr)
        YThrowUntranslated("XML item iterator has not been initialized.");
    return m_current;
}

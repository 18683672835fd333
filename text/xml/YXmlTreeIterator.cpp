// YXmlTreeIterator: pre-order walk with an explicit stack.
#include "text/xml/YXmlTreeIterator.h"

#include "core/YException.h"
#include "text/xml/YXmlItem.h"

void YXmlTreeIterator::Start(YXmlItem* root)
{
    m_stack.Clear(false, true);
    m_current = root;
    if (root != nullptr)
        m_stack.Add(Entry{root, -1});
}

YXmlItem* YXmlTreeIterator::Next()
{
    while (!m_stack.IsEmpty())
    {
        Entry& top = m_stack[m_stack.GetCount() - 1];
        ++top.index;
        if (top.index >= top.item->GetSubItemCount())
        {
            m_stack.RemoveAt(m_stack.GetCount() - 1, false, true);
            continue;
        }
        YXmlItem* item = top.item->GetSubItems()[top.index];
        m_current = item;
        if (item->GetAttributeCount() > 0 || item->GetSubItemCount() > 0)
            m_stack.Add(Entry{item, -1});
        return item;
    }
    m_current = nullptr;
    return nullptr;
}

void YXmlTreeIterator::SetCurrentDeleted()
{
    if (m_current == nullptr || m_stack.IsEmpty())
        return;
    // An item with content was pushed to be entered: drop it, then let its parent's next step land on
    // the index the deleted item leaves free.
    if (m_stack[m_stack.GetCount() - 1].item == m_current)
        m_stack.RemoveAt(m_stack.GetCount() - 1, false, true);
    if (!m_stack.IsEmpty())
        --m_stack[m_stack.GetCount() - 1].index;
    m_current = nullptr;
}

YXmlItem* YXmlTreeIterator::GetItem() const
{
    if (m_current == nullptr)
        YThrowUntranslated("XML item iterator has not been initialized.");
    return m_current;
}

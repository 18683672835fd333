// YXmlTreeIterator: pre-order walk with an explicit stack.
#include "text/YXmlTreeIterator.h"

#include "core/YException.h"
#include "text/YXmlItem.h"

// The root is current at once through GetItem, but Next begins below it: for a root holding a
// (which holds b) and c, it gives a, b, c, then null.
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
        // A new entry's index is -1, so this first step lands on sub-item 0.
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

YXmlItem* YXmlTreeIterator::GetItem() const
{
    // Reached after Start with null too, and once Next has returned null.
    if (m_current == nullptr)
        YThrowUntranslated("XML item iterator has not been initialized.");
    return m_current;
}

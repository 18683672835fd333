// YXmlItem::MixRandomly: random crossover of one item tree into another.
#include "core/YRandom.h"
#include "text/xml/YXmlItem.h"

#include <vector>

namespace
{

// One item being mixed: this side, the other side, the index of the next sub-item and, while a
// sub-item mixes its match, that match (deleted from `other` once the mixing below returns).
struct MixFrame
{
    YXmlItem* self;
    YXmlItem* other;
    int index;
    YXmlItem* pending;
};

void RemoveFrom(YXmlItem* parent, YXmlItem* item)
{
    const int index = parent->GetSubItems().IndexOf(item);
    if (index >= 0)
        parent->RemoveSubItemAt(index);
}
} // namespace

void YXmlItem::MixRandomly(YXmlItem& other, bool recurse)
{
    if (&other == this)
        return;
    if (Contains(&other) || other.Contains(this))
    {
        // Overlapping trees: a copy of the other side is mixed in, and the other side stays whole.
        YXmlItem copy(other);
        MixRandomly(copy, recurse);
        return;
    }
    // Mixing walks both trees with an explicit stack instead of recursion.
    std::vector<MixFrame> stack;
    auto begin = [&stack](YXmlItem* self, YXmlItem* source)
    {
        if (YRandomCoin())
        {
            self->m_text = source->m_text;
            self->m_changed = true;
        }
        stack.push_back({self, source, 0, nullptr});
    };
    begin(this, &other);

    while (!stack.empty())
    {
        MixFrame& frame = stack.back();
        YXmlItem* const self = frame.self;
        YXmlItem* const source = frame.other;

        if (frame.pending != nullptr)
        {
            // A sub-item has mixed its match: the match is used up.
            RemoveFrom(source, frame.pending);
            frame.pending = nullptr;
            ++frame.index;
            continue;
        }

        if (frame.index < self->m_subItems.GetCount())
        {
            int i = frame.index;
            YXmlItem* s = self->m_subItems[i];
            const bool sameNext = i + 1 < self->m_subItems.GetCount() &&
                                  YString::CompareNoCase(self->m_subItems[i + 1]->m_name, s->m_name) == 0;
            YXmlItem* o = source->FindSubItem(s->m_name);
            if (o == nullptr)
            {
                ++frame.index;
                continue;
            }
            const uint32_t choice = (YRandomNext() >> 16) & 7;
            if (choice == 0)
            {
            }
            else if (choice == 1)
            {
                *s = *o;
            }
            else if (choice == 2 && sameNext)
            {
                if (YRandomCoin())
                {
                    self->RemoveSubItemAt(i);
                    --i;
                }
                else
                {
                    *self->AddSubItem(s->m_name) = *o;
                }
            }
            else if (recurse)
            {
                frame.pending = o;
                begin(s, o);
                continue;
            }
            RemoveFrom(source, o);
            frame.index = i + 1;
            continue;
        }

        // Unmatched sub-items of the other side come over as shallow copies, its attributes by chance.
        for (const YXmlItem* rest : source->m_subItems)
        {
            if (!YRandomCoin())
                continue;
            YXmlItem* copy = self->AddSubItem(rest->m_name);
            copy->m_text = rest->m_text;
            copy->m_attributes = rest->m_attributes;
        }
        for (const YAttribute* attribute : source->m_attributes)
        {
            if (((YRandomNext() >> 16) % 3) == 0)
                self->SetAttribute(attribute->name, attribute->value);
        }
        stack.pop_back();
    }
}

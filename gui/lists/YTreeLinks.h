// YTreeLinks: linking a child into, and out of, the owned child list of a tree item of any type.
#pragma once

// Appends `child` to parent->Children (owned from then on) and links it: Parent, Level, Next, Previous.
template <typename T>
T* YTreeAppendChild(T* parent, T* child)
{
    child->Parent = parent;
    child->Level = parent->Level + 1;
    child->Next = nullptr;
    child->Previous =
        parent->Children.IsEmpty() ? nullptr : parent->Children[parent->Children.GetCount() - 1];
    if (child->Previous != nullptr)
        child->Previous->Next = child;
    parent->Children.Add(child);
    return child;
}

// Unlinks `child` from its neighbours and deletes it; a child not in parent->Children is left alone.
template <typename T>
void YTreeRemoveChild(T* parent, T* child)
{
    const int index = parent->Children.IndexOf(child);
    if (index < 0)
        return;
    if (child->Previous != nullptr)
        child->Previous->Next = child->Next;
    if (child->Next != nullptr)
        child->Next->Previous = child->Previous;
    parent->Children.RemoveAt(index);
}

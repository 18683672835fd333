// YXmlItem: one element of the XML item tree in which everything the system stores is held.
#pragma once

#include "core/YObject.h"
#include "core/containers/YAttribute.h"
#include "core/containers/YList.h"
#include "text/strings/YString.h"

#include <climits>
#include <cstdint>

class YEntityTable;
class YStream;
class YTextWriter;
namespace YLibraryInternals
{
class YXMLParser;
} // namespace YLibraryInternals

// One XML element: a name, a text, attributes kept sorted by name and an ordered list of sub-items it
// owns. Attribute and sub-item names are matched with YString::CompareNoCase (ASCII case and accents
// ignored). Values are text; the typed setters write fixed text forms (C locale). Binary blocks are
// kept as upper-case hexadecimal text, deflated first when asked. Sub-items are linked to their
// siblings in the order in which they were added; sorting reorders the list only.
//
// A root is usually a local object of its user and owns its whole tree; sub-items are created by the
// operations here and by the reader, and live until they are removed. HasAttribute and HasSubItem keep
// the item they found for GetAttribute() and GetSubItem(); those caches, the links and iterators stay
// valid only while the tree is not changed below the item they refer to (removals empty the caches
// that pointed into what was removed). Deleting, copying, writing and searching walk the tree without
// recursion, so trees of any depth are safe; the reader refuses documents nested deeper than
// kMaxDepth or larger than kMaxDocumentSize. An item tree has no lock: one thread at a time. Not for
// the audio thread (allocates, throws YException).
// What a document read may hold beyond the reader's own limits: the bytes of its text (after inflating),
// its elements and attributes together, and whether it must close its root element (a document that
// ends inside an open element is then refused as truncated instead of loading what came before).
struct YXmlReadLimits
{
    int64_t maxSize;
    int64_t maxNodes;
    bool complete;
};

class YXmlItem
{
public:
    using AttributeList = YList<YAttribute, YItemType::Owned>;
    using SubItemList = YList<YXmlItem, YItemType::Owned>;

    // Deepest nesting of elements below the item a document is read into.
    static constexpr int kMaxDepth = 256;
    // Largest document (in bytes of text, after inflating) that Parse and the loaders accept.
    static constexpr int64_t kMaxDocumentSize = int64_t(64) << 20;
    // Attached kind that makes the item own its attached object.
    static constexpr uint32_t kAttachedOwned = 2;

    // An item with an empty name, level 0, no parent.
    YXmlItem();
    // A root with the given name.
    explicit YXmlItem(const YString& name);
    // A new root holding a deep copy of `other` (without attached objects).
    YXmlItem(const YXmlItem& other);
    // Deletes the attached object (kind 2), the attributes and every sub-item.
    ~YXmlItem();

    // Items are made and dropped by the hundred with every tree: their blocks are kept for reuse.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Deep copy: this item's attributes and sub-items are deleted, then name, text, attributes and a
    // copy of every sub-item are taken from `other`. This item keeps its parent, level, siblings and
    // attached object; the copies have none. `other` may be anywhere, also inside this tree.
    YXmlItem& operator=(const YXmlItem& other);

    // --- Fields ---------------------------------------------------------------------------------------

    const YString& GetName() const { return m_name; }
    void SetName(const YString& name)
    {
        m_name = name;
        m_changed = true;
    }
    // The character content; the empty text when there is none.
    const YString& GetText() const { return m_text; }
    void SetText(const YString& text)
    {
        m_text = text;
        m_changed = true;
    }
    YXmlItem* GetParent() const { return m_parent; }
    YXmlItem* GetNext() const { return m_next; }
    YXmlItem* GetPrevious() const { return m_previous; }
    // Depth: a sub-item has its parent's level + 1; a root made by its user has 0.
    int GetLevel() const { return m_level; }

    const AttributeList& GetAttributes() const { return m_attributes; }
    int GetAttributeCount() const { return m_attributes.GetCount(); }
    const SubItemList& GetSubItems() const { return m_subItems; }
    int GetSubItemCount() const { return m_subItems.GetCount(); }
    // The sub-item at `index`; throws "Index out of range." outside 0 ... count - 1.
    YXmlItem* GetSubItemAt(int index) const { return m_subItems.GetAt(index); }

    // Hangs an object on the item; kind kAttachedOwned makes the item delete it (a previous owned object
    // is deleted first). Null detaches.
    void SetAttachedObject(YObject* object, uint32_t kind);
    YObject* GetAttachedObject() const { return m_attachedObject; }
    uint32_t GetAttachedKind() const { return m_attachedKind; }

    // --- Change marks ---------------------------------------------------------------------------------
    // Every change of an item's name, text, attributes, attached object or list of sub-items marks that
    // item; reading (the look-up caches included) marks nothing. A document lent to readers that are to
    // leave it as it is is checked so: ClearChangeMarks before, HasChangeMarks after.

    // Clears the marks of this item and of every item below it.
    void ClearChangeMarks();
    // Whether this item or an item below it changed since the marks were cleared (a new item counts as
    // changed until then).
    bool HasChangeMarks() const;

    // --- Comparing ------------------------------------------------------------------------------------

    // Whether the two trees are written as the same text: the same names, texts, attributes (names and
    // values, in their order) and sub-items (in their order, each the same in turn), unit for unit.
    // Levels, parents, caches, change marks and attached objects are not compared.
    bool HasSameContent(const YXmlItem& other) const;

    // Deletes the attributes and the sub-items and empties the text; the name stays.
    void Clear();

    // --- Attributes -----------------------------------------------------------------------------------

    // Binary search of the attributes; the one found (or null) is kept for GetAttribute().
    bool HasAttribute(const YString& name);
    // The value of the attribute found by the last HasAttribute; throws YException "There is no
    // attribute in the cache. Previous call to HasAttribute probably did not succeed." (code 0) when
    // that call failed or none was made.
    YString GetAttribute() const;
    // The value of the named attribute, or `defaultText`; the cache is not touched.
    YString GetAttribute(const YString& name, const YString& defaultText) const;
    // The value of the named attribute; throws YException "Could not find required attribute ({0})."
    // (translated, formatted with the name, code 0) when it is missing.
    YString GetRequiredAttribute(const YString& name) const;
    // Replaces the value of the attribute of that name (its stored spelling stays), or inserts a new
    // attribute at its sorted place.
    void SetAttribute(const YString& name, const YString& value);
    // The decimal text of the value ("-5").
    void SetAttributeInt(const YString& name, int32_t value);
    void SetAttributeInt64(const YString& name, int64_t value);
    // Twelve significant digits in general notation ("0.1", "1e+20") when they read back as the same
    // double, else the shortest text that does ("0.3333333333333333"): a stored value loads exactly.
    void SetAttribute(const YString& name, double value);
    // Fixed notation with six decimals ("0.500000").
    void SetAttributeFloat(const YString& name, float value);
    // Deletes the named attribute when present.
    void RemoveAttribute(const YString& name);

    // --- Sub-items ------------------------------------------------------------------------------------

    // The first direct sub-item of that name (or null) is kept for GetSubItem().
    bool HasSubItem(const YString& name);
    // The first item of that name in a depth-first, pre-order walk below this item is kept for
    // GetSubItem(); the items searched on the way keep their own results in their caches.
    bool HasSubItemRecursive(const YString& name);
    // The item found by the last HasSubItem or HasSubItemRecursive; throws YException "There is no
    // subitem in the cache. Previous call to HasSubItem probably did not succeed." (code 0) otherwise.
    YXmlItem* GetSubItem() const;
    // The first direct sub-item of that name, or null.
    YXmlItem* FindSubItem(const YString& name) const;
    // The first direct sub-item of that name; throws YException "Could not find required subitem ({0})."
    // (translated, formatted with the name, code 0) when there is none.
    YXmlItem* GetRequiredSubItem(const YString& name) const;
    // The first direct sub-item of that name, else a new one appended last.
    YXmlItem* GetOrAddSubItem(const YString& name);
    // Appends a new, empty sub-item of that name and returns it.
    YXmlItem* AddSubItem(const YString& name);
    // The first direct sub-item of that name whose attribute `attributeName` equals `value` (ignoring
    // case and accents), or null. Sets the attribute cache of the sub-items it looks at.
    YXmlItem* FindSubItemByAttribute(const YString& name, const YString& attributeName, const YString& value);
    // As FindSubItemByAttribute, else a new sub-item of that name with the attribute, appended last.
    YXmlItem* GetOrAddSubItemByAttribute(const YString& name, const YString& attributeName,
                                         const YString& value);
    // Deletes every sub-item and frees the list's storage.
    void RemoveAllSubItems();
    // Deletes every direct sub-item of that name; the others keep their order.
    void RemoveSubItems(const YString& name);
    // Removes the sub-item at `index` (deleted unless `keep`, then the caller owns it); with `shrink`
    // the list's storage is fitted. Throws "Index out of range." outside 0 ... count - 1.
    void RemoveSubItemAt(int index, bool keep = false, bool shrink = false);
    // Deletes an item: one with a parent is removed from its parent's list; one without is deleted with
    // its sub-items (it must have been created with new).
    static void Delete(YXmlItem* item);
    // Number of items of that name anywhere below this item.
    int CountSubItemsRecursive(const YString& name) const;
    // Number of items of that name anywhere below whose attribute A contains text A, or else whose
    // attribute B contains text B (YString::FindNoCase; a missing attribute reads as empty).
    int CountMatchingSubItemsRecursive(const YString& name, const YString& attributeA, const YString& textA,
                                       const YString& attributeB, const YString& textB) const;
    // Sorts the direct sub-items ascending by the value of that attribute (missing reads as empty),
    // compared ignoring case and accents; not stable. The sibling links keep their order.
    void SortSubItems(const YString& attributeName);

    // --- Copying and mixing ---------------------------------------------------------------------------

    // Sets this item's parent and level, then appends to it a deep copy of every sub-item of `source`.
    void CopySubItems(const YXmlItem& source, YXmlItem* parent, int level);
    // Random crossover of `other` into this item, drawing from the process-wide random state: the text,
    // sub-items matched by name (kept, replaced by a copy, removed or doubled, or mixed in turn when
    // `recurse` is set), unmatched sub-items (shallow copies) and attributes. Consumes the matched
    // sub-items of `other`.
    void MixRandomly(YXmlItem& other, bool recurse);

    // --- Binary data in the text ----------------------------------------------------------------------

    // The text becomes the upper-case hexadecimal form of the bytes, deflated at level 9 first when
    // `compress` is set.
    void SetBinaryData(const void* bytes, int32_t size, bool compress);
    // The same for the whole content of a stream from its start; the stream is left at its end.
    void SetBinaryData(YStream& source, bool compress);
    // Decodes the text into `buffer` (size bytes, inflating when `compressed`); returns the bytes
    // obtained. Fewer than size: mode 0 throws "Value doesn't have correct format." (code 0), mode 2
    // zeroes the rest, other modes leave it. A decoding error throws with mode 0; other modes zero the
    // whole buffer and return 0. Uncompressed text shorter than the buffer fills its start and reports
    // size (the rest of the buffer keeps its bytes).
    int32_t GetBinaryData(void* buffer, int32_t size, bool compressed, int shortMode) const;
    // Decodes the whole text into `target` at its position and seeks it back there. Inflating is capped
    // by the zlib stream's output limit.
    void GetBinaryData(YStream& target, bool compressed) const;

    // --- Reading and writing documents ----------------------------------------------------------------

    // Clears the item (the name stays) and fills it from the XML document in the stream. True when an
    // element was completed or at least one tag was read; false for a source without tags. Throws
    // YException "Invalid file contents. " + reason (code 256) for malformed markup, for nesting deeper
    // than kMaxDepth and for more than kMaxDocumentSize bytes; "Text outside of any element." and "The
    // XML does not contain any elements." (code 0). Reading starts at the stream's position and stops
    // after the root element's end tag (the stream may have been read further ahead). A plain document
    // in a YMemoryStream is read from its bytes in place, with the same result.
    bool Parse(YStream& stream);
    // Parse within `limits`, with the failures of LoadFromFile's limits (a plain document: no inflating).
    bool Parse(YStream& stream, const YXmlReadLimits& limits);
    // Parses a plain-text document from a file (no inflating).
    void LoadFromFile(const YString& path);
    // The same within `limits`; a file larger than limits.maxSize is not read at all. Beyond a limit:
    // "The file \"{0}\" is too large." (code 256) with the path, "Invalid file contents. The document
    // has too many elements." or "Invalid file contents. The document ends inside an element." (code 256).
    void LoadFromFile(const YString& path, const YXmlReadLimits& limits);
    // Reads a deflated or plain document from a file (LoadFromStream on the opened file): the file
    // stream's and LoadFromStream's failures.
    void LoadCompressedFromFile(const YString& path);
    // Parses a deflated or plain document: inflating first, plain text from the same start on failure.
    // A document over the size or nesting limit fails at once without the second attempt.
    void LoadFromStream(YStream& stream);
    // The same within `limits` (limits.maxSize counts the inflated text), with the failures of
    // LoadFromFile's limits.
    void LoadFromStream(YStream& stream, const YXmlReadLimits& limits);
    // The reader's own limits: kMaxDocumentSize bytes, any number of elements, an open end accepted.
    static YXmlReadLimits DefaultReadLimits() { return {kMaxDocumentSize, INT64_MAX, false}; }
    // The limits of the large data files (presets files): a file beyond them is left unread rather than
    // holding up its reader for seconds; a truncated one is unreadable.
    static YXmlReadLimits DataFileLimits() { return {int64_t(32) << 20, 1000000, true}; }
    // The limits of the small documents that the user or another program can write (window states,
    // settings, records, clipboard contents, replies of a service): those of a host's state chunk, 2 MiB
    // and 50000 elements and attributes, complete. A hostile document is refused in milliseconds and a
    // few megabytes instead of being read for seconds into gigabytes.
    static YXmlReadLimits UserFileLimits() { return {int64_t(2) << 20, 50000, true}; }
    // LoadFromFile within `limits` for a file that the program also writes: true when it was read. A
    // missing file gives false with the item cleared. A file that cannot be read as a document (damaged,
    // truncated, beyond the limits) is set aside as "<path>.damaged" (replacing an older one), the item
    // is cleared and the answer is false, so that the next save writes a fresh file instead of the junk.
    // Failures of the setting aside itself pass as YException.
    bool LoadFromFileOrSetAside(const YString& path, const YXmlReadLimits& limits);
    // Writes the declaration line and the tree, compact or indented, in the named encoding.
    void SaveToStream(YStream& stream, bool compact, const YString& encoding = "utf-8") const;
    // SaveToStream into a new file, written under a temporary name and renamed over the old file.
    void SaveToFile(const YString& path, bool compact, const YString& encoding = "utf-8") const;
    // SaveToStream in compact form, deflated at level 9.
    void SaveCompressedToStream(YStream& stream, const YString& encoding = "utf-8") const;
    // SaveCompressedToStream into a new file (temporary name, then renamed).
    void SaveCompressedToFile(const YString& path, const YString& encoding = "utf-8") const;
    // Writes this item and its subtree with `level` tabs of indentation (at most 32), or compact (a
    // line feed after each element of level 0 and 1). An item with an empty name throws "XML entity
    // cannot have empty name." (code 0); what was written before stays written.
    void WriteIndented(YTextWriter& writer, const YEntityTable& table, int level) const;
    void WriteCompact(YTextWriter& writer, const YEntityTable& table, int level) const;

private:
    friend class YLibraryInternals::YXMLParser;

    // Parse, telling the loader whether a size or nesting limit ended it.
    bool ParseDocument(YStream& stream, const YXmlReadLimits& limits, bool& limitReached);
    // ParseDocument of a plain document held by a memory stream, read from its bytes in place (no more
    // than `limit` of them) and the stream left after the root's end; false, with nothing parsed,
    // when the document is not plain or the stream not a memory stream (`result` is Parse's answer).
    bool ParseInPlace(YStream& stream, const YXmlReadLimits& limits, int64_t limit, bool& limitReached,
                      bool& result);
    // Refuses a document that left its root open when the limits ask for a complete one.
    void FinishDocument(const YXmlReadLimits& limits, bool complete, bool& limitReached) const;
    // Appends `item` (owned from now on) as the last sub-item and links it.
    YXmlItem* AppendSubItem(YXmlItem* item);
    // Links the previous and next siblings of `item` to each other and empties the caches of this item
    // and its ancestors that point into `item`'s subtree.
    void UnlinkSubItem(YXmlItem* item);
    // Deletes attributes and sub-items, empties the text and both caches.
    void ClearContent();
    void ReleaseAttachedObject();
    YXmlItem* FindSubItemIndexed(const YString& name, int* index) const;
    // The index of an attribute of that name as m_attributes.BinarySearch finds it, or -1 with `insertAt`
    // set to the index of the first attribute whose name is not less (where it would be inserted). A name
    // that falls between the attribute set last and the one after it takes two comparisons.
    int SearchAttribute(const YString& name, int& insertAt) const;
    // Whether `item` is this item or lies below it.
    bool Contains(const YXmlItem* item) const;

    YXmlItem* m_parent;
    YXmlItem* m_next;
    YXmlItem* m_previous;
    int32_t m_level;
    // The position after the attribute SetAttribute set last: where a writer that writes its names in
    // their sorted order puts the next one. Only a hint, checked against the names around it.
    int32_t m_attributeHint;
    SubItemList m_subItems;
    YString m_name;
    YString m_text;
    AttributeList m_attributes;
    YAttribute* m_attributeCache;
    YXmlItem* m_subItemCache;
    uint32_t m_attachedKind;
    // Set by every change of this item's own content (ClearChangeMarks).
    bool m_changed;
    YObject* m_attachedObject;
};

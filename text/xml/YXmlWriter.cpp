// YXmlItem writing: documents in compact or indented form, plain or deflated, to streams and files.
#include "core/YException.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YTextWriter.h"
#include "text/xml/YEntityTable.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t kDeflate = 1;
constexpr int32_t kBestQuality = 100;
constexpr int32_t kCreateMode = 6;
// Indentation stops growing at this many tabs.
constexpr int kMaxIndent = 32;
// An indented text line ends at the first blank this many characters or more after its start.
constexpr int kTextLineLength = 60;

// The markup pieces, borrowed once.
const YString kOpen = YString::Borrow("<");
const YString kOpenEnd = YString::Borrow("</");
const YString kClose = YString::Borrow(">");
const YString kCloseEmpty = YString::Borrow("/>");
const YString kBlank = YString::Borrow(" ");
const YString kValueStart = YString::Borrow("=\"");
const YString kQuote = YString::Borrow("\"");

YString Tabs(int count)
{
    YString tabs;
    if (count > 0)
        tabs.AppendRepeated(u'\t', count);
    return tabs;
}

// "<name" and the attributes, each as ` name="escaped value"` in stored order, written piece by piece.
void WriteStartTag(YTextWriter& writer, const YEntityTable& table, const YXmlItem& item, int indent)
{
    if (item.GetName().IsEmpty())
        YThrow("XML entity cannot have empty name.");
    if (indent > 0)
        writer.WriteString(Tabs(indent));
    writer.WriteString(kOpen);
    writer.WriteString(item.GetName());
    for (const YAttribute* attribute : item.GetAttributes())
    {
        writer.WriteString(kBlank);
        writer.WriteString(attribute->name);
        writer.WriteString(kValueStart);
        writer.WriteString(table.Escape(attribute->value));
        writer.WriteString(kQuote);
    }
}

// The escaped text in lines of indent tabs: a line ends at the first blank 60 or more characters after
// its start (the blank is dropped); the rest forms the last line.
void WriteIndentedText(YTextWriter& writer, const YString& text, int indent)
{
    const YString tabs = Tabs(indent);
    const int length = text.GetLength();
    int position = 0;
    while (position < length)
    {
        int end = length;
        if (length - position > kTextLineLength)
        {
            const int blank = text.Find(u' ', position + kTextLineLength);
            if (blank >= 0)
                end = blank;
        }
        writer.WriteLine(tabs + text.Mid(position, end - position));
        position = end + 1;
    }
}

struct WriteFrame
{
    const YXmlItem* item;
    int level;
    int next;
};

// Writes the subtree with an explicit stack; `compact` chooses the form.
void WriteTree(const YXmlItem& root, YTextWriter& writer, const YEntityTable& table, int level, bool compact)
{
    std::vector<WriteFrame> stack;
    auto open = [&](const YXmlItem& item, int itemLevel)
    {
        WriteStartTag(writer, table, item, compact ? 0 : itemLevel);
        if (item.GetSubItemCount() == 0 && item.GetText().IsEmpty())
        {
            if (!compact)
                writer.WriteLine(kCloseEmpty);
            else if (itemLevel == 0 || itemLevel == 1)
                writer.WriteLine(kCloseEmpty);
            else
                writer.WriteString(kCloseEmpty);
            return;
        }
        if (compact)
        {
            writer.WriteString(kClose);
            if (!item.GetText().IsEmpty())
                writer.WriteString(table.Escape(item.GetText()));
        }
        else
        {
            writer.WriteLine(kClose);
            if (!item.GetText().IsEmpty())
                WriteIndentedText(writer, table.Escape(item.GetText()), itemLevel + 1);
        }
        stack.push_back({&item, itemLevel, 0});
    };

    open(root, level);
    while (!stack.empty())
    {
        WriteFrame& frame = stack.back();
        if (frame.next < frame.item->GetSubItemCount())
        {
            const YXmlItem& child = *frame.item->GetSubItems()[frame.next++];
            open(child, std::min(frame.level + 1, kMaxIndent));
            continue;
        }
        if (!compact && frame.level > 0)
            writer.WriteString(Tabs(frame.level));
        writer.WriteString(kOpenEnd);
        writer.WriteString(frame.item->GetName());
        if (!compact || frame.level == 0 || frame.level == 1)
            writer.WriteLine(kClose);
        else
            writer.WriteString(kClose);
        stack.pop_back();
    }
}
} // namespace

void YXmlItem::WriteIndented(YTextWriter& writer, const YEntityTable& table, int level) const
{
    WriteTree(*this, writer, table, level, false);
}

void YXmlItem::WriteCompact(YTextWriter& writer, const YEntityTable& table, int level) const
{
    WriteTree(*this, writer, table, level, true);
}

void YXmlItem::SaveToStream(YStream& stream, bool compact, const YString& encoding) const
{
    YTextWriter writer(&stream, encoding);
    writer.WriteLine(YString("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>");
    // The indexed table escapes in one pass; its index is built once per thread that writes.
    thread_local YEntityTable table(YEntityTable::kMarkupEntities, 6);
    if (!table.HasIndex())
        table.BuildIndex();
    if (compact)
        WriteCompact(writer, table, 0);
    else
        WriteIndented(writer, table, 0);
    writer.Detach();
}

void YXmlItem::SaveToFile(const YString& path, bool compact, const YString& encoding) const
{
    // The file stream writes under a temporary name and renames it over the old file on Close; an
    // error on the way leaves the old file as it was.
    YFileStream file(path, kCreateMode);
    SaveToStream(file, compact, encoding);
    file.Close();
}

void YXmlItem::SaveCompressedToStream(YStream& stream, const YString& encoding) const
{
    YZLibStream deflater;
    deflater.Initialize(&stream, kDeflate, kBestQuality);
    SaveToStream(deflater, true, encoding);
    deflater.Finish();
    deflater.Close();
}

void YXmlItem::SaveCompressedToFile(const YString& path, const YString& encoding) const
{
    YFileStream file(path, kCreateMode);
    SaveCompressedToStream(file, encoding);
    file.Close();
}

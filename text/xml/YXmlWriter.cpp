// YXmlItem writing: documents in compact or indented form, plain or deflated, to streams and files.
#include "core/YException.h"
#include "core/simd/YLanesSSE2.h"
#include "text/codecs/YZLibStream.h"
#include "text/streams/YFileStream.h"
#include "text/streams/YTextWriter.h"
#include "text/strings/YEncoding.h"
#include "text/xml/YEntityTable.h"
#include "text/xml/YXmlItem.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
using YLanesSSE2::I128;

constexpr int32_t kDeflate = 1;
constexpr int32_t kBestQuality = 100;
constexpr int32_t kCreateMode = 6;
// Indentation stops growing at this many tabs.
constexpr int kMaxIndent = 32;
// An indented text line ends at the first blank this many characters or more after its start.
constexpr int kTextLineLength = 60;

YString Tabs(int count)
{
    YString tabs;
    if (count > 0)
        tabs.AppendRepeated(u'\t', count);
    return tabs;
}

// Whether every unit is below 0x80 (a literal's bytes, or an owned string's UTF-16 units).
template <typename TUnit>
bool IsASCII(const TUnit* units, int count)
{
    uint32_t high = 0;
    for (int i = 0; i < count; ++i)
        high |= uint32_t(units[i]);
    return high < 0x80;
}

// The markup of a document going out through a text writer. In UTF-8, text below 0x80 is its own bytes,
// so names, values and markup made of such characters go straight into the writer's buffer, values
// escaped on the way with the table's index; anything else goes through the codec as a whole string.
class MarkupOut
{
public:
    MarkupOut(YTextWriter& writer, const YEntityTable& table)
        : m_writer(writer)
        , m_buffer(writer.GetBuffer())
        , m_table(table)
        , m_direct(writer.GetCodec() == &YEncoding::GetUTF8Codec())
        , m_escapeDirect(m_direct && table.HasIndex())
    {
        for (int c = 0; c < 0x80; ++c)
            m_plain[c] = table.FindReference(char16_t(c)) == nullptr;
        m_escapeControls = true;
        for (int c = 1; c < 32; ++c)
            m_escapeControls = m_escapeControls && !m_plain[c];
        // The control characters, when the table escapes them all, are found by one range compare; the
        // others one compare each.
        for (int c = 0; c < 0x80; ++c)
        {
            if (m_plain[c] || (m_escapeControls && c >= 1 && c < 32))
                continue;
            if (m_escapeCount < kMaxEscapes)
                m_escapes[m_escapeCount] = I128::Bytes(int8_t(c));
            ++m_escapeCount;
        }
    }

    // ` name="value"` in one piece when the name is ASCII and the value ASCII with nothing to escape
    // (settings are numbers and names); false, with nothing put, otherwise.
    bool PlainAttribute(const YString& name, const YString& value)
    {
        const int32_t nameLength = name.GetLength();
        const int32_t valueLength = value.GetLength();
        const int32_t room = nameLength + valueLength + 4;
        if (!m_escapeDirect || m_escapeCount > kMaxEscapes || room > YStreamWriteBuffer::kCapacity)
            return false;
        uint8_t* out = m_buffer.Claim(room);
        out[0] = ' ';
        bool clean = Narrow(name, out + 1, false);
        out[nameLength + 1] = '=';
        out[nameLength + 2] = '"';
        clean = Narrow(value, out + nameLength + 3, true) && clean;
        out[nameLength + valueLength + 3] = '"';
        if (clean)
            m_buffer.Commit(room);
        return clean;
    }

    // Markup of ASCII characters.
    template <int N>
    void Markup(const char (&ascii)[N])
    {
        if (m_direct)
            m_buffer.PutASCII(ascii, N - 1);
        else
            m_writer.WriteString(YString(ascii));
    }
    void LineEnd() { Markup("\n"); }
    void Tabs(int count)
    {
        if (count <= 0)
            return;
        if (!m_direct)
        {
            m_writer.WriteString(::Tabs(count));
            return;
        }
        for (int i = 0; i < count; ++i)
            m_buffer.Put('\t');
    }

    // The text as it is: ASCII text is narrowed straight into the buffer, a block at a time, and kept
    // when it holds nothing else.
    void Text(const YString& text)
    {
        const int32_t count = text.GetLength();
        if (m_direct && count <= YStreamWriteBuffer::kCapacity && Narrow(text, m_buffer.Claim(count), false))
        {
            m_buffer.Commit(count);
            return;
        }
        m_writer.WriteString(text);
    }

    // The text with the table's references in place of the characters it escapes.
    void Escaped(const YString& text)
    {
        if (m_escapeDirect)
        {
            const char* literal = text.GetLiteral();
            if (literal != nullptr ? PutEscaped(reinterpret_cast<const uint8_t*>(literal), text.GetLength())
                                   : PutEscaped(text.GetUnits(), text.GetLength()))
                return;
        }
        m_writer.WriteString(m_table.Escape(text));
    }

private:
    // Puts ASCII text with the references of the characters the table escapes (most values have none);
    // false, with nothing put, for text with other characters.
    template <typename TUnit>
    bool PutEscaped(const TUnit* units, int count)
    {
        int i = 0;
        while (i < count && units[i] < 0x80 && m_plain[units[i]])
            ++i;
        if (i == count)
        {
            m_buffer.PutASCII(units, count);
            return true;
        }
        if (!IsASCII(units + i, count - i))
            return false;
        int run = 0;
        for (; i < count; ++i)
        {
            if (m_plain[units[i]])
                continue;
            m_buffer.PutASCII(units + run, i - run);
            Text(*m_table.FindReference(units[i]));
            run = i + 1;
        }
        m_buffer.PutASCII(units + run, count - run);
        return true;
    }

    // Calls `block` on positions `step` apart from 0 to cover `count` characters, the last block ending at
    // the end (overlapping the one before); false, calling nothing, when count is below the step.
    template <typename TBlock>
    static bool Cover(int32_t count, int32_t step, const TBlock& block)
    {
        if (count < step)
            return false;
        for (int32_t i = 0; i + step < count; i += step)
            block(i);
        block(count - step);
        return true;
    }

    // Copies the text's units to `out` as bytes; false when one is 0x80 or above or, with `escape`, one
    // the table escapes (`out` then holds bytes of no use). Blocks of 16 bytes or 8 units, the last one
    // ending at the end of the text (overlapping the one before, its bytes stored again), so that only
    // texts of fewer than 4 characters go a character at a time.
    bool Narrow(const YString& text, uint8_t* out, bool escape) const
    {
        const int32_t count = text.GetLength();
        I128 bad = I128::Zero();
        // Bytes from 0x80 up flag themselves by their top bit; padding of zero bytes flags nothing unless
        // the table escapes the zero character, which only sends the text the slow way.
        auto check = [&](I128 bytes)
        {
            bad = bad | bytes;
            if (!escape)
                return;
            for (int k = 0; k < m_escapeCount; ++k)
                bad = bad | EqualBytes(bytes, m_escapes[k]);
            // Bytes 1 to 31 move to -128 .. -98 as signed bytes; zero padding (127) and the rest do not.
            if (m_escapeControls)
                bad = bad | LessBytes(AddBytes(bytes, I128::Bytes(127)), I128::Bytes(-97));
        };
        uint32_t tail = 0;
        auto scalar = [&](auto c, int32_t i)
        {
            tail |= c >= 0x80 || (escape && !m_plain[c]) ? 1u : 0u;
            out[i] = uint8_t(c);
        };
        if (const char* literal = text.GetLiteral())
        {
            auto block16 = [&](int32_t i)
            {
                const I128 bytes = I128::Load(literal + i);
                check(bytes);
                bytes.Store(out + i);
            };
            auto block8 = [&](int32_t i)
            {
                const I128 bytes = I128::LoadLow(literal + i);
                check(bytes);
                bytes.StoreLow(out + i);
            };
            auto block4 = [&](int32_t i)
            {
                int32_t word;
                std::memcpy(&word, literal + i, sizeof(word));
                const I128 bytes = I128::FromInt32(word);
                check(bytes);
                std::memcpy(out + i, &word, sizeof(word));
            };
            if (!Cover(count, 16, block16) && !Cover(count, 8, block8) && !Cover(count, 4, block4))
                for (int32_t i = 0; i < count; ++i)
                    scalar(uint8_t(literal[i]), i);
        }
        else
        {
            const char16_t* units = text.GetUnits();
            // Units from 0x80 up are flagged whole (packing alone would turn those from 0x8000 up, negative
            // as signed 16-bit values, into zero bytes); the others pack into their bytes.
            const I128 high = I128::Words(int16_t(0xFF80));
            auto narrow = [&](I128 wide)
            {
                const I128 ascii = EqualWords(wide & high, I128::Zero());
                bad = bad | AndNot(ascii, high);
                return PackWordsToBytes(wide, I128::Zero());
            };
            auto block8 = [&](int32_t i)
            {
                const I128 bytes = narrow(I128::Load(units + i));
                check(bytes);
                bytes.StoreLow(out + i);
            };
            auto block4 = [&](int32_t i)
            {
                const I128 bytes = narrow(I128::LoadLow(units + i));
                check(bytes);
                const int32_t word = bytes.LowInt32();
                std::memcpy(out + i, &word, sizeof(word));
            };
            if (!Cover(count, 8, block8) && !Cover(count, 4, block4))
                for (int32_t i = 0; i < count; ++i)
                    scalar(units[i], i);
        }
        return tail == 0 && ByteMask(bad) == 0;
    }

    // The characters the table escapes are compared a block at a time when there are no more of them.
    static constexpr int kMaxEscapes = 8;

    YTextWriter& m_writer;
    YStreamWriteBuffer& m_buffer;
    const YEntityTable& m_table;
    bool m_direct;
    bool m_escapeDirect;
    // The table escapes every control character from 1 to 31.
    bool m_escapeControls = false;
    // Per ASCII character: whether the table leaves it as it is.
    bool m_plain[0x80];
    // The ASCII characters the table escapes (the first kMaxEscapes; without the controls when
    // m_escapeControls covers them), each in every byte, and their number.
    I128 m_escapes[kMaxEscapes];
    int m_escapeCount = 0;
};

// "<name" and the attributes, each as ` name="escaped value"` in stored order, written piece by piece.
void WriteStartTag(MarkupOut& out, const YXmlItem& item, int indent)
{
    if (item.GetName().IsEmpty())
        YThrow("XML entity cannot have empty name.");
    out.Tabs(indent);
    out.Markup("<");
    out.Text(item.GetName());
    for (const YAttribute* attribute : item.GetAttributes())
    {
        if (out.PlainAttribute(attribute->name, attribute->value))
            continue;
        out.Markup(" ");
        out.Text(attribute->name);
        out.Markup("=\"");
        out.Escaped(attribute->value);
        out.Markup("\"");
    }
}

// Whether the blank at i of a text would not come back from the reader as it is: the reader trims a
// text's ends and collapses a run of blanks into one.
bool IsFragileBlank(const YString& text, int i)
{
    return text[i] == u' ' && (i == 0 || i == text.GetLength() - 1 || text[i - 1] == u' ');
}

// The element text escaped with the table, and its fragile blanks as "&#32;"; empty when it has none,
// for the callers' usual path.
YString EscapeFragileText(const YEntityTable& table, const YString& text)
{
    const int length = text.GetLength();
    int i = 0;
    while (i < length && !IsFragileBlank(text, i))
        ++i;
    if (i == length)
        return YString();
    YString escaped;
    int start = 0;
    for (; i < length; ++i)
    {
        if (!IsFragileBlank(text, i))
            continue;
        escaped += table.Escape(text.Mid(start, i - start));
        escaped += "&#32;";
        start = i + 1;
    }
    escaped += table.Escape(text.Mid(start, length - start));
    return escaped;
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
    MarkupOut out(writer, table);
    std::vector<WriteFrame> stack;
    auto open = [&](const YXmlItem& item, int itemLevel)
    {
        WriteStartTag(out, item, compact ? 0 : itemLevel);
        if (item.GetSubItemCount() == 0 && item.GetText().IsEmpty())
        {
            out.Markup("/>");
            if (!compact || itemLevel == 0 || itemLevel == 1)
                out.LineEnd();
            return;
        }
        out.Markup(">");
        const YString& text = item.GetText();
        const YString fragile = text.IsEmpty() ? YString() : EscapeFragileText(table, text);
        if (compact)
        {
            if (!fragile.IsEmpty())
                out.Text(fragile);
            else if (!text.IsEmpty())
                out.Escaped(text);
        }
        else
        {
            out.LineEnd();
            if (!text.IsEmpty())
                WriteIndentedText(writer, fragile.IsEmpty() ? table.Escape(text) : fragile, itemLevel + 1);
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
        if (!compact)
            out.Tabs(frame.level);
        out.Markup("</");
        out.Text(frame.item->GetName());
        out.Markup(">");
        if (!compact || frame.level == 0 || frame.level == 1)
            out.LineEnd();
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
    thread_local YEntityTable table(YEntityTable::kXmlEntities, YEntityTable::kXmlEntityCount);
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

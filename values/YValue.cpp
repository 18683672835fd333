// YValue: the neutral defaults of the value interface.
#include "values/YValue.h"

#include "text/xml/YXmlItem.h"

#include <cmath>

// Routes the public calls of a value to a few overridable ones and gives those neutral answers.
// Text goes through the hook if one is set, otherwise through FormatText and ParseText. Item calls
// turn an index into a 0..1 position and use GetContentFrom01 and SetValue01, so a derived class
// gets them by overriding GetItemCount and the position methods.
YContent YValue::GetContent()
{
    return YContent::FromText(GetText());
}

void YValue::LoadFromXml(YXmlItem& item)
{
    if (item.HasAttribute("id"))
        SetName(item.GetAttribute());
}

const YCharFilter::Interface& YValue::GetCharacterFilter()
{
    return YCharFilter::gAll;
}

YString YValue::GetText()
{
    if (m_textHook != nullptr)
        return m_textHook(*this, YString());
    return FormatText();
}

YString YValue::FormatText()
{
    return YString();
}

YContent YValue::GetContentFrom01(double)
{
    return YContent();
}

bool YValue::SetText(const YString& text)
{
    bool result;
    if (m_textHook != nullptr)
    {
        m_textHook(*this, text);
        result = true;
    }
    else
        result = ParseText(text);
    // Runs even when nothing was read, because a hook may have stored a value outside the domain.
    Validate();
    return result;
}

bool YValue::ParseText(const YString&)
{
    return false;
}

void YValue::AddTextEditorExtension(YControl*)
{
}

void YValue::Validate()
{
}

bool YValue::StepBy(int, int)
{
    return false;
}

bool YValue::MoveBy(int)
{
    return false;
}

double YValue::GetValue01()
{
    return 0.0;
}

bool YValue::SetValue01(double)
{
    return false;
}

int YValue::GetItemCount()
{
    return 0;
}

int YValue::GetStepIndex()
{
    const int count = GetItemCount();
    if (count < 2)
        return 0;
    // With 5 items, position 0.375 gives floor(1.5 + 0.5) = 2.
    return int(std::floor(double(count - 1) * GetValue01() + 0.5));
}

double YValue::ItemPosition(int index, int count)
{
    return count > 1 ? double(index) / double(count - 1) : 0.0;
}

YContent YValue::GetItemContent(int index)
{
    return GetContentFrom01(ItemPosition(index, GetItemCount()));
}

bool YValue::SetItem(int index)
{
    return SetValue01(ItemPosition(index, GetItemCount()));
}

// Accepts " -.5" but rejects "." and also "inf" and "nan", which strtod would read.
bool YValueTextStartsWithNumber(const YString& text)
{
    int i = 0;
    const int length = text.GetLength();
    while (i < length && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < length && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i < length && text[i] == u'.')
        ++i;
    return i < length && text[i] >= u'0' && text[i] <= u'9';
}

// YPathMacros: the installer's macro table ("{userdata}", "{programfiles}" ...) and the expansion of texts.
#include "installer/engine/YPathMacros.h"

#include "core/YException.h"
#include "core/files/YFile.h"

namespace
{
const char* const kBaseNames[21] = {"data",
                                    "userdata",
                                    "user",
                                    "documents",
                                    "userdocuments",
                                    "programfiles",
                                    "components",
                                    "startmenu",
                                    "userstartmenu",
                                    "startmenuprograms",
                                    "userstartmenuprograms",
                                    "desktop",
                                    "userdesktop",
                                    "system",
                                    "fonts",
                                    "temp",
                                    "logs",
                                    "",
                                    "",
                                    "",
                                    ""};
} // namespace

const char* YPathMacroBaseName(int index)
{
    return index >= 0 && index <= 20 ? kBaseNames[index] : "";
}

void YPathMacroTable::AddPathMacro(const YString& base, const YString& value)
{
    m_names.Add(YString("{") + base + YString("}"));
    m_values.Add(value);
}

void YPathMacroTable::CreatePathMacros(bool is64Bit)
{
    m_names.Clear();
    m_values.Clear();
    for (int index = 0; index <= 20; ++index)
    {
        YGuard("Creating path macros",
               [&]
               {
                   try
                   {
                       YString path = YFile::GetSystemFolder(index);
                       YString base = YString(kBaseNames[index]);
                       AddPathMacro(base + YString("32"), path);
                       if (is64Bit)
                           path.Replace(YString(" (x86)"), YString());
                       AddPathMacro(base, path);
                       if (is64Bit)
                           AddPathMacro(base + YString("64"), path);
                   }
                   catch (const YException&)
                   {
                   }
               });
    }
    AddPathMacro(".exe", ".app");
}

YString YPathMacroTable::Expand(const YString& text) const
{
    YString result = text;
    YExpandMacros(result, m_names, m_values);
    return result;
}

int YExpandMacros(YString& text, const YStringList& names, const YStringList& values)
{
    int total = 0;
    int count = names.GetCount() < values.GetCount() ? names.GetCount() : values.GetCount();
    if (count == 0)
        return 0;
    for (int pass = 0; pass < kMaxMacroPasses; ++pass)
    {
        int replaced = 0;
        for (int i = 0; i < count; ++i)
        {
            if (!names[i].IsEmpty())
                replaced += text.Replace(names[i], values[i]);
        }
        total += replaced;
        if (replaced == 0)
            break;
    }
    return total;
}

bool YIsURL(const YString& text)
{
    return text.Find(YString("://")) >= 0;
}

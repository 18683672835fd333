// YButtonWithInfo: the styled-text content of an info button.
#include "gui/widgets/YButtonWithInfo.h"

#include "text/YControlVocabulary.h"
#include "text/strings/YStringFormatter.h"

// Builds the base button with an empty content, then formats a one-row table of styled text, icon
// cell on the left and title above explanation on the right, and sets it as the content.
YButtonWithInfo::YButtonWithInfo(YControl* parent, const YString& id, const YString& title,
                                 const YString& info, int32_t icon)
    : YButton(parent, id, YContent())
{
    YString image;
    // An index outside the names, such as -1, leaves the image empty but keeps the left cell, so
    // the text stays in its column.
    if (icon >= 0 && icon < YEnumNames<YStdIcon>::kCount)
        image = YStringFormatter(YString("<img icon={0} align=center valign=center>"))
                    .AppendString(YString(YStdIconNames()[icon]))
                    .GetResult();
    YContent content = GetContent();
    content.Edit().SetSTML(
        YStringFormatter(YString("<tr padding=0 cellspaces=0 height=100%><td valign=center "
                                 "width=MaxStdIconSizeX padding=3>{0}</td><td "
                                 "valign=center autosize=1><p><b>{1}</b><p>{2}</td></tr>"))
            .AppendString(image)
            .AppendString(title)
            .AppendString(info)
            .GetResult());
    SetContent(content);
}

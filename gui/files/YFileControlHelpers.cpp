// Helpers the file controls share: their small buttons and their translated one-argument messages.
#include "gui/files/YFileControlHelpers.h"

#include "gui/controls/YLayout.h"
#include "gui/widgets/YButton.h"
#include "text/locale/YTranslationDictionary.h"
#include "text/strings/YStringFormatter.h"

// The button is a child of parent and joins the layout last, once its type, size and tab stop are
// set. The returned pointer lets the caller add handlers.
YButton* YAddFileButton(YControl* parent, YLayout* layout, const YString& id, const YContent& content,
                        bool flat)
{
    auto* button = new YButton(parent, id, content);
    button->SetControlType(int32_t(flat ? YControlType::NoBackground : YControlType::Button));
    button->SetStandardSize();
    button->Flags.Clear(TabStop);
    layout->AddControl(button);
    return button;
}

// Translation comes before filling, so the dictionary is asked for the fixed text with its
// placeholder, not for one containing a path.
YString YFormatTranslated(const char* format, const YString& argument)
{
    return YStringFormatter(YTranslate(YString(format))).AppendString(argument).GetResult();
}

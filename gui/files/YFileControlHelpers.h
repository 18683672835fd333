// Helpers the file controls share: their small buttons and their translated one-argument messages.
#pragma once

#include "text/YContent.h"
#include "text/strings/YString.h"

class YButton;
class YControl;
class YLayout;

// A button of `parent` in `layout`: "nobackground" when flat, else "button", standard size, no tab stop.
YButton* YAddFileButton(YControl* parent, YLayout* layout, const YString& id, const YContent& content,
                        bool flat);

// The translated format with "{0}" filled with the argument.
YString YFormatTranslated(const char* format, const YString& argument);

// YHelpMarkup: the fixed texts of the help window and the conversion of help markup into HTML.
#pragma once

#include "text/strings/YString.h"

// The first index at or after `from` where the tag (a lower-case ASCII text beginning with "<") stands,
// ASCII letters compared ignoring case; -1 when it does not.
int YFindTag(const YString& text, const char* tag, int from = 0);

// The nine tag sets that come before every help text, in their order.
YString YHelpTagSets();

// Converts help markup into HTML: the semantic and colour tags become spans of the same class, the
// paragraph and heading tags their HTML counterparts (tags found in any letter case); everything else
// passes unchanged.
YString YHelpToHtml(const YString& text);

// Removes every icon tag ("<img icon" up to its ">") and puts "This" where the following word does not
// begin with a capital letter or a digit. A tag without ">" is removed to the end of the text.
void YReplaceHelpIcons(YString& text);

// Replaces every icon tag (up to its ">", or to the end when there is none) by `replacement`; true when
// there was one.
bool YReplaceIconTags(YString& text, const YString& replacement);

// The text with "&", "<", ">" and '"' written as HTML entities, for plain texts put into a page.
YString YHtmlEscape(const YString& text);

// The text between the first "<name>" and the first "</name>" after it; empty when either is missing.
YString YHelpNameOf(const YString& help);

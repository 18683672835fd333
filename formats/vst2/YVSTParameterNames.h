// Vst2::YVSTParameterNames: parameter names that stay distinct within the few bytes VST 2 hosts read.
#pragma once

#include "text/strings/YString.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Vst2
{
// What a parameter's name is made of: its group path (parts joined by " - ", empty at the top) and its own
// name, both UTF-8.
struct YVSTParameterNameParts
{
    std::string group;
    std::string name;
};

// The names of a parameter list, each at most `limit` bytes (cut on a character boundary) and all
// distinct. A name reads group, then name ("Filter 1 Frequency"), a name that repeats the group's last part
// is left out; a name that does not fit is shortened in steps until it does: numbers joined to the word
// before them ("LFO1"), group words cut to three letters ("LFO1 Sha SteSeq Shape 32"), groups to their
// initials, then the name's words but the last cut likewise; as a last resort the text is cut. Names still
// alike then end in " #" and the parameter's number (index + 1).
std::vector<std::string> YMakeVSTParameterNames(const std::vector<YVSTParameterNameParts>& parts,
                                                size_t limit);

// What the plug-in says of a parameter: its group and its identifier, whose last part (after the last
// " - ") is the parameter's own name.
struct YVSTParameterSource
{
    YString group;
    YString identifier;
};

// The parts of a parameter's name: group and the identifier's last part, in UTF-8.
YVSTParameterNameParts YVSTParameterNamePartsOf(const YVSTParameterSource& source);

// The names YMakeVSTParameterNames makes of `parts` and `limit`, made once in the process for equal
// arguments and shared by every caller that passes them: instances of one plug-in ask for the same list.
// The last few distinct lists are kept. Thread-safe; never null.
std::shared_ptr<const std::vector<std::string>>
YSharedVSTParameterNames(const std::vector<YVSTParameterNameParts>& parts, size_t limit);

// The names of the parts of `sources` (YVSTParameterNamePartsOf), shared as above and kept by the sources
// themselves: an instance whose plug-in says what an earlier one said converts nothing. The sources may
// share their text with the caller's strings; what is kept is copied. Thread-safe; never null.
std::shared_ptr<const std::vector<std::string>>
YSharedVSTParameterNamesOf(const std::vector<YVSTParameterSource>& sources, size_t limit);
} // namespace Vst2

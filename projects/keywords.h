// The lines and "%"-delimited pieces of the suite's text templates (the CAD
// menus and start-up scripts the launcher expands) and prototypes (the text
// report): both are scanned by these same rules.
#pragma once

#include <string>
#include <vector>

// The lines of a text, each with its line break (the last may have none),
// whatever their length.
std::vector<std::string> RadkyTextu(const std::string& text);

// A line cut at every "%": the percent signs are not in the pieces, a run of
// them is one cut, so no piece is empty; the line break stays with the last
// piece. A line of only percent signs and its break gives the break alone.
std::vector<std::string> KusyMeziProcenty(const std::string& radek);

#pragma once
// The Memory resident print engine: a finished spool file is renamed and handed to the
// system's print spooler, whose output shows in a window over the top six rows.
#include <string>
#include <vector>

namespace shell {

constexpr const char* hand_off_file = "tsrprint.qbp";
constexpr const char* default_spooler = "lp -o raw";

// The spooler's command line: the words of `setting` (QUILBY_SPOOLER; the default when it
// is unset or blank), with the file name as the last argument.
std::vector<std::string> spooler_command(const char* setting, const std::string& file);

// Hands the spool file to the spooler. False when the spooler could not be started: the user
// has been told and the rest of this idle pass is skipped.
bool hand_off_to_spooler();

}  // namespace shell

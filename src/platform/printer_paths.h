#pragma once
// Where the printer ports and the standard printer device write: the files or devices named
// by the settings QUILBY_LPT1, QUILBY_LPT2 and QUILBY_PRN. Without settings LPT1 is the file
// lpt1.prn and LPT2 lpt2.prn in the current directory; the standard printer device is the
// same as LPT1.
#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct printer_paths {
    std::string lpt1;
    std::string lpt2;
    std::string prn;
};

// `setting` gives the value of a setting (nullptr or empty when not set); relative paths are
// taken from `base_directory`.
printer_paths printer_paths_from_settings(const std::function<const char*(const char*)>& setting,
                                          const std::filesystem::path& base_directory);
// From the environment and the current directory.
printer_paths printer_paths_from_environment();

}  // namespace platform

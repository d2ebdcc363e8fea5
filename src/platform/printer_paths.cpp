/*
 * Turns three settings into printer paths, looking each one up through a callback, so the
 * environment is just one possible source.
 */
#include "platform/printer_paths.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::string resolve(const std::function<const char*(const char*)>& setting, const char* name,
                    const std::string& fallback, const std::filesystem::path& base) {
    const char* value = setting(name);
    // An empty setting counts as unset, and the fallback is returned without being joined to base.
    if (value == nullptr || *value == '\0') return fallback;
    std::filesystem::path path(value);
    // With base /home/a, out.prn becomes /home/a/out.prn, while /dev/lp0 is kept.
    return (path.is_absolute() ? path : base / path).string();
}

}  // namespace

printer_paths printer_paths_from_settings(const std::function<const char*(const char*)>& setting,
                                          const std::filesystem::path& base_directory) {
    printer_paths paths;
    paths.lpt1 =
        resolve(setting, "QUILBY_LPT1", (base_directory / "lpt1.prn").string(), base_directory);
    paths.lpt2 =
        resolve(setting, "QUILBY_LPT2", (base_directory / "lpt2.prn").string(), base_directory);
    // Comes after lpt1, whose resolved path is the fallback here.
    paths.prn = resolve(setting, "QUILBY_PRN", paths.lpt1, base_directory);
    return paths;
}

printer_paths printer_paths_from_environment() {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    // If the current directory cannot be read, relative paths stay relative and nothing is thrown.
    if (error) here = ".";
    return printer_paths_from_settings([](const char* name) { return std::getenv(name); }, here);
}

}  // namespace platform

/*
 * Tries up to three places in turn and reads the file whole. read_from gives nothing when a place
 * has no regular file it can open, which sends read_help_source on to the next; any other result,
 * too_large included, ends the search.
 */
#include "ui/help_file_source.h"

#include <filesystem>
#include <fstream>

#include "platform/executable_path.h"

namespace ui {

namespace {

std::optional<help_source> read_from(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overloads report failure without throwing, so an unreachable path counts as
    // no file.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    if (size > help_file_size_limit) return help_source{help_source_status::too_large, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    help_source source{help_source_status::read, std::string(std::size_t(size), '\0')};
    in.read(source.bytes.data(), std::streamsize(source.bytes.size()));
    // Keeps only the bytes really read, in case the file became shorter after its size was taken.
    source.bytes.resize(std::size_t(in.gcount()));
    return source;
}

}  // namespace

help_source read_help_source(const std::string& file_name) {
    if (std::optional<help_source> here = read_from(file_name)) return *here;
    const std::filesystem::path beside = platform::executable_directory();
    if (beside.empty()) return {help_source_status::not_found, {}};
    if (std::optional<help_source> there = read_from(beside / file_name)) return *there;
    const std::filesystem::path installed = beside / QUILBY_HELP_DIR_FROM_PROGRAM / file_name;
    if (std::optional<help_source> there = read_from(installed)) return *there;
    return {help_source_status::not_found, {}};
}

}  // namespace ui

/*
 * Opens a file in binary mode and ties its handle to a line reader that draws on it.
 */
#include "import/text_file.h"

#include <utility>

namespace import {

// file_ is declared before reader_, so it already owns the handle when the reader is given the raw
// pointer.
text_file::text_file(core::file_handle file)
    : file_(std::move(file)), reader_(file_bytes(file_.get())) {}

std::optional<text_file> text_file::open(const std::string& path) {
    core::file_handle file = core::open_existing_file(path, "rb");
    if (!file) return std::nullopt;
    return text_file(std::move(file));
}

}  // namespace import

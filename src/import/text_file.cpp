#include "import/text_file.h"

#include <utility>

namespace import {

text_file::text_file(files::file_handle file)
    : file_(std::move(file)), reader_(file_bytes(file_.get())) {}

std::optional<text_file> text_file::open(const std::string& path) {
    files::file_handle file = files::open_existing_file(path, "rb");
    if (!file) return std::nullopt;
    return text_file(std::move(file));
}

}  // namespace import

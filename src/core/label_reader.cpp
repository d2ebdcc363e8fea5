#include "core/label_reader.h"

#include <cstdio>

namespace core {

// Records are read straight from the system into the caller's memory, in one read.
static_assert(sizeof(label_bytes) == label_record_size);

label_reader::label_reader(const std::string& name) : file_(open_unbuffered(name, "rb")) {}

std::size_t label_reader::read(std::int32_t first, std::span<label_bytes> records) {
    if (!file_ || first < 1 || records.empty()) return 0;
    const long long offset = static_cast<long long>(first - 1) * label_record_size;
    std::clearerr(file_.get());
    if (std::fseek(file_.get(), offset, SEEK_SET) != 0) return 0;
    return std::fread(records.data(), label_record_size, records.size(), file_.get());
}

bool label_reader::read(std::int32_t number, label_bytes& record) {
    return read(number, std::span<label_bytes>(&record, 1)) == 1;
}

}  // namespace core

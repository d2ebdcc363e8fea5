// Feeds arbitrary bytes to the label file reader as a label file: it counts the whole records,
// reads each as the record decoder takes its 283 bytes and none past the last, every field of
// a label read ends inside its width and is the text the decoder gives for it, a label
// written again reads back as itself in the same bytes, and a label written over a record or
// after the last reads back as written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "core/label_file.h"
#include "core/label_record.h"
#include "core/label_record_layout.h"
#include "fuzz_check.h"
#include "scratch_directory.h"

namespace {

// Enough records to reach every case; a longer file is read only this far.
constexpr std::int32_t most_records = 64;

bool same_label(const core::label_record& a, const core::label_record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

core::label_bytes record_bytes(std::string_view file, std::int32_t n) {
    core::label_bytes bytes{};
    const std::size_t at = std::size_t(n - 1) * core::label_record_size;
    std::copy_n(file.data() + at, core::label_record_size, bytes.begin());
    return bytes;
}

// The record as read, against the decoder's fields and its own bytes written again.
void check_record(const core::label_bytes& bytes, const core::label_record& label) {
    const auto fields = core::label_fields(label);
    for (int field = 0; field < core::label_field_count; ++field) {
        const std::span<const char> text = fields[std::size_t(field)];
        const std::size_t length = strnlen(text.data(), text.size());
        require(length < text.size());
        require(core::label_field_text(bytes, field) == std::string_view(text.data(), length));
    }
    core::label_bytes written{};
    core::encode_label(label, written);
    core::label_record again;
    core::decode_label(written, again);
    require(same_label(again, label));
    core::label_bytes rewritten{};
    core::encode_label(again, rewritten);
    require(rewritten == written);
}

void require_reads_as(const core::label_file& file, std::int32_t n,
                      const core::label_record& label) {
    const core::result<core::label_record> read = core::read_label(file, n);
    require(read.has_value() && same_label(*read, label));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::enter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    core::label_file file{core::label_file_name_for(0)};
    fuzz_scratch::write_file(file.name.c_str(), bytes);
    const core::result<std::int32_t> count = core::count_labels(file);
    require(count.has_value() && *count == std::int32_t(size / core::label_record_size));

    const std::int32_t read_records = std::min(*count, most_records);
    core::label_record last{};
    for (std::int32_t n = 1; n <= read_records; ++n) {
        const core::result<core::label_record> label = core::read_label(file, n);
        require(label.has_value());
        core::label_record decoded;
        core::decode_label(record_bytes(bytes, n), decoded);
        require(same_label(*label, decoded));
        check_record(record_bytes(bytes, n), *label);
        last = *label;
    }
    const core::result<core::label_record> past_end = core::read_label(file, *count + 1);
    require(!past_end.has_value() && past_end.error().kind == core::error_kind::not_found);

    // The last label read goes over the first record and after the last one.
    if (*count > 0) {
        require(core::write_label(file, 1, last, false).ok());
        require_reads_as(file, 1, last);
    }
    require(core::write_label(file, *count + 1, last, false).ok());
    require_reads_as(file, *count + 1, last);
    const core::result<std::int32_t> longer = core::count_labels(file);
    require(longer.has_value() && *longer == *count + 1);
    return 0;
}

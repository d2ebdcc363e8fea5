// Feeds arbitrary bytes to the label record reader, 283 bytes a record as a label file holds
// them: every field of a label read ends inside its width, each field's text is what the
// reader gives for it, and a label written again reads back as itself in the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "core/label_record.h"
#include "core/label_record_layout.h"
#include "fuzz_check.h"

namespace {

bool same_label(const core::label_record& a, const core::label_record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void check_record(const core::label_bytes& bytes) {
    core::label_record label;
    core::decode_label(bytes, label);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += core::label_record_size) {
        // A short last record reads as if the file went on in NULs.
        core::label_bytes bytes{};
        std::copy_n(data + at, std::min(core::label_record_size, size - at), bytes.begin());
        check_record(bytes);
    }
    return 0;
}

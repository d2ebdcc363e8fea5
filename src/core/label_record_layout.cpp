#include "core/label_record_layout.h"

#include <algorithm>
#include <cstring>

#include "core/byte_runs.h"

namespace core {

namespace {

// Copies a NUL-terminated text of at most width - 1 characters and clears the rest.
void copy_field(std::span<const char> from, std::span<char> to) {
    const std::size_t limit = std::min(from.size(), to.size() - 1);
    const void* end = std::memchr(from.data(), '\0', limit);
    const std::size_t length =
        end ? std::size_t(static_cast<const char*>(end) - from.data()) : limit;
    std::memcpy(to.data(), from.data(), length);
    std::memset(to.data() + length, '\0', to.size() - length);
}

template <typename Record, typename Field>
std::array<Field, label_field_count> fields_of(Record& record) {
    std::array<Field, label_field_count> fields;
    int next = 0;
    for (auto& key : record.keys)
        fields[next++] = Field(key, key_width);
    for (auto& line : record.lines)
        fields[next++] = Field(line, line_width);
    fields[next] = Field(record.copies, copies_width);
    return fields;
}

}  // namespace

std::array<std::span<char>, label_field_count> label_fields(label_record& record) {
    return fields_of<label_record, std::span<char>>(record);
}

std::array<std::span<const char>, label_field_count> label_fields(const label_record& record) {
    return fields_of<const label_record, std::span<const char>>(record);
}

namespace {

// Where each field of a record starts, and where the record ends.
constexpr std::array<std::size_t, label_field_count + 1> field_offsets = [] {
    std::array<std::size_t, label_field_count + 1> at{};
    for (int i = 0; i < label_field_count; ++i) {
        const std::size_t width = i < key_count                ? key_width
                                  : i < key_count + line_count ? line_width
                                                               : copies_width;
        at[std::size_t(i) + 1] = at[std::size_t(i)] + width;
    }
    return at;
}();

}  // namespace

std::string_view label_field_text(const label_bytes& bytes, int field) {
    const auto at = std::size_t(field);
    const auto* text = reinterpret_cast<const char*>(bytes.data()) + field_offsets[at];
    const std::size_t most = field_offsets[at + 1] - field_offsets[at] - 1;
    return std::string_view(text, std::find(text, text + most, '\0') - text);
}

void clear_after_terminators(label_bytes& bytes) {
    for (std::size_t field = 0; field < std::size_t(label_field_count); ++field) {
        const auto start = bytes.begin() + std::ptrdiff_t(field_offsets[field]);
        const auto end = bytes.begin() + std::ptrdiff_t(field_offsets[field + 1]);
        std::fill(std::find(start, end - 1, std::uint8_t(0)), end, std::uint8_t(0));
    }
}

void decode_label(const label_bytes& bytes, label_record& record) {
    // The record's fields lie in file order with nothing between them: one copy of the whole
    // record, then each field cleared from its terminator (or its last byte) on. A label is
    // mostly short texts, so the terminator is looked for eight bytes at a time.
    static_assert(sizeof(label_record) == label_record_size);
    std::memcpy(&record, bytes.data(), sizeof record);
    char* base = reinterpret_cast<char*>(&record);
    for (std::size_t field = 0; field < std::size_t(label_field_count); ++field) {
        char* const last = base + field_offsets[field + 1] - 1;
        char* const first = base + field_offsets[field];
        char* const end = first + (find_nul(first, last) - first);
        std::memset(end, '\0', std::size_t(last + 1 - end));
    }
}

void encode_label(const label_record& record, label_bytes& bytes) {
    std::size_t offset = 0;
    for (std::span<const char> field : label_fields(record)) {
        auto* to = reinterpret_cast<char*>(bytes.data()) + offset;
        copy_field(field, std::span<char>(to, field.size()));
        offset += field.size();
    }
}

}  // namespace core

#pragma once
// The byte layout of a label record in a label file: the eleven fields in file order, each
// exactly its width, no padding between them.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/label_record.h"

namespace core {

constexpr int label_field_count = key_count + line_count + 1;  // keys, lines, copies

// The fields of a record in file order: key1-key4, line1-line6, copies.
std::array<std::span<char>, label_field_count> label_fields(label_record& record);
std::array<std::span<const char>, label_field_count> label_fields(const label_record& record);

using label_bytes = std::array<std::uint8_t, label_record_size>;

// Takes each field up to its NUL and never past its width: a field with no NUL in the file
// keeps its first width - 1 characters. Bytes after the terminator are cleared.
void decode_label(const label_bytes& bytes, label_record& record);
// Field `field` (file order) of a record as decode_label takes it: up to its NUL, never more
// than width - 1 characters.
std::string_view label_field_text(const label_bytes& bytes, int field);
// Writes each field's text up to its NUL (at most width - 1 characters) and fills the rest of
// its width with NULs, so every field of the file holds its terminator.
void encode_label(const label_record& record, label_bytes& bytes);
// Makes a record what encode_label writes for what decode_label takes from it, in place:
// each field ends at its first NUL, at the latest in its last byte, and the bytes after that
// are cleared.
void clear_after_terminators(label_bytes& bytes);

}  // namespace core

/*
 * Converts printer settings between the struct and a fixed-size file record: ten code fields, six
 * 16-bit numbers, then the line styles. Encoding and decoding walk the same two field tables in
 * the same order, so the tables define the file layout. Reading comes in two forms: one reports a
 * missing or short file as an error, the other falls back to the defaults and creates the file.
 */
#include "core/printer_settings.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "core/data_file.h"
#include "core/little_endian.h"

namespace core {

namespace {

constexpr char default_style[] = "OLNR*";

// The code fields in file order.
std::span<char> code_field(printer_settings& s, int index) {
    // The order here is the file's order; moving an entry would make existing files decode into
    // the wrong fields. The first eight entries take the short width, the last two the long one.
    char* fields[] = {s.bold_on,          s.bold_off,          s.double_width_on,
                      s.double_width_off, s.letter_quality_on, s.letter_quality_off,
                      s.italics_on,       s.italics_off,       s.user_defined_on,
                      s.user_defined_off};
    const std::size_t width = index < 8 ? short_code_width : long_code_width;
    return {fields[index], width};
}
constexpr int code_fields = 10;

std::int16_t* layout_field(printer_settings& s, int index) {
    std::int16_t* fields[] = {&s.label_width,    &s.label_depth,  &s.labels_per_line,
                              &s.spaces_between, &s.printer_port, &s.lines_between};
    return fields[index];
}
constexpr int layout_fields = 6;

// Writes only the bytes given, so the field must be zeroed beforehand and at least as long as the
// list.
void set_code(std::span<char> field, std::initializer_list<std::uint8_t> bytes) {
    std::size_t i = 0;
    for (std::uint8_t byte : bytes)
        field[i++] = char(byte);
}

}  // namespace

printer_settings default_printer_settings() {
    printer_settings s{};
    set_code(s.bold_on, {27, 69});
    set_code(s.bold_off, {27, 70});
    set_code(s.double_width_on, {14});
    set_code(s.double_width_off, {20});
    set_code(s.letter_quality_on, {27, 120, 1});
    set_code(s.letter_quality_off, {27, 120, 255});
    set_code(s.italics_on, {27, 52});
    set_code(s.italics_off, {27, 53});
    s.label_width = 40;
    s.label_depth = 6;
    s.labels_per_line = 1;
    s.spaces_between = 0;
    s.printer_port = 0;
    s.lines_between = 0;
    // Entry 0 gets no default style. The copy takes six bytes, the five letters and their NUL.
    for (int line = 1; line < line_style_entries; ++line)
        std::memcpy(s.line_styles[line], default_style, sizeof default_style);
    return s;
}

std::string encode_printer_settings(const printer_settings& settings) {
    // Worked on as a copy because the field tables hand out writable pointers.
    printer_settings s = settings;
    std::string bytes;
    bytes.reserve(printer_settings_size);
    for (int i = 0; i < code_fields; ++i) {
        const std::span<char> field = code_field(s, i);
        bytes.append(field.data(), field.size());
    }
    for (int i = 0; i < layout_fields; ++i)
        put_le16(bytes, std::uint16_t(*layout_field(s, i)));
    for (const auto& style : s.line_styles)
        bytes.append(style, line_style_width);
    return bytes;
}

printer_settings decode_printer_settings(std::string_view bytes) {
    // Cutting or padding to the full size first lets the copies below run without length checks;
    // fields beyond the end of short input come out as zeros.
    std::string record(bytes.substr(0, printer_settings_size));
    record.resize(printer_settings_size, '\0');
    printer_settings s{};
    std::size_t offset = 0;
    for (int i = 0; i < code_fields; ++i) {
        const std::span<char> field = code_field(s, i);
        std::memcpy(field.data(), record.data() + offset, field.size());
        offset += field.size();
    }
    for (int i = 0; i < layout_fields; ++i) {
        *layout_field(s, i) = std::int16_t(get_le16(record, offset));
        offset += 2;
    }
    for (auto& style : s.line_styles) {
        // Copied at full width, so a style may arrive without a NUL and must be read through a
        // bounded function such as style_text.
        std::memcpy(style, record.data() + offset, line_style_width);
        offset += line_style_width;
    }
    return s;
}

result<printer_settings> read_printer_settings(const std::string& path) {
    const std::optional<std::string> bytes = read_file_bytes(path);
    if (!bytes) return fail(error_kind::cannot_read, path + " cannot be read");
    // A file that ends later, among the styles, is accepted and its missing styles are left empty.
    if (bytes->size() < codes_and_layout_size)
        return fail(error_kind::bad_data, path + " stops before the label layout");
    return decode_printer_settings(*bytes);
}

printer_settings load_or_create_printer_settings(const std::string& path) {
    const std::string defaults = encode_printer_settings(default_printer_settings());
    return decode_printer_settings(read_or_create(path, defaults).value_or(defaults));
}

status write_printer_settings(const std::string& path, const printer_settings& settings) {
    if (!replace_file(path, encode_printer_settings(settings)))
        return fail(error_kind::cannot_write, path + " could not be written");
    return {};
}

}  // namespace core

/*
 * Builds the help file in memory in a single pass over the sections, appending each one's text
 * while its index record takes the file offset where that text begins. The offsets can be worked
 * out before the index is complete because they rest on every record taking exactly
 * format::record_size bytes.
 */
#include "help_file_writer.h"

#include <cstdint>

#include "core/little_endian.h"
#include "ui/help_file_format.h"

namespace help_build {

namespace {

namespace format = ui::help_format;

const std::string line_end = "\r\n";

std::string index_record(int number, const std::string& name, std::int32_t offset) {
    std::string record;
    core::put_le16(record, std::uint16_t(number));
    // Cut and then padded with NULs, so the record's length does not depend on the name.
    std::string name_field = name.substr(0, format::name_limit);
    name_field.resize(format::name_size, '\0');
    record += name_field;
    core::put_le32(record, std::uint32_t(offset));
    return record;
}

std::string mark_line(char mark) {
    return std::string{format::mark_lead, mark} + line_end;
}

std::string section_bytes(const section_text& section) {
    std::string text;
    for (std::size_t page = 0; page < section.pages.size(); ++page) {
        if (page > 0) text += mark_line(format::page_mark);
        for (const std::string& line : section.pages[page])
            text += line + line_end;
    }
    return text + mark_line(format::end_mark);
}

}  // namespace

std::string help_file_bytes(const std::vector<section_text>& sections) {
    const std::string first_line = std::string{format::mark_lead, format::index_mark} +
                                   " QUILBY help: index, then one section per category" + line_end;
    std::string index, texts;
    // The + 1 counts the end record: with two sections, the texts begin three records after the
    // first line.
    const std::size_t start = first_line.size() + (sections.size() + 1) * format::record_size;
    for (const section_text& section : sections) {
        index += index_record(section.number, section.name, std::int32_t(start + texts.size()));
        texts += section_bytes(section);
    }
    index += index_record(0, "", format::end_of_index);
    return first_line + index + texts;
}

}  // namespace help_build

/*
 * Looks up sections and splits them into pages, working on views into the caller's bytes without
 * copying text. Both find_help_section overloads go through find_record, which walks the index and
 * checks the section offset it returns. That offset goes to find_help_pages, and each page start
 * it gives goes to read_help_page. The views stay valid only as long as the file's bytes do.
 */
#include "ui/help_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "ui/help_file_format.h"
#include "ui/help_text_line.h"

namespace ui {

namespace {

namespace format = help_format;

struct index_record {
    std::int16_t number;
    std::string_view name;
    std::int32_t offset;
};

// The lowest byte comes first: 0x2C, 0x01 gives 0x2C + 0x100 = 300. The cast to an unsigned byte
// keeps a value such as 0xFF from spreading its sign into the higher bits.
std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

// Needs a whole record at `at`. A name without a NUL is cut at name_limit, 29 characters.
index_record record_at(std::string_view file, std::size_t at) {
    const std::string_view record = file.substr(at, format::record_size);
    std::string_view name = record.substr(format::name_at, format::name_limit);
    name = name.substr(0, name.find('\0'));
    return {std::int16_t(little_endian(record, format::number_at, 2)), name,
            std::int32_t(little_endian(record, format::offset_at, 4))};
}

// Where the index starts: right after the first line's line feed.
help_lookup index_start(std::string_view file) {
    if (!is_help_index_line(file)) return {help_lookup_status::no_index_line};
    const std::size_t line_feed = file.substr(0, format::first_line_limit).find('\n');
    if (line_feed == std::string_view::npos) return {help_lookup_status::damaged};
    return {help_lookup_status::found, line_feed + 1};
}

// The first index record before the end of the index that `matches`.
help_lookup find_record(std::string_view file,
                        const std::function<bool(const index_record&)>& matches) {
    help_lookup start = index_start(file);
    if (start.status != help_lookup_status::found) return start;
    // The subtraction cannot wrap: the index starts inside the file or at its end, and a step is
    // taken only over a whole record. A shorter remainder ends the search.
    for (std::size_t at = start.offset; file.size() - at >= format::record_size;
         at += format::record_size) {
        const index_record record = record_at(file, at);
        // Tested before matching, so the number and name in the end record are never found.
        if (record.offset == format::end_of_index) break;
        if (!matches(record)) continue;
        // A bad offset ends the search, even if a later record would match too. An offset equal to
        // the file size passes and gives one empty page.
        if (record.offset < 0 || std::size_t(record.offset) > file.size())
            return {help_lookup_status::damaged};
        return {help_lookup_status::found, std::size_t(record.offset)};
    }
    return {help_lookup_status::not_in_index};
}

}  // namespace

help_lookup find_help_section(std::string_view file, kit::help_category number) {
    return find_record(file, [number](const index_record& r) { return r.number == number; });
}

help_lookup find_help_section(std::string_view file, std::string_view name) {
    return find_record(file,
                       [name](const index_record& r) { return same_help_name(r.name, name); });
}

namespace {

// Steps through a section line by line.
class section_lines {
  public:
    // A start past the end is moved to the end, where substr does not throw and next() finds no
    // line.
    section_lines(std::string_view file, std::size_t at)
        : rest_(file.substr(std::min(at, file.size()))), at_(std::min(at, file.size())) {}

    // The next line, without its line end; none at the end of the file.
    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const std::size_t line_feed = rest_.find('\n');
        line = rest_.substr(0, line_feed);
        const std::size_t taken =
            line_feed == std::string_view::npos ? rest_.size() : line_feed + 1;
        rest_.remove_prefix(taken);
        at_ += taken;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }
    // Where the line after the last one read begins.
    std::size_t position() const { return at_; }

  private:
    // These two advance together: at_ is the file offset of the first byte of rest_.
    std::string_view rest_;
    std::size_t at_;
};

}  // namespace

std::vector<std::size_t> find_help_pages(std::string_view file, std::size_t offset) {
    section_lines lines(file, offset);
    std::vector<std::size_t> pages{lines.position()};
    std::string_view line;
    while (lines.next(line) && !is_help_section_end(line)) {
        // The mark line has been consumed, so position() is the first line of the following page.
        if (is_help_page_end(line)) pages.push_back(lines.position());
    }
    return pages;
}

help_page_lines read_help_page(std::string_view file, std::size_t at, std::size_t limit) {
    section_lines lines(file, at);
    help_page_lines page;
    std::string_view line;
    while (page.size() < limit && lines.next(line) && !is_help_section_end(line) &&
           !is_help_page_end(line))
        page.push_back(line);
    return page;
}

}  // namespace ui

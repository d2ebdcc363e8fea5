/*
 * Interprets the markup of a single help line: marks at its start and cross-references between
 * carets. The mark tests and the name comparison share upper(), so both ignore case for the
 * letters a to z only.
 */
#include "ui/help_text_line.h"

#include "ui/help_file_format.h"

namespace ui {

namespace {

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
}

// `mark` must be upper case, since only the line's character is converted.
bool begins_with_mark(std::string_view line, char mark) {
    return line.size() >= 2 && line[0] == help_format::mark_lead && upper(line[1]) == mark;
}

}  // namespace

help_text_line parse_help_line(std::string_view line) {
    using help_format::caret;
    help_text_line result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t next = line.find(caret, at);
        if (next == std::string_view::npos) {
            result.shown.append(line.substr(at));
            break;
        }
        result.shown.append(line.substr(at, next - at));
        if (next + 1 < line.size() && line[next + 1] == caret) {
            result.shown += caret;
            at = next + 2;
            continue;
        }
        // The first caret found closes the reference, even when another follows: "^a^^b^" gives
        // two references, a and b.
        const std::size_t close = line.find(caret, next + 1);
        if (close == std::string_view::npos) {
            result.unmatched_caret = true;
            // Without a closing caret the rest of the line is shown as plain text, caret included.
            result.shown.append(line.substr(next));
            break;
        }
        std::string text(line.substr(next + 1, close - next - 1));
        // Recorded before the text is appended, so the column is where it begins: "See ^Files^
        // now" gives column 4.
        result.references.push_back({result.shown.size(), text});
        result.shown += text;
        at = close + 1;
    }
    return result;
}

bool is_help_page_end(std::string_view line) {
    return begins_with_mark(line, help_format::page_mark);
}

bool is_help_section_end(std::string_view line) {
    return begins_with_mark(line, help_format::end_mark);
}

bool is_help_index_line(std::string_view line) {
    return begins_with_mark(line, help_format::index_mark);
}

bool same_help_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

}  // namespace ui

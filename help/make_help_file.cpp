// make_help_file SOURCE OUTPUT: builds the help file from its readable source.
//
// The source is plain text. Lines before the first section are notes for the writers. A line
// "@section NUMBER NAME" starts a section: NUMBER is the help category that shows it (any
// number for a section reached only through cross-references), NAME is what cross-references
// call it. "@page" starts a new page of the section; "@note ..." is a note left out of the
// file. Every other line is text as the help window shows it: ^Name^ is a cross-reference to
// the section of that name, ^^ shows one caret. Blank lines at the end of a page are left out.
//
// The tool refuses a source whose pages would not show as written: a line wider than the
// window allows, a page longer than the window, a cross-reference to no section, a number or
// name used twice, a character the screen does not show as typed.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "help_file_writer.h"
#include "ui/help_file_format.h"
#include "ui/help_text_line.h"

namespace {

namespace format = ui::help_format;

struct source_line {
    int number;  // in the source file, for messages
    std::string text;
};

struct section {
    int line = 0;
    int number = 0;
    std::string name;
    std::vector<std::vector<source_line>> pages;
};

struct fault {
    int line;
    std::string message;
};

class source_reader {
  public:
    explicit source_reader(std::istream& in) : in_(in) {}

    std::vector<section> read() {
        std::string text;
        while (std::getline(in_, text)) {
            ++line_;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            take(text);
        }
        for (section& s : sections_)
            trim_pages(s);
        return sections_;
    }
    const std::vector<fault>& faults() const { return faults_; }

  private:
    void take(const std::string& text) {
        if (text.rfind("@note", 0) == 0) return;
        if (text.rfind("@section", 0) == 0) return start_section(text.substr(8));
        if (sections_.empty()) return;
        if (text == "@page") {
            sections_.back().pages.emplace_back();
            return;
        }
        if (!text.empty() && text[0] == '@') return complain("unknown directive: " + text);
        sections_.back().pages.back().push_back({line_, text});
    }

    void start_section(const std::string& rest) {
        std::istringstream words(rest);
        long number = 0;
        std::string name;
        if (!(words >> number)) return complain("@section needs a number and a name");
        std::getline(words >> std::ws, name);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (number < INT16_MIN || number > INT16_MAX) complain("section number out of range");
        if (name.empty() || name.size() > format::name_limit)
            complain("a section name has 1 to " + std::to_string(format::name_limit) +
                     " characters");
        sections_.push_back({line_, int(number), name, {{}}});
    }

    static void trim_pages(section& s) {
        for (std::vector<source_line>& page : s.pages) {
            while (!page.empty() && page.back().text.empty())
                page.pop_back();
        }
    }

    void complain(const std::string& message) { faults_.push_back({line_, message}); }

    std::istream& in_;
    int line_ = 0;
    std::vector<section> sections_;
    std::vector<fault> faults_;
};

const section* section_named(const std::vector<section>& sections, const std::string& name) {
    for (const section& s : sections) {
        if (ui::same_help_name(s.name, name)) return &s;
    }
    return nullptr;
}

void check_line(const std::vector<section>& sections, const source_line& line,
                std::vector<fault>& faults) {
    for (char ch : line.text) {
        if (ch < 0x20 || ch > 0x7E) {
            faults.push_back({line.number, "only printable ASCII characters show as typed"});
            return;
        }
    }
    if (ui::is_help_page_end(line.text) || ui::is_help_section_end(line.text))
        faults.push_back({line.number, "a line beginning with *P or *E would end the page"});
    const ui::help_text_line shown = ui::parse_help_line(line.text);
    if (shown.unmatched_caret) faults.push_back({line.number, "a caret without its partner"});
    if (int(shown.shown.size()) > format::line_width_limit)
        faults.push_back({line.number, "line shows " + std::to_string(shown.shown.size()) +
                                           " characters, at most " +
                                           std::to_string(format::line_width_limit) + " fit"});
    for (const ui::help_line_reference& reference : shown.references) {
        if (!section_named(sections, reference.text))
            faults.push_back({line.number, "no section is named " + reference.text});
    }
}

std::vector<fault> check(const std::vector<section>& sections) {
    std::vector<fault> faults;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const section& s = sections[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (sections[j].number == s.number)
                faults.push_back(
                    {s.line, "section number used twice: " + std::to_string(s.number)});
            if (ui::same_help_name(sections[j].name, s.name))
                faults.push_back({s.line, "section name used twice: " + s.name});
        }
        for (const std::vector<source_line>& page : s.pages) {
            if (int(page.size()) > format::page_rows)
                faults.push_back({page.front().number,
                                  "page has " + std::to_string(page.size()) + " lines, at most " +
                                      std::to_string(format::page_rows) + " fit"});
            for (const source_line& line : page)
                check_line(sections, line, faults);
        }
    }
    if (sections.empty()) faults.push_back({0, "no section"});
    return faults;
}

std::vector<help_build::section_text> texts_of(const std::vector<section>& sections) {
    std::vector<help_build::section_text> texts;
    for (const section& s : sections) {
        help_build::section_text text{s.number, s.name, {}};
        for (const std::vector<source_line>& page : s.pages) {
            text.pages.emplace_back();
            for (const source_line& line : page)
                text.pages.back().push_back(line.text);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

bool write_whole(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_help_file SOURCE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    source_reader reader(in);
    const std::vector<section> sections = reader.read();
    std::vector<fault> faults = reader.faults();
    for (const fault& f : check(sections))
        faults.push_back(f);
    for (const fault& f : faults)
        std::cerr << argv[1] << ":" << f.line << ": " << f.message << "\n";
    if (!faults.empty()) return 1;
    if (!write_whole(argv[2], help_build::help_file_bytes(texts_of(sections)))) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}

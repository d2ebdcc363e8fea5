#pragma once
// Runs quilby-labels in the test's process on a directory of its own, and reads what it left.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/label_record.h"
#include "labels_tool/labels_tool.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace labels_test {

struct tool_result {
    int status = -1;
    std::string out;
    std::string err;
};

class tool_directory {
  public:
    const std::filesystem::path& path() const { return dir_.path(); }

    tool_result run(std::initializer_list<std::string> arguments) const {
        return run(std::vector<std::string>(arguments));
    }

    // Runs with `input` as its standard input.
    tool_result run(const std::vector<std::string>& arguments,
                    const std::string& input = {}) const {
        std::vector<std::string> line = {"-C", path().string()};
        line.insert(line.end(), arguments.begin(), arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        std::istringstream in(input);
        tool_result result;
        result.status = labels_tool::run_labels_tool(line, {out, err, false, &in});
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    void write(const std::string& name, const std::string& bytes) const {
        support::write_file_bytes(path() / name, bytes);
    }

    std::string read(const std::string& name) const { return support::file_bytes(path() / name); }

    // Every file of the directory with its bytes, to show that nothing changed.
    std::vector<std::pair<std::string, std::string>> files() const {
        std::vector<std::pair<std::string, std::string>> all;
        for (const auto& entry : std::filesystem::directory_iterator(path()))
            all.emplace_back(entry.path().filename().string(),
                             read(entry.path().filename().string()));
        std::sort(all.begin(), all.end());
        return all;
    }

  private:
    support::temp_directory dir_;
};

// The label fields of a label file's record n (from 0) as text: "key1|key2|key3|key4|line1|...
// |line6|copies".
inline std::string record_text(const std::string& file, std::size_t n) {
    std::string text;
    const std::size_t widths[] = {10, 10, 10, 10, 40, 40, 40, 40, 40, 40, 3};
    std::size_t at = n * core::label_record_size;
    for (std::size_t i = 0; i < std::size(widths); ++i) {
        const std::string field = file.substr(at, widths[i]);
        if (i > 0) text += '|';
        text += field.substr(0, field.find('\0'));
        at += widths[i];
    }
    return text;
}

}  // namespace labels_test

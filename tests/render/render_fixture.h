#pragma once
// Runs the built renderer on streams written into a scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace render_test {

struct run_result {
    bool started = false;
    int status = -1;
    std::string output;  // standard output and error together
};

// A three-across job as the print formatter sends it: the printer reset, then rows of labels
// `width` columns wide with `spaces` blanks after each, line 1 of every label in bold, six lines
// to a row.
struct label_sheet {
    int width = 24;
    int spaces = 2;
    int across = 3;
    std::vector<std::vector<std::string>> labels;  // up to six lines each
};

std::string formatted_stream(const label_sheet& sheet);

// Where a label line lands: its page line and its first column.
struct placed_line {
    int line;
    int column;
    std::string text;
};
std::vector<placed_line> placed_lines(const label_sheet& sheet);

class render_fixture : public testing::Test {
  protected:
    std::filesystem::path path(const std::string& name) const { return dir_.path() / name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // Runs the renderer in the scratch directory, with `path_first` (when given) ahead of the
    // search path, and the "NAME=value" `settings` in its environment. The system's paper is
    // letter unless a setting of PAPERSIZE says otherwise.
    run_result render(const std::vector<std::string>& arguments,
                      const std::filesystem::path& path_first = {},
                      const std::vector<std::string>& settings = {}) const;
    // Runs any command; the output is what it wrote.
    static run_result run(const std::vector<std::string>& argv);

  private:
    support::temp_directory dir_;
};

}  // namespace render_test

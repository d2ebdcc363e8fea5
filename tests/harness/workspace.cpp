/*
 * Sets up the fakes, a temporary working directory and the kit on the calling thread, and undoes
 * this on destruction. Screen reads go to the kit's own cells, so they need no presented frame.
 */
#include <fstream>
#include <iterator>

#include "harness/harness.h"
#include "kit/screen.h"
#include "shell/program_state.h"

namespace harness {

namespace fs = std::filesystem;

workspace::workspace() {
    previous_dir_ = fs::current_path();
    fs::current_path(dir_.path());
    drives.set_roots({dir_.path().string()});
    shell::reset_state();
    kit::kit_start(services());
}

workspace::~workspace() {
    // The fakes are destroyed after this body, so the kit is first given an empty service table
    // instead of the one pointing to them.
    kit::kit_start({});
    std::error_code error;
    fs::current_path(previous_dir_, error);
}

std::string workspace::read_file(const std::string& name) const {
    std::ifstream in(dir_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void workspace::write_file(const std::string& name, std::string_view bytes) const {
    std::ofstream out(dir_.path() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string workspace::text(int row, int col, int length) const {
    std::string out;
    // Cells past the right edge are left out, so the result can be shorter than asked.
    for (int i = 0; i < length && col + i < kit::screen_cols; ++i)
        out += char(kit::screen_cell_at(row, col + i).ch);
    return out;
}

std::uint8_t workspace::attr(int row, int col) const {
    return kit::screen_cell_at(row, col).attr;
}

}  // namespace harness

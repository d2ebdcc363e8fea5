// The companions are built on the core alone: neither quilby-render nor quilby-labels holds a
// function of the windowing kit or of the terminal program's shell and user interface. The
// check reads the symbols of each built binary with nm.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

struct pipe_closer {
    void operator()(std::FILE* pipe) const { pclose(pipe); }
};

// The demangled names nm lists for the binary; empty with `ran` false when nm could not run.
std::vector<std::string> symbols_of(const std::string& binary, bool& ran) {
    std::vector<std::string> names;
    const std::string command = "nm -C '" + binary + "' 2>/dev/null";
    std::unique_ptr<std::FILE, pipe_closer> pipe(popen(command.c_str(), "r"));
    ran = pipe != nullptr;
    if (!pipe) return names;
    std::string line;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), int(chunk.size()), pipe.get())) {
        line += chunk.data();
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        names.push_back(line);
        line.clear();
    }
    ran = pclose(pipe.release()) == 0 && !names.empty();
    return names;
}

// A name from the kit, the shell or the user interface, wherever it appears in a symbol (a
// function of theirs, or a template made over one of their types).
bool from_the_terminal_program(const std::string& symbol) {
    static const std::regex layer(R"((^|[^A-Za-z0-9_:])(kit|ui|shell)::)");
    return std::regex_search(symbol, layer);
}

void expect_no_terminal_symbols(const std::string& binary) {
    SCOPED_TRACE(binary);
    bool ran = false;
    const std::vector<std::string> symbols = symbols_of(binary, ran);
    ASSERT_TRUE(ran) << "nm could not list the symbols";
    std::vector<std::string> found;
    for (const std::string& symbol : symbols) {
        if (from_the_terminal_program(symbol)) found.push_back(symbol);
    }
    EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(companion_symbols, the_check_knows_a_kit_shell_or_ui_symbol) {
    EXPECT_TRUE(from_the_terminal_program("0000000000401000 T kit::window_print(int, int)"));
    EXPECT_TRUE(from_the_terminal_program("0000000000401000 T ui::refuse(char const*)"));
    EXPECT_TRUE(
        from_the_terminal_program("0000000000401000 W std::vector<shell::menu_spec>::~vector()"));
    EXPECT_FALSE(
        from_the_terminal_program("0000000000401000 T core::add_to_row(core::label_row&)"));
    EXPECT_FALSE(from_the_terminal_program("0000000000401000 T render::gui::draw()"));
    EXPECT_FALSE(from_the_terminal_program("                 U cairo_show_text"));
}

TEST(companion_symbols, quilby_render_holds_no_kit_shell_or_ui_symbol) {
    expect_no_terminal_symbols(QUILBY_RENDER_BINARY);
}

TEST(companion_symbols, quilby_labels_holds_no_kit_shell_or_ui_symbol) {
    expect_no_terminal_symbols(QUILBY_LABELS_BINARY);
}

}  // namespace

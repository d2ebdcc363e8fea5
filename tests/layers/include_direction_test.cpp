// The source folders depend on each other in one direction only: platform <- kit <- ui, and
// platform <- core; both <- the subsystems <- shell <- main. The check reads every
// #include "..." line under src/ and fails on an edge between folders that the table does not
// allow, on any cycle of includes between files and on any cycle between folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct folder_rule {
    const char* folder;
    std::vector<std::string> may_include;  // besides itself
};

// The allowed edges, with no exception: a state record (a header named *_state.h) is included
// only along them, like any other header.
const folder_rule rules[] = {
    {"platform", {}},
    {"kit", {"platform"}},
    {"ui", {"platform", "kit"}},
    {"core", {"platform"}},
    {"database", {"platform", "kit", "ui", "core"}},
    {"search", {"platform", "kit", "ui", "core", "database"}},
    {"serial", {"platform", "kit", "ui", "core", "database"}},
    {"macros", {"platform", "kit", "ui", "core"}},
    {"import", {"platform", "kit", "ui", "core", "database", "macros"}},
    {"printing", {"platform", "kit", "ui", "core", "database", "serial"}},
    {"render", {"platform", "kit", "ui", "core", "printing"}},  // draws what printing sends
    {"shell",
     {"platform", "kit", "ui", "core", "database", "search", "serial", "macros", "import",
      "printing"}},
    // The command-line companion works on the subsystems' files, and places its printed
    // stream on label sheets through the renderer.
    {"labels_tool",
     {"platform", "kit", "ui", "core", "database", "search", "serial", "macros", "import",
      "printing", "render"}},
    {"main",
     {"platform", "kit", "ui", "core", "database", "search", "serial", "macros", "import",
      "printing", "shell"}},
};

// src/kit/window.cpp -> "kit"; src/main.cpp -> "main".
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    return slash == std::string::npos ? path.substr(0, path.rfind('.')) : path.substr(0, slash);
}

bool allowed(const std::string& from, const std::string& to_path) {
    const std::string to = folder_of(to_path);
    if (from == to) return true;
    for (const folder_rule& rule : rules) {
        if (rule.folder == from)
            return std::count(rule.may_include.begin(), rule.may_include.end(), to) > 0;
    }
    return false;  // a folder the table does not know
}

// Every quoted include of every source under `src`, by file relative to `src`.
std::map<std::string, std::vector<std::string>> read_includes(const fs::path& src) {
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::vector<std::string>> includes;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        auto& listed = includes[file];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, match, include_line)) listed.push_back(match[1]);
        }
    }
    return includes;
}

std::vector<std::string> layer_violations(const fs::path& src) {
    std::vector<std::string> found;
    for (const auto& [file, included] : read_includes(src)) {
        for (const std::string& target : included) {
            if (target.find('/') == std::string::npos) continue;  // a system or local header
            if (!allowed(folder_of(file), target)) found.push_back(file + " includes " + target);
        }
    }
    return found;
}

// One include cycle between files (each file of it, the first again at the end), or none.
std::vector<std::string> include_cycle(const fs::path& src) {
    const auto includes = read_includes(src);
    std::map<std::string, int> mark;  // 1 while on the path, 2 when done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    auto visit = [&](auto&& self, const std::string& file) -> bool {
        mark[file] = 1;
        path.push_back(file);
        const auto it = includes.find(file);
        if (it != includes.end()) {
            for (const std::string& target : it->second) {
                if (!includes.count(target)) continue;
                if (mark[target] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), target), path.end());
                    cycle.push_back(target);
                    return true;
                }
                if (mark[target] == 0 && self(self, target)) return true;
            }
        }
        path.pop_back();
        mark[file] = 2;
        return false;
    };
    for (const auto& entry : includes) {
        if (mark[entry.first] == 0 && visit(visit, entry.first)) break;
    }
    return cycle;
}

// One cycle between folders (each folder of it, the first again at the end), or none: the
// folders one file includes another's from, followed round back to where they started.
std::vector<std::string> folder_cycle(const fs::path& src) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [file, included] : read_includes(src)) {
        for (const std::string& target : included) {
            if (target.find('/') == std::string::npos) continue;
            const std::string from = folder_of(file);
            const std::string to = folder_of(target);
            if (from != to) edges[from].insert(to);
        }
    }
    std::map<std::string, int> mark;  // 1 while on the path, 2 when done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    auto visit = [&](auto&& self, const std::string& folder) -> bool {
        mark[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (mark[next] == 1) {
                cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                cycle.push_back(next);
                return true;
            }
            if (mark[next] == 0 && self(self, next)) return true;
        }
        path.pop_back();
        mark[folder] = 2;
        return false;
    };
    for (const auto& entry : edges) {
        if (mark[entry.first] == 0 && visit(visit, entry.first)) break;
    }
    return cycle;
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(include_direction, the_sources_keep_to_the_table) {
    const fs::path src = fs::path(QUILBY_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src / "kit")) << src;
    EXPECT_EQ(layer_violations(src), std::vector<std::string>{});
    EXPECT_EQ(include_cycle(src), std::vector<std::string>{});
    EXPECT_EQ(folder_cycle(src), std::vector<std::string>{});
}

// A small tree with one planted fault each: the check names exactly the file and the include.
TEST(include_direction, finds_a_planted_upward_include) {
    struct planted_case {
        const char* file;
        const char* include;
        bool allowed;
    };
    const planted_case cases[] = {
        {"kit/window.cpp", "shell/program_state.h", false},   // the kit reaching up
        {"ui/dialog.cpp", "database/label_window.h", false},  // ui above a subsystem
        {"database/label_file.cpp", "shell/start_up.h", false},
        {"core/data_file.cpp", "kit/window.h", false},  // the leaf depends on nothing
        {"serial/serial_files.cpp", "printing/print_commands.h", false},
        {"database/label_window.cpp", "macros/macro_window.h", false},
        {"serial/serial_commands.cpp", "printing/printing_state.h", false},  // a state record too
        {"core/label_scan.cpp", "database/database_state.h", false},         // the terminal's state
        {"search/matching.cpp", "core/label_record.h", true},
        {"shell/menu_tree.cpp", "printing/print_commands.h", true},
        {"main.cpp", "shell/program_entry.h", true},
    };
    for (const planted_case& c : cases) {
        SCOPED_TRACE(c.file);
        support::temp_directory tree;
        const fs::path src = tree.path() / "src";
        write(src / c.file, std::string("#include <vector>\n#include \"") + c.include + "\"\n");
        write(src / c.include, "#pragma once\n");
        const std::vector<std::string> expected =
            c.allowed ? std::vector<std::string>{}
                      : std::vector<std::string>{std::string(c.file) + " includes " + c.include};
        EXPECT_EQ(layer_violations(src), expected);
    }
}

TEST(include_direction, finds_a_planted_cycle) {
    support::temp_directory tree;
    const fs::path src = tree.path() / "src";
    write(src / "ui/a.h", "#pragma once\n#include \"ui/b.h\"\n");
    write(src / "ui/b.h", "#pragma once\n#include \"ui/c.h\"\n");
    write(src / "ui/c.h", "#pragma once\n#include \"ui/a.h\"\n");
    write(src / "ui/d.cpp", "#include \"ui/a.h\"\n");
    EXPECT_EQ(layer_violations(src), std::vector<std::string>{});
    EXPECT_EQ(include_cycle(src),
              (std::vector<std::string>{"ui/a.h", "ui/b.h", "ui/c.h", "ui/a.h"}));
}

// Two folders that each include a header of the other form a cycle, whatever the table says.
TEST(include_direction, finds_a_planted_folder_cycle) {
    support::temp_directory tree;
    const fs::path src = tree.path() / "src";
    write(src / "printing/formatter.cpp", "#include \"serial/numbers.h\"\n");
    write(src / "serial/numbers.h", "#pragma once\n#include \"core/result.h\"\n");
    write(src / "serial/commands.cpp", "#include \"printing/settings.h\"\n");
    write(src / "printing/settings.h", "#pragma once\n");
    write(src / "core/result.h", "#pragma once\n");
    EXPECT_EQ(include_cycle(src), std::vector<std::string>{});  // no cycle between files
    EXPECT_EQ(folder_cycle(src), (std::vector<std::string>{"printing", "serial", "printing"}));
    fs::remove(src / "serial/commands.cpp");
    EXPECT_EQ(folder_cycle(src), std::vector<std::string>{});
}

}  // namespace

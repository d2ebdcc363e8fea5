// quilby-labels on a list of a million: whole runs of the built program, as a user with a large
// list runs it, each beside a baseline run in the same process on the same file: sqlite3's
// .import of the CSV file, GNU sort of an equal CSV file, and the program itself on a small
// database. Times are the medians of their rounds; peak memory is the largest resident size
// the system counted for the run.
//
// Goals: import of the full list within 1.5 x sqlite3 .import, and its time per row within
// 1.2 x that of a tenth of the list; peak memory of import, export and print at most 32 MiB, of
// sort and dedupe at most 96 MiB; 10 rows into a database of 900,000 labels within 5 x the same
// rows into one of 10; print to /dev/null (a device that is not a parallel port) within 1.5 x
// the same job to a plain file; the list and one row more into a database with room for the list
// alone refused within a quarter of the list's import; sort by key2,key1 within 2 x GNU sort;
// dedupe of a list that holds every address twice within 3 x that sort. The full run uses 999,999
// rows; the short run a tenth, with the same goals.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "figures.h"
#include "short_run.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

struct run_result {
    double seconds = 0;
    double peak_mib = 0;
    bool ok = false;
    int status = -1;  // the exit status, -1 when it did not exit
};

// Runs the program with its standard input and output on files (or /dev/null), and reads how
// long it took and the most memory it held.
run_result run(const std::vector<std::string>& arguments, const std::string& output = "/dev/null",
               const std::string& directory = ".", const std::string& input = "/dev/null") {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        setenv("LC_ALL", "C", 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run_result result;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peak_mib = double(usage.ru_maxrss) / 1024.0;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.ok = result.status == 0;
    return result;
}

// The median time and the largest peak of a few rounds; `prepare` runs before each, untimed.
template <typename Prepare, typename Run>
run_result rounds(int count, Prepare prepare, Run once) {
    std::vector<double> times;
    run_result all;
    all.ok = true;
    for (int round = 0; round < count; ++round) {
        prepare();
        const run_result r = once();
        times.push_back(r.seconds);
        all.peak_mib = std::max(all.peak_mib, r.peak_mib);
        all.ok = all.ok && r.ok;
        if (!r.ok) all.status = r.status;  // the status of a round that failed
    }
    std::sort(times.begin(), times.end());
    all.seconds = times[times.size() / 2];
    return all;
}

std::string rows_csv(int rows) {
    std::string text = "Name,ZIP,Street,City\n";
    text.reserve(std::size_t(rows) * 60);
    for (int n = 1; n <= rows; ++n) {
        const std::string number = std::to_string(n);
        const std::string zip = std::to_string(10000 + (n * 7919) % 90000);
        text += "Customer " + std::to_string((n * 104729) % rows) + "," + zip + "," + number +
                " High Street,Little Town\n";
    }
    return text;
}

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the first `bytes` of `from` to `to` twice over.
void write_twice(const fs::path& from, std::uintmax_t bytes, const fs::path& to) {
    std::ofstream out(to, std::ios::binary);
    std::vector<char> block(std::size_t(1) << 20);
    for (int copy = 0; copy < 2; ++copy) {
        std::ifstream in(from, std::ios::binary);
        for (std::uintmax_t left = bytes; left > 0;) {
            const auto part = std::streamsize(std::min<std::uintmax_t>(left, block.size()));
            in.read(block.data(), part);
            out.write(block.data(), part);
            left -= std::uintmax_t(part);
        }
    }
}

constexpr const char* map = "line1=Name;line2=Street;line3=City,ZIP;key1=Name;key2=ZIP";

// The figures of one measurement of every run on the lists written in `dir`; nothing when a
// run failed.
std::optional<std::vector<bench::figure>> measured(const fs::path& dir, int rows) {
    const int tenth = rows / 10;
    const int round_count = bench::short_run ? 3 : 5;
    const std::string program = QUILBY_LABELS_BINARY;
    const auto empty = [&] {
        fs::remove(dir / "dirs.qbp");
        fs::remove(dir / "labdb0.ldb");
    };
    const auto import_of = [&](const char* file) {
        return [&, file] {
            return run({program, "-C", dir.string(), "import", "--csv", (dir / file).string(),
                        "--map", map, "List"});
        };
    };
    const run_result import_all = rounds(round_count, empty, import_of("all.csv"));
    const run_result import_tenth = rounds(round_count, empty, import_of("tenth.csv"));
    // The same list through a pipe, in a character set iconv converts.
    const run_result import_piped = rounds(round_count, empty, [&] {
        return run({"sh", "-c",
                    "cat \"$0\" | \"$1\" -C \"$2\" import --csv - --encoding ISO-8859-1 --map "
                    "\"$3\" List",
                    (dir / "all.csv").string(), program, dir.string(), map});
    });
    const run_result sqlite = rounds(
        round_count, [&] { fs::remove(dir / "list.db"); },
        [&] {
            return run({"sqlite3", (dir / "list.db").string(), ".mode csv",
                        ".import " + (dir / "all.csv").string() + " list"});
        });

    // The database of the full list stands from here on.
    empty();
    const run_result made = import_of("all.csv")();
    const run_result exported = rounds(
        round_count, [] {},
        [&] {
            return run({program, "-C", dir.string(), "export", "--csv", "List"},
                       (dir / "out.csv").string());
        });
    // Printed to a file standing for the printer port, removed after each round.
    const fs::path printed = dir / "lpt1.prn";
    setenv("QUILBY_LPT1", printed.c_str(), 1);
    const run_result print = rounds(
        round_count, [&] { fs::remove(printed); },
        [&] {
            return run({program, "-C", dir.string(), "print", "List"});
        });
    fs::remove(printed);
    // The same job to a device that is not a parallel port, beside the plain file above.
    setenv("QUILBY_LPT1", "/dev/null", 1);
    const run_result print_device = rounds(
        round_count, [] {},
        [&] {
            return run({program, "-C", dir.string(), "print", "List"});
        });
    setenv("QUILBY_LPT1", printed.c_str(), 1);
    const fs::path sorted = dir / "sorted.ldb";
    const auto keep_unsorted = [&] {
        fs::copy_file(dir / "labdb0.ldb", sorted, fs::copy_options::overwrite_existing);
    };
    keep_unsorted();
    const auto restore = [&] {
        fs::copy_file(sorted, dir / "labdb0.ldb", fs::copy_options::overwrite_existing);
    };
    const run_result sort = rounds(round_count, restore, [&] {
        return run({program, "-C", dir.string(), "sort", "--by", "key2,key1", "List"});
    });
    // dedupe on a list that holds every address twice: the first half of the labels, then the
    // same half again, so that it finds a group for every second label and writes the rest.
    const fs::path doubled = dir / "doubled.ldb";
    write_twice(sorted, std::uintmax_t(rows / 2) * 283, doubled);
    const run_result dedupe = rounds(
        round_count,
        [&] { fs::copy_file(doubled, dir / "labdb0.ldb", fs::copy_options::overwrite_existing); },
        [&] {
            return run({program, "-C", dir.string(), "dedupe", "List"});
        });
    const run_result gnu_sort = rounds(
        round_count, [] {},
        [&] {
            return run({"sort", "-f", "-t,", "-k2,2", "-k1,1", (dir / "all.csv").string(), "-o",
                        (dir / "gnu.csv").string()});
        });

    // 10 rows into nine tenths of the list, and into a database of 10 labels.
    const int big = rows / 10 * 9;
    const auto big_database = [&] {
        restore();
        fs::resize_file(dir / "labdb0.ldb", std::uintmax_t(big) * 283);
    };
    const run_result into_big = rounds(round_count, big_database, import_of("ten.csv"));
    const auto small_database = [&] {
        restore();
        fs::resize_file(dir / "labdb0.ldb", 10 * 283);
    };
    const run_result into_small = rounds(round_count, small_database, import_of("ten.csv"));

    // The list and one row more into a database with room for the list alone: refused.
    const auto room_for_the_list = [&] {
        restore();
        fs::resize_file(dir / "labdb0.ldb", std::uintmax_t(999'999 - rows) * 283);
    };
    const run_result refused = rounds(round_count, room_for_the_list, [&] {
        run_result once = import_of("past.csv")();
        once.ok = once.status == 1;
        return once;
    });

    const std::pair<const char*, const run_result*> runs[] = {
        {"import", &import_all},
        {"import of a tenth", &import_tenth},
        {"piped import", &import_piped},
        {"sqlite3", &sqlite},
        {"import of the list", &made},
        {"export", &exported},
        {"print", &print},
        {"print to /dev/null", &print_device},
        {"sort", &sort},
        {"dedupe", &dedupe},
        {"GNU sort", &gnu_sort},
        {"10 rows into many", &into_big},
        {"10 rows into 10", &into_small},
        {"the refused import", &refused},
    };
    bool all_ran = true;
    for (const auto& [what, result] : runs) {
        if (result->ok) continue;
        std::printf("a run failed: %s (exit status %d)\n", what, result->status);
        all_ran = false;
    }
    if (!all_ran) return std::nullopt;
    const std::string n = std::to_string(rows);
    const auto ms = [](double seconds) { return bench::shown(seconds * 1000, "ms"); };
    const double per_row_growth =
        (import_all.seconds / rows) / (import_tenth.seconds / double(tenth));
    std::vector<bench::figure> figures = {
        {"import " + n + " rows / sqlite3 .import", import_all.seconds / sqlite.seconds, "x",
         "sqlite3 .import: " + ms(sqlite.seconds), 1.5, "<= 1.5 x"},
        {"import time per row, " + n + " / " + std::to_string(tenth), per_row_growth, "x",
         "per row at " + std::to_string(tenth) + ": " + ms(import_tenth.seconds / tenth), 1.2,
         "<= 1.2 x"},
        {"import peak memory", import_all.peak_mib, "MiB",
         "at " + std::to_string(tenth) + " rows: " + bench::shown(import_tenth.peak_mib, "MiB"), 32,
         "<= 32 MiB", bench::measured::work},
        {"import peak memory, piped, ISO-8859-1", import_piped.peak_mib, "MiB",
         "from the file in UTF-8: " + bench::shown(import_all.peak_mib, "MiB"), 32, "<= 32 MiB",
         bench::measured::work},
        {"export peak memory", exported.peak_mib, "MiB",
         "import: " + bench::shown(import_all.peak_mib, "MiB"), 32, "<= 32 MiB",
         bench::measured::work},
        {"print peak memory", print.peak_mib, "MiB",
         "import: " + bench::shown(import_all.peak_mib, "MiB"), 32, "<= 32 MiB",
         bench::measured::work},
        {"print to /dev/null / to a plain file", print_device.seconds / print.seconds, "x",
         "to a plain file: " + ms(print.seconds), 1.5, "<= 1.5 x"},
        {"10 rows into " + std::to_string(big) + " / into 10",
         into_big.seconds / into_small.seconds, "x", "into 10 labels: " + ms(into_small.seconds), 5,
         "<= 5 x"},
        {"a row past the most, refused / import", refused.seconds / import_all.seconds, "x",
         "import: " + ms(import_all.seconds), 0.25, "<= 0.25 x"},
        {"sort peak memory", sort.peak_mib, "MiB",
         "GNU sort: " + bench::shown(gnu_sort.peak_mib, "MiB"), 96, "<= 96 MiB",
         bench::measured::work},
        {"sort by key2,key1 / GNU sort", sort.seconds / gnu_sort.seconds, "x",
         "GNU sort -f -t, -k2,2 -k1,1: " + ms(gnu_sort.seconds), 2, "<= 2 x"},
        {"dedupe of " + n + " (half copies) / sort", dedupe.seconds / sort.seconds, "x",
         "sort: " + ms(sort.seconds), 3, "<= 3 x"},
        {"dedupe peak memory", dedupe.peak_mib, "MiB",
         "sort: " + bench::shown(sort.peak_mib, "MiB"), 96, "<= 96 MiB", bench::measured::work},
    };
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    bench::take_short_run_argument(argc, argv);
    const int rows = bench::short_run ? 100'000 : 999'999;
    support::temp_directory work;
    const fs::path dir = work.path();
    write(dir / "all.csv", rows_csv(rows));
    write(dir / "tenth.csv", rows_csv(rows / 10));
    write(dir / "ten.csv", rows_csv(10));
    write(dir / "past.csv", rows_csv(rows) + "One more,10000,1 Low Street,Little Town\n");
    // A short run shares a busy machine, where one slow disk sync can put a figure beyond twice
    // its goal: figures that fail are measured again, up to short_run_rounds times in all.
    for (int round = 1;; ++round) {
        const std::optional<std::vector<bench::figure>> figures = measured(dir, rows);
        if (!figures) return 1;
        if (bench::report(*figures)) return 0;
        if (!bench::short_run || round == bench::short_run_rounds) return 1;
        std::printf("\nround %d of %d, measured again\n", round + 1, bench::short_run_rounds);
    }
}

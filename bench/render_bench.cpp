// Drawing a big print job: QUILBY prints all 10,000 labels of a generated database three
// across (the whole program in the headless harness, the Normal engine, the bytes caught at
// the printer port), then quilby-render draws that stream as a PDF and as PNG pages. Beside
// them, measured in the same run, the peer: the same text through a text-to-PostScript
// converter (enscript) into Ghostscript's grey PNG device at the same resolution.
//
// Prints the median times and the bytes of the pictures; goals: the PNG pages in at most 0.35
// of the peer's time and no more bytes than the peer's, the PDF in at most the peer's time.
// Without enscript or Ghostscript the peer is left out and said to be.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "figures.h"
#include "generated_database.h"
#include "three_across_job.h"

namespace {

using bench::job_file;
using bench::seconds_per_run;
using bench::timed;

constexpr double png_peer_goal = 0.35;  // of the peer's time
constexpr double pdf_peer_goal = 1.0;
constexpr const char* job_text = "job.txt";
constexpr const char* png_name = "quilby-render PNG";
constexpr const char* pdf_name = "quilby-render PDF";
constexpr const char* peer_name = "peer: enscript | gs pnggray";
constexpr const char* print_all_name = "QUILBY print all";

void print_all(benchmark::State& state) {
    bench::print_all_three_across(state, print_all_name);
}

void draw(benchmark::State& state, const std::string& name, const std::string& output) {
    bench::render_timed(state, name, {job_file, output});
}

namespace fs = std::filesystem;

// The bytes of the pictures whose names start with `stem` and end in ".png".
std::uintmax_t picture_bytes(const std::string& stem) {
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(stem) && name.ends_with(".png")) total += entry.file_size();
    }
    return total;
}

void remove_pictures(const std::string& stem) {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(stem) && name.ends_with(".png")) fs::remove(entry.path());
    }
}

std::map<std::string, std::uintmax_t> bytes_of_pictures;

void draw_pdf(benchmark::State& state) {
    draw(state, pdf_name, "job.pdf");
}

void draw_png(benchmark::State& state) {
    remove_pictures("job-");
    draw(state, png_name, "job.png");
    bytes_of_pictures[png_name] = picture_bytes("job-");
}

// The job's text as a person would read it: its lines and page breaks, without the printer's
// control codes.
std::string text_of_job(const std::string& job) {
    std::string text;
    for (char ch : job) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n' || ch == '\f' || (byte >= 0x20 && byte < 0x7F)) text += ch;
    }
    return text;
}

bool peer_available() {
    return std::system("command -v enscript >/dev/null && command -v gs >/dev/null") == 0;
}

// The same text at the same resolution, on letter paper as quilby-render draws it.
void peer(benchmark::State& state) {
    bench::printing_program();
    if (!peer_available()) {
        state.SkipWithError("enscript or gs is not installed");
        return;
    }
    std::ifstream job(job_file, std::ios::binary);
    std::ofstream(job_text, std::ios::binary)
        << text_of_job(std::string(std::istreambuf_iterator<char>(job), {}));
    const std::string command =
        std::string("enscript -q -B -M Letter -p - ") + job_text +
        " | gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=letter -sDEVICE=pnggray -r100"
        " -sOutputFile=peer-%03d.png -";
    int status = 0;
    remove_pictures("peer-");
    timed(state, peer_name, [&] { status = std::system(command.c_str()); });
    if (status != 0) state.SkipWithError("the peer failed");
    bytes_of_pictures[peer_name] = picture_bytes("peer-");
}

BENCHMARK(print_all)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_pdf)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(draw_png)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(peer)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints the figures beside their goals; false when one fails the benchmark.
bool goals_met() {
    const auto printing = seconds_per_run.find(print_all_name);
    if (printing == seconds_per_run.end()) return true;  // a filter left the print out
    std::printf("\n%d labels three across: QUILBY printed them in %.3f s\n", bench::label_total,
                printing->second);
    const auto peer_time = seconds_per_run.find(peer_name);
    if (peer_time == seconds_per_run.end()) {
        std::printf("the peer (enscript and gs) is not installed: the pictures are not judged\n");
        return true;
    }
    const double peer_ms = peer_time->second * 1000;
    const std::string baseline = "peer: " + bench::shown(peer_ms, "ms");
    std::vector<bench::figure> figures;
    for (const auto& [name, goal, goal_text] :
         {std::tuple{png_name, png_peer_goal, "<= 0.35 x the peer"},
          std::tuple{pdf_name, pdf_peer_goal, "<= the peer"}}) {
        const auto found = seconds_per_run.find(name);
        if (found == seconds_per_run.end()) continue;
        const double ms = found->second * 1000;
        figures.push_back({name, ms, "ms", baseline + " (" + bench::times_text(ms / peer_ms) + ")",
                           goal * peer_ms, goal_text});
    }
    if (bytes_of_pictures.contains(png_name)) {
        const double peer_bytes = double(bytes_of_pictures[peer_name]);
        figures.push_back({"quilby-render PNG bytes", double(bytes_of_pictures[png_name]), "bytes",
                           "peer: " + bench::shown(peer_bytes, "bytes"), peer_bytes,
                           "<= the peer's", bench::measured::work});
    }
    return bench::report(figures);
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_render_benchmarks(argc, argv, goals_met);
}

/*
 * Sets up a private cupsd for a test and gives back what its queues print. Starting it lays out a
 * scratch directory, writes two configuration files, spawns the daemon and polls until it answers,
 * then writes a filter script and adds each queue with lpadmin. A job passes through that script,
 * which notes the title and hands the PDF on to a file in out/, where the reading methods pick
 * both up. Client commands find this server through the CUPS_SERVER setting, and the destructor
 * stops the process.
 */
#include "support/print_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/command_output.h"
#include "support/file_bytes.h"

extern char** environ;

namespace support {

namespace {

constexpr const char* cupsd_program = "/usr/sbin/cupsd";
constexpr int start_limit_ms = 20000;
constexpr int poll_ms = 50;

struct paper_entry {
    const char* name;
    const char* dimensions;  // in points
};

// The dimensions serve both as the page size and as the upper right corner of the imageable area,
// so "0 0 595 842" makes the whole A4 sheet printable.
constexpr paper_entry ppd_papers[] = {{"A4", "595 842"}, {"Letter", "612 792"}};

// The filter of the PDF queues: the document as it came. (A queue without any filter program
// prints nothing into a file device.) The job's title, its third argument, is written down
// first, beside the queue's printed file, so it is there once the document is.
constexpr char passthrough_filter[] =
    "#!/bin/sh\nprintf '%s' \"$3\" > \"$(dirname \"$0\")/out/$PRINTER.title\"\n"
    "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n";

constexpr int admin_tries = 50;  // the server may be busy rewriting its configuration

// A PostScript printer description whose filter passes a PDF through as it is.
std::string pdf_queue_description(const std::string& paper, const std::filesystem::path& filter) {
    std::string text =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TESTPDF.PPD\"\n"
        "*Manufacturer: \"Test\"\n*Product: \"(Test PDF queue)\"\n"
        "*ModelName: \"Test PDF queue\"\n*ShortNickName: \"Test PDF queue\"\n"
        "*NickName: \"Test PDF queue\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
        "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*cupsFilter: \"application/pdf 0 " +
        filter.string() + "\"\n";
    // Both options get the same list of papers and the same default, so the page size and the page
    // region agree.
    for (const char* option : {"PageSize", "PageRegion"}) {
        text += std::string("*OpenUI *") + option + ": PickOne\n*OrderDependency: 10 AnySetup *" +
                option + "\n*Default" + option + ": " + paper + "\n";
        for (const paper_entry& entry : ppd_papers) {
            text += std::string("*") + option + " " + entry.name + ": \"<</PageSize[" +
                    entry.dimensions + "]>>setpagedevice\"\n";
        }
        text += std::string("*CloseUI: *") + option + "\n";
    }
    text += "*DefaultImageableArea: " + paper + "\n*DefaultPaperDimension: " + paper + "\n";
    for (const paper_entry& entry : ppd_papers) {
        text += std::string("*ImageableArea ") + entry.name + ": \"0 0 " + entry.dimensions +
                "\"\n*PaperDimension " + entry.name + ": \"" + entry.dimensions + "\"\n";
    }
    return text;
}

// The only Listen line names a socket inside the scratch directory, so no network port is opened.
// The policy asks for no authentication, which lets lpadmin add queues without a password prompt.
std::string server_configuration(const std::filesystem::path& dir) {
    return "Listen " + (dir / "cups.sock").string() +
           "\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
           "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
}

// FileDevice must be on because the queues print to file: addresses. The spool, cache, state and
// logs all go under the scratch directory, while the CUPS programs and data come from the
// installed system.
std::string files_configuration(const std::filesystem::path& dir) {
    const std::string d = dir.string();
    return "FileDevice Yes\nServerRoot " + d + "\nRequestRoot " + d + "/spool\nCacheDir " + d +
           "/cache\nStateDir " + d + "/state\nTempDir " + d + "/spool\nErrorLog " + d +
           "/log/error_log\nAccessLog " + d + "/log/access_log\nPageLog " + d +
           "/log/page_log\nPrintcap " + d +
           "/printcap\nServerBin /usr/lib/cups\n"
           "DataDir /usr/share/cups\n";
}

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& word) {
    std::string result = "'";
    for (char ch : word)
        result += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return result + "'";
}

}  // namespace

std::unique_ptr<print_server> print_server::start(const std::vector<print_queue>& queues,
                                                  std::string& error) {
    // Owned from the start, so every early return below also runs the destructor; until pid_ is
    // set that has no process to stop.
    std::unique_ptr<print_server> server(new print_server);
    const std::filesystem::path& dir = server->dir_.path();
    for (const char* sub : {"spool", "cache", "state", "log", "out"})
        std::filesystem::create_directory(dir / sub);
    // cupsd can run filters under another account, which must still be able to write the title
    // file here.
    std::filesystem::permissions(dir / "out", std::filesystem::perms::all);
    write_file_bytes(dir / "cupsd.conf", server_configuration(dir));
    write_file_bytes(dir / "cups-files.conf", files_configuration(dir));

    const std::string conf = (dir / "cupsd.conf").string();
    const std::string files = (dir / "cups-files.conf").string();
    // argv holds pointers into these strings, so the vector must stay unchanged until the spawn.
    // The -f option keeps cupsd in the foreground, so the spawned pid remains the server's own.
    std::vector<std::string> words = {cupsd_program, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, cupsd_program, nullptr, nullptr, argv.data(), environ) != 0) {
        error = std::string("cannot start ") + cupsd_program + " (the package cups-daemon)";
        return nullptr;
    }
    server->pid_ = pid;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(start_limit_ms);
    while (run_command("env " + quoted(server->client_setting()) + " lpstat -r >/dev/null 2>&1")
               .status != 0) {
        if (std::chrono::steady_clock::now() > deadline || waitpid(pid, nullptr, WNOHANG) == pid) {
            error = "cupsd did not start: " + file_bytes(dir / "log" / "error_log");
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
    }
    // The script finds out/ next to its own path, so it has to lie directly in the server's
    // directory.
    const std::filesystem::path filter = dir / "passthrough";
    write_file_bytes(filter, passthrough_filter);
    // This is mode 755: other accounts may read and run the script, but only the owner may write
    // it, as cupsd refuses filters that group or others can change.
    std::filesystem::permissions(
        filter, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                    std::filesystem::perms::others_exec);
    for (const print_queue& queue : queues) {
        const std::filesystem::path description = dir / (queue.name + ".ppd");
        write_file_bytes(description, pdf_queue_description(queue.paper, filter));
        if (!server->run_admin(
                {"lpadmin", "-p", queue.name, "-E", "-v",
                 "file://" + server->printed_file(queue.name).string(), "-P", description.string()},
                error)) {
            return nullptr;
        }
    }
    if (!queues.empty() && !server->run_admin({"lpadmin", "-d", queues.front().name}, error)) {
        return nullptr;
    }
    return server;
}

print_server::~print_server() {
    // Without this guard, kill with the initial -1 would signal every process the test may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure it is gone before dir_, destroyed after this body,
    // goes too.
    waitpid(pid_, nullptr, 0);
}

// Retries only while the client reports that it cannot connect, up to 50 times with 100 ms between
// tries, about 5 seconds plus the time of the commands. Other failures end the loop at once, and
// the last output goes into `error`.
bool print_server::run_admin(const std::vector<std::string>& argv, std::string& error) const {
    std::string command = "env " + quoted(client_setting());
    for (const std::string& word : argv) {
        command += ' ';
        command += quoted(word);
    }
    command_result result;
    for (int attempt = 0; attempt < admin_tries; ++attempt) {
        // run_command collects standard output only, so the error text tested below has to be
        // redirected into it.
        result = run_command(command + " 2>&1");
        if (result.status == 0) return true;
        if (result.output.find("Unable to connect") == std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms * 2));
    }
    error = argv.front() + " failed: " + result.output;
    return false;
}

std::string print_server::client_setting() const {
    return "CUPS_SERVER=" + (dir_.path() / "cups.sock").string();
}

std::filesystem::path print_server::printed_file(const std::string& name) const {
    return dir_.path() / "out" / (name + ".pdf");
}

std::string print_server::printed_title(const std::string& name) const {
    std::error_code ignored;
    const std::filesystem::path title = dir_.path() / "out" / (name + ".title");
    return std::filesystem::exists(title, ignored) ? file_bytes(title) : std::string();
}

std::string print_server::wait_for_pdf(const std::string& name, int limit_ms) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ignored;
        if (std::filesystem::exists(printed_file(name), ignored)) {
            const std::string bytes = file_bytes(printed_file(name));
            // The file can exist while the job is still being written, so its end is checked too.
            // The marker must lie in the last 16 bytes, which leaves room for line ends after it:
            // in 1000 bytes the search starts at 984, and in a file of 16 or fewer at 0.
            if (bytes.starts_with("%PDF-") &&
                bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0) !=
                    std::string::npos) {
                return bytes;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
    }
    return {};
}

}  // namespace support

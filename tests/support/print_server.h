#pragma once
// A CUPS print server of the test's own: cupsd on a temporary configuration that listens only
// on a socket in a scratch directory, with printer queues whose printed jobs land as files
// (a PDF queue: the job's PDF goes to the file as it is). Stopped when the object ends.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace support {

struct print_queue {
    std::string name;
    std::string paper;  // the queue's default paper: "A4" or "Letter"
};

class print_server {
  public:
    // No value, and `error` says why, when cupsd cannot be started or a queue not made. The
    // first queue is the server's default.
    static std::unique_ptr<print_server> start(const std::vector<print_queue>& queues,
                                               std::string& error);
    ~print_server();
    print_server(const print_server&) = delete;
    print_server& operator=(const print_server&) = delete;

    // The setting that sends a program's jobs here: "CUPS_SERVER=<socket>".
    std::string client_setting() const;
    // The file queue `name` prints into.
    std::filesystem::path printed_file(const std::string& name) const;
    // The title of the last job queue `name` printed, as the print server named it to the
    // queue's filter; empty when none was printed.
    std::string printed_title(const std::string& name) const;
    // Waits (up to `limit_ms`) for queue `name` to finish printing a whole PDF; its bytes, or
    // empty when none came.
    std::string wait_for_pdf(const std::string& name, int limit_ms) const;

  private:
    print_server() = default;
    bool run_admin(const std::vector<std::string>& argv, std::string& error) const;

    temp_directory dir_;
    int pid_ = -1;
};

}  // namespace support

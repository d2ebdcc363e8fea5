// The one module that uses libcups.
#include "render/cups_printing.h"

#ifdef QUILBY_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace render {

#ifdef QUILBY_HAVE_CUPS

namespace {

// PWG media sizes count hundredths of a millimetre, 2540 to the inch, so A4's width of 21000 comes
// to 21000 / 2540, about 8.27 inches' worth of points.
constexpr double points_per_hundredth_mm = points_per_inch / 2540;

// Owns the one destination that a lookup returns, so every return path of the callers frees it.
// Hand it on by reference: a copy would free the same destination twice.
struct destination {
    cups_dest_t* dest = nullptr;
    ~destination() {
        if (dest) cupsFreeDests(1, dest);
    }
};

constexpr int connect_limit_ms = 5000;

// Whether the print server answers at all: a missing queue and a missing server both leave
// the lookup empty.
bool service_unreachable() {
    // The connection is only a probe and is closed at once. The limit of 5000 ms keeps a server
    // that does not answer from holding the program up for longer.
    http_t* connection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                      1, connect_limit_ms, nullptr);
    if (!connection) return true;
    httpClose(connection);
    return false;
}

bool find_destination(const std::string& queue, destination& found, std::string& error) {
    found.dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr);
    if (found.dest) return true;
    // The probe runs only after a failed lookup, and before the queue is blamed: otherwise a
    // stopped server would be reported as a missing queue.
    if (service_unreachable()) {
        error = std::string("cannot reach the print service (CUPS) at ") + cupsServer() +
                ": is cupsd running?";
    } else if (queue.empty()) {
        error =
            "no printer is chosen: name one with -d QUEUE or LPDEST, or set a default "
            "with lpoptions -d QUEUE";
    } else {
        error = "there is no printer queue \"" + queue + "\" (lpstat -p lists them)";
    }
    return false;
}

}  // namespace

bool cups_available() {
    return true;
}

std::optional<paper_size> queue_paper(const std::string& queue, std::string& error) {
    destination found;
    if (!find_destination(queue, found, error)) return std::nullopt;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, found.dest);
    // The queue's media-default names its paper in PWG form ("iso_a4_210x297mm"); the size
    // comes from that name.
    ipp_attribute_t* media =
        info ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, found.dest, info, "media") : nullptr;
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    pwg_media_t* size = name ? pwgMediaForPWG(name) : nullptr;
    // The name may belong to the data freed here, so it is looked up first and not used again. The
    // size found for it is in libcups' own storage and outlives this call.
    if (info) cupsFreeDestInfo(info);
    if (!size || size->width <= 0 || size->length <= 0) {
        error = std::string("the printer queue \"") + found.dest->name +
                "\" names no default paper: choose one with --paper";
        return std::nullopt;
    }
    return paper_size{size->width * points_per_hundredth_mm,
                      size->length * points_per_hundredth_mm};
}

bool print_file(const print_request& request, std::string& report, std::string& error) {
    destination found;
    if (!find_destination(request.queue, found, error)) return false;
    // The destination's own name is used because the requested one may be empty. Its saved options
    // go along, since cupsPrintFile applies just those it is given; a job number of 0 means
    // failure.
    const int job = cupsPrintFile(found.dest->name, request.file.c_str(), request.title.c_str(),
                                  found.dest->num_options, found.dest->options);
    if (job == 0) {
        error = std::string("the printer queue \"") + found.dest->name +
                "\" refused the job: " + cupsLastErrorString();
        return false;
    }
    report = std::string("request id is ") + found.dest->name + "-" + std::to_string(job) +
             " (1 file(s))\n";
    return true;
}

#else

bool cups_available() {
    return false;
}

std::optional<paper_size> queue_paper(const std::string&, std::string& error) {
    error = "built without libcups: the printer's paper is not known";
    return std::nullopt;
}

bool print_file(const print_request&, std::string&, std::string& error) {
    error = "built without libcups";
    return false;
}

#endif

}  // namespace render

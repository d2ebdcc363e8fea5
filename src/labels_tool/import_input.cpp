#include "labels_tool/import_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "labels_tool/byte_count.h"

namespace labels_tool {

namespace {

// How much of a text is sure of its line ends: all but a CR at its end, or two, whose line
// end the text that follows may go on (CR LF, CR CR LF).
std::size_t decided_length(std::string_view text) {
    const std::size_t size = text.size();
    if (size >= 2 && text[size - 2] == '\r' && text[size - 1] == '\r') return size - 2;
    if (size >= 1 && text[size - 1] == '\r') return size - 1;
    return size;
}

}  // namespace

void line_counter::add(std::string_view text) {
    std::string joined;
    if (!held_.empty()) {
        joined = held_ + std::string(text);
        text = joined;
    }
    const std::size_t decided = decided_length(text);
    ends_ += long(count_byte(text.substr(0, decided), '\n'));
    // A CR ends a line of its own unless an LF ends it (CR LF, CR CR LF), counted above.
    for (const char* cr = static_cast<const char*>(std::memchr(text.data(), '\r', decided));
         cr != nullptr;) {
        const auto at = std::size_t(cr - text.data());
        const std::string_view after = text.substr(at + 1, 2);
        if (!after.starts_with('\n') && after != "\r\n") ++ends_;
        cr = static_cast<const char*>(std::memchr(cr + 1, '\r', decided - at - 1));
    }
    held_ = std::string(text.substr(decided));
}

long line_counter::line() const {
    // Each CR held ends a line when the text ends after it.
    return 1 + ends_ + long(held_.size());
}

import_input::~import_input() {
    if (descriptor_ >= 0) close(descriptor_);
}

bool import_input::open(const std::string& file, std::istream* in) {
    if (file == "-") {
        in_ = in;
        return in_ != nullptr;
    }
    // Not held up by a FIFO with no writer: a path that is no regular file is refused.
    descriptor_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) return false;
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    size_ = static_cast<std::size_t>(status.st_size);
    return true;
}

bool import_input::read_raw(std::string& to) {
    if (ended_ || fault_) return false;
    const std::size_t before = to.size();
    to.resize(before + block_);
    std::size_t got = 0;
    while (got < block_ && !ended_) {
        char* into = to.data() + before + got;
        if (in_) {
            in_->read(into, std::streamsize(block_ - got));
            got += std::size_t(in_->gcount());
            if (in_->bad()) fault_ = fault{fault::kind::unreadable, lines_.line()};
            ended_ = !*in_;
            continue;
        }
        const ssize_t count = read(descriptor_, into, block_ - got);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) fault_ = fault{fault::kind::unreadable, lines_.line()};
        ended_ = count <= 0;
        if (count > 0) got += std::size_t(count);
    }
    to.resize(before + got);
    bytes_read_ += got;
    return got > 0;
}

std::optional<std::string> import_input::start(const std::optional<std::string>& encoding,
                                               reading plain) {
    plain_ = plain;
    // Enough to hold a byte order mark, whatever the size of a block.
    constexpr std::size_t longest_mark = 2;
    while (first_.size() < longest_mark && read_raw(first_)) {
    }
    encoding_ = encoding ? encoding : utf16_by_its_mark(first_);
    if (encoding_ && !conversion_.open(*encoding_))
        return "--encoding: there is no character set " + *encoding_ +
               " (iconv --list names them all)";
    return std::nullopt;
}

bool import_input::more(std::string& buffer) {
    while (!fault_ && !handed_all_) {
        const std::size_t before = buffer.size();
        std::string& raw = encoding_ ? raw_ : buffer;
        const std::size_t raw_before = raw.size();
        if (!first_given_) {
            raw.append(first_);
            first_given_ = true;
            first_ = std::string();
        } else {
            read_raw(raw);
        }
        if (fault_) {
            raw.resize(raw_before);  // a read fault ends the text before the block it spoilt
            return false;
        }
        handed_all_ = ended_;
        if (encoding_) {
            converted(buffer, raw_, handed_all_);
            raw_.clear();
        } else if (plain_ == reading::checked) {
            checked(buffer, before - std::min(unchecked_, before), handed_all_);
        }
        if (buffer.size() > before) return true;
    }
    return false;
}

bool import_input::converted(std::string& buffer, std::string_view raw, bool last) {
    const std::size_t before = buffer.size();
    const bool whole = conversion_.convert(raw, last, buffer);
    lines_.add(std::string_view(buffer).substr(before));
    if (!whole && !fault_) fault_ = fault{fault::kind::not_in_set, lines_.line()};
    return whole;
}

bool import_input::checked(std::string& buffer, std::size_t from, bool last) {
    const std::string_view text = std::string_view(buffer).substr(from);
    const std::size_t whole = last ? text.size() : whole_characters_length(text);
    const std::optional<std::size_t> bad = invalid_utf8_at(text.substr(0, whole));
    lines_.add(text.substr(0, bad.value_or(whole)));
    if (bad) {
        if (!fault_) fault_ = fault{fault::kind::not_utf8, lines_.line()};
        buffer.resize(from + *bad);
        return false;
    }
    unchecked_ = text.size() - whole;
    return true;
}

}  // namespace labels_tool

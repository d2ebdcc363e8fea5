#pragma once
// The file an import reads (a regular file, or standard input for "-"), handed on a block at a
// time as UTF-8, so that what the import holds of it stays bounded whatever its size: made
// UTF-8 from the character set it is named to be in (or UTF-16 by its byte order mark), or
// checked to be UTF-8 as it comes. A fault (a read that fails, a byte not valid in the set)
// ends the text where it is found, with the line it is on.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "labels_tool/character_set.h"

namespace labels_tool {

// Counts the lines of a text handed on in pieces: LF, CR LF, CR CR LF and a lone CR each end
// one, a line end cut between two pieces included.
class line_counter {
  public:
    void add(std::string_view text);
    // The line the end of the text so far is on, from 1, as if the text ended there.
    long line() const;

  private:
    long ends_ = 0;
    std::string held_;  // CRs at the end whose line end the next piece may go on
};

class import_input {
  public:
    // How the text is made UTF-8.
    enum class reading {
        checked,   // read as UTF-8, each byte checked
        as_it_is,  // handed on unchecked (a vCard names the sets of its properties)
    };

    explicit import_input(std::size_t block_size = std::size_t(1) << 20) : block_(block_size) {}
    import_input(const import_input&) = delete;
    import_input& operator=(const import_input&) = delete;
    ~import_input();

    // Opens `file`, or `in` for "-"; false when it is not there, no regular file, or unread.
    bool open(const std::string& file, std::istream* in);
    // Reads the first block and settles how the text is made UTF-8: from `encoding` when given,
    // else from UTF-16 when a byte order mark of it starts the file, else as `plain` says. The
    // reason when iconv knows no set of that name.
    std::optional<std::string> start(const std::optional<std::string>& encoding, reading plain);

    // Appends the next block of UTF-8 to `buffer`; false at the end of the text or at a fault.
    bool more(std::string& buffer);

    // Why the text ended early, and the line of the text where.
    struct fault {
        enum class kind { unreadable, not_utf8, not_in_set } what = kind::unreadable;
        long line = 0;
    };
    const std::optional<fault>& fault_found() const { return fault_; }
    // The size of a regular file (0 when it is not known) and how much of it has been read.
    std::size_t size() const { return size_; }
    std::size_t bytes_read() const { return bytes_read_; }
    // The character set the text is converted from, when it is.
    const std::optional<std::string>& encoding() const { return encoding_; }
    // The descriptor of a regular file opened by name, for reading it once more; -1 for none.
    int descriptor() const { return descriptor_; }

  private:
    // Appends up to a block of the raw input to `to`; false at its end or a read fault.
    bool read_raw(std::string& to);
    bool converted(std::string& buffer, std::string_view raw, bool last);
    bool checked(std::string& buffer, std::size_t from, bool last);

    std::size_t block_;
    int descriptor_ = -1;
    std::istream* in_ = nullptr;
    std::size_t size_ = 0;
    std::size_t bytes_read_ = 0;
    bool ended_ = false;       // the raw input is all read
    bool handed_all_ = false;  // and all of it handed on
    reading plain_ = reading::checked;
    std::optional<std::string> encoding_;
    utf8_conversion conversion_;
    std::string first_;  // the first block, read by start
    bool first_given_ = false;
    std::string raw_;            // a block read to be converted
    std::size_t unchecked_ = 0;  // bytes at the buffer's end of a character not yet whole
    line_counter lines_;         // of the text handed on
    std::optional<fault> fault_;
};

}  // namespace labels_tool

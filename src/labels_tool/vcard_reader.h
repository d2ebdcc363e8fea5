#pragma once
// Reading vCards of versions 2.1, 3.0 and 4.0: folded lines (a line that starts with a blank
// or a tab continues the one before), quoted-printable values with their soft line breaks,
// 2.1's CHARSET and bare parameters, quoted parameter values, and the backslash escapes of
// 3.0 and 4.0. Lines end with CR LF, LF or CR; a byte order mark at the start is dropped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "labels_tool/csv_reader.h"

namespace labels_tool {

struct vcard_parameter {
    std::string name;  // in capitals; a bare 2.1 parameter is named TYPE (or ENCODING)
    std::string value;
};

struct vcard_property {
    std::string name;  // in capitals, without its group
    std::vector<vcard_parameter> parameters;
    std::string value;  // UTF-8, quoted-printable decoded, escapes still in place
    long line = 0;
};

struct vcard {
    std::vector<vcard_property> properties;
    long line = 0;  // of its BEGIN:VCARD
    // The first property of that name, or null.
    const vcard_property* find(std::string_view name) const;
};

// Called with each card and how many bytes of the text have been read; false stops the reading.
using vcard_handler = std::function<bool(const vcard& card, std::size_t bytes_read)>;

// Reads every card of `text`. A fault (a line that is no property, a card without its end,
// a NUL byte, text that is not in its character set) stops the reading and is returned with
// its line. Cards inside a card (2.1's AGENT) are passed over.
std::optional<read_failure> read_vcards(std::string_view text, const vcard_handler& handle_card);

// True when the property has a parameter of this name (and, when given, this value among the
// comma-separated values), in any case.
bool has_parameter(const vcard_property& property, std::string_view name,
                   std::string_view value = {});

// A structured value split at `separator` (";" between the parts of N and ADR), with the
// backslash escapes undone: "\," "\;" "\\" and "\n" (a line break).
std::vector<std::string> value_parts(std::string_view value, char separator = ';');

}  // namespace labels_tool

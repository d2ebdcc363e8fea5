#pragma once
// Reading vCards of versions 2.1, 3.0 and 4.0: folded lines (a line that starts with a blank
// or a tab continues the one before), quoted-printable values with their soft line breaks,
// 2.1's CHARSET and bare parameters, quoted parameter values with the ^n, ^^ and ^' of 4.0,
// and the backslash escapes of 3.0 and 4.0. Lines end with LF, CR LF, CR CR LF or a lone CR;
// a byte order mark at the start is dropped. What a card holds beyond its properties never
// stops the reading: a component other than VCARD (BEGIN:VEVENT ... END:VEVENT), in a card or
// between cards, is passed over whole and counted, and so is a line of a card that is no
// property (the data of a 2.1 photo that goes on without blanks). A property the card does not
// keep (a photo, a sound, a key, any the labels do not read) is passed over as it is read,
// without being held, however long it runs on.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "labels_tool/csv_reader.h"

namespace labels_tool {

// The most bytes a property the reader holds may hold, its folded lines joined: far more than
// any label needs, so that a line folded on and on does not make the reader hold the rest of
// the file.
constexpr std::size_t longest_vcard_property = std::size_t(1) << 20;

struct vcard_parameter {
    std::string name;  // in capitals; a bare 2.1 parameter is named TYPE (or ENCODING)
    std::string value;
};

struct vcard_property {
    std::string name;  // in capitals, without its group
    std::vector<vcard_parameter> parameters;
    std::string value;  // UTF-8, quoted-printable decoded, escapes still in place
    long line = 0;
    bool undecodable = false;  // its CHARSET is unknown or its text not in it: value as read
};

struct vcard {
    std::vector<vcard_property> properties;
    long line = 0;  // of its BEGIN:VCARD
    // The first property of that name, or null.
    const vcard_property* find(std::string_view name) const;
};

// Called with each card and how many bytes of the text have been read; false stops the reading.
using vcard_handler = std::function<bool(const vcard& card, std::size_t bytes_read)>;

struct vcard_reading {
    bool use_charsets = true;     // false: the text is UTF-8 already, whatever CHARSET says
    long foreign_components = 0;  // components other than VCARD passed over
    long lines_passed_over = 0;   // lines in a card that are no property
    // Whether a card keeps the properties of a name (in capitals); unset: it keeps them all.
    // BEGIN and END are read whatever it says.
    std::function<bool(const std::string& name)> holds;
};

// Reads every card of the text `more` hands on a block at a time, holding only the card being
// read and the lines not yet read. A fault (a line outside any card, a card or component
// without its end, a NUL byte, a property held that runs on past longest_vcard_property)
// stops the reading and is returned with its line. Cards inside a card (2.1's AGENT) are
// passed over.
std::optional<read_failure> read_vcards(const text_feed& more, const vcard_handler& handle_card,
                                        vcard_reading& reading);
// The same for a text held whole.
std::optional<read_failure> read_vcards(std::string_view text, const vcard_handler& handle_card,
                                        vcard_reading& reading);

// True when the property has a parameter of this name (and, when given, this value among the
// comma-separated values), in any case.
bool has_parameter(const vcard_property& property, std::string_view name,
                   std::string_view value = {});

// A structured value split at `separator` (";" between the parts of N and ADR), with the
// backslash escapes undone: "\," "\;" "\\" and "\n" (a line break).
std::vector<std::string> value_parts(std::string_view value, char separator = ';');

}  // namespace labels_tool

#pragma once
// Distinct labels and label files built from them, for checks on what lands on disk.
#include <cstdio>
#include <string>

#include "database/label_record.h"
#include "database/label_record_layout.h"

namespace database_test {

inline void set_text(char* field, std::size_t width, const std::string& text) {
    std::snprintf(field, width, "%s", text.c_str());
}

// Label n: key1 "K<n>", key4 "Z<n>", line1 "Name <n>", line6 "Town <n>", copies "01".
inline database::label_record sample_label(int n) {
    database::label_record label{};
    const std::string number = std::to_string(n);
    set_text(label.keys[0], database::key_width, "K" + number);
    set_text(label.keys[3], database::key_width, "Z" + number);
    set_text(label.lines[0], database::line_width, "Name " + number);
    set_text(label.lines[5], database::line_width, "Town " + number);
    set_text(label.copies, database::copies_width, "01");
    return label;
}

inline std::string record_bytes(const database::label_record& label) {
    database::label_bytes bytes{};
    database::encode_label(label, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The bytes of a label file holding sample labels 1..count.
inline std::string sample_label_file(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
        bytes += record_bytes(sample_label(n));
    return bytes;
}

inline bool same_label(const database::label_record& a, const database::label_record& b) {
    return record_bytes(a) == record_bytes(b);
}

}  // namespace database_test

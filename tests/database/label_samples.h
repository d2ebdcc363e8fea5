#pragma once
// Distinct labels and label files built from them, for checks on what lands on disk.
#include <cstdio>
#include <string>

#include "core/label_record.h"
#include "core/label_record_layout.h"

namespace database_test {

inline void set_text(char* field, std::size_t width, const std::string& text) {
    std::snprintf(field, width, "%s", text.c_str());
}

// Label n: key1 "K<n>", key4 "Z<n>", line1 "Name <n>", line6 "Town <n>", copies "01".
inline core::label_record sample_label(int n) {
    core::label_record label{};
    const std::string number = std::to_string(n);
    set_text(label.keys[0], core::key_width, "K" + number);
    set_text(label.keys[3], core::key_width, "Z" + number);
    set_text(label.lines[0], core::line_width, "Name " + number);
    set_text(label.lines[5], core::line_width, "Town " + number);
    set_text(label.copies, core::copies_width, "01");
    return label;
}

inline std::string record_bytes(const core::label_record& label) {
    core::label_bytes bytes{};
    core::encode_label(label, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The bytes of a label file holding sample labels 1..count.
inline std::string sample_label_file(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n)
        bytes += record_bytes(sample_label(n));
    return bytes;
}

inline bool same_label(const core::label_record& a, const core::label_record& b) {
    return record_bytes(a) == record_bytes(b);
}

}  // namespace database_test

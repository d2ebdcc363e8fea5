#include "labels_tool/label_order.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/data_file.h"
#include "core/label_batch_writer.h"
#include "core/label_record_layout.h"
#include "core/label_scan.h"
#include "platform/mapped_file.h"

namespace labels_tool {

namespace {

struct field_name {
    const char* name;
    int field;  // in file order
};

constexpr field_name field_names[] = {
    {"key1", 0},  {"key2", 1},  {"key3", 2},  {"key4", 3},  {"line1", 4},
    {"line2", 5}, {"line3", 6}, {"line4", 7}, {"line5", 8}, {"line6", 9},
};
constexpr int copies_field = core::label_field_count - 1;
constexpr int first_line_field = core::key_count;

// Reads labels by number in any order, from the file mapped into memory: no system call for a
// label, and the pages read are handed back every few thousand labels, so that the memory held
// stays bounded however large the file.
class numbered_reader {
  public:
    explicit numbered_reader(const core::label_file& file) : opened_(mapped_.open(file.name)) {}
    bool read(std::int32_t number, core::label_bytes& bytes) {
        const std::string_view text = mapped_.text();
        const std::size_t offset = std::size_t(number - 1) * core::label_record_size;
        if (!opened_ || number < 1 || offset + core::label_record_size > text.size()) return false;
        std::copy_n(text.data() + offset, core::label_record_size, bytes.begin());
        if (++reads_ % release_every == 0) mapped_.release_all();
        return true;
    }

  private:
    static constexpr std::int64_t release_every = 16384;
    platform::mapped_file mapped_;
    bool opened_ = false;
    std::int64_t reads_ = 0;
};

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char folded(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A field as sorting compares it. A run of digits, with --numeric, becomes '0', its length
// without leading zeros and those digits, so that a longer number sorts after a shorter one
// and numbers of one length by their digits.
void append_sort_key(std::string& key, std::string_view text, bool numeric) {
    text = without_trailing_blanks(text);
    for (std::size_t at = 0; at < text.size();) {
        if (!numeric || !is_digit(text[at])) {
            key += folded(text[at++]);
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && is_digit(text[end]))
            ++end;
        std::size_t first = at;
        while (first + 1 < end && text[first] == '0')
            ++first;
        key += '0';
        key += char(end - first);
        key.append(text.substr(first, end - first));
        at = end;
    }
    key += '\0';  // ends the field: a shorter text sorts before a longer one it begins
}

// A field as finding the same address compares it: a-z as A-Z, punctuation left out, blanks
// run together, none at either end.
void append_address_key(std::string& key, std::string_view text) {
    bool blank = false;
    const std::size_t start = key.size();
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '\t') {
            blank = true;
        } else if (byte < 0x80 && !std::isalnum(byte)) {
            continue;
        } else {
            if (blank && key.size() > start) key += ' ';
            blank = false;
            key += folded(c);
        }
    }
    key += '\0';
}

std::string address_key(const core::label_bytes& bytes, const std::vector<int>& fields) {
    std::string key;
    for (int field : fields)
        append_address_key(key, core::label_field_text(bytes, field));
    return key;
}

std::uint64_t hash_of(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

core::error unreadable(const core::label_file& file) {
    return core::fail(core::error_kind::cannot_read, file.name);
}

}  // namespace

std::optional<std::vector<int>> fields_named(const std::string& list) {
    std::vector<int> fields;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        const std::string name = list.substr(at, end - at);
        const auto known = std::find_if(std::begin(field_names), std::end(field_names),
                                        [&](const field_name& f) { return name == f.name; });
        if (known == std::end(field_names)) return std::nullopt;
        fields.push_back(known->field);
        at = end + 1;
    }
    return fields;
}

core::result<std::vector<std::int32_t>> sorted_order(const core::label_file& file,
                                                     std::int32_t count, const sort_rule& rule,
                                                     const progress_handler& progress) {
    // The keys lie end to end in one text; each label holds where its key is.
    struct entry {
        std::uint32_t offset;
        std::uint32_t length;
        std::int32_t number;
    };
    std::string keys;
    std::vector<entry> entries;
    entries.reserve(std::size_t(count));
    core::label_scan scan(file);
    for (std::int32_t n = 1; n <= count; ++n) {
        const core::label_bytes* bytes = scan.record(n);
        if (!bytes) return unreadable(file);
        const std::size_t offset = keys.size();
        for (int field : rule.fields)
            append_sort_key(keys, core::label_field_text(*bytes, field), rule.numeric);
        entries.push_back({std::uint32_t(offset), std::uint32_t(keys.size() - offset), n});
        if (n % 4096 == 0) progress(n);
    }
    const auto key_of = [&](const entry& e) {
        return std::string_view(keys).substr(e.offset, e.length);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const entry& a, const entry& b) {
        return rule.reverse ? key_of(b) < key_of(a) : key_of(a) < key_of(b);
    });
    std::vector<std::int32_t> order;
    order.reserve(entries.size());
    for (const entry& e : entries)
        order.push_back(e.number);
    return order;
}

core::result<std::vector<std::vector<std::int32_t>>> same_address_groups(
    const core::label_file& file, std::int32_t count, const std::vector<int>& fields,
    const progress_handler& progress) {
    // Only a hash of each address is held; labels whose hashes agree are read again and their
    // addresses compared in full, so that two addresses are never taken for one.
    std::vector<std::pair<std::uint64_t, std::int32_t>> hashes;
    hashes.reserve(std::size_t(count));
    core::label_scan scan(file);
    for (std::int32_t n = 1; n <= count; ++n) {
        const core::label_bytes* bytes = scan.record(n);
        if (!bytes) return unreadable(file);
        hashes.emplace_back(hash_of(address_key(*bytes, fields)), n);
        if (n % 4096 == 0) progress(n);
    }
    std::sort(hashes.begin(), hashes.end());
    numbered_reader reader(file);
    std::vector<std::vector<std::int32_t>> groups;
    core::label_bytes bytes{};
    for (std::size_t at = 0; at < hashes.size();) {
        std::size_t end = at + 1;
        while (end < hashes.size() && hashes[end].first == hashes[at].first)
            ++end;
        if (end - at > 1) {
            std::vector<std::pair<std::string, std::int32_t>> candidates;
            for (std::size_t i = at; i < end; ++i) {
                if (!reader.read(hashes[i].second, bytes)) return unreadable(file);
                candidates.emplace_back(address_key(bytes, fields), hashes[i].second);
            }
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (std::size_t i = 0; i < candidates.size();) {
                std::size_t same = i + 1;
                while (same < candidates.size() && candidates[same].first == candidates[i].first)
                    ++same;
                if (same - i > 1) {
                    std::vector<std::int32_t>& group = groups.emplace_back();
                    for (std::size_t j = i; j < same; ++j)
                        group.push_back(candidates[j].second);
                }
                i = same;
            }
        }
        at = end;
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

core::status rewrite_labels(const core::label_file& file, const std::vector<kept_label>& kept,
                            const progress_handler& progress) {
    numbered_reader reader(file);
    core::label_batch_writer writer;
    if (core::status started = writer.begin_new(file.name); !started) return started;
    core::label_bytes bytes{};
    core::label_record record;
    std::int64_t written = 0;
    for (const kept_label& label : kept) {
        if (!reader.read(label.number, bytes)) return unreadable(file);
        core::decode_label(bytes, record);
        if (label.copies) std::snprintf(record.copies, sizeof record.copies, "%02d", *label.copies);
        if (core::status added = writer.add(record); !added) return added;
        if (++written % 4096 == 0) progress(written);
    }
    return writer.finish();
}

std::optional<int> copies_number(const core::label_file& file, std::int32_t number) {
    numbered_reader reader(file);
    core::label_bytes bytes{};
    if (!reader.read(number, bytes)) return std::nullopt;
    const std::string_view text =
        without_trailing_blanks(core::label_field_text(bytes, copies_field));
    if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
    int copies = 0;
    for (char c : text)
        copies = copies * 10 + (c - '0');
    return copies;
}

std::vector<std::string> label_lines(const core::label_file& file, std::int32_t number) {
    numbered_reader reader(file);
    core::label_bytes bytes{};
    std::vector<std::string> lines;
    if (!reader.read(number, bytes)) return lines;
    for (int line = 0; line < core::line_count; ++line) {
        const std::string_view text =
            without_trailing_blanks(core::label_field_text(bytes, first_line_field + line));
        if (!text.empty()) lines.emplace_back(text);
    }
    return lines;
}

}  // namespace labels_tool

#include "labels_tool/label_order.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "core/data_file.h"
#include "core/label_file_replacement.h"
#include "core/label_reader.h"
#include "core/label_record_layout.h"
#include "platform/large_memory.h"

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

// Labels read from a file at a time: 283 KB, few system calls, little memory.
constexpr std::size_t block_labels = 1024;

// Reads labels first..last from start to end a block at a time, calling use(number, bytes) for
// each; false when the file does not hold them all.
template <typename Use>
bool read_labels(core::label_reader& reader, std::int32_t first, std::int32_t last, Use use) {
    std::vector<core::label_bytes> block(block_labels);
    for (std::int32_t n = first; n <= last;) {
        const std::size_t wanted = std::min(block.size(), std::size_t(last - n + 1));
        if (reader.read(n, std::span(block).first(wanted)) != wanted) return false;
        for (const core::label_bytes& bytes : std::span(block).first(wanted))
            use(n++, bytes);
    }
    return true;
}

// The keys of every label end to end in blocks of memory that never move (no copy of them all
// as they grow), each key after its length. A key is far shorter than a block: it holds each
// field at most once.
class key_store {
  public:
    // Keeps `key`; where it is kept.
    std::uint32_t add(std::string_view key) {
        const std::size_t needed = sizeof(std::uint32_t) + key.size();
        if (chunks_.empty() || used_ + needed > chunk_bytes) {
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk_bytes));
            used_ = 0;
        }
        char* at = chunks_.back().get() + used_;
        const auto length = std::uint32_t(key.size());
        std::memcpy(at, &length, sizeof length);
        std::memcpy(at + sizeof length, key.data(), key.size());
        const auto where = std::uint32_t((chunks_.size() - 1) * chunk_bytes + used_);
        used_ += needed;
        return where;
    }
    // Where the key kept at `where` lies in memory, without reading it.
    const char* address(std::uint32_t where) const {
        return chunks_[where / chunk_bytes].get() + where % chunk_bytes;
    }
    std::string_view at(std::uint32_t where) const {
        const char* bytes = address(where);
        std::uint32_t length = 0;
        std::memcpy(&length, bytes, sizeof length);
        return {bytes + sizeof length, length};
    }

  private:
    static constexpr std::size_t chunk_bytes = std::size_t(1) << 20;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = 0;  // bytes of the last chunk taken
};

// The first eight bytes of a key as one number, so that most comparisons of two keys are one
// comparison of two numbers: a key shorter than eight bytes is taken as ending in NULs, which
// orders it before every longer key it begins.
std::uint64_t key_prefix(std::string_view key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < sizeof prefix; ++i)
        prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

constexpr bool is_digit(char c) {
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

// A field as sorting compares it, written at `out`; where it ends. A run of digits, with
// --numeric, becomes '0', its length without leading zeros and those digits, so that a longer
// number sorts after a shorter one and numbers of one length by their digits. A field takes at
// most three bytes for each of its characters and one more.
char* put_sort_key(char* out, std::string_view text, bool numeric) {
    text = without_trailing_blanks(text);
    for (std::size_t at = 0; at < text.size();) {
        if (!numeric || !is_digit(text[at])) {
            *out++ = folded(text[at++]);
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && is_digit(text[end]))
            ++end;
        std::size_t first = at;
        while (first + 1 < end && text[first] == '0')
            ++first;
        *out++ = '0';
        *out++ = char(end - first);
        out = std::copy(text.begin() + std::ptrdiff_t(first), text.begin() + std::ptrdiff_t(end),
                        out);
        at = end;
    }
    *out++ = '\0';  // ends the field: a shorter text sorts before a longer one it begins
    return out;
}
constexpr std::size_t most_sort_key_bytes = core::label_field_count * (3 * core::line_width + 1);

// What finding the same address makes of each character: the character (a-z as A-Z), a blank,
// or nothing (punctuation and the other signs of ASCII).
enum class address_part : std::uint8_t { kept, blank, left_out };
constexpr std::array<address_part, 256> address_parts = [] {
    std::array<address_part, 256> parts{};
    for (std::size_t byte = 0; byte < 0x80; ++byte) {
        const char c = char(byte);
        const bool letter_or_digit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c);
        parts[byte] = letter_or_digit ? address_part::kept : address_part::left_out;
    }
    parts[' '] = parts['\t'] = address_part::blank;
    return parts;
}();

// A field as finding the same address compares it, written at `out`; where it ends: a-z as
// A-Z, punctuation left out, blanks run together, none at either end. A field takes at most
// one byte for each of its characters and one more.
char* put_address_key(char* out, std::string_view text) {
    bool blank = false;
    const char* const start = out;
    for (char c : text) {
        switch (address_parts[static_cast<unsigned char>(c)]) {
            case address_part::blank:
                blank = true;
                break;
            case address_part::left_out:
                break;
            case address_part::kept:
                if (blank && out != start) *out++ = ' ';
                blank = false;
                *out++ = folded(c);
                break;
        }
    }
    *out++ = '\0';
    return out;
}
constexpr std::size_t most_address_key_bytes = core::label_field_count * core::line_width;

// The address of a label as finding the same address compares it, kept in `key`.
std::string_view address_key(const core::label_bytes& bytes, const std::vector<int>& fields,
                             std::array<char, most_address_key_bytes>& key) {
    char* end = key.data();
    for (int field : fields)
        end = put_address_key(end, core::label_field_text(bytes, field));
    return {key.data(), std::size_t(end - key.data())};
}

std::uint64_t hash_of(std::string_view key) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes `copies` into the copies field in two digits.
void set_copies(core::label_bytes& label, int copies) {
    char text[core::copies_width];
    std::snprintf(text, sizeof text, "%02d", copies);
    std::copy(std::begin(text), std::end(text), label.end() - core::copies_width);
}

core::error unreadable(const core::label_file& file) {
    return core::fail(core::error_kind::cannot_read, file.name);
}

// Labels read by number for a walk that goes forward through the file in a few places at once
// (the first labels of groups, and their copies further on): a label just past a block held
// starts a new block there, any other label is read alone, so that labels at random cost a
// read each and labels in order a read a block.
class forward_reader {
  public:
    explicit forward_reader(core::label_reader& reader) : reader_(reader) {}
    // Label n, valid until the next call; nullptr when the file holds no label n.
    const core::label_bytes* read(std::int32_t n) {
        block* oldest = &blocks_.front();
        block* before = nullptr;
        for (block& b : blocks_) {
            const std::int32_t end = b.first + std::int32_t(b.count);
            if (n >= b.first && n < end) {
                b.used = ++clock_;
                return &b.labels[std::size_t(n - b.first)];
            }
            if (b.count > 0 && n >= end && n - end < near) before = &b;
            if (b.used < oldest->used) oldest = &b;
        }
        block& taken = before ? *before : *oldest;
        taken.labels.resize(block_labels);
        taken.first = n;
        taken.count = reader_.read(n, std::span(taken.labels).first(before ? block_labels : 1));
        taken.used = ++clock_;
        return taken.count > 0 ? &taken.labels.front() : nullptr;
    }

  private:
    static constexpr std::size_t block_labels = 256;  // 72 KB
    static constexpr std::int32_t near = 64;          // labels past a block's end
    struct block {
        std::int32_t first = 0;
        std::size_t count = 0;
        std::uint64_t used = 0;
        std::vector<core::label_bytes> labels;
    };
    core::label_reader& reader_;
    std::array<block, 8> blocks_;
    std::uint64_t clock_ = 0;
};

// Labels of one hash, the places of their (hash, number) pairs in the sorted list.
struct hash_run {
    std::uint32_t start;
    std::uint32_t size;
};

// The runs of more than one label of a hash, in the order of their first labels.
std::vector<hash_run> runs_of_equal_hashes(
    const std::vector<std::pair<std::uint64_t, std::int32_t>>& hashes) {
    std::vector<hash_run> runs;
    for (std::size_t at = 0; at < hashes.size();) {
        std::size_t end = at + 1;
        while (end < hashes.size() && hashes[end].first == hashes[at].first)
            ++end;
        if (end - at > 1) runs.push_back({std::uint32_t(at), std::uint32_t(end - at)});
        at = end;
    }
    std::sort(runs.begin(), runs.end(), [&](const hash_run& a, const hash_run& b) {
        return hashes[a.start].second < hashes[b.start].second;
    });
    return runs;
}

struct candidate {
    std::string key;
    std::int32_t number;
    std::optional<int> copies;
};
struct found_group {
    std::size_t start;  // in the members found
    std::size_t size;
    std::optional<int> copies;
};

// Adds the groups of candidates of one hash whose addresses are the same: candidates come in
// the order of their numbers, and keep it among their equals.
void add_groups_of(std::vector<candidate>& candidates, std::vector<std::int32_t>& members,
                   std::vector<found_group>& found) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const candidate& a, const candidate& b) { return a.key < b.key; });
    for (std::size_t i = 0; i < candidates.size();) {
        std::size_t same = i + 1;
        while (same < candidates.size() && candidates[same].key == candidates[i].key)
            ++same;
        if (same - i > 1) {
            found_group group{members.size(), same - i, 0};
            for (std::size_t j = i; j < same; ++j) {
                members.push_back(candidates[j].number);
                if (group.copies && candidates[j].copies)
                    *group.copies += *candidates[j].copies;
                else
                    group.copies.reset();
            }
            found.push_back(group);
        }
        i = same;
    }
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
        // A field named again compares nothing the first did not.
        if (std::find(fields.begin(), fields.end(), known->field) == fields.end())
            fields.push_back(known->field);
        at = end + 1;
    }
    return fields;
}

core::result<std::vector<std::int32_t>> sorted_order(const core::label_file& file,
                                                     std::int32_t count, const sort_rule& rule,
                                                     const progress_handler& progress) {
    // Each label holds the first bytes of its key and where the whole key is kept.
    struct entry {
        std::uint64_t prefix;
        std::uint32_t where;
        std::int32_t number;
    };
    key_store keys;
    std::vector<entry> entries;
    entries.reserve(std::size_t(count));
    core::label_reader reader(file.name);
    std::array<char, most_sort_key_bytes> key{};
    const bool read = read_labels(reader, 1, count, [&](std::int32_t n, const auto& bytes) {
        char* end = key.data();
        for (int field : rule.fields)
            end = put_sort_key(end, core::label_field_text(bytes, field), rule.numeric);
        const std::string_view text(key.data(), std::size_t(end - key.data()));
        entries.push_back({key_prefix(text), keys.add(text), n});
        if (n % 4096 == 0) progress(n);
    });
    if (!read) return unreadable(file);
    // By the first bytes of the keys first, then each run of labels whose first bytes agree by
    // their whole keys, the keys of a run read together; labels of equal keys stay in the
    // order of their numbers, reversed or not.
    std::sort(entries.begin(), entries.end(), [&](const entry& a, const entry& b) {
        return (a.prefix < b.prefix) != rule.reverse && a.prefix != b.prefix;
    });
    // The keys lie in the order of the labels' numbers, the entries now in another: the keys
    // of the runs a little ahead are asked for early, so that many come from memory at once.
    constexpr std::ptrdiff_t ahead = 64;
    auto asked = entries.begin();
    for (auto run = entries.begin(); run != entries.end();) {
        const auto end = std::find_if(run, entries.end(),
                                      [&](const entry& e) { return e.prefix != run->prefix; });
        for (; asked != entries.end() && asked - run < ahead + (end - run); ++asked)
            __builtin_prefetch(keys.address(asked->where));
        std::sort(run, end, [&](const entry& a, const entry& b) {
            if (const int c = keys.at(a.where).compare(keys.at(b.where)); c != 0)
                return (c < 0) != rule.reverse;
            return a.number < b.number;
        });
        run = end;
    }
    std::vector<std::int32_t> order;
    order.reserve(entries.size());
    for (const entry& e : entries)
        order.push_back(e.number);
    return order;
}

core::result<address_groups> same_address_groups(const core::label_file& file, std::int32_t count,
                                                 const std::vector<int>& fields,
                                                 const progress_handler& progress) {
    // Only a hash of each address is held; labels whose hashes agree are read again and their
    // addresses compared in full, so that two addresses are never taken for one.
    std::vector<std::pair<std::uint64_t, std::int32_t>> hashes;
    hashes.reserve(std::size_t(count));
    core::label_reader reader(file.name);
    std::array<char, most_address_key_bytes> key{};
    const bool read = read_labels(reader, 1, count, [&](std::int32_t n, const auto& bytes) {
        hashes.emplace_back(hash_of(address_key(bytes, fields, key)), n);
        if (n % 4096 == 0) progress(n);
    });
    if (!read) return unreadable(file);
    std::sort(hashes.begin(), hashes.end());

    std::vector<std::int32_t> members;
    std::vector<found_group> found;
    std::vector<candidate> candidates;
    forward_reader labels(reader);
    for (const hash_run& run : runs_of_equal_hashes(hashes)) {
        candidates.clear();
        for (std::size_t i = run.start; i < run.start + run.size; ++i) {
            const core::label_bytes* bytes = labels.read(hashes[i].second);
            if (!bytes) return unreadable(file);
            candidates.push_back({std::string(address_key(*bytes, fields, key)), hashes[i].second,
                                  copies_number(*bytes)});
        }
        add_groups_of(candidates, members, found);
    }
    hashes.clear();
    hashes.shrink_to_fit();
    std::sort(found.begin(), found.end(), [&](const found_group& a, const found_group& b) {
        return members[a.start] < members[b.start];
    });
    address_groups groups;
    groups.labels.reserve(members.size());
    groups.ends.reserve(found.size());
    groups.copies.reserve(found.size());
    for (const found_group& group : found) {
        const auto first = members.begin() + std::ptrdiff_t(group.start);
        groups.labels.insert(groups.labels.end(), first, first + std::ptrdiff_t(group.size));
        groups.ends.push_back(groups.labels.size());
        groups.copies.push_back(group.copies);
    }
    return groups;
}

core::status rewrite_labels(const core::label_file& file, std::span<const std::int32_t> order,
                            std::span<const copies_change> changes,
                            const progress_handler& progress, std::size_t window_bytes) {
    core::label_reader reader(file.name);
    // The place in the new file of each label of the old, -1 for those left out.
    const std::int32_t last = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
    std::vector<std::int32_t> place(std::size_t(last), -1);
    for (std::size_t at = 0; at < order.size(); ++at)
        place[std::size_t(order[at] - 1)] = std::int32_t(at);
    const std::size_t window_labels =
        std::max<std::size_t>(1, window_bytes / core::label_record_size);
    const std::size_t window_size = std::min(window_labels, order.size());
    const platform::large_memory memory(window_size * sizeof(core::label_bytes));
    const std::span<core::label_bytes> window(static_cast<core::label_bytes*>(memory.data()),
                                              window_size);
    std::uninitialized_default_construct(window.begin(), window.end());

    core::label_file_replacement writer;
    if (core::status started = writer.begin(file.name); !started) return started;
    for (std::size_t start = 0; start < order.size(); start += window.size()) {
        // The window's labels, gathered by one read through the part of the old file that
        // holds them.
        const std::size_t end = std::min(order.size(), start + window.size());
        const auto [low, high] = std::minmax_element(order.begin() + std::ptrdiff_t(start),
                                                     order.begin() + std::ptrdiff_t(end));
        const bool read = read_labels(reader, *low, *high, [&](std::int32_t n, const auto& bytes) {
            const auto at = std::size_t(place[std::size_t(n - 1)]);
            if (at >= start && at < end) window[at - start] = bytes;
        });
        if (!read) return unreadable(file);
        for (std::size_t at = start; at < end; ++at) {
            core::label_bytes& label = window[at - start];
            const auto change = std::lower_bound(
                changes.begin(), changes.end(), order[at],
                [](const copies_change& c, std::int32_t n) { return c.number < n; });
            if (change != changes.end() && change->number == order[at])
                set_copies(label, change->copies);
            if (core::status added = writer.add(label); !added) return added;
            if ((at + 1) % 4096 == 0) progress(std::int64_t(at + 1));
        }
    }
    return writer.finish();
}

std::optional<int> copies_number(const core::label_bytes& label) {
    const std::string_view text =
        without_trailing_blanks(core::label_field_text(label, copies_field));
    if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
    int copies = 0;
    for (char c : text)
        copies = copies * 10 + (c - '0');
    return copies;
}

std::vector<std::string> label_lines(const core::label_bytes& label) {
    std::vector<std::string> lines;
    for (int line = 0; line < core::line_count; ++line) {
        const std::string_view text =
            without_trailing_blanks(core::label_field_text(label, first_line_field + line));
        if (!text.empty()) lines.emplace_back(text);
    }
    return lines;
}

}  // namespace labels_tool

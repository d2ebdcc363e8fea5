#include "labels_tool/same_address.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "core/label_reader.h"

namespace labels_tool {

namespace {

constexpr int copies_field = core::label_field_count - 1;
constexpr int first_line_field = core::key_count;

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

core::result<address_groups> same_address_groups(const core::label_file& file, std::int32_t count,
                                                 const std::vector<int>& fields,
                                                 const progress_handler& progress) {
    // Only a hash of each address is held; labels whose hashes agree are read again and their
    // addresses compared in full, so that two addresses are never taken for one.
    std::vector<std::pair<std::uint64_t, std::int32_t>> hashes;
    hashes.reserve(std::size_t(count));
    core::label_reader reader(file.name);
    std::array<char, most_address_key_bytes> key{};
    const bool read = reader.read_each(1, count, [&](std::int32_t n, const auto& bytes) {
        hashes.emplace_back(hash_of(address_key(bytes, fields, key)), n);
        if (n % 4096 == 0) progress(n);
    });
    if (!read) return core::fail(core::error_kind::cannot_read, file.name);
    std::sort(hashes.begin(), hashes.end());

    std::vector<std::int32_t> members;
    std::vector<found_group> found;
    std::vector<candidate> candidates;
    forward_reader labels(reader);
    for (const hash_run& run : runs_of_equal_hashes(hashes)) {
        candidates.clear();
        for (std::size_t i = run.start; i < run.start + run.size; ++i) {
            const core::label_bytes* bytes = labels.read(hashes[i].second);
            if (!bytes) return core::fail(core::error_kind::cannot_read, file.name);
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

kept_labels first_of_each_group(address_groups&& groups, std::int32_t count) {
    std::vector<bool> removed(std::size_t(count) + 1);
    kept_labels kept;
    kept.raised.reserve(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::span<const std::int32_t> group = groups.group(g);
        for (std::int32_t n : group.subspan(1))
            removed[std::size_t(n)] = true;
        if (const std::optional<int> copies = groups.copies[g])
            kept.raised.push_back({group.front(), std::min(*copies, 99)});
    }
    kept.numbers.reserve(std::size_t(count) - (groups.labels.size() - groups.size()));
    groups = {};
    for (std::int32_t n = 1; n <= count; ++n) {
        if (!removed[std::size_t(n)]) kept.numbers.push_back(n);
    }
    return kept;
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

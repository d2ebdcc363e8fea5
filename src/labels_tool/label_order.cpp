#include "labels_tool/label_order.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/label_reader.h"
#include "core/label_record_layout.h"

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
    const bool read = reader.read_each(1, count, [&](std::int32_t n, const auto& bytes) {
        char* end = key.data();
        for (int field : rule.fields)
            end = put_sort_key(end, core::label_field_text(bytes, field), rule.numeric);
        const std::string_view text(key.data(), std::size_t(end - key.data()));
        entries.push_back({key_prefix(text), keys.add(text), n});
        if (n % 4096 == 0) progress(n);
    });
    if (!read) return core::fail(core::error_kind::cannot_read, file.name);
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

}  // namespace labels_tool

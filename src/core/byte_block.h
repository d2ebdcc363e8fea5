#pragma once
// Bytes gathered to be written in blocks: a print job adds a dozen short pieces per label,
// so adding one is a bounds check and a copy, with no call into the string library.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace core {

class byte_block {
  public:
    void append(std::string_view bytes) {
        if (bytes.size() > capacity_ - size_) grow(bytes.size());
        if (!bytes.empty()) std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void append(std::size_t count, char ch) { std::memset(extend(count), ch, count); }
    // The room for `count` more bytes at the end, which the caller fills; they are part of the
    // block from then on.
    char* extend(std::size_t count) {
        if (count > capacity_ - size_) grow(count);
        char* at = data_.get() + size_;
        size_ += count;
        return at;
    }
    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Empties the block and keeps its memory.
    void clear() { size_ = 0; }

  private:
    void grow(std::size_t more) {
        std::size_t capacity = capacity_ == 0 ? initial_capacity : capacity_;
        while (capacity - size_ < more)
            capacity *= 2;
        auto data = std::make_unique<char[]>(capacity);
        if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    static constexpr std::size_t initial_capacity = 4096;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace core

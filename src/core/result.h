#pragma once
// How the core reports what went wrong: a result<T> holds the value made or the error met, a
// status says only whether the work was done. The caller decides what the user is told.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace core {

enum class error_kind {
    cannot_open,    // the file is missing or is no regular file
    cannot_read,    // the file is there but its bytes could not be read
    cannot_create,  // a file the work needs (a scratch copy, say) could not be made
    cannot_write,   // the bytes did not reach the file (or the disk)
    bad_data,       // the bytes are not what the file should hold
    not_found,      // no such record, slot or name
};

struct error {
    error_kind kind;
    std::string message;  // for a log or a test; the terminal program words its own messages
};

inline error fail(error_kind kind, std::string message = {}) {
    return error{kind, std::move(message)};
}

template <typename T>
class [[nodiscard]] result {
  public:
    result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
    result(core::error failure) : held_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() { return std::get<0>(held_); }
    const T& value() const { return std::get<0>(held_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T value_or(T otherwise) const { return has_value() ? value() : std::move(otherwise); }

    const core::error& error() const { return std::get<1>(held_); }

  private:
    std::variant<T, core::error> held_;
};

class [[nodiscard]] status {
  public:
    status() = default;  // done
    status(core::error failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }
    const core::error& error() const { return *failure_; }

  private:
    std::optional<core::error> failure_;
};

}  // namespace core

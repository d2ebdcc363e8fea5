#pragma once
// For the core's tests: an empty temporary directory made current for one test, and nothing
// else (no program state, no kit, no terminal).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_directory.h"

namespace core_test {

class scratch_directory : public ::testing::Test {
  protected:
    void SetUp() override {
        before_ = std::filesystem::current_path();
        directory_ = std::make_unique<support::temp_directory>();
        std::filesystem::current_path(directory_->path());
    }
    void TearDown() override {
        std::filesystem::current_path(before_);
        directory_.reset();
    }

    static std::string read(const std::string& name) { return support::file_bytes(name); }
    static void write(const std::string& name, const std::string& bytes) {
        support::write_file_bytes(name, bytes);
    }

  private:
    std::filesystem::path before_;
    std::unique_ptr<support::temp_directory> directory_;
};

}  // namespace core_test

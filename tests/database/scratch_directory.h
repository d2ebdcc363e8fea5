#pragma once
// For the data-layer tests that need no session: the harness workspace (a fresh program state,
// the kit started on this thread, an empty temporary directory made current) for one test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "harness/harness.h"

namespace database_test {

class scratch_directory : public ::testing::Test {
  protected:
    void SetUp() override { workspace_ = std::make_unique<harness::workspace>(); }
    void TearDown() override { workspace_.reset(); }

    std::string read(const std::string& name) const { return workspace_->read_file(name); }
    void write(const std::string& name, std::string_view bytes) const {
        workspace_->write_file(name, bytes);
    }

  private:
    std::unique_ptr<harness::workspace> workspace_;
};

}  // namespace database_test

// A test fixture whose tests each run in a fresh scratch folder made the current folder; the
// folder goes and the old current folder comes back when the test ends.
#ifndef PK_TESTS_SUPPORT_SCRATCHFOLDERTEST_H
#define PK_TESTS_SUPPORT_SCRATCHFOLDERTEST_H

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace test_support {

class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch_.reset(new ScratchFolder("pk_base_", ScratchFolder::kCurrent));
        root_ = scratch_->path();
        ASSERT_TRUE(scratch_->ready()) << root_.c_str();
    }
    void TearDown() override { scratch_.reset(); }

    zstring at(const char* name) const { return *scratch_ / name; }

    std::unique_ptr<ScratchFolder> scratch_;
    zstring root_;  // the scratch folder, no final "\"
};

} // namespace test_support

#endif

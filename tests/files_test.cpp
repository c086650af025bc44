// The files a user names and the outputs the bench writes, in both hosts:
// an input over its limit is refused unread, an output replaces the old
// file whole, and one that cannot be written leaves nothing behind.
#include "bench/base/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(Files, AnInputOverItsLimitIsRefusedUnread) {
    const std::string path = testing::TempDir() + "b7_files_input.txt";
    std::string error;
    ASSERT_TRUE(bench::write_output_file(path, "0123456789", 10, error)) << error;
    std::string bytes = "untouched";
    EXPECT_FALSE(bench::read_input_file(path, 9, bytes, error));
    EXPECT_EQ(error, "10 bytes, over the limit of 9");
    EXPECT_EQ(bytes, "untouched");
    ASSERT_TRUE(bench::read_input_file(path, 10, bytes, error)) << "the limit itself is allowed";
    EXPECT_EQ(bytes, "0123456789");
    fs::remove(path);
}

TEST(Files, AnOutputReplacesTheOldFileWhole) {
    const fs::path dir = fs::path(testing::TempDir()) / "b7_files_output";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "out.log").string();
    std::string error, bytes;
    ASSERT_TRUE(bench::write_output_file(path, "a longer first text", 19, error)) << error;
    ASSERT_TRUE(bench::write_output_file(path, "short", 5, error)) << error;
    ASSERT_TRUE(bench::read_input_file(path, 100, bytes, error)) << error;
    EXPECT_EQ(bytes, "short") << "nothing of the old file is left";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
    fs::remove_all(dir);
}

TEST(Files, AnOutputThatCannotBeWrittenLeavesNothing) {
    const fs::path dir = fs::path(testing::TempDir()) / "b7_files_never_made";
    fs::remove_all(dir);
    const std::string path = (dir / "out.png").string();
    std::string error;
    EXPECT_FALSE(bench::write_output_file(path, "x", 1, error));
    EXPECT_EQ(error.rfind(path + ": cannot create a file beside it (", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace

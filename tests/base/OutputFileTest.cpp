// The output file's contract at the file-system level; the executable's options that use it
// are covered in scenario/HostileInputTest.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <string>

#include "engine/base/OutputFile.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Reads to the end in binary, so bytes are compared as they are. A file that cannot be opened
// gives an empty string. On a pipe it waits for a writer and returns once the writer has closed
// its end.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a new folder of its own, so that counting its entries shows any temporary file
// left behind.
class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "furrow-out-XXXXXX").string();
        // Replaces the six X's in the string itself with a unique ending, so the folder's name is
        // known only after the call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Counts links, dangling ones too, as entries of their own and does not follow them.
    int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
    fs::path dir;
};

TEST_F(OutputFileTest, ReplacesARegularFileOnlyOnCommit) {
    // The unnamed stream is closed at the end of the statement, so the old text is on disk before
    // Open.
    std::ofstream(dir / "out") << "old";
    std::string error;
    auto file = OutputFile::Open(dir / "out", OutputFile::Publish::AtCommit, error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->Write("new content", error)) << error;
    EXPECT_EQ(Read(dir / "out"), "old");
    ASSERT_TRUE(file->Commit(error)) << error;
    EXPECT_EQ(Read(dir / "out"), "new content");
    // One entry means that the commit left no temporary file beside the output.
    EXPECT_EQ(Entries(), 1);
}

TEST_F(OutputFileTest, AnAbandonedWriteLeavesNothingBehind) {
    std::string error;
    {
        auto file = OutputFile::Open(dir / "out", OutputFile::Publish::AtCommit, error);
        ASSERT_TRUE(file);
        // The block ends without a Commit, so destroying the object has to clean up; neither the
        // output nor a temporary file may stay.
        file->Write("half", error);
    }
    EXPECT_EQ(Entries(), 0);
}

TEST_F(OutputFileTest, PublishAtOpenShowsTheFileAsItGrows) {
    std::ofstream(dir / "trace") << "an older trace";
    std::string error;
    auto file = OutputFile::Open(dir / "trace", OutputFile::Publish::AtOpen, error);
    ASSERT_TRUE(file) << error;
    // With AtOpen the older content is gone as soon as the file is open, before any write.
    EXPECT_EQ(Read(dir / "trace"), "");
    file->Write("line 1\n", error);
    // Read while the file is still open and not committed, so Write has to hand its bytes on at
    // once and not keep them in a buffer.
    EXPECT_EQ(Read(dir / "trace"), "line 1\n");
    EXPECT_TRUE(file->Commit(error));
    EXPECT_EQ(Entries(), 1);
}

TEST_F(OutputFileTest, RefusesLinksAndFoldersAndLeavesThemAsTheyWere) {
    std::ofstream(dir / "victim") << "precious";
    fs::create_symlink(dir / "victim", dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directory(dir / "folder");
    for (const char* name : {"link", "dangling", "folder"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(WriteOutputFile(dir / name, "evil", error));
        EXPECT_NE(error.find("will not write"), std::string::npos) << error;
    }
    EXPECT_EQ(Read(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling"));
    // Writing through the dangling link would have created its target, so the target must still be
    // absent.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(Entries(), 4);
}

TEST_F(OutputFileTest, SomethingPutAtTheNameDuringTheWriteIsNotReplaced) {
    std::string error;
    auto file = OutputFile::Open(dir / "out", OutputFile::Publish::AtCommit, error);
    ASSERT_TRUE(file);
    file->Write("data", error);
    std::ofstream(dir / "victim") << "precious";
    // The name was free at Open and is taken only now, so a check made at Open alone would miss
    // it; Commit has to notice.
    fs::create_symlink(dir / "victim", dir / "out");
    EXPECT_FALSE(file->Commit(error));
    EXPECT_TRUE(fs::is_symlink(dir / "out"));
    EXPECT_EQ(Read(dir / "victim"), "precious");
    // The uncommitted data is dropped with the object, so the entries are counted after this: the
    // victim and the link.
    file.reset();
    EXPECT_EQ(Entries(), 2);
}

TEST_F(OutputFileTest, APipeIsWrittenIntoAndAMissingFolderIsAnError) {
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::string got;
    // Opening a pipe for writing normally waits for a reader, so the reader needs its own thread.
    // The join ends only once the writer has closed the pipe, and it makes the text safe to
    // compare.
    std::thread reader([&] { got = Read(dir / "pipe"); });
    std::string error;
    EXPECT_TRUE(WriteOutputFile(dir / "pipe", "through the pipe", error)) << error;
    reader.join();
    EXPECT_EQ(got, "through the pipe");
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));

    EXPECT_FALSE(WriteOutputFile(dir / "no" / "such" / "folder", "x", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace furrow

// Crash durability: a child commits frames and is killed with SIGKILL at a random point; the
// reopened store must hold at least every frame the child reported, each frame whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "storage/StoreTestUtil.h"
#include "tests/helpers/StoreCrashChild.h"

// POSIX leaves this declaration to the program; it passes the test's own environment on to the
// child.
extern char** environ;

namespace furrow {
namespace {

// Far above the highest kill target of 2000, so the child is still busy when the signal arrives.
constexpr int kChildMaxFrames = 300000;

// The child process, its stdout read line by line.
class Child {
public:
    explicit Child(const std::string& dir) {
        int fds[2];
        // Close-on-exec keeps both pipe ends out of the child; the copy that adddup2 puts on its
        // stdout does not carry the flag and stays open.
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2: " << errno;
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string path = FURROW_TEST_CHILD;
        const std::string max = std::to_string(kChildMaxFrames);
        // The child gets the store directory and its frame limit. The strings are locals that
        // outlive the spawn call, and the casts only satisfy its signature.
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(dir.c_str()),
                        const_cast<char*>(max.c_str()), nullptr};
        const int rc = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end, or read would never report end of output after the
        // child dies.
        close(fds[1]);
        fd_ = fds[0];
        // posix_spawn returns the error number instead of setting errno. Resetting pid_ keeps Kill
        // from signalling a process that was never started.
        if (rc != 0) {
            ADD_FAILURE() << "posix_spawn " << path << ": " << rc;
            pid_ = -1;
        }
    }
    // Also covers a test that leaves early on a failed ASSERT: the child is still killed and
    // reaped.
    ~Child() {
        Kill();
        if (fd_ >= 0) close(fd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The next number the child printed, or -1 at end of output.
    int NextLine() {
        // Reads may split or join lines, so text collects in the buffer until a newline appears.
        // "12\n1" yields 12 and keeps "1"; if "3\n" follows, the next call yields 13. An
        // unfinished last line is dropped at end of output.
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                const int n = std::stoi(buffer_.substr(0, nl));
                buffer_.erase(0, nl + 1);
                return n;
            }
            char chunk[4096];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return -1;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // SIGKILLs the child and reaps it; returns the wait status.
    int Kill() {
        // A second call returns the saved status. The pid is free for reuse once reaped, so it
        // must not be signalled again.
        if (pid_ <= 0) return status_;
        kill(pid_, SIGKILL);
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = 0;
    std::string buffer_;
};

// Checks that the store holds exactly the state after some frame F >= lastReported.
void ExpectConsistent(const KeyValueStore& store, int lastReported) {
    // A missing "frame" reads as -1 and fails the next check, since lastReported is at least 0.
    const int frame = store.GetInt("frame", -1);
    // The child keeps committing between printing a number and dying, so a later frame is fine but
    // an earlier one means lost data.
    ASSERT_GE(frame, lastReported);
    ASSERT_LE(frame, kChildMaxFrames);
    for (int slot = 0; slot < test::kCrashChildSlots; ++slot) {
        const std::string key = "k" + std::to_string(slot);
        // The last frame i <= frame with i % slots == slot.
        int expected = frame - ((frame - slot) % test::kCrashChildSlots + test::kCrashChildSlots) %
                                   test::kCrashChildSlots;
        // Supposing 8 slots and frame 10, slot 3 gives 10 - 7 = 3 and slot 2 gives 10 - 0 = 10. At
        // frame 3, slot 5 gives 3 - 6 = -3: frames count from 1, so that key was never written.
        // Adding the slot count before the second remainder keeps a negative difference in range.
        if (expected < 1) {
            EXPECT_FALSE(store.HasKey(key)) << key << " at frame " << frame;
        } else {
            EXPECT_EQ(store.GetInt(key, -1), expected) << key << " at frame " << frame;
        }
    }
    EXPECT_EQ(store.GetString("text"), test::CrashChildText(frame)) << "at frame " << frame;
    // "frame" and "text" make two, plus one key per slot reached so far; any leftover or extra key
    // breaks the total.
    EXPECT_EQ(store.Entries().size(),
              2u + static_cast<std::size_t>(std::min(frame, test::kCrashChildSlots)));
}

TEST(KeyValueStoreCrash, KilledChildLosesNoCommittedFrame) {
    // Every run kills at different points; the trace below prints the target, so a failure shows
    // where it happened.
    std::random_device seed;
    std::mt19937 rng(seed());
    std::uniform_int_distribution<int> killAt(50, 2000);
    // Shared by all six rounds, so later children open a store that has already survived a kill.
    test::TempDir dir;
    int lastReported = 0;
    for (int round = 0; round < 6; ++round) {
        const int target = killAt(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after frame " +
                     std::to_string(target));
        // Starts below any frame number, so the first line passes the strictly increasing check.
        int reported = -1;
        int status = 0;
        {
            Child child(dir.Path().string());
            int line;
            // Stops reading as soon as the target is seen and kills right after, which may land in
            // the middle of a later commit.
            while ((line = child.NextLine()) >= 0) {
                ASSERT_GT(line, reported);
                reported = line;
                if (line >= target) break;
            }
            status = child.Kill();
        }
        // If the child ended by itself, NextLine returned -1 before the target was reached.
        // Equality also requires that the target frame itself was reported, not skipped.
        ASSERT_EQ(reported, target) << "the child stopped early, wait status " << status;
        // Confirms that our signal ended the child, not an exit or a crash of its own.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // The child starts again from frame 1 every round, so "frame" goes back down.
        lastReported = reported;
        // Capturing starts before the store opens: recovering from a kill must log nothing and set
        // no file aside.
        log::Capture capture;
        {
            auto store = KeyValueStore::Open(dir.Path());
            EXPECT_EQ(store->Path(), dir.File());
            ExpectConsistent(*store, lastReported);
        }
        EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        EXPECT_TRUE(test::FilesContaining(dir.Path(), ".corrupt-").empty());
    }
}

// The counterpart without a kill: the child finishes 25 frames and exits by itself, so the final
// state is known exactly.
TEST(KeyValueStoreCrash, ChildRunsToItsLimit) {
    test::TempDir dir;
    const std::string dirText = dir.Path().string();
    const std::string path = FURROW_TEST_CHILD;
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(dirText.c_str()),
                    const_cast<char*>("25"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nobody reads the output here, so it is discarded rather than sent to a pipe.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit code only has a meaning after a normal exit, so this is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto store = KeyValueStore::Open(dir.Path());
    // ExpectConsistent accepts any frame from 25 up; this pins the exact one.
    EXPECT_EQ(store->GetInt("frame"), 25);
    ExpectConsistent(*store, 25);
}

}  // namespace
}  // namespace furrow

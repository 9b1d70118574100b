/*
 * Writes a file so that its name shows either the old content or the complete new one, unless the
 * caller asks to publish at once. Open classifies what sits at the name and picks direct writing
 * or a temporary file, Write appends to the descriptor, and Commit syncs, closes and renames. The
 * flags published_ and failed_ and the path temp_ carry the state between these steps. Destroying
 * the object before a successful Commit drops the temporary file.
 */
#include "engine/base/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/base/PrintableText.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& p) { return "'" + PrintableText(p.string(), 300) + "'"; }

enum class Target { Missing, Regular, Stream, Refused, Unreadable };

// What sits at the name, and whether it may be written or replaced.
Target Classify(const fs::path& target, std::string& why) {
    // lstat looks at the name itself and not at what a link leads to; with stat here, a link to a
    // regular file would pass as Regular and be replaced.
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) return Target::Missing;
        why = std::strerror(errno);
        return Target::Unreadable;
    }
    if (S_ISREG(st.st_mode)) return Target::Regular;
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return Target::Stream;
    if (S_ISLNK(st.st_mode)) {
        // /dev/stdout and /dev/fd/N lead to a pipe or a terminal: fine to write into. A link
        // to a file is not ours to replace or to write through.
        struct stat to {};
        if (::stat(target.c_str(), &to) == 0 && (S_ISFIFO(to.st_mode) || S_ISCHR(to.st_mode)))
            return Target::Stream;
        why = "it is a symbolic link";
        return Target::Refused;
    }
    why = S_ISDIR(st.st_mode) ? "it is a directory" : "it is not a regular file, pipe or terminal";
    return Target::Refused;
}

std::string UniqueSuffix() {
    // The generator is seeded once per process and then advances, so a second attempt gets a
    // different suffix.
    static std::mt19937_64 rng(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d-%016llx", static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(rng()));
    return buf;
}

void SyncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::fsync(dir);  // best effort: the rename is already done
    ::close(dir);
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const fs::path& target, Publish publish, std::string& error) {
    std::unique_ptr<OutputFile> out(new OutputFile());
    out->target_ = target;
    std::string why;
    switch (Classify(target, why)) {
        case Target::Refused:
            error = "will not write " + Shown(target) + ": " + why;
            return nullptr;
        case Target::Unreadable:
            error = "cannot write " + Shown(target) + ": " + why;
            return nullptr;
        case Target::Stream:
            // A FIFO opened for writing without O_NONBLOCK waits here until some process has it
            // open for reading.
            out->fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
            if (out->fd_ < 0) {
                error = "cannot write " + Shown(target) + ": " + std::strerror(errno);
                return nullptr;
            }
            {
                // The name may have changed between the look and the open.
                struct stat st {};
                if (::fstat(out->fd_, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
                    error = "will not write " + Shown(target) + ": it changed while being opened";
                    return nullptr;
                }
            }
            // With temp_ left empty and published_ set, Commit skips the sync and the rename, and
            // the destructor has nothing to remove.
            out->published_ = true;
            return out;
        case Target::Missing:
        case Target::Regular:
            break;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // O_EXCL makes the open fail with EEXIST when the name is taken, and only that error leads to
    // another try, 16 at most. The temporary file lies in the target's own folder because rename
    // cannot cross file systems.
    for (int attempt = 0; attempt < 16 && out->fd_ < 0; ++attempt) {
        fs::path temp = folder / ("." + target.filename().string() + ".tmp-" + UniqueSuffix());
        out->fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (out->fd_ >= 0) {
            out->temp_ = std::move(temp);
        } else if (errno != EEXIST) {
            error = "cannot write " + Shown(target) + ": " + std::strerror(errno);
            return nullptr;
        }
    }
    if (out->fd_ < 0) {
        error = "cannot write " + Shown(target) + ": no free temporary name";
        return nullptr;
    }
    // The descriptor stays bound to the file and not to its name, so later writes land in the file
    // now at the target. If the rename fails, destroying out removes the temporary file.
    if (publish == Publish::AtOpen) {
        if (::rename(out->temp_.c_str(), target.c_str()) != 0) {
            error = "cannot write " + Shown(target) + ": " + std::strerror(errno);
            return nullptr;
        }
        out->published_ = true;
    }
    return out;
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!published_ && !temp_.empty()) ::unlink(temp_.c_str());
}

// The failure sticks: after it, Write and Commit report EBADF without touching the descriptor. The
// constant false lets a caller return the call directly.
bool OutputFile::Fail(std::string& error, const std::string& what, int err) {
    failed_ = true;
    error = what + " " + Shown(target_) + ": " + std::strerror(err);
    return false;
}

bool OutputFile::Write(std::string_view bytes, std::string& error) {
    if (fd_ < 0 || failed_) return Fail(error, "cannot write", EBADF);
    // write may accept only part of the data, so the loop drops what was taken and goes on: of 10
    // bytes with 4 accepted, the next call offers 6. A call interrupted by a signal is repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(error, "cannot write", errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool OutputFile::Commit(std::string& error) {
    if (fd_ < 0 || failed_) return Fail(error, "cannot write", EBADF);
    // temp_ keeps its value after an AtOpen rename, so such a file is still synced here although
    // it already has its name.
    const bool regular = !temp_.empty();
    // A pipe or a terminal cannot be synced; a file must be, or a full disk goes unnoticed.
    if (regular && ::fsync(fd_) != 0) return Fail(error, "cannot write", errno);
    const int fd = fd_;
    // Cleared before close, so that the destructor cannot close the same number again, even when
    // close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) return Fail(error, "cannot write", errno);
    if (!regular || published_) return true;
    // Something may have been put at the name since Open; check again just before replacing.
    std::string why;
    const Target now = Classify(target_, why);
    if (now != Target::Missing && now != Target::Regular) {
        failed_ = true;
        error = "will not replace " + Shown(target_) + ": " +
                (why.empty() ? std::string("it is no longer a regular file") : why);
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(error, "cannot write", errno);
    published_ = true;
    // Syncing the file covers its content only; the new name is an entry of the folder, which
    // needs its own sync to survive a crash.
    SyncFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
    return true;
}

bool WriteOutputFile(const fs::path& target, std::string_view bytes, std::string& error) {
    // The first step to fail ends the chain with its reason in error, and the local pointer then
    // cleans up the temporary file.
    auto file = OutputFile::Open(target, OutputFile::Publish::AtCommit, error);
    return file && file->Write(bytes, error) && file->Commit(error);
}

}  // namespace furrow

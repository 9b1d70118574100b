#pragma once
// Output files the game writes on request (state dumps, traces, screenshots) without harming
// what already sits at the name. A regular file or a missing name is written through a fresh
// temporary file in the same folder (created exclusively, never through a symlink, under a
// unique name), synced and renamed onto the name. A pipe or a character device (a terminal,
// /dev/null) is written into as it is. Anything else there (a symlink that leads elsewhere, a
// directory, a socket, a block device) is refused. Every failure, a full disk included, is
// reported with a one-line reason; a temporary file is never left behind by a failed write.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace furrow {

class OutputFile {
public:
    enum class Publish {
        // The name shows the old content until Commit puts the complete new file in its place.
        AtCommit,
        // The new file takes the name at once and grows as it is written, so that it can be
        // followed while a run goes on (a trace).
        AtOpen,
    };

    // Null with error set when the name cannot be written.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& target, Publish publish,
                                            std::string& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Write(std::string_view bytes, std::string& error);
    // Syncs and closes, and (AtCommit) renames onto the name. The file is unusable afterwards.
    bool Commit(std::string& error);

private:
    OutputFile() = default;
    bool Fail(std::string& error, const std::string& what, int err);

    std::filesystem::path target_;
    std::filesystem::path temp_;  // empty when writing into a pipe or device
    int fd_ = -1;
    bool published_ = false;
    bool failed_ = false;
};

// Open, Write and Commit with Publish::AtCommit.
bool WriteOutputFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace furrow

#pragma once
#include <stdexcept>
#include <string>

namespace furrow {

// A fault in the content files, reported as one line: "<file>: <json path>: <message>".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string message)
        : std::runtime_error(file + ": " + (path.empty() ? "/" : path) + ": " + message),
          file_(std::move(file)), path_(std::move(path)), message_(std::move(message)) {}
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    const std::string& Message() const { return message_; }

private:
    std::string file_, path_, message_;
};

}  // namespace furrow

#pragma once
// A stored key made of a fixed prefix and a name from content, kept once made: it is read on
// every visit or every frame, and building it each time was a string on the heap. Made again
// only when the name changes.
#include <string>
#include <string_view>

namespace furrow {

class PrefixedKey {
public:
    const std::string& Of(std::string_view prefix, const std::string& name) const {
        if (key_.empty() || of_ != name) {
            of_ = name;
            key_.assign(prefix);
            key_ += name;
        }
        return key_;
    }

private:
    mutable std::string key_;
    mutable std::string of_;
};

}  // namespace furrow

#pragma once
// Booleans in the key-value store: the integer 1 for true, 0 for false; only exactly 1 reads
// as true (so a stored 2 reads false).
#include <string_view>

namespace furrow {

// False if the store could not take the write.
bool SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key);
bool GetBool(std::string_view key, bool defaultValue);

}  // namespace furrow

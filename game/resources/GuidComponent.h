#pragma once
// A fixed 128-bit identifier of a scene object, the same on every run. Content gives it in the
// text form (32 hexadecimal digits, hyphens optional); without one, it is derived from the
// scene's name and the object's path, which content keeps stable as well.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace furrow {

class GuidComponent : public Component {
public:
    using Bytes = std::array<uint8_t, 16>;

    void Awake() override;

    // 32 lowercase hexadecimal digits in groups 8-4-4-4-12 joined by hyphens.
    std::string GetGuidText() const;
    const Bytes& GetGuid() const;

    static std::optional<Bytes> Parse(std::string_view text);
    static std::string Format(const Bytes& bytes);

    // Editor value; empty: derived.
    std::string guid;

private:
    void Resolve() const;
    mutable Bytes bytes_{};
    mutable bool resolved_ = false;
};

}  // namespace furrow

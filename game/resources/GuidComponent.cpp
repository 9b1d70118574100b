/*
 * Gives a scene object a 128-bit identifier, parsed from its text or hashed from its place in the
 * scene. Awake and the getters go through Resolve, which does the work once and caches the bytes,
 * so asking before Awake gives the same answer as asking after it. A later change to the text, the
 * object's name or its parents is not picked up.
 */
#include "game/resources/GuidComponent.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint64_t Fnv1a(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (const char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::optional<GuidComponent::Bytes> GuidComponent::Parse(std::string_view text) {
    Bytes bytes{};
    int digits = 0;
    for (const char c : text) {
        if (c == '-') continue;
        const int v = HexValue(c);
        // A 33rd digit must be refused here, before the write below: digits / 2 would be 16, one
        // past the array.
        if (v < 0 || digits >= 32) return std::nullopt;
        // The even digit fills the high half, the odd one the low half: "3f" gives 0x30, then
        // 0x3f.
        bytes[digits / 2] = static_cast<uint8_t>(bytes[digits / 2] | (digits % 2 == 0 ? v << 4 : v));
        ++digits;
    }
    if (digits != 32) return std::nullopt;
    return bytes;
}

std::string GuidComponent::Format(const Bytes& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0xf]);
    }
    return text;
}

void GuidComponent::Awake() { Resolve(); }

void GuidComponent::Resolve() const {
    if (resolved_) return;
    // Set before the work, so that an unreadable text is reported once and not on each call.
    resolved_ = true;
    if (!guid.empty()) {
        if (auto parsed = Parse(guid)) {
            bytes_ = *parsed;
            return;
        }
        log::EngineWarning("GuidComponent on '" + gameObject()->Name() + "': '" + guid +
                           "' is not a 128-bit identifier; derived one from its path");
    }
    std::string path = gameObject()->Name();
    // Names are put in front while walking up to the root: Wheel under Cart in the scene Farm ends
    // as "Farm:Cart/Wheel".
    for (Transform* t = transform()->Parent(); t; t = t->Parent())
        path = t->gameObject()->Name() + "/" + path;
    if (const Scene* scene = gameObject()->GetScene()) path = scene->Name() + ":" + path;
    const uint64_t a = Fnv1a(path, 14695981039346656037ull);
    // The second half hashes the same path again, from a seed that depends on the first hash.
    const uint64_t b = Fnv1a(path, a ^ 0x9e3779b97f4a7c15ull);
    for (int i = 0; i < 8; ++i) {
        // High byte first, so Format prints each hash as its ordinary 16-digit hexadecimal number.
        bytes_[i] = static_cast<uint8_t>(a >> (56 - 8 * i));
        bytes_[8 + i] = static_cast<uint8_t>(b >> (56 - 8 * i));
    }
}

const GuidComponent::Bytes& GuidComponent::GetGuid() const {
    Resolve();
    return bytes_;
}

std::string GuidComponent::GetGuidText() const { return Format(GetGuid()); }

}  // namespace furrow

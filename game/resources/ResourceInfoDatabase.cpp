/*
 * Looks up a kind by a linear scan in list order, passing over null entries.
 */
#include "game/resources/ResourceInfoDatabase.h"

namespace furrow {

ResourceInfo* ResourceInfoDatabase::FindById(std::string_view id) const {
    for (const auto& info : resourceInfos)
        if (info && info->id == id) return info.Get();
    return nullptr;
}

}  // namespace furrow

#pragma once
// Every resource kind, so that a stored id turns back into its kind.
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "game/resources/ResourceInfo.h"

namespace furrow {

class ResourceInfoDatabase : public Asset {
public:
    // The first kind whose id is exactly this one, or none.
    ResourceInfo* FindById(std::string_view id) const;

    std::vector<Ref<ResourceInfo>> resourceInfos;
};

}  // namespace furrow

/*
 * Numbers objects from 1 up and clears their handle slot on destruction.
 */
#include "engine/scene/Object.h"

namespace furrow {
namespace {
uint64_t nextObjectId = 1;
}

Object::Object() : slot_(std::make_shared<ObjectSlot>()), id_(nextObjectId++) { slot_->object = this; }

Object::~Object() { slot_->object = nullptr; }

}  // namespace furrow

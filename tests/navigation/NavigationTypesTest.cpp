/*
 * Checks that navigation components can be filled from JSON through the type registry. Load
 * registers the types, looks one up by name, creates an instance and hands each JSON member to the
 * reader of the field with that name. The tests then compare the typed members with the JSON, or
 * expect an unknown enum name to throw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationTypes.h"

namespace furrow {
namespace {

// Reads every given field into a fresh instance of the named type, as content loading does.
template <class T>
std::unique_ptr<T> Load(const char* type, const nlohmann::json& fields) {
    RegisterNavigationTypes();
    const TypeInfo* info = TypeRegistry::Instance().Find(type);
    // A missing type or field throws, so a gap in the registration fails the test instead of
    // leaving a default value to be compared.
    if (!info) throw std::runtime_error("not registered");
    std::unique_ptr<Object> object = info->create();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = info->FindField(it.key());
        if (!field) throw std::runtime_error("no field " + it.key());
        FieldReader reader(nullptr, 0, "test.json", "/" + it.key());
        field->read(*object, it.value(), reader);
    }
    // The cast is unchecked, so T has to be the class registered under the given name. Ownership
    // moves from the base pointer to the returned one.
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

TEST(NavigationTypesTest, ContentSetsEveryField) {
    auto source = Load<NavMeshSource>(
        "NavMeshSource", {{"kind", "Obstacle"}, {"center", {1, 2, 3}}, {"size", {4, 5, 6}}});
    EXPECT_EQ(source->kind, NavMeshSource::Kind::Obstacle);
    EXPECT_EQ(source->center, Vector3(1, 2, 3));
    EXPECT_EQ(source->size, Vector3(4, 5, 6));

    // 0.7 has no exact binary form; the JSON double must narrow to the same float as the literal
    // 0.7f for the exact comparison below to hold.
    auto agent = Load<NavMeshAgent>("NavMeshAgent", {{"speed", 5.0},
                                                     {"acceleration", 12.0},
                                                     {"angularSpeed", 360.0},
                                                     {"avoidancePriority", 20},
                                                     {"radius", 0.7},
                                                     {"height", 1.5},
                                                     {"stoppingDistance", 0.25},
                                                     {"updatePosition", false},
                                                     {"updateRotation", false}});
    EXPECT_EQ(agent->speed, 5.0f);
    EXPECT_EQ(agent->acceleration, 12.0f);
    EXPECT_EQ(agent->angularSpeed, 360.0f);
    EXPECT_EQ(agent->avoidancePriority, 20);
    EXPECT_EQ(agent->radius, 0.7f);
    EXPECT_EQ(agent->height, 1.5f);
    EXPECT_EQ(agent->stoppingDistance, 0.25f);
    EXPECT_FALSE(agent->updatePosition);
    EXPECT_FALSE(agent->updateRotation);
}

TEST(NavigationTypesTest, AnUnknownKindIsAContentError) {
    // Type and field both exist, so neither throw in Load applies and the exception has to come
    // from reading the value.
    EXPECT_THROW(Load<NavMeshSource>("NavMeshSource", {{"kind", "Lava"}}), ContentError);
}

}  // namespace
}  // namespace furrow

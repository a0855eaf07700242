/*
 * Checks that settings of physics components survive the two ways they reach an object: copying a
 * template and loading fields from JSON. The first test also uses the collider and body counts to
 * show when components join the simulation. The second goes through a component registry, which
 * has to be filled before a type can be found by name.
 */
#include "PhysicsTestWorld.hpp"

#include "physics/CapsuleCollider.hpp"
#include "physics/PhysicsComponents.hpp"

namespace PhysicsTest {
namespace {

// Loading fields needs a context for resolving references. The fields loaded here are plain
// values, so one that finds nothing is enough.
class NoReferences : public Kiln::FieldLoadContext {
public:
    SceneObject* FindObject(std::string_view) override { return nullptr; }
    SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view, std::type_index) override { return nullptr; }
};

TEST_F(PhysicsWorld, ACopyOfATemplateKeepsTheDeclaredSettingsAndTakesPart) {
    SceneObject& piece = world.CreateTemplate("piece");
    auto& body = piece.AddComponent<Kiln::Rigidbody>();
    // Each value set here has to differ from the component's default, or a copy that lost it would
    // still pass.
    body.isKinematic = true;
    body.mass = 3;
    body.freezeRotationY = true;
    auto& capsule = piece.AddComponent<Kiln::CapsuleCollider>();
    capsule.isTrigger = true;
    capsule.center = {0, 1, 0};
    capsule.direction = Kiln::CapsuleCollider::Direction::Z;
    EXPECT_EQ(physics.ColliderCount(), 0u) << "templates never take part";

    SceneObject& copy = world.Copy(piece);
    const auto& copiedBody = *copy.GetComponent<Kiln::Rigidbody>();
    const auto& copiedCapsule = *copy.GetComponent<Kiln::CapsuleCollider>();
    EXPECT_TRUE(copiedBody.isKinematic);
    EXPECT_EQ(copiedBody.mass, 3);
    EXPECT_TRUE(copiedBody.freezeRotationY);
    EXPECT_TRUE(copiedCapsule.isTrigger);
    EXPECT_EQ(copiedCapsule.center, Vec3(0, 1, 0));
    EXPECT_EQ(copiedCapsule.direction, Kiln::CapsuleCollider::Direction::Z);
    // Exactly one of each: the copy joined the simulation and its template still did not.
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(PhysicsWorld, ContentNamesTheTypesAndTheirFields) {
    Kiln::ComponentRegistry registry;
    Kiln::RegisterPhysicsComponents(registry);
    for (const char* name :
         {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    SceneObject& object = world.CreateObject("object");
    Kiln::Component& capsule = object.AddComponent(*registry.Find("CapsuleCollider"));
    NoReferences context;
    registry.LoadFields(capsule, Kiln::Json::parse(R"({"direction": "X", "radius": 2, "isTrigger": true})"),
                        context);
    // The cast holds because the registry made this component from the CapsuleCollider entry.
    EXPECT_EQ(static_cast<Kiln::CapsuleCollider&>(capsule).direction, Kiln::CapsuleCollider::Direction::X);
    // An enum field is read by the name of its value, and a name it does not have is an error, not
    // a fallback to some default.
    EXPECT_THROW(registry.LoadFields(capsule, Kiln::Json::parse(R"({"direction": "W"})"), context),
                 Kiln::ContentError);
}

} // namespace
} // namespace PhysicsTest

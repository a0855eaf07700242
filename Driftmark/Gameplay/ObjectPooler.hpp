// Tagged pools of ready-made copies, handed out in a fixed cycle instead of creating and destroying
// short-lived effects during play.
//
// Before the first frame every pool makes `size` copies of its template under the pooler, deactivated.
// SpawnFromPool hands out the copy handed out longest ago (or never): it is activated, placed, told
// through IPooledObject, and goes to the back of its pool's queue. A copy is reused whether or not its
// last use has ended, so a pool of n copies hands them out as A, B, C, ..., A, B, C. Putting a copy to
// rest (DestroyFromPool) deactivates it and leaves its place in the cycle alone. The pooler never makes
// further copies and never destroys any; they live as long as the scene.
//
// Each queue is a ring over a vector that holds all its copies at all times, and tags are looked up
// without building a string, so handing out allocates nothing.
//
// Instance() is its world's one live pooler (runtime/WorldInstance.hpp): set at creation and cleared at
// destruction when it is still this one.
#pragma once

#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"
#include "runtime/WorldInstance.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Driftmark::Gameplay {

class ObjectPooler : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "ObjectPooler";

    struct Pool {
        std::string tag;
        Kiln::ObjectRef prefab;
        int size = 0;

        static auto Fields() {
            return Kiln::FieldList(Kiln::Field("tag", &Pool::tag), Kiln::Field("prefab", &Pool::prefab),
                                   Kiln::Field("size", &Pool::size));
        }
    };

    static ObjectPooler* Instance() { return Kiln::WorldInstance<ObjectPooler>::Current(); }

    std::vector<Pool> pools;

    // The copy handed out, placed at the world position and rotation under `parent` (the pooler when
    // none); null when no pool has that tag (nothing is logged) or the pool holds no live copy.
    Kiln::SceneObject* SpawnFromPool(std::string_view poolTag, const Kiln::Vec3& position,
                                     const Kiln::Quat& rotation, Kiln::Transform* parent = nullptr);
    // Deactivates the copy and puts it back under the pooler, keeping its world placement.
    void DestroyFromPool(Kiln::SceneObject& poolObject);
    // The same, `t` seconds from now (whatever happens to the copy in the meantime).
    void DestroyFromPool(Kiln::SceneObject& poolObject, float t);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    static auto Fields() { return Kiln::FieldList(Kiln::Field("pools", &ObjectPooler::pools)); }

private:
    // Every copy of one pool; `head` is the next to hand out, and the one before it the last handed out.
    struct Queue {
        std::vector<Kiln::ObjectRef> copies;
        std::size_t head = 0;
    };

    void FillPools();
    Kiln::Routine RestAfter(Kiln::ObjectRef poolObject, float seconds);

    std::map<std::string, Queue, std::less<>> _poolDictionary;
};

} // namespace Driftmark::Gameplay

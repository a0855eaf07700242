// A breakable object: a scene object whose direct children are its parts. Its objective initialises it
// (Initialize builds Center and the removal order Parts) and removes the parts one by one; each removal
// may burst into a splash of the part's colour and pay coins that fly to the coin counter.
//
// Coins are timed so that every coin burst of one object ends about the objective's `time` after the
// object's first paying part, each later burst 0.01 s after the one before, so the coins arrive at the
// counter one after another. The coin clock starts at the first paying part and never stops. The time is
// the objective's found at creation; when there is none (a gift box finds none at creation) the objective
// on the nearest ancestor at the moment of paying, or 0 when there is none either.
//
// Random draws, per removal, in this order: the splash draw (Value), the material pick (Range over the
// part's materials), then, if coins may be paid, the coin draw (Value). A Random order draws its
// permutation at Initialize (Fisher-Yates from the last child down, Range(0, i + 1)).
//
// An object without children has its own world position as Center and no parts.
#pragma once

#include "Varnholt/Definitions/HardnessType.hpp"
#include "Varnholt/Definitions/OrderRule.hpp"
#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <vector>

namespace Varnholt::Gameplay {

class Objective;

class FracturedObject : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "FracturedObject";
    static constexpr std::string_view SplashPoolTag = "HardSplashParticle";
    static constexpr std::string_view CoinPoolTag = "CoinParticle";
    static constexpr float CoinStagger = 0.01f; // seconds between the ends of consecutive coin bursts

    Definitions::HardnessType hardnessType = Definitions::HardnessType::Soft;
    Definitions::OrderRule orderRule = Definitions::OrderRule::None;
    bool giveCoin = false;
    float coinProbability = 0; // 0 to 1
    int coinCount = 0;

    // The parts not yet removed, in removal order; empty before Initialize.
    const std::vector<Kiln::ObjectRef>& Parts() const { return _parts; }
    // The mean world position of the children at Initialize.
    const Kiln::Vec3& Center() const { return _center; }

    // Throws std::out_of_range for an orderRule outside its cases.
    virtual void Initialize();
    // Removes the part from Parts and plays its effects; returns it, or null when the object is not
    // initialised or the part is not in Parts. The part's scene object is not destroyed here.
    Kiln::SceneObject* RemovePart(Kiln::SceneObject* partObject);
    // Removes the first part still alive, dropping destroyed ones before it; null before Initialize or
    // when no part is left.
    Kiln::SceneObject* RemovePart();

    void OnCreate() override;
    void OnFrame() override;

    static auto Fields() {
        using F = FracturedObject;
        return Kiln::FieldList(Kiln::Field("hardnessType", &F::hardnessType),
                               Kiln::Field("orderRule", &F::orderRule), Kiln::Field("giveCoin", &F::giveCoin),
                               Kiln::Field("coinProbability", &F::coinProbability),
                               Kiln::Field("coinCount", &F::coinCount));
    }

protected:
    // The effects of a removal: the splash, then perhaps coins. Throws std::out_of_range for a
    // hardnessType outside its cases.
    virtual void OnPartRemove(Kiln::SceneObject& partObject);

    bool isInitialized = false;

private:
    void OrderParts();
    void ShuffleParts();
    void SortPartsByDistance(bool descending);
    void PlaySplash(Kiln::SceneObject& partObject);
    void PayCoins(const Kiln::Vec3& position);
    float CoinTimeBudget() const;

    Kiln::Ref<Objective> _parentObjective;
    bool _startTime = false;
    float _coinTime = 0;
    int _totalCoin = 0;
    std::vector<Kiln::ObjectRef> _parts;
    Kiln::Vec3 _center{0, 0, 0};
};

} // namespace Varnholt::Gameplay

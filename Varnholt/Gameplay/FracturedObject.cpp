/*
 * Keeps a list of the object's children and gives them up one at a time, with splash and coin
 * effects. Initialize has to come first: it collects the parts, finds their centre and orders
 * them, and until then both forms of RemovePart return null. A removal takes the part off the
 * list, plays its effects through OnPartRemove and then tells the listeners. The coin clock and
 * the burst count carry over from part to part, so later bursts are timed against earlier ones.
 */
#include "Varnholt/Gameplay/FracturedObject.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/Objective.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Renderer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Varnholt::Gameplay {

using Definitions::HardnessType;
using Definitions::OrderRule;

void FracturedObject::OnCreate() {
    _parentObjective = GetComponentInParent<Objective>();
}

void FracturedObject::OnFrame() {
    // The clock stands at 0 until a part first pays coins.
    if (_startTime) {
        _coinTime += DeltaTime();
    }
}

void FracturedObject::Initialize() {
    const auto& children = Transform().Children();
    // Cleared first, so a second call rebuilds the list instead of doubling it.
    _parts.clear();
    _parts.reserve(children.size());
    Kiln::Vec3 sum{0, 0, 0};
    for (Kiln::Transform* child : children) {
        _parts.emplace_back(&child->Object());
        sum += child->Position();
    }
    // Without children there is nothing to average: the object's own place is its centre.
    _center = children.empty() ? Transform().Position() : sum / static_cast<float>(children.size());
    // The distance orders measure from _center, so it must be set by now. isInitialized comes
    // last: if an unknown orderRule throws on the first call, removals go on returning null.
    OrderParts();
    isInitialized = true;
}

void FracturedObject::OrderParts() {
    switch (orderRule) {
    case OrderRule::None:
        return;
    case OrderRule::Random:
        ShuffleParts();
        return;
    case OrderRule::Distance:
        SortPartsByDistance(false);
        return;
    case OrderRule::DistanceDescending:
        SortPartsByDistance(true);
        return;
    }
    throw std::out_of_range("orderRule: " + std::to_string(static_cast<int>(orderRule)));
}

void FracturedObject::ShuffleParts() {
    // Fisher-Yates: every permutation equally likely.
    for (int i = static_cast<int>(_parts.size()) - 1; i > 0; --i) {
        // The upper bound is excluded, so j runs from 0 to i and a part may stay where it is.
        const int j = Random().Range(0, i + 1);
        std::swap(_parts[static_cast<std::size_t>(i)], _parts[static_cast<std::size_t>(j)]);
    }
}

void FracturedObject::SortPartsByDistance(bool descending) {
    std::vector<std::pair<float, Kiln::ObjectRef>> byDistance;
    byDistance.reserve(_parts.size());
    for (const Kiln::ObjectRef& part : _parts) {
        byDistance.emplace_back(glm::distance(part->Transform().Position(), _center), part);
    }
    // Stable: parts at equal distance keep their child order either way.
    std::stable_sort(byDistance.begin(), byDistance.end(), [descending](const auto& a, const auto& b) {
        // Swapping the comparison, rather than reversing the sorted list, is what keeps ties in
        // child order: distances 3, 1, 3 for A, B, C give A, C, B when descending.
        return descending ? a.first > b.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < byDistance.size(); ++i) {
        _parts[i] = byDistance[i].second;
    }
}

Kiln::SceneObject* FracturedObject::RemovePart(Kiln::SceneObject* partObject) {
    if (!isInitialized || !partObject) {
        return nullptr;
    }
    const auto found = std::find(_parts.begin(), _parts.end(), Kiln::ObjectRef(partObject));
    if (found == _parts.end()) {
        return nullptr;
    }
    // Taken off the list before the effects run, so OnPartRemove and the listeners see Parts
    // without it.
    _parts.erase(found);
    OnPartRemove(*partObject);
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnPartRemoved(); });
    return partObject;
}

Kiln::SceneObject* FracturedObject::RemovePart() {
    if (!isInitialized) {
        return nullptr;
    }
    // A part destroyed by something else is dropped unannounced: the next one is eaten instead.
    while (!_parts.empty()) {
        if (Kiln::SceneObject* first = _parts.front().Get()) {
            return RemovePart(first);
        }
        _parts.erase(_parts.begin());
    }
    return nullptr;
}

void FracturedObject::OnPartRemove(Kiln::SceneObject& partObject) {
    const float splashProbability = Data::GameData::Instance().objectiveSettings.splashParticleProbability;
    // This draw gates the coins too: with splashProbability 0.5, giveCoin set and coinProbability
    // 0.5, about a quarter of the parts pay.
    if (Random().Value() > splashProbability) {
        return; // no splash, and no coins either
    }
    PlaySplash(partObject);
    if (!giveCoin) {
        return;
    }
    if (!(coinProbability > Random().Value())) {
        return;
    }
    // The clock moves only in OnFrame, so the first paying part still has the whole time budget
    // although the clock is started before it pays.
    _startTime = true;
    PayCoins(partObject.Transform().Position());
}

void FracturedObject::PlaySplash(Kiln::SceneObject& partObject) {
    Kiln::Color color = Kiln::Colors::White;
    const Kiln::Renderer* renderer = partObject.GetComponent<Kiln::Renderer>();
    if (renderer && !renderer->Materials().empty()) {
        const auto& materials = renderer->Materials();
        const int index = Random().Range(0, static_cast<int>(materials.size()));
        color = materials[static_cast<std::size_t>(index)].color;
    }
    switch (hardnessType) {
    case HardnessType::Soft:
    case HardnessType::Hard: {
        auto* pooler = Driftmark::Gameplay::ObjectPooler::Instance();
        Kiln::SceneObject* splash =
            pooler
                ? pooler->SpawnFromPool(SplashPoolTag, partObject.Transform().Position(), Kiln::QuatIdentity)
                : nullptr;
        if (auto* particle = splash ? splash->GetComponent<Particle::HardSplashParticle>() : nullptr) {
            particle->SetColor(color);
            particle->Play();
        }
        return;
    }
    }
    throw std::out_of_range("hardnessType: " + std::to_string(static_cast<int>(hardnessType)));
}

void FracturedObject::PayCoins(const Kiln::Vec3& position) {
    auto* pooler = Driftmark::Gameplay::ObjectPooler::Instance();
    for (int i = 0; i < coinCount; ++i) {
        Kiln::SceneObject* burst =
            pooler ? pooler->SpawnFromPool(CoinPoolTag, position, Kiln::QuatIdentity) : nullptr;
        Kiln::ParticleSystem* system = burst ? burst->GetComponent<Kiln::ParticleSystem>() : nullptr;
        // A burst that could not be spawned is not counted in _totalCoin, so it leaves no gap in
        // the stagger.
        if (!system) {
            continue;
        }
        system->Stop();
        // With a budget of 2 s, the clock at 0.5 s and two bursts already paid, this one lasts 1.5
        // + 0.02 s and so ends 2.02 s after the clock started. Once the budget has run out the
        // first term stays 0 and only the stagger is left.
        system->duration =
            std::max(CoinTimeBudget() - _coinTime, 0.0f) + CoinStagger * static_cast<float>(_totalCoin);
        ++_totalCoin;
        system->startLifetime = system->duration;
        system->Play();
    }
}

float FracturedObject::CoinTimeBudget() const {
    if (const Objective* objective = _parentObjective.Get()) {
        return objective->time;
    }
    // A gift box looks up no objective at creation: time its coins against the nearest one above it.
    const Objective* above = GetComponentInParent<Objective>();
    return above ? above->time : 0.0f;
}

} // namespace Varnholt::Gameplay

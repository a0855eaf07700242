/*
 * Builds one list of rules and walks it to check a store, so a rule added to the list is checked
 * with no further code.
 */
#include "Varnholt/Data/StoredValues.hpp"

#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "Varnholt/Events/Settings.hpp"

namespace Varnholt::Data {

std::vector<Kiln::StoredIntRule> StoredValues::Rules() {
    std::vector<Kiln::StoredIntRule> rules = {Quillbeam::Manager::BaseGameManager::SavedLevelRule,
                                              AttemptRule, CoinRule};
    // The settings come from Keys, so a key added there gains its rule here by itself.
    for (const std::string_view key : Events::Settings::Keys) {
        rules.push_back(Events::Settings::Rule(key));
    }
    return rules;
}

int StoredValues::Warn(const Kiln::KeyValueStore& store) {
    int broken = 0;
    for (const Kiln::StoredIntRule& rule : Rules()) {
        broken += rule.Warn(store) ? 1 : 0;
    }
    return broken;
}

} // namespace Varnholt::Data

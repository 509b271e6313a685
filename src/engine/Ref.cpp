/*
 * Hands out ids that count up from 1 and are not reused, and keeps the living ones in a set; 0
 * never counts as alive.
 */
#include "engine/Ref.h"

#include <unordered_set>

namespace engine::live {

namespace {
std::unordered_set<uint64_t>& ids() {
    static std::unordered_set<uint64_t> set;
    return set;
}
uint64_t nextId = 1;
}  // namespace

uint64_t newId() {
    uint64_t id = nextId++;
    ids().insert(id);
    return id;
}

void retire(uint64_t id) { ids().erase(id); }

bool alive(uint64_t id) { return id != 0 && ids().count(id) != 0; }

}  // namespace engine::live

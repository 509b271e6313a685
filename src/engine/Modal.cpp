/*
 * Tracks the enabled modals for the world and sends the back key to the topmost: enabling a modal
 * adds it, disabling removes it, and the top is worked out afresh on each call, so a changed root
 * sort order counts at once.
 */
#include "engine/Modal.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
int rootSortOrder(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return r->sortOrder();
}
}  // namespace

void Modal::onEnable() { gameObject().world().pushModal(*this); }

void Modal::onDisable() { gameObject().world().removeModal(*this); }

void Modal::back() {
    if (onBack) {
        // A copy: closing the modal may replace its own callback.
        auto call = onBack;
        call();
    } else {
        gameObject().setActive(false);
    }
}

// --- the world's stack ---------------------------------------------------------

void World::pushModal(Modal& m) {
    // Dropping an earlier entry first keeps one per modal, and also clears out empty references.
    removeModal(m);
    m.enableOrder_ = ++modalsEnabled_;
    modals_.push_back(&m);
}

void World::removeModal(Modal& m) {
    std::erase_if(modals_, [&](const Ref<Modal>& r) { return !r || r.get() == &m; });
}

Modal* World::topModal() const {
    Modal* top = nullptr;
    int topSort = 0;
    for (const Ref<Modal>& r : modals_) {
        Modal* m = r.get();
        if (!m || !m->isActiveAndEnabled()) continue;
        int sort = rootSortOrder(m->gameObject());
        // Root orders 10, 20, 20 with enable orders 3, 1, 2 pick the third modal: 20 beats 10,
        // then 2 beats 1.
        if (!top || sort > topSort || (sort == topSort && m->enableOrder() > top->enableOrder())) {
            top = m;
            topSort = sort;
        }
    }
    return top;
}

bool World::backToModal() {
    Modal* top = topModal();
    if (!top) return false;
    top->back();
    return true;
}

}  // namespace engine

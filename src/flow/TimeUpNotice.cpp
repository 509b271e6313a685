/*
 * Shows or hides the notice by the stored time-up mark whenever enabled.
 */
#include "flow/TimeUpNotice.h"

#include "engine/GameObject.h"
#include "quiz/StakesIndicator.h"

void TimeUpNotice::onEnable() {
    if (engine::GameObject* n = notice.get()) n->setActive(StakesIndicator::isTimeUp());
}

#pragma once
// A passkey: a call that takes Badge<T> can be made only from T, the one class
// that can make a badge. The engine's classes reach each other's internals
// through it (GameObject tells the world it was switched on) while game code,
// which cannot make a badge, cannot call them at all.
//
//   void childActivated(Badge<GameObject>, GameObject& obj);   // in World
//   world_->childActivated({}, *this);                         // in GameObject

namespace engine {

template <class T>
class Badge {
    friend T;
    constexpr Badge() = default;

public:
    Badge(const Badge&) = delete;
    Badge& operator=(const Badge&) = delete;
};

}  // namespace engine

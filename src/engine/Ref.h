#pragma once
// Weak references to objects and components. A scene object can be destroyed
// while others still point at it (a coin label of an unloaded scene); a Ref
// then reads as empty instead of dangling.

#include <cstdint>

namespace engine {

namespace live {
uint64_t newId();         // registers a fresh live id
void retire(uint64_t id);  // the thing is gone
bool alive(uint64_t id);
}  // namespace live

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), id_(p ? p->liveId() : 0) {}

    T* get() const { return ptr_ && live::alive(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T* ptr_ = nullptr;
    uint64_t id_ = 0;
};

}  // namespace engine

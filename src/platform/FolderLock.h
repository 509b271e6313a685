#pragma once
// One running game per data folder. The preference store serves reads from
// memory, so a second copy on the same folder would write from its own stale
// copy and lose coins. An exclusive flock on a lock file in the folder says
// who owns it; the system lets go of it when the owner ends, however it ends
// (a killed copy never leaves a lock behind).

#include <string>

namespace platform {

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome { Locked, InUse, Failed, Unsupported };
    // Takes the folder; InUse when another running copy holds it, Failed
    // when the lock file cannot be made, Unsupported when the folder's file
    // system keeps no locks (some network shares): the game may go on then,
    // unguarded. `error` says why in every case but Locked.
    Outcome acquire(const std::string& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* FILE_NAME = "trivia.lock";

private:
    int fd_ = -1;
};

}  // namespace platform

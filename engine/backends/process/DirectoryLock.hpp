// One program at a time on a directory: an advisory lock on a file inside it, held for as long as the
// lock object lives (a program keeps it for its whole life). Two programs on one data directory would
// both play, and the last to write would silently replace the other's progress; the second one is told
// instead, before it reads anything.
//
// Natively the lock is flock() on "<directory>/lock", taken without waiting; the system lets it go when
// the process ends in any way, so a crash never leaves a stale lock behind, and the file itself stays
// (removing it would let a third program lock a new file while the second still holds the old one). In a
// browser there is no second process to keep out, and the lock is always held.
#pragma once

#include <filesystem>

namespace Kiln {

class DirectoryLock {
public:
    static constexpr const char* FileName = "lock";

    enum class State {
        Held,        // this object holds the lock
        InUse,       // another holder has it
        Unavailable, // the lock file cannot be made or opened (the directory is unwritable, say)
    };

    // Creates the directory when it is missing, then tries once; never waits.
    explicit DirectoryLock(const std::filesystem::path& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    State Result() const { return _state; }

private:
    [[maybe_unused]] int _descriptor = -1; // natively: the open lock file, or -1
    State _state = State::Unavailable;
};

} // namespace Kiln

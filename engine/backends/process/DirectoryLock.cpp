#include "backends/process/DirectoryLock.hpp"

#include <system_error>

#if !defined(__EMSCRIPTEN__) && (defined(__unix__) || defined(__APPLE__))
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define KILN_FLOCK 1
#endif

namespace Kiln {

#if defined(KILN_FLOCK)
DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    std::error_code ignored; // a directory that cannot be made shows as a lock file that cannot be opened
    std::filesystem::create_directories(directory, ignored);
    const std::string file = (directory / FileName).string();
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_descriptor < 0) {
        _state = State::Unavailable;
        return;
    }
    if (::flock(_descriptor, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    _state = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    ::close(_descriptor);
    _descriptor = -1;
}

DirectoryLock::~DirectoryLock() {
    if (_descriptor >= 0) {
        ::close(_descriptor); // closing the last descriptor lets the lock go
    }
}
#else
DirectoryLock::DirectoryLock(const std::filesystem::path&) : _state(State::Held) {}

DirectoryLock::~DirectoryLock() = default;
#endif

} // namespace Kiln

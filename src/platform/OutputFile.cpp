/*
 * Writes an output to a temporary file beside its target and gives it its final name only after
 * flush and close have succeeded. open() makes the temporary file, the caller writes through
 * stream(), and then commit() renames it over the target or placeAsNew() gives it a name still
 * free; abandon(), which the destructor also runs, unlinks it. Its path is held in temporary_ and,
 * while a slot is free, as a raw copy in a table shared by all outputs, from which
 * removeTemporaryFiles unlinks whatever is pending.
 */
#include "platform/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace opamp {
namespace fs = std::filesystem;

namespace {

std::string reason(int error) { return std::strerror(error); }

// The names of the temporary files not yet renamed or removed, each a copy
// of its own, for removeTemporaryFiles; a signal handler reads them.
constexpr std::size_t kTemporarySlots = 256;
std::array<std::atomic<char*>, kTemporarySlots> gTemporaries{};

int rememberTemporary(const std::string& path) {
    for (std::size_t i = 0; i < kTemporarySlots; ++i) {
        if (gTemporaries[i].load() != nullptr) continue;
        char* copy = new char[path.size() + 1];
        std::memcpy(copy, path.c_str(), path.size() + 1);
        char* expected = nullptr;
        // Another thread may have filled the slot since the load above; the exchange then fails,
        // the copy is freed and the next slot is tried.
        if (gTemporaries[i].compare_exchange_strong(expected, copy)) return static_cast<int>(i);
        delete[] copy;
    }
    return -1;  // more outputs at once than slots: this one is not cleaned up on a signal
}

// The path the output finally replaces: a link is followed to its file.
std::string resolved(const std::string& path) {
    std::error_code error;
    fs::path p = fs::absolute(fs::path(path), error);
    if (error) return path;
    // Links to links, and links to files not yet there, are followed too.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, error)); ++hops) {
        const fs::path to = fs::read_symlink(p, error);
        if (error) break;
        // A relative link counts from the folder of the link: /a/link leading to b/c gives /a/b/c.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // Resolves the part of the path that exists and only normalises the rest, so a file not yet
    // made gets a path too.
    const fs::path real = fs::weakly_canonical(p, error);
    return error ? p.lexically_normal().string() : real.string();
}

}  // namespace

void removeTemporaryFiles() noexcept {
    for (std::atomic<char*>& slot : gTemporaries) {
        // The slot keeps its copy: freeing memory is not allowed in a signal handler.
        if (const char* path = slot.load()) ::unlink(path);
    }
}

OutputCheck checkOutputTarget(const std::string& path) {
    if (path.empty()) return {true, "is empty"};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A missing folder gives ENOENT as well; it passes here, and open() then fails to make its
        // temporary file.
        if (errno == ENOENT) return {};
        return {false, ""};  // the folder is not reachable: open() says why
    }
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return {true, "is a folder"};
    if (S_ISFIFO(st.st_mode)) return {true, "is a FIFO, not a regular file"};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return {true, "is a device, not a regular file"};
    return {true, "is not a regular file"};
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error)) {
        // Compares the files themselves, so two hard links to one file count as the same.
        const bool same = fs::equivalent(a, b, error);
        if (!error) return same;
    }
    return resolved(a) == resolved(b);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : stream_(std::exchange(other.stream_, nullptr)),
      temporary_(std::move(other.temporary_)),
      target_(std::move(other.target_)),
      slot_(std::exchange(other.slot_, -1)) {
    // A moved-from string may keep its text, and the other object's destructor would then unlink
    // the file that now belongs to this one.
    other.temporary_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        abandon();
        stream_ = std::exchange(other.stream_, nullptr);
        temporary_ = std::move(other.temporary_);
        target_ = std::move(other.target_);
        slot_ = std::exchange(other.slot_, -1);
        other.temporary_.clear();
    }
    return *this;
}

OutputFile::~OutputFile() { abandon(); }

bool OutputFile::open(const std::string& path, std::string& message) {
    abandon();
    target_ = resolved(path);
    const fs::path target(target_);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // In the target's own folder, because rename cannot cross file systems: /out/a.png gets
    // /out/.a.png.XXXXXX, where mkostemp replaces the X's.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        message = reason(errno);
        return false;
    }
    temporary_ = name.data();
    slot_ = rememberTemporary(temporary_);
    // The permissions a newly written file gets, or those of the file replaced.
    struct stat st {};
    mode_t mode = 0;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0644 instead of the 0600 of mkostemp.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        error_ = errno;
        message = reason(errno);
        ::close(fd);
        ::unlink(temporary_.c_str());
        forgetTemporary();
        return false;
    }
    return true;
}

bool OutputFile::finish(std::string& message) {
    // Cleared so that a failure that sets no errno leaves 0, which selects the general message
    // below.
    errno = 0;
    const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    const int writeError = errno;
    errno = 0;
    const bool closed = std::fclose(stream_) == 0;
    const int closeError = errno;
    // fclose ends the stream even when it fails; abandon() must not close it again.
    stream_ = nullptr;
    if (written && closed) return true;
    error_ = !written ? writeError : closeError;
    message = error_ != 0 ? reason(error_) : "a write failed";
    abandon();
    return false;
}

bool OutputFile::commit(std::string& message) {
    if (stream_ == nullptr) {
        message = "nothing to write";
        return false;
    }
    if (!finish(message)) return false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = errno;
        message = reason(errno);
        abandon();
        return false;
    }
    forgetTemporary();
    return true;
}

OutputFile::Placement OutputFile::placeAsNew(const std::string& path, std::string& message) {
    // After `taken` the stream is already closed but temporary_ is kept, so a further call goes
    // straight to trying its new name.
    if (stream_ != nullptr && !finish(message)) return Placement::failed;
    if (temporary_.empty()) {
        message = "nothing to write";
        return Placement::failed;
    }
    // A hard link fails where the name is taken, and never replaces a file.
    if (::link(temporary_.c_str(), path.c_str()) == 0) {
        ::unlink(temporary_.c_str());
        forgetTemporary();
        return Placement::placed;
    }
    int error = errno;
    if (error == EEXIST) return Placement::taken;
    if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK) {
        // A file system without hard links (a memory stick's, say): the
        // name is looked at first, then taken by renaming.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) return Placement::taken;
        if (::rename(temporary_.c_str(), path.c_str()) == 0) {
            forgetTemporary();
            return Placement::placed;
        }
        error = errno;
    }
    error_ = error;
    message = reason(error);
    abandon();
    return Placement::failed;
}

void OutputFile::forgetTemporary() {
    temporary_.clear();
    // Emptied before the copy is freed, so the slot never holds a freed pointer.
    if (slot_ >= 0) delete[] gTemporaries[static_cast<std::size_t>(slot_)].exchange(nullptr);
    slot_ = -1;
}

// Does nothing when no stream or temporary file is left, so it can be called repeatedly.
void OutputFile::abandon() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        forgetTemporary();
    }
}

}  // namespace opamp

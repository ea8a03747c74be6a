#include "datafiles/file_saving.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/xattr.h>
#endif

namespace kyv {

namespace fs = std::filesystem;

namespace {

save_step_hook step_hook = nullptr;

void step(save_step s)
{
    if (step_hook != nullptr) step_hook(s);
}

// Closes its descriptor when it goes.
class unique_fd {
  public:
    explicit unique_fd(int fd = -1) : fd_(fd) {}
    ~unique_fd()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    unique_fd(const unique_fd&) = delete;
    unique_fd& operator=(const unique_fd&) = delete;
    unique_fd(unique_fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    unique_fd& operator=(unique_fd&& o) noexcept
    {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    // Closes now; false when the close reports an error.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string reason_of(int err)
{
    switch (err) {
    case EISDIR:
        return reason_folder;
    case EACCES:
    case EPERM:
        return reason_no_permission;
    case ENOENT:
    case ENOTDIR:
        return reason_no_folder;
    case ELOOP:
        return reason_link_loop;
    case ENAMETOOLONG:
        return reason_name_too_long;
    case ENXIO: // a pipe without a reader, a device without its hardware
    case ENODEV:
        return reason_not_regular;
    default:
        return std::strerror(err);
    }
}

save_outcome refused(int err)
{
    return {save_result::not_opened, reason_of(err)};
}

save_outcome refused(const char* reason)
{
    return {save_result::not_opened, reason};
}

save_outcome failed(int err)
{
    return {save_result::not_written, err == 0 ? std::string() : std::string(std::strerror(err))};
}

// Waits by polling until try_once succeeds or the deadline passes. The pause
// stays short: a holder that saves again at once takes the lock back within
// microseconds of letting it go, and a waiter must see the moment between.
template <typename Try> bool poll_until(std::chrono::steady_clock::time_point deadline, Try try_once)
{
    for (auto pause = std::chrono::microseconds(50);;
         pause = std::min(pause * 2, std::chrono::microseconds(500))) {
        if (try_once()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(pause);
    }
}

// Takes the lock of the open file fd, waiting for another save to end until
// the deadline. A file system without such locks counts as locked.
bool lock(int fd, std::chrono::steady_clock::time_point deadline)
{
    bool unsupported = false;
    const bool locked = poll_until(deadline, [&] {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        unsupported = errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
        return unsupported;
    });
    return locked || unsupported;
}

bool same_inode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when name in folder dir is (not a link to) the file that fd has open.
bool name_holds(int dir, const std::string& name, int fd)
{
    struct stat at_name {};
    struct stat opened {};
    return ::fstatat(dir, name.c_str(), &at_name, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           same_inode(at_name, opened);
}

// A name longer than the folder takes would only fail at the rename, after
// the temporary file was written; it is refused before.
bool name_fits(int dir, const std::string& name)
{
    const long max = ::fpathconf(dir, _PC_NAME_MAX);
    return max < 0 || name.size() <= static_cast<std::size_t>(max);
}

// Random bytes from the system; false when it has none to give.
bool random_bytes(unsigned char* out, std::size_t n)
{
    while (n > 0) {
        const ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string random_tag()
{
    unsigned char bytes[temporary_tag_digits / 2];
    if (!random_bytes(bytes, sizeof bytes)) return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::string tag;
    for (const unsigned char b : bytes) {
        tag += digits[b >> 4];
        tag += digits[b & 15];
    }
    return tag;
}

bool is_temporary_name(std::string_view name)
{
    if (name.size() != temporary_prefix.size() + temporary_tag_digits || !name.starts_with(temporary_prefix))
        return false;
    name.remove_prefix(temporary_prefix.size());
    return name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporary files that killed saves of this user left in the
// folder dir. A live save holds the lock of its temporary file from its
// creation to its rename, so a file whose lock can be taken belongs to no
// running save, whatever its age, process or machine.
void remove_stale_temporaries(int dir)
{
    const int listing = ::dup(dir);
    if (listing < 0) return;
    DIR* d = ::fdopendir(listing);
    if (d == nullptr) {
        ::close(listing);
        return;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!is_temporary_name(name)) continue;
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        // A temporary file with the permissions of a target that its owner may
        // not read is opened for writing instead: any open takes the lock.
        const int open_flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        unique_fd f(::openat(dir, name.c_str(), O_RDONLY | open_flags));
        if (f.get() < 0 && errno == EACCES) f = unique_fd(::openat(dir, name.c_str(), O_WRONLY | open_flags));
        if (f.get() < 0 || ::flock(f.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Under the lock the name must still be the file checked, not one put there meanwhile.
        if (name_holds(dir, name, f.get())) ::unlinkat(dir, name.c_str(), 0);
    }
    ::closedir(d);
}

// A temporary file of the save, locked for its whole life.
struct temporary {
    unique_fd fd;
    std::string name;
};

// Creates a new temporary file of an unpredictable name in folder dir,
// readable by its owner only until it is complete; 0, or the errno of the
// failure. A file of the same name that is already there is never taken.
int create_temporary(int dir, temporary& t, std::chrono::steady_clock::time_point deadline)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string tag = random_tag();
        if (tag.empty()) return errno != 0 ? errno : EIO;
        t.name = std::string(temporary_prefix) + tag;
        unique_fd fd(::openat(dir, t.name.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        // A clean-up of another save may take the file between its creation
        // and the lock; once locked and still there it is this save's alone.
        if (!name_holds(dir, t.name, fd.get())) continue;
        if (lock(fd.get(), deadline) && name_holds(dir, t.name, fd.get())) {
            t.fd = std::move(fd);
            return 0;
        }
        // Locked by another all the while: not this save's to use, but its to remove.
        if (name_holds(dir, t.name, fd.get())) ::unlinkat(dir, t.name.c_str(), 0);
    }
    return EEXIST;
}

// Writes every byte in parts of 4 KiB, then syncs; 0, or the errno of the
// failure. Under a space limit only the bytes that fit go out, and the write
// then fails as on a full disk.
int write_all(int fd, std::string_view bytes, const save_space& space)
{
    constexpr std::size_t part = 4096;
    std::size_t room = bytes.size();
    if (space && *space < room) room = static_cast<std::size_t>(*space);
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (done >= room) return ENOSPC;
        const std::size_t n = std::min({part, bytes.size() - done, room - done});
        const ssize_t w = ::write(fd, bytes.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(w);
        step(save_step::part_written);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The whole content of the open file fd; false on a read error.
bool read_all(int fd, std::string& out)
{
    out.clear();
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
}

// The permissions a file created by this process gets: 0666 less the umask.
mode_t new_file_mode()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f != nullptr) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, f) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(f);
        if (found) return static_cast<mode_t>(0666 & ~mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Gives the temporary file the owner, group and extended attributes of the
// old target (as far as the system permits them to this process), then its
// permissions; 0, or the errno of what failed.
int copy_metadata(int temp, int old_fd, const struct stat& old)
{
    struct stat mine {};
    if (::fstat(temp, &mine) != 0) return errno;
    if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
        if (::fchown(temp, old.st_uid, old.st_gid) != 0) {
            if (errno != EPERM) return errno;
            // Not the owner's to give away: the group at least, when this user is in it.
            if (mine.st_gid != old.st_gid && ::fchown(temp, static_cast<uid_t>(-1), old.st_gid) != 0 &&
                errno != EPERM)
                return errno;
        }
    }
#if defined(__linux__)
    const ssize_t size = ::flistxattr(old_fd, nullptr, 0);
    if (size > 0) {
        std::vector<char> names(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(old_fd, names.data(), names.size());
        for (ssize_t at = 0; got > 0 && at < got;) {
            const char* name = names.data() + at;
            at += static_cast<ssize_t>(std::strlen(name)) + 1;
            const ssize_t len = ::fgetxattr(old_fd, name, nullptr, 0);
            if (len < 0) continue;
            std::vector<char> value(static_cast<std::size_t>(len) + 1);
            const ssize_t vlen = ::fgetxattr(old_fd, name, value.data(), value.size());
            if (vlen < 0) continue;
            if (::fsetxattr(temp, name, value.data(), static_cast<std::size_t>(vlen), 0) != 0 &&
                errno != EPERM && errno != EACCES && errno != ENOTSUP)
                return errno;
        }
    }
#else
    (void)old_fd;
#endif
    return ::fchmod(temp, old.st_mode & 07777) == 0 ? 0 : errno;
}

// Puts the temporary file in place of name: over it, or (exclusive) only
// while nothing of that name exists. 0, EEXIST when another save made the
// file meanwhile, or the errno of the failure.
int put_in_place(int dir, const std::string& temp, const std::string& name, bool exclusive)
{
    if (!exclusive) return ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0 ? 0 : errno;
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without that rename: a hard link is made only where no file is.
    if (::linkat(dir, temp.c_str(), dir, name.c_str(), 0) == 0) {
        ::unlinkat(dir, temp.c_str(), 0);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    return ::renameat(dir, temp.c_str(), dir, name.c_str()) == 0 ? 0 : errno;
}

// The file a save goes to: the folder that holds it, its name there, and,
// when it exists, the open and locked file itself.
struct place {
    unique_fd dir;
    std::string name;
    unique_fd file; // -1 when there is no file yet
    struct stat st {};
    bool made_empty = false; // made by this save through a link to a file not made yet
};

// How one try of a save ended: done (saved or failed for good), or to be
// tried again because another save changed the file meanwhile.
struct attempt {
    bool again = false;
    save_outcome outcome;
};

attempt done(save_outcome o)
{
    return {false, std::move(o)};
}

// Appends bytes at the end of the open, locked file, synced; on a failure the
// file is cut back to its old length.
save_outcome append_in_place(const place& p, std::string_view bytes, const save_space& space)
{
    struct stat st {};
    if (::fstat(p.file.get(), &st) != 0) return failed(errno);
    int err = ::lseek(p.file.get(), st.st_size, SEEK_SET) < 0 ? errno : write_all(p.file.get(), bytes, space);
    if (err == 0) return {};
    if (::ftruncate(p.file.get(), st.st_size) == 0) ::fsync(p.file.get());
    return failed(err);
}

// Writes content to a new temporary file beside the place's file and puts it
// in place. For an append, the old content is read under the lock; where the
// folder takes no new file, the new bytes are appended in place.
attempt write_and_place(place& p, std::string_view bytes, const save_space& space, bool append,
                        std::chrono::steady_clock::time_point deadline)
{
    const bool exists = p.file.get() >= 0;
    temporary t;
    if (const int err = create_temporary(p.dir.get(), t, deadline); err != 0) {
        const bool folder_closed = err == EACCES || err == EPERM || err == EROFS;
        if (append && exists && !p.made_empty && folder_closed) return done(append_in_place(p, bytes, space));
        return done(refused(err));
    }
    step(save_step::temporary_created);
    std::string content;
    if (append && exists) {
        if (!read_all(p.file.get(), content)) {
            const int err = errno;
            ::unlinkat(p.dir.get(), t.name.c_str(), 0);
            return done(refused(err));
        }
        content.append(bytes);
        bytes = content;
    }
    int err = write_all(t.fd.get(), bytes, space);
    if (err == 0) {
        if (exists && !p.made_empty)
            err = copy_metadata(t.fd.get(), p.file.get(), p.st);
        else if (::fchmod(t.fd.get(), new_file_mode()) != 0)
            err = errno;
    }
    if (err == 0 && ::fsync(t.fd.get()) != 0) err = errno;
    // Errors that a file system reports only at a close; the lock stays with the first descriptor.
    if (err == 0 && !unique_fd(::dup(t.fd.get())).close()) err = errno;
    bool replaced_meanwhile = false;
    if (err == 0) {
        step(save_step::before_rename);
        // The name must still lead to the file opened and locked; a new file
        // is put in place only while there is none.
        replaced_meanwhile = exists && !name_holds(p.dir.get(), p.name, p.file.get());
        if (!replaced_meanwhile) err = put_in_place(p.dir.get(), t.name, p.name, !exists);
    }
    if (replaced_meanwhile || err != 0) {
        ::unlinkat(p.dir.get(), t.name.c_str(), 0);
        if (replaced_meanwhile || (err == EEXIST && !exists)) return {true, {}};
        return done(failed(err));
    }
    ::fsync(p.dir.get());
    step(save_step::renamed);
    return done({});
}

// Opens target as the user's own open would, links followed by the system.
// A link to a file not made yet is followed by an open that creates the
// file, so that the system decides whether this link may be followed.
int open_target(const fs::path& target, bool append, bool& made_empty)
{
    made_empty = false;
    const int flags = (append ? O_RDWR : O_WRONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int fd = ::open(target.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        errno = ENOENT;
        return -1;
    }
    const int made = ::open(target.c_str(), flags | O_CREAT, 0600);
    made_empty = made >= 0;
    return made;
}

// The folder and name of the file that fd has open, as the system names it.
bool where_opened(int fd, fs::path& folder, std::string& name)
{
    std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buf.data(), buf.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < buf.size()) {
            const fs::path real(std::string(buf.data(), static_cast<std::size_t>(n)));
            if (!real.is_absolute()) return false;
            folder = real.parent_path();
            name = real.filename().string();
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

// One try of a save: opens the target (or finds its folder when it is new),
// locks it, checks that its name still leads to it, and writes.
attempt try_save(const fs::path& target, std::string_view bytes, const save_space& space, bool append,
                 std::chrono::steady_clock::time_point deadline)
{
    struct stat st {};
    // A folder, device or pipe is refused before it is opened where it can be
    // seen so; the open checks again what it has opened.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return done(refused(S_ISDIR(st.st_mode) ? reason_folder : reason_not_regular));
    place p;
    p.file = unique_fd(open_target(target, append, p.made_empty));
    fs::path folder;
    if (p.file.get() >= 0) {
        if (::fstat(p.file.get(), &p.st) != 0) return done(refused(errno));
        if (!S_ISREG(p.st.st_mode)) return done(refused(reason_not_regular));
        if (!where_opened(p.file.get(), folder, p.name)) return done(refused(errno));
    } else if (errno == ENOENT) {
        folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        p.name = target.filename().string();
    } else {
        return done(refused(errno));
    }
    p.dir = unique_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (p.dir.get() < 0) return done(refused(errno));
    if (!name_fits(p.dir.get(), p.name)) return done(refused(ENAMETOOLONG));
    remove_stale_temporaries(p.dir.get());
    if (p.file.get() >= 0) {
        if (!lock(p.file.get(), deadline)) return done(refused(reason_in_use));
        // Another save may have renamed its file over the name while this one waited.
        if (!name_holds(p.dir.get(), p.name, p.file.get())) return {true, {}};
        if (::fstat(p.file.get(), &p.st) != 0) return done(refused(errno));
    }
    attempt a = write_and_place(p, bytes, space, append, deadline);
    // A file made only to follow a link goes again when nothing was saved into it.
    if (p.made_empty && (a.again || a.outcome.result != save_result::saved) &&
        name_holds(p.dir.get(), p.name, p.file.get()))
        ::unlinkat(p.dir.get(), p.name.c_str(), 0);
    return a;
}

// Saves bytes (after the old content when appending), trying again while
// other saves change the file, until the lock time is over.
save_outcome save_file(const fs::path& target, std::string_view bytes, const save_space& space, bool append)
{
    if (target.empty()) return refused(ENOENT);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(lock_wait_seconds);
    // A try that found the file changed goes again at once: the lock waits pace the loop.
    for (;;) {
        attempt a = try_save(target, bytes, space, append, deadline);
        if (!a.again) return a.outcome;
        if (std::chrono::steady_clock::now() >= deadline) return refused(reason_in_use);
    }
}

} // namespace

void set_save_step_hook(save_step_hook hook)
{
    step_hook = hook;
}

save_outcome save_replacing(const fs::path& target, std::string_view bytes, save_space space)
{
    return save_file(target, bytes, space, false);
}

save_outcome save_appending(const fs::path& target, std::string_view bytes, save_space space)
{
    return save_file(target, bytes, space, true);
}

// Writes to a descriptor through a buffer; a failed write fails the stream.
class report_file::buffer : public std::streambuf {
  public:
    buffer() { setp(bytes_, bytes_ + sizeof bytes_); }
    ~buffer() override { close(); }
    buffer(const buffer&) = delete;
    buffer& operator=(const buffer&) = delete;

    bool open(const fs::path& name)
    {
        close();
        // Non-blocking, so that a named pipe without a reader fails at once
        // and one with a reader is seen (and refused) before a byte goes in.
        unique_fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
        if (::ftruncate(fd.get(), 0) != 0) return false;
        fd_ = std::move(fd);
        return true;
    }
    bool is_open() const { return fd_.get() >= 0; }
    bool close()
    {
        const bool flushed = sync() == 0;
        return fd_.close() && flushed;
    }

  protected:
    int_type overflow(int_type c) override
    {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override
    {
        const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
        setp(bytes_, bytes_ + sizeof bytes_);
        if (n == 0) return 0;
        if (fd_.get() < 0) return -1;
        for (std::size_t done = 0; done < n;) {
            const ssize_t w = ::write(fd_.get(), bytes_ + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return -1;
            done += static_cast<std::size_t>(w);
        }
        return 0;
    }

  private:
    unique_fd fd_;
    char bytes_[8192];
};

report_file::report_file() : std::ostream(nullptr), buffer_(std::make_unique<buffer>())
{
    rdbuf(buffer_.get());
}

report_file::~report_file() = default;

bool report_file::open(const fs::path& name)
{
    clear();
    if (buffer_->open(name)) return true;
    setstate(std::ios::failbit);
    return false;
}

bool report_file::is_open() const
{
    return buffer_->is_open();
}

void report_file::close()
{
    if (!buffer_->close()) setstate(std::ios::failbit);
}

} // namespace kyv

#include "datafiles/data_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ios>
#include <sys/stat.h>
#include <unistd.h>

#include "datafiles/file_saving.h"

namespace kyv {

data_file::~data_file()
{
    if (buffer_.fd >= 0) ::close(buffer_.fd);
}

bool data_file::open(const std::filesystem::path& name, std::uintmax_t limit)
{
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        missing_ = errno == ENOENT;
        reason_ = errno == EACCES ? reason_no_permission : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason_ = S_ISDIR(st.st_mode) ? reason_folder : reason_not_regular;
    } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        too_large_ = true;
        reason_ = too_large_reason;
    } else if (const int flags = ::fcntl(fd, F_GETFL);
               flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        reason_ = std::strerror(errno);
    } else {
        buffer_.fd = fd;
        return true;
    }
    ::close(fd);
    return false;
}

data_file::fd_buffer::int_type data_file::fd_buffer::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n = 0;
    do
        n = ::read(fd, bytes.data(), bytes.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) throw std::ios_base::failure(std::strerror(errno));
    if (n == 0) return traits_type::eof();
    setg(bytes.data(), bytes.data(), bytes.data() + n);
    return traits_type::to_int_type(*gptr());
}

data_file::fd_buffer::pos_type data_file::fd_buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                                             std::ios_base::openmode which)
{
    if (off != 0 || dir != std::ios_base::cur || (which & std::ios_base::in) == 0)
        return pos_type(off_type(-1));
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0) return pos_type(off_type(-1));
    return pos_type(off_type(at) - (egptr() - gptr()));
}

} // namespace kyv

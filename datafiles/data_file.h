#pragma once
// A case or packing file opened for reading: only a regular file of at most
// max_data_file_bytes, checked on the open descriptor, and read as far as the
// reader asks, so that a reader that stops at "FINISH" reads nothing after it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <streambuf>
#include <string>

#include "datafiles/fortran_io.h"

namespace kyv {

class data_file {
  public:
    data_file() = default;
    data_file(const data_file&) = delete;
    data_file& operator=(const data_file&) = delete;
    ~data_file();

    // Opens name. A FIFO, device, socket or folder is refused without
    // blocking and without reading it, as is a file larger than limit.
    bool open(const std::filesystem::path& name, std::uintmax_t limit = max_data_file_bytes);
    bool is_open() const { return buffer_.fd >= 0; }
    bool missing() const { return missing_; }
    bool too_large() const { return too_large_; }
    // Why the file did not open.
    const std::string& reason() const { return reason_; }
    // The file's bytes; a failed read of the device throws from the buffer, which
    // the readers take as a read error.
    std::istream& stream() { return in_; }

  private:
    struct fd_buffer : std::streambuf {
        int fd = -1;
        std::array<char, std::size_t{1} << 16> bytes{};
        int_type underflow() override;
        // Only where the stream stands (tellg): the bytes taken from the file.
        pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    };
    fd_buffer buffer_;
    std::istream in_{&buffer_};
    bool missing_ = false;
    bool too_large_ = false;
    std::string reason_;
};

} // namespace kyv

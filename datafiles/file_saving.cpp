#include "datafiles/file_saving.h"

#include <cstdio>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace kyv {

namespace fs = std::filesystem;

namespace {

// Writes every byte, flushes and syncs; false when any of it fails. Under a
// space limit only the bytes that fit go out, and the write then fails.
bool write_all(std::FILE* f, std::string_view bytes, const save_space& space)
{
    std::size_t n = bytes.size();
    if (space && *space < n) n = static_cast<std::size_t>(*space);
    bool ok = std::fwrite(bytes.data(), 1, n, f) == n && n == bytes.size();
    ok = std::fflush(f) == 0 && ok;
#if defined(__unix__) || defined(__APPLE__)
    ok = ::fsync(::fileno(f)) == 0 && ok;
#endif
    return ok;
}

// The file that a save really replaces: the one a symbolic link points to.
fs::path real_target(const fs::path& target)
{
    std::error_code ec;
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    return ec ? target : resolved;
}

// A new file of a short name in folder, so that a long target name does not
// make the temporary one too long.
std::FILE* create_temporary(const fs::path& folder, fs::path& made)
{
    static unsigned counter = 0;
#if defined(__unix__) || defined(__APPLE__)
    const unsigned long id = static_cast<unsigned long>(::getpid());
#else
    const unsigned long id = 0;
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = folder / (".kyv_save_" + std::to_string(id) + "_" + std::to_string(++counter));
        if (std::FILE* f = std::fopen(made.c_str(), "wbx")) return f;
        std::error_code ec;
        if (!fs::exists(made, ec)) return nullptr; // not a name clash: the folder refuses new files
    }
    return nullptr;
}

// A name longer than the folder takes would only fail at the rename, after
// the temporary file was written; it is refused before.
bool name_fits(const fs::path& folder, const fs::path& name)
{
#if defined(__unix__) || defined(__APPLE__)
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max < 0 || name.native().size() <= static_cast<std::size_t>(max);
#else
    (void)folder;
    (void)name;
    return true;
#endif
}

} // namespace

save_result save_replacing(const fs::path& target, std::string_view bytes, save_space space)
{
    const fs::path real = real_target(target);
    std::error_code ec;
    if (fs::exists(real, ec)) {
        // A file that may not be written is not replaced either, though its folder would allow the rename.
        std::FILE* probe = std::fopen(real.c_str(), "ab");
        if (probe == nullptr) return save_result::not_opened;
        std::fclose(probe);
    }
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    if (!name_fits(folder, real.filename())) return save_result::not_opened;
    fs::path temp;
    std::FILE* f = create_temporary(folder, temp);
    if (f == nullptr) return save_result::not_opened;
    bool ok = write_all(f, bytes, space);
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        const fs::file_status old = fs::status(real, ec);
        if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
        ec.clear();
        fs::rename(temp, real, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return save_result::not_written;
    }
    return save_result::saved;
}

save_result save_appending(const fs::path& target, std::string_view bytes, save_space space)
{
    std::error_code ec;
    const bool existed = fs::exists(target, ec);
    std::FILE* f = std::fopen(target.c_str(), "ab");
    if (f == nullptr) return save_result::not_opened;
    std::fseek(f, 0, SEEK_END);
    const long before = std::ftell(f);
    bool ok = before >= 0 && write_all(f, bytes, space);
    ok = std::fclose(f) == 0 && ok;
    if (ok) return save_result::saved;
    if (!existed)
        fs::remove(target, ec);
    else if (before >= 0)
        fs::resize_file(target, static_cast<std::uintmax_t>(before), ec);
    return save_result::not_written;
}

} // namespace kyv

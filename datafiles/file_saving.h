#pragma once
// Saves that never leave a half-written file behind. A replaced file is
// written beside its target and renamed over it only when every byte is out;
// an appended block that does not go out whole is cut off again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kyv {

enum class save_result {
    saved,
    not_opened,  // the file, or the temporary file beside it, could not be created: nothing written
    not_written, // a write, the flush or the rename failed: the target is as it was before
};

// Room left on the disk as a save sees it: unset, whatever the disk has; a
// number, the bytes that the writes may still put out before they fail as on
// a full disk. The second is the seam through which tests make a save fail.
using save_space = std::optional<std::uintmax_t>;

// Writes bytes as the whole new content of target through a temporary file in
// target's folder. A symbolic link is followed, and the permissions of an
// existing target are kept. On any failure the temporary file is removed.
save_result save_replacing(const std::filesystem::path& target, std::string_view bytes,
                           save_space space = {});

// Appends bytes to target (created when missing). On a failed write the file
// is cut back to its former length, or removed when this save created it.
save_result save_appending(const std::filesystem::path& target, std::string_view bytes,
                           save_space space = {});

} // namespace kyv

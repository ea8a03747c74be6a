#pragma once
// Saves that never leave a half-written file behind, and reads that take only
// regular files. A save opens its target as any open by the user would (the
// system decides whether a symbolic link may be followed), writes the whole
// new content (for an append, the old content and the new block) to a
// temporary file beside the file it opened and renames it over that file only
// when every byte is out and the name still leads to it, under a lock that
// other saves of the program respect: a kill at any moment leaves the old file
// or the new one, and two instances saving to one file never lose each other's
// blocks. The rename gives the target a new inode, so the other names of a
// hard-linked file keep the old content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace kyv {

enum class save_result {
    saved,
    not_opened,  // the target was refused, or the temporary file could not be created: nothing written
    not_written, // a write, the sync, the metadata or the rename failed: the target is as it was before
};

// How a save ended, and why it did not go through (empty when saved).
struct save_outcome {
    save_result result = save_result::saved;
    std::string reason;
};

// Reasons of refused targets that are not the system's own error texts.
inline constexpr const char* reason_folder = "It is a folder";
inline constexpr const char* reason_not_regular = "It is not a regular file";
inline constexpr const char* reason_no_permission = "No permission";
inline constexpr const char* reason_no_folder = "No such folder";
inline constexpr const char* reason_link_loop = "Its symbolic links form a loop";
inline constexpr const char* reason_name_too_long = "The name is too long";
inline constexpr const char* reason_in_use = "Another program is saving to it";

// Room left on the disk as a save sees it: unset, whatever the disk has; a
// number, the bytes that the writes may still put out before they fail as on
// a full disk. The second is the seam through which tests make a save fail.
using save_space = std::optional<std::uintmax_t>;

// How long a save waits for the saves of other instances to the same file,
// however often the file changes hands meanwhile.
inline constexpr int lock_wait_seconds = 10;

// Writes bytes as the whole new content of target. A symbolic link, dangling
// or not, is written through where the system lets the user follow it, and
// stays a link; the owner and group (where permitted), the permissions and the
// extended attributes of an existing target are kept. Only a regular file (or
// a missing one) is a target.
save_outcome save_replacing(const std::filesystem::path& target, std::string_view bytes,
                            save_space space = {});

// Saves target's content followed by bytes (target created when missing), as
// save_replacing does. Where the folder takes no temporary file but the
// target may be written, bytes are appended in place, synced, and cut off
// again when the write fails: such a save is not safe from a crash.
save_outcome save_appending(const std::filesystem::path& target, std::string_view bytes,
                            save_space space = {});

// The points of a save between which a test may stop it (seam for kill tests).
enum class save_step {
    temporary_created, // the empty temporary file exists and is locked
    part_written,      // one more part of the content is in the temporary file
    before_rename,     // the temporary file is whole, synced and has its metadata
    renamed,           // the target is the new file; the lock is still held
};
using save_step_hook = void (*)(save_step);
// Installs the hook called at each step of every save (nullptr: none).
void set_save_step_hook(save_step_hook hook);

// The temporary files' names: the prefix and a random tag of this many
// lowercase hexadecimal digits. The next save in the folder removes such a
// file of the same user once no save holds its lock (its save was killed);
// a file of any other name, owner or one still locked is left alone.
inline constexpr std::string_view temporary_prefix = ".kyv_save_";
inline constexpr std::size_t temporary_tag_digits = 16;

// An echo report: a regular file written from its start while the program
// runs. The open takes a regular file only and never blocks (a named pipe or
// device of that name is refused without a byte written to it).
class report_file : public std::ostream {
  public:
    report_file();
    ~report_file() override;
    report_file(const report_file&) = delete;
    report_file& operator=(const report_file&) = delete;
    // Creates name, or empties it; false when it is no regular file or does not open.
    bool open(const std::filesystem::path& name);
    bool is_open() const;
    void close();

  private:
    class buffer;
    std::unique_ptr<buffer> buffer_;
};

} // namespace kyv

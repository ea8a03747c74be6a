#pragma once
// Where a test leaves files for reviewers to look at (pictures, printed
// charts): its own folder of the build, whatever folder the test program
// starts in, so that nothing lands in the source tree.
#include <filesystem>

namespace kyv::testing {

inline std::filesystem::path output_folder()
{
    return KYV_TEST_OUTPUT_DIR;
}

} // namespace kyv::testing
